/// \class OvListNode
/// The node of the singly linked lists.
///
/// A list owns its nodes: it allocates one with new per element and frees it
/// with delete when the element leaves. The element is the node's first
/// field, so the element pointers that a list hands out (GetFirst, GetNext,
/// GetCurData, ...) are the addresses of its nodes, and the list turns such a
/// pointer back into its node to follow the links.

#ifndef ORVANBASE_CONTAINERS_OVLISTNODE_H
#define ORVANBASE_CONTAINERS_OVLISTNODE_H

template <class T>
struct OvListNode {
    T m_Data;               ///< the element; first, so its address is the node's
    OvListNode<T>* m_pNext; ///< the next node on the ring
};

#endif // ORVANBASE_CONTAINERS_OVLISTNODE_H
