// SPDX-License-Identifier: MIT
/// \class OvList
/// The singly linked sequence.
///
/// OvList<T> keeps one node per element on a ring that a head node closes:
/// head -> element 0 -> ... -> element length-1 -> head. The head node lives
/// from construction to destruction and is never part of the sequence; the
/// cursor stands on it (cursor -1) whenever it is out, so a list never holds
/// any other out value. Appending, inserting at the front or after the
/// cursor, moving forwards and deleting element 0 take constant time, which
/// makes the list a good queue store:
///
/// \code
///   OvList<int> l;
///   l.Append(1);
///   l.Append(2);
///   l.InsertHead(0);             // [0, 1, 2], cursor 0
///   l.DelHead();                 // constant: the head node precedes element 0
/// \endcode
///
/// Everything that needs a predecessor (MoveToPre, InsertCur, DelCur away
/// from element 0, moving backwards) walks from the front; read-only scans
/// should walk with GetFirst/GetNext, which never walk twice.
///
/// Invariants, restored by every operation: the ring is closed by the head
/// node; m_pLastNode is the node of the last element (the head node when
/// empty) and links to the head node; either 0 <= cursor < length and
/// m_pCurNode is the node of element cursor, or cursor == -1 and m_pCurNode
/// is the head node. The head node's element holds no value and is never
/// handed out.

#ifndef ORVANBASE_CONTAINERS_OVLIST_H
#define ORVANBASE_CONTAINERS_OVLIST_H

#include "containers/OvDynArrayBase.h"
#include "containers/OvElementLess.h"
#include "containers/OvListNode.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace ov_detail {

/// Marks a list whose nodes carry back links. Lists combine only with lists
/// of the same node kind; the mark is how they tell.
struct OvBackLinkedList {};

} // namespace ov_detail

/// \details On allocation failure: insertions change nothing; a failed sort keeps every element.
template <class T>
class OvList : public OvDynArrayBase<T> {
    using Base = OvDynArrayBase<T>;

public:
    using typename Base::CompareFunc;

    /// An empty ring.
    OvList() : OvList(NewHead()) {}
    /// An empty ring, then n appended elements of unspecified value.
    explicit OvList(std::int32_t n) : OvList(NewHead()) { ReAllocate(n); }
    /// The same length and element values as source, which may be any sequence.
    OvList(const Base& source) : OvList(NewHead()) { this->DeepCopy(source); }
    OvList(const OvList& source) : OvList(NewHead()) { this->DeepCopy(source); }
    /// The existing nodes take source's values; nodes are added or removed at the tail.
    OvList& operator=(const Base& source) {
        this->DeepCopy(source);
        return *this;
    }
    OvList& operator=(const OvList& source) {
        this->DeepCopy(source);
        return *this;
    }

    // Virtual slots filled or replaced here (numbers of OvDynArrayBase).

    /// Frees every node, then the head node.
    ///
    /// Virtual slot 1.
    ~OvList() override {
        if (m_pHeadNode) { // a derived list may have freed its own head node already
            OvList::Reset();
            delete m_pHeadNode;
        }
    }
    /// Grows by ReAllocate or shrinks by DelTail; the elements that stay keep their
    /// values whatever keep says. A negative n is taken as 0.
    ///
    /// Virtual slot 2.
    void SetLength(std::int32_t n, bool keep) override {
        (void)keep;
        if (n < 0)
            n = 0;
        if (n > this->m_nLength) {
            ReAllocate(n);
            return;
        }
        while (this->m_nLength > n)
            this->DelTail();
    }
    /// Frees every element node; length 0, cursor -1.
    ///
    /// Virtual slot 3.
    void Reset() override {
        OvListNode<T>* p = m_pHeadNode->m_pNext;
        while (p != m_pHeadNode) {
            OvListNode<T>* next = p->m_pNext;
            delete p;
            p = next;
        }
        m_pHeadNode->m_pNext = m_pHeadNode;
        m_pLastNode = m_pHeadNode;
        this->m_nLength = 0;
        Unwind();
    }
    /// With the cursor out it returns a scratch value, never the head node's element.
    ///
    /// Virtual slot 4.
    T& GetCurData() override { return this->IsOut() ? Base::OutOfRange() : m_pCurNode->m_Data; }
    /// With the cursor out it does nothing.
    ///
    /// Virtual slot 5.
    void SetCurData(const T& x) override {
        if (!this->IsOut())
            m_pCurNode->m_Data = x;
    }
    /// Element 0, or out when empty.
    ///
    /// Virtual slot 6.
    void MoveToFirst() override {
        m_pCurNode = m_pHeadNode->m_pNext;
        this->m_nCur = this->m_nLength > 0 ? 0 : -1;
    }
    /// Past the last element the cursor goes out (-1); from out it lands on element 0.
    ///
    /// Virtual slot 7.
    void MoveToNext() override {
        m_pCurNode = m_pCurNode->m_pNext;
        this->m_nCur = m_pCurNode == m_pHeadNode ? -1 : this->m_nCur + 1;
    }
    /// From out to the last element, from element 0 out. Walks from the front.
    ///
    /// Virtual slot 8.
    void MoveToPre() override {
        if (this->m_nCur < 0)
            MoveToLast();
        else
            MoveTo(this->m_nCur - 1);
    }
    /// The last element, or out when empty.
    ///
    /// Virtual slot 9.
    void MoveToLast() override {
        m_pCurNode = m_pLastNode;
        this->m_nCur = this->m_nLength - 1;
    }
    /// An invalid i sends the cursor out. Walks forwards from the cursor, or from
    /// element 0 when i lies behind it; the last element is reached directly.
    ///
    /// Virtual slot 10.
    void MoveTo(std::int32_t i) override {
        if (!this->IsValidIndex(i)) {
            Unwind();
            return;
        }
        if (i == this->m_nLength - 1) {
            MoveToLast();
            return;
        }
        if (i < this->m_nCur)
            MoveToFirst();
        while (this->m_nCur != i)
            MoveToNext();
    }
    // Slot 12.
    const T* GetFirst() const override {
        return this->m_nLength > 0 ? &m_pHeadNode->m_pNext->m_Data : nullptr;
    }
    /// Null for null or the last element; p must be an element of this list.
    ///
    /// Virtual slot 13.
    const T* GetNext(const T* p) const override {
        if (!p || this->m_nLength == 0 || p == &m_pLastNode->m_Data)
            return nullptr;
        const OvListNode<T>* n = NodeOf(p);
        return n ? &n->m_pNext->m_Data : nullptr;
    }
    /// Null for null, element 0 or a pointer not in the list. Constant right
    /// behind the cursor, otherwise a walk from the front.
    ///
    /// Virtual slot 14.
    const T* GetPre(const T* p) const override {
        if (!p || this->m_nLength == 0 || p == &m_pHeadNode->m_pNext->m_Data)
            return nullptr;
        if (m_pCurNode->m_pNext != m_pHeadNode && p == &m_pCurNode->m_pNext->m_Data)
            return &m_pCurNode->m_Data;
        const OvListNode<T>* n = m_pHeadNode->m_pNext;
        for (std::int32_t k = 1; k < this->m_nLength; ++k, n = n->m_pNext)
            if (p == &n->m_pNext->m_Data)
                return &n->m_Data;
        return nullptr;
    }
    // Slot 15.
    const T* GetLast() const override {
        return this->m_nLength > 0 ? &m_pLastNode->m_Data : nullptr;
    }
    /// Walks from the cursor when i lies ahead of it, otherwise from the front; the
    /// cursor stays. An invalid index returns a scratch value outside the list.
    ///
    /// Virtual slot 16.
    const T& GetAt(std::int32_t i) const override {
        if (!this->IsValidIndex(i))
            return Base::OutOfRange();
        const OvListNode<T>* n = m_pCurNode;
        std::int32_t steps = i - this->m_nCur;
        if (i < this->m_nCur) {
            n = m_pHeadNode;
            steps = i + 1;
        }
        for (; steps > 0; --steps)
            n = n->m_pNext;
        return n->m_Data;
    }
    /// MoveToPre, then InsertAfterCur; with the cursor out x is appended.
    ///
    /// Virtual slot 17.
    void InsertCur(const T& x) override {
        MoveToPre();
        InsertAfterCur(x);
    }
    /// An i outside 0..length inserts at the front.
    ///
    /// Virtual slot 18.
    void Insert(std::int32_t i, const T& x) override {
        MoveTo(i - 1);
        InsertAfterCur(x);
    }
    /// Constant.
    ///
    /// Virtual slot 19.
    void InsertHead(const T& x) override {
        MoveTo(-1);
        InsertAfterCur(x);
    }
    /// Constant; returns the new element's index.
    ///
    /// Virtual slot 20.
    std::int32_t Append(const T& x) override {
        MoveToLast();
        InsertAfterCur(x);
        return this->m_nLength - 1;
    }
    /// The cursor ends on the element before (-1 after element 0). Constant for
    /// element 0, otherwise a walk from the front. With the cursor out it does nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        OvListNode<T>* kept = m_pCurNode;
        MoveToPre();
        m_pCurNode->m_pNext = kept->m_pNext;
        if (kept == m_pLastNode)
            m_pLastNode = m_pCurNode;
        delete kept;
        --this->m_nLength;
    }
    /// Stable insertion sort from the front; compare gets the walked element first
    /// and the key second. Moved elements get new nodes; the cursor ends out (-1).
    /// A throwing comparison leaves a permutation of the elements.
    ///
    /// Virtual slot 22.
    void Sort(CompareFunc compare) override {
        SortFromFront([compare](const T& e, const T& k) { return compare(e, k) > 0; });
    }
    /// The same with the element type's > (ascending) or < (descending). An element
    /// type without an ordering is left as it is.
    /// A throwing comparison leaves a permutation of the elements.
    ///
    /// Virtual slot 23.
    void Sort(bool ascending) override {
        if constexpr (ov_detail::OvIsOrdered<T>) {
            if (ascending)
                SortFromFront([](const T& e, const T& k) { return ov_detail::OvGreater(e, k); });
            else
                SortFromFront(
                    [](const T& e, const T& k) { return ov_detail::OvLessOrGreater(e, k); });
        } else {
            (void)ascending;
        }
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;

    // Slots 25 to 29, the list's own.

    /// Links a new node holding x behind the current node and moves onto it; with
    /// the cursor out x becomes element 0. Constant.
    ///
    /// Virtual slot 25.
    virtual void InsertAfterCur(const T& x) {
        OvListNode<T>* n = new OvListNode<T>{x, m_pCurNode->m_pNext};
        m_pCurNode->m_pNext = n;
        if (m_pCurNode == m_pLastNode)
            m_pLastNode = n;
        m_pCurNode = n;
        ++this->m_nCur;
        ++this->m_nLength;
    }
    /// The list ends at the current element (empty with the cursor out). The nodes
    /// that followed are not freed: they belong to whoever took GetCurPos()->m_pNext first.
    ///
    /// Virtual slot 26.
    virtual void DetachAfterCur() {
        m_pCurNode->m_pNext = m_pHeadNode;
        m_pLastNode = m_pCurNode;
        this->m_nLength = this->m_nCur + 1;
    }
    /// Moves elements index..end of list to the end of this list, nodes and all;
    /// returns the new length. An invalid index, list itself, or a list of the other node
    /// kind (back-linked) changes nothing.
    ///
    /// Virtual slot 27.
    virtual std::int32_t Conbine(OvList<T>& list, std::int32_t index) {
        if (!list.IsValidIndex(index) || &list == this || HasBackLinks(list) != HasBackLinks(*this))
            return this->m_nLength;
        OvListNode<T>* cur = m_pCurNode;
        const std::int32_t cursor = this->m_nCur;
        list.MoveTo(index);
        m_pLastNode->m_pNext = list.m_pCurNode;
        list.MoveToLast();
        m_pLastNode = list.m_pLastNode;
        this->m_nLength += list.m_nLength - index;
        list.DetachAfter(index - 1);
        m_pLastNode->m_pNext = m_pHeadNode;
        m_pCurNode = cur;
        this->m_nCur = cursor;
        return this->m_nLength;
    }
    /// Reverses the order by relinking; the cursor stays on its element.
    ///
    /// Virtual slot 28.
    virtual void ReverseList() {
        if (this->m_nLength < 2)
            return;
        OvListNode<T>* first = m_pHeadNode->m_pNext;
        OvListNode<T>* pre = m_pHeadNode;
        for (OvListNode<T>* n = first; n != m_pHeadNode;) {
            OvListNode<T>* next = n->m_pNext;
            n->m_pNext = pre;
            pre = n;
            n = next;
        }
        m_pHeadNode->m_pNext = pre;
        m_pLastNode = first;
        if (this->m_nCur >= 0)
            this->m_nCur = this->m_nLength - 1 - this->m_nCur;
    }
    /// Turns the ring so that element from ends at index to; the cursor ends on
    /// element 0. An empty list or an invalid index changes nothing.
    ///
    /// Virtual slot 29.
    virtual void Rotate(std::int32_t from, std::int32_t to) {
        const std::int32_t n = this->m_nLength;
        if (from == to || !this->IsValidIndex(from) || !this->IsValidIndex(to))
            return;
        const std::int32_t d = (n + from - to) % n;
        OvListNode<T>* first = m_pHeadNode->m_pNext;
        MoveTo((d + n - 1) % n);
        OvListNode<T>* pre = m_pCurNode;
        MoveTo(d);
        m_pLastNode->m_pNext = first;
        m_pHeadNode->m_pNext = m_pCurNode;
        m_pLastNode = pre;
        pre->m_pNext = m_pHeadNode;
        this->m_nCur = 0;
    }

    /// Standard iteration, never moving the cursor; on an OvList itself it steps along
    /// the nodes, otherwise through GetNext (see OvSequenceIterator).
    typename Base::iterator begin() { return this->template WalkFrom<OvList>(); }
    typename Base::const_iterator begin() const { return this->template WalkFrom<OvList>(); }
    typename Base::const_iterator cbegin() const { return begin(); }

    // List operations built on the slots.

    /// The current node; the head node when the cursor is out.
    OvListNode<T>* GetCurPos() const { return m_pCurNode; }
    /// The element after p, reached through p's own node: no virtual call, no end test and
    /// no list needed, for a walk that knows where it ends (it stays valid while the
    /// list changes elsewhere). p must be an element of a list of this kind, other than
    /// its last: after the last comes the head node, whose element holds no value.
    static const T* NextElement(const T* p) { return &ov_detail::OvListNodeOf(p)->m_pNext->m_Data; }
    /// Empties the list without freeing a node (DetachAfterCur from out).
    void Detach() {
        Unwind();
        DetachAfterCur();
    }
    /// Keeps elements 0..i (none for an invalid i) without freeing the others.
    void DetachAfter(std::int32_t i) {
        MoveTo(i);
        DetachAfterCur();
    }
    /// Moves elements i..end to the end of list; nothing happens for an invalid i.
    void SplitAt(std::int32_t i, OvList<T>& list) {
        MoveTo(i);
        SplitAtCur(list);
    }
    /// Moves the elements from the current one to the end to the end of list; nothing
    /// happens with the cursor out.
    void SplitAtCur(OvList<T>& list) {
        if (!this->IsOut())
            list.Conbine(*this, this->m_nCur);
    }

protected:
    /// Adopts head, a node linked to itself, as the head node of an empty list.
    explicit OvList(OvListNode<T>* head) : m_pCurNode(head), m_pHeadNode(head), m_pLastNode(head) {}

    /// Appends value-initialised elements until the length is n; the cursor stays. A
    /// smaller or equal n changes nothing.
    ///
    /// Virtual slot 0.
    void ReAllocate(std::int32_t n) override {
        if (n <= this->m_nLength)
            return;
        OvListNode<T>* cur = m_pCurNode;
        const std::int32_t cursor = this->m_nCur;
        while (this->m_nLength < n)
            Append(T());
        m_pCurNode = cur;
        this->m_nCur = cursor;
    }

    /// An iterator on the first element that walks the nodes when Self is this list's
    /// dynamic type (a library list that keeps this GetNext), otherwise through GetNext.
    /// The type_info objects are compared by address: a copy elsewhere only costs speed.
    template <class Self>
    typename Base::iterator WalkFrom() {
        return typename Base::iterator(this, GetFirst(), m_pHeadNode->m_pNext, OwnWalk<Self>());
    }
    template <class Self>
    typename Base::const_iterator WalkFrom() const {
        return
            typename Base::const_iterator(this, GetFirst(), m_pHeadNode->m_pNext, OwnWalk<Self>());
    }

    /// Sends the cursor out: cursor -1 on the head node.
    void Unwind() {
        m_pCurNode = m_pHeadNode;
        this->m_nCur = -1;
    }
    /// The node whose element p points at (see OvListNode.h); constant.
    OvListNode<T>* NodeOf(const T* p) const { return ov_detail::OvListNodeOf(p); }
    /// True when l's nodes carry back links.
    static bool HasBackLinks(const OvList<T>& l) {
        return dynamic_cast<const ov_detail::OvBackLinkedList*>(&l) != nullptr;
    }

    OvListNode<T>* m_pCurNode;  ///< node of the current element; the head node when out
    OvListNode<T>* m_pHeadNode; ///< closes the ring; never part of the sequence
    OvListNode<T>* m_pLastNode; ///< node of the last element; the head node when empty

private:
    template <class Self>
    const OvListNode<T>* OwnWalk() const {
        return &typeid(*this) == &typeid(Self) ? m_pHeadNode : nullptr;
    }

    static OvListNode<T>* NewHead() {
        OvListNode<T>* head = new OvListNode<T>{T(), nullptr};
        head->m_pNext = head;
        return head;
    }

    /// Insertion sort from the front: each key goes before the first earlier element for
    /// which greater(element, key) holds, so equal elements keep their order.
    template <class Greater>
    void SortFromFront(Greater greater) {
        if (this->m_nLength < 2)
            return;
        MoveToFirst();
        MoveToNext();
        while (!this->IsOut()) {
            const std::int32_t a = this->m_nCur;
            OvListNode<T>* keyNode = m_pCurNode;
            const T key = keyNode->m_Data;
            MoveToFirst();
            OvListNode<T>* trail = m_pHeadNode;
            std::int32_t trailIndex = -1;
            while (this->m_nCur < a) {
                if (greater(m_pCurNode->m_Data, key)) {
                    m_pCurNode = trail;
                    this->m_nCur = trailIndex;
                    InsertAfterCur(key);
                    m_pCurNode = keyNode; // one place further back now
                    this->m_nCur = a + 1;
                    DelCur();
                    break;
                }
                trail = m_pCurNode;
                trailIndex = this->m_nCur;
                MoveToNext();
            }
            MoveToNext();
        }
    }
};

#endif // ORVANBASE_CONTAINERS_OVLIST_H
