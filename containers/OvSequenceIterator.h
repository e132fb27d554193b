// SPDX-License-Identifier: MIT
/// \class OvSequenceIterator
/// Standard iteration over any OrvanBase sequence.
///
/// The iterator walks with the element pointers of the sequence interface
/// (GetFirst, GetNext, GetPre, GetLast), so it works on arrays and lists alike
/// and never moves the cursor:
///
/// \code
///   OvDList<int> list;
///   for (int& x : list) ...
///   auto it = std::find_if(list.begin(), list.end(), pred);
/// \endcode
///
/// An iterator is an element pointer, and changing the sequence invalidates
/// it exactly as it invalidates element pointers:
///
/// \code
///   arrays  every insertion or deletion before or at the element, and every
///           growth or exact reallocation of the storage (Append included);
///           a sort, Exchange or Reverse keeps it valid but moves values under it.
///   lists   deleting that element (DelCur and all built on it, shrinking,
///           Reset, TakeOff, Pop), and moving it: Move and the insertion sorts
///           (Sort by function, by bool and, on the owning lists, by objects)
///           give every element they move a new node and free the old one, on
///           every list kind. Conbine, SplitAt and Detach hand nodes to another
///           list or to the caller: an iterator to them must not be used with
///           this list again. Insertions, ReverseList, Rotate, Exchange, Reverse
///           and StableSort keep every node (the last three move values).
/// \endcode
///
/// The end iterator holds a null element pointer; decrementing it reaches the
/// last element.
///
/// A list whose own GetNext is in force (its dynamic type is the library's
/// list class itself) hands out iterators that step along the node links
/// directly, without a virtual call per element; any other sequence's
/// iterators call its GetNext. Such an iterator holds its node, so it never
/// converts an element pointer to a node (see OvListNode.h); after a step
/// backwards it goes on through GetNext.

#ifndef ORVANBASE_CONTAINERS_OVSEQUENCEITERATOR_H
#define ORVANBASE_CONTAINERS_OVSEQUENCEITERATOR_H

#include "containers/OvListNode.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

template <class T>
class OvDynArrayBase;

/// \details Bidirectional iterator over an OvDynArrayBase<T>; Const selects const T&.
template <class T, bool Const>
class OvSequenceIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    OvSequenceIterator() = default;
    OvSequenceIterator(const OvDynArrayBase<T>* seq, const T* p) : m_pSeq(seq), m_pElem(p) {}
    /// On element p, held in node: steps along the nodes of a list closed by head instead of
    /// calling GetNext; a null head calls GetNext.
    OvSequenceIterator(const OvDynArrayBase<T>* seq, const T* p, const OvListNode<T>* node,
                       const OvListNode<T>* head)
        : m_pSeq(seq), m_pElem(p), m_pNode(head && p ? node : nullptr),
          m_pHead(p ? head : nullptr) {}
    /// A mutable iterator converts to a const one.
    template <bool C = Const, class = std::enable_if_t<C>>
    OvSequenceIterator(const OvSequenceIterator<T, false>& other)
        : m_pSeq(other.Sequence()), m_pElem(other.Element()), m_pNode(other.Node()),
          m_pHead(other.Head()) {}

    // The sequence hands out const element pointers; a mutable iterator comes
    // only from a non-const sequence, whose elements may be changed.
    reference operator*() const { return *const_cast<pointer>(m_pElem); }
    pointer operator->() const { return const_cast<pointer>(m_pElem); }

    OvSequenceIterator& operator++() {
        if (!m_pNode) {
            m_pElem = m_pSeq->GetNext(m_pElem);
        } else {
            const OvListNode<T>* next = m_pNode->m_pNext;
            const bool end = next == m_pHead;
            m_pNode = end ? nullptr : next;
            m_pElem = end ? nullptr : &next->m_Data;
        }
        return *this;
    }
    OvSequenceIterator operator++(int) {
        OvSequenceIterator old = *this;
        ++*this;
        return old;
    }
    OvSequenceIterator& operator--() {
        m_pElem = m_pElem ? m_pSeq->GetPre(m_pElem) : m_pSeq->GetLast();
        m_pNode = nullptr; // the new element's node is not known: on through GetNext
        return *this;
    }
    OvSequenceIterator operator--(int) {
        OvSequenceIterator old = *this;
        --*this;
        return old;
    }

    friend bool operator==(const OvSequenceIterator& a, const OvSequenceIterator& b) {
        return a.m_pElem == b.m_pElem;
    }
    friend bool operator!=(const OvSequenceIterator& a, const OvSequenceIterator& b) {
        return a.m_pElem != b.m_pElem;
    }

    const OvDynArrayBase<T>* Sequence() const { return m_pSeq; }
    const T* Element() const { return m_pElem; }
    const OvListNode<T>* Node() const { return m_pNode; }
    const OvListNode<T>* Head() const { return m_pHead; }

private:
    const OvDynArrayBase<T>* m_pSeq = nullptr;
    const T* m_pElem = nullptr;             ///< null at the end
    const OvListNode<T>* m_pNode = nullptr; ///< m_pElem's node while walking nodes, else null
    const OvListNode<T>* m_pHead = nullptr; ///< the list's head node, when walking nodes
};

#endif // ORVANBASE_CONTAINERS_OVSEQUENCEITERATOR_H
