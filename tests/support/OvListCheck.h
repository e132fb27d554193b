// SPDX-License-Identifier: MIT
// OvListCheck.h - structural checks of the linked lists for tests.
//
//   EXPECT_TRUE(OvCheckList(l));    // after every relinking operation
//
// Walks the ring forwards from the head node (and backwards for the doubly
// linked lists), and checks the length, m_pLastNode, the head node's links,
// the cursor / current-node pair (-1 on the head node, or the node at the
// cursor's index) and, for the indexed lists, the node index: exactly
// ceil(length / 25) entries, entry j being the node at position 25 j, or, with
// a block index, blocks that hold every node in order with the right counts.
// The walks are bounded, so a broken ring fails instead of hanging.

#ifndef ORVANBASE_TESTS_OVLISTCHECK_H
#define ORVANBASE_TESTS_OVLISTCHECK_H

#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvList.h"
#include "containers/OvXList.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

/// Reads the protected fields of any OvList<T>.
template <class T>
struct OvListPeek : OvList<T> {
    static OvListNode<T>* Head(const OvList<T>& l) { return l.*(&OvListPeek::m_pHeadNode); }
    static OvListNode<T>* Cur(const OvList<T>& l) { return l.*(&OvListPeek::m_pCurNode); }
    static OvListNode<T>* Last(const OvList<T>& l) { return l.*(&OvListPeek::m_pLastNode); }
};

/// The element nodes of l in ring order, or an empty result with a message on failure.
template <class T>
::testing::AssertionResult OvListNodes(const OvList<T>& l, std::vector<OvListNode<T>*>& nodes) {
    using P = OvListPeek<T>;
    OvListNode<T>* head = P::Head(l);
    nodes.clear();
    if (!head)
        return ::testing::AssertionFailure() << "no head node";
    for (OvListNode<T>* n = head->m_pNext; n != head; n = n->m_pNext) {
        if (!n)
            return ::testing::AssertionFailure() << "null link after node " << nodes.size();
        if (std::int64_t(nodes.size()) > std::int64_t(l.GetLength()))
            return ::testing::AssertionFailure() << "ring longer than the length " << l.GetLength();
        nodes.push_back(n);
    }
    if (std::int64_t(nodes.size()) != l.GetLength())
        return ::testing::AssertionFailure()
               << "ring holds " << nodes.size() << " nodes, length is " << l.GetLength();
    OvListNode<T>* last = nodes.empty() ? head : nodes.back();
    if (P::Last(l) != last)
        return ::testing::AssertionFailure() << "m_pLastNode is not the last node of the ring";
    const std::int32_t cur = l.GetCur();
    if (cur == -1) {
        if (P::Cur(l) != head)
            return ::testing::AssertionFailure() << "cursor -1 but m_pCurNode is not the head";
    } else if (cur < 0 || cur >= l.GetLength()) {
        return ::testing::AssertionFailure() << "out value " << cur << " other than -1";
    } else if (P::Cur(l) != nodes[cur]) {
        return ::testing::AssertionFailure() << "m_pCurNode is not the node at " << cur;
    }
    return ::testing::AssertionSuccess();
}

/// Checks a singly linked list.
template <class T>
::testing::AssertionResult OvCheckList(const OvList<T>& l) {
    std::vector<OvListNode<T>*> nodes;
    return OvListNodes(l, nodes);
}

/// Checks a doubly linked list, back links included.
template <class T>
::testing::AssertionResult OvCheckList(const OvDList<T>& l) {
    std::vector<OvListNode<T>*> nodes;
    ::testing::AssertionResult r = OvListNodes<T>(l, nodes);
    if (!r)
        return r;
    using N = OvDListNode<T>;
    N* head = static_cast<N*>(OvListPeek<T>::Head(l));
    N* pre = head;
    for (std::size_t i = 0; i <= nodes.size(); ++i) {
        N* n = i < nodes.size() ? static_cast<N*>(nodes[i]) : head;
        if (n->m_pPre != pre)
            return ::testing::AssertionFailure() << "wrong back link at position " << i;
        pre = n;
    }
    return ::testing::AssertionSuccess();
}

/// Reads the node index of any OvXList<T>.
template <class T>
struct OvXListPeek : OvXList<T> {
    static const OvDynArray<OvListNode<T>*>& Index(const OvXList<T>& l) {
        return l.*(&OvXListPeek::m_NodeIndex);
    }
    static std::int32_t Step(const OvXList<T>& l) { return l.*(&OvXListPeek::m_nStep); }
};

/// Checks an indexed list: the doubly linked ring, and exactly ceil(length / 25)
/// index entries, entry j being the node at position 25 j.
template <class T>
::testing::AssertionResult OvCheckList(const OvXList<T>& l) {
    ::testing::AssertionResult r = OvCheckList(static_cast<const OvDList<T>&>(l));
    if (!r)
        return r;
    std::vector<OvListNode<T>*> nodes;
    OvListNodes<T>(l, nodes);
    const OvDynArray<OvListNode<T>*>& index = OvXListPeek<T>::Index(l);
    if (OvXListPeek<T>::Step(l) != 25)
        return ::testing::AssertionFailure() << "index step " << OvXListPeek<T>::Step(l);
    if (l.HasBlockIndex()) {
        if (index.GetLength() != 1)
            return ::testing::AssertionFailure() << index.GetLength() << " entries beside blocks";
        auto* blocks = static_cast<const ov_detail::OvXListBlocks<T>*>(index.GetAt(0));
        if (!blocks->Matches(nodes.empty() ? nullptr : nodes[0], l.GetLength()))
            return ::testing::AssertionFailure()
                   << "the blocks do not hold the " << l.GetLength() << " nodes in order";
        return ::testing::AssertionSuccess();
    }
    const std::int32_t want = (l.GetLength() + 24) / 25;
    if (index.GetLength() != want)
        return ::testing::AssertionFailure()
               << index.GetLength() << " index entries for length " << l.GetLength();
    for (std::int32_t j = 0; j < want; ++j)
        if (index.GetAt(j) != nodes[std::size_t(25 * j)])
            return ::testing::AssertionFailure()
                   << "index entry " << j << " is not node " << 25 * j;
    return ::testing::AssertionSuccess();
}

namespace ov_test_detail {
template <class T>
std::true_type IsIndexed(const OvXList<T>*);
std::false_type IsIndexed(const void*);
} // namespace ov_test_detail

/// True for the indexed lists (OvXList and the classes built on it).
template <class L>
inline constexpr bool OvIsIndexedList =
    decltype(ov_test_detail::IsIndexed(static_cast<const L*>(nullptr)))::value;

/// Names the list kinds of a typed test: Singly, Doubly, ... followed by the index.
struct OvListKindName {
    template <class L>
    static std::string GetName(int i) {
        const char* kind = "Singly";
        if constexpr (OvIsIndexedList<L>)
            kind = "Indexed";
        else if constexpr (std::is_base_of_v<ov_detail::OvBackLinkedList, L>)
            kind = "Doubly";
        return kind + std::to_string(i);
    }
};

#endif // ORVANBASE_TESTS_OVLISTCHECK_H
