// SPDX-License-Identifier: MIT
/// \class OvDListNode
/// The node of the doubly linked lists.
///
/// The fields of OvListNode<T> in the same order, followed by the back link,
/// so that everything that only goes forwards handles a doubly linked node as
/// an OvListNode<T>. A doubly linked list allocates every node, its head node
/// included, as an OvDListNode<T> and frees it as one.
///
/// An element goes back to its node as OvListNode.h says, to the OvListNode<T>
/// base first; that base is a base of a real OvDListNode<T>, so the static_cast
/// down to it is defined.

#ifndef ORVANBASE_CONTAINERS_OVDLISTNODE_H
#define ORVANBASE_CONTAINERS_OVDLISTNODE_H

#include "containers/OvListNode.h"

template <class T>
struct OvDListNode : OvListNode<T> {
    OvDListNode<T>* m_pPre; ///< the previous node on the ring
};

#endif // ORVANBASE_CONTAINERS_OVDLISTNODE_H
