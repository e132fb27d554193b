// SPDX-License-Identifier: MIT
/// \class OvListNode
/// The node of the singly linked lists.
///
/// A list owns its nodes: it allocates one with new per element and frees it
/// with delete when the element leaves. The element is the node's first
/// field, so the element pointers that a list hands out (GetFirst, GetNext,
/// GetCurData, ...) are the addresses of its nodes.
///
/// Rule for going from an element back to its node: the element sits at a
/// fixed offset in its node (0, being the first field). For a standard-layout
/// T the node is standard-layout too, element and node are
/// pointer-interconvertible, and OvListNodeOf casts. For any other T it steps
/// back by that offset from the element's address and launders the node's
/// address, rather than converting the element pointer itself; the
/// iterators hold nodes and never convert at all. Either way the step is
/// constant.

#ifndef ORVANBASE_CONTAINERS_OVLISTNODE_H
#define ORVANBASE_CONTAINERS_OVLISTNODE_H

#include "base/OvCompiler.h"

#include <cstddef>
#include <new>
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

/// The node whose element p points at; p must be an element of a list.
template <class T>
OvListNode<T>* OvListNodeOf(const T* p) {
    if constexpr (OvNodeCastable<T>) {
        return reinterpret_cast<OvListNode<T>*>(const_cast<T*>(p));
    } else {
        // offsetof on a node that is not standard-layout is conditionally supported;
        // g++ and clang give the layout's offset (the node has no base and no virtual).
        OV_DIAGNOSTIC_PUSH
        OV_DIAGNOSTIC_IGNORE("-Winvalid-offsetof")
        constexpr std::size_t kOffset = offsetof(OvListNode<T>, m_Data);
        OV_DIAGNOSTIC_POP
        unsigned char* node = reinterpret_cast<unsigned char*>(const_cast<T*>(p)) - kOffset;
        return std::launder(reinterpret_cast<OvListNode<T>*>(node));
    }
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVLISTNODE_H
