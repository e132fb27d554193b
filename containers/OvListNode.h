/// \class OvListNode
/// The node of the singly linked lists.
///
/// A list owns its nodes: it allocates one with new per element and frees it
/// with delete when the element leaves. The element is the node's first
/// field, so the element pointers that a list hands out (GetFirst, GetNext,
/// GetCurData, ...) are the addresses of its nodes.
///
/// Rule for going from an element back to its node: only when T is a
/// standard-layout type is the node one too, and then the element and its node
/// are pointer-interconvertible, so OvListNodeOf's cast is defined. For any
/// other T the language defines no such cast: the lists find the node by its
/// links instead (OvList::NodeOf: the cursor's and the last node at once,
/// otherwise a walk from the front), and the iterators hold nodes and never
/// convert at all.

#ifndef ORVANBASE_CONTAINERS_OVLISTNODE_H
#define ORVANBASE_CONTAINERS_OVLISTNODE_H

#include <type_traits>

template <class T>
struct OvListNode {
    T m_Data;               ///< the element; first, so its address is the node's
    OvListNode<T>* m_pNext; ///< the next node on the ring
};

namespace ov_detail {

/// True when an element pointer may be cast to its node (see the rule above).
template <class T>
inline constexpr bool OvNodeCastable = std::is_standard_layout_v<OvListNode<T>>;

/// The node whose element p points at, for a standard-layout node only.
template <class T>
OvListNode<T>* OvListNodeOf(const T* p) {
    static_assert(OvNodeCastable<T>,
                  "an element converts to its node only in a standard-layout node");
    return reinterpret_cast<OvListNode<T>*>(const_cast<T*>(p));
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVLISTNODE_H
