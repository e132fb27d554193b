// SPDX-License-Identifier: MIT
/// \class OvDList
/// The doubly linked sequence.
///
/// OvDList<T> is OvList<T> with a back link in every node, the head node
/// included, so that every step towards the front is constant: MoveToPre,
/// GetPre, DelCur and InsertCur no longer walk from the front, and MoveTo
/// walks from the cursor in whichever direction the target lies (element 0
/// and the last element are reached directly). Deleting during a walk is
/// therefore cheap:
///
/// \code
///   for (l.MoveToFirst(); !l.IsOut(); l.MoveToNext())
///       if (l.GetCurData() == x)
///           l.DelCur();          // constant; the walk continues behind it
/// \endcode
///
/// Invariants: those of OvList<T>, and every node's m_pPre is its
/// predecessor on the ring (the head node's is m_pLastNode). Every node is
/// an OvDListNode<T>. A doubly linked list combines (Conbine, SplitAt) only
/// with doubly linked lists.

#ifndef ORVANBASE_CONTAINERS_OVDLIST_H
#define ORVANBASE_CONTAINERS_OVDLIST_H

#include "containers/OvDListNode.h"
#include "containers/OvList.h"

#include <cstdint>

/// \details On allocation failure: insertions change nothing; a failed sort keeps every element.
template <class T>
class OvDList : public OvList<T>, public ov_detail::OvBackLinkedList {
    using Base = OvList<T>;
    using Node = OvDListNode<T>;

public:
    using typename Base::CompareFunc;

    /// An empty ring linked both ways.
    OvDList() : Base(NewHead()) {}
    /// An empty ring linked both ways, then n appended elements of unspecified value.
    explicit OvDList(std::int32_t n) : Base(NewHead()) {
        FreeIfThrows([&] { this->ReAllocate(n); });
    }
    /// The same length and element values as source, which may be any sequence.
    OvDList(const OvDynArrayBase<T>& source) : Base(NewHead()) {
        FreeIfThrows([&] { this->DeepCopy(source); });
    }
    OvDList(const OvDList& source) : Base(NewHead()) {
        FreeIfThrows([&] { this->DeepCopy(source); });
    }
    OvDList& operator=(const OvDynArrayBase<T>& source) {
        this->DeepCopy(source);
        return *this;
    }
    OvDList& operator=(const OvDList& source) {
        this->DeepCopy(source);
        return *this;
    }

    // Virtual slots replaced here (numbers of OvDynArrayBase and OvList).

    /// Frees every node and the head node, so that OvList<T> finds nothing left.
    ///
    /// Virtual slot 1.
    ~OvDList() override { FreeNodes(); }
    /// Frees every element node; length 0, cursor -1.
    ///
    /// Virtual slot 3.
    void Reset() override {
        Node* head = D(m_pHeadNode);
        for (Node* p = D(head->m_pNext); p != head;) {
            Node* next = D(p->m_pNext);
            delete p;
            p = next;
        }
        head->m_pNext = head;
        head->m_pPre = head;
        m_pLastNode = head;
        this->m_nLength = 0;
        this->Unwind();
    }
    /// Constant; from out to the last element, from element 0 out.
    ///
    /// Virtual slot 8.
    void MoveToPre() override {
        m_pCurNode = D(m_pCurNode)->m_pPre;
        this->m_nCur = m_pCurNode == m_pLastNode ? this->m_nLength - 1 : this->m_nCur - 1;
    }
    /// An invalid i sends the cursor out; element 0 and the last element are
    /// reached directly, any other i by walking from the cursor towards it.
    ///
    /// Virtual slot 10.
    void MoveTo(std::int32_t i) override {
        if (!this->IsValidIndex(i)) {
            this->Unwind();
            return;
        }
        if (i == 0) {
            m_pCurNode = m_pHeadNode->m_pNext;
            this->m_nCur = 0;
        } else if (i == this->m_nLength - 1) {
            this->MoveToLast();
        } else if (i < this->m_nCur) {
            while (this->m_nCur != i)
                MoveToPre();
        } else {
            while (this->m_nCur != i)
                this->MoveToNext();
        }
    }
    /// Constant; null for null or element 0.
    ///
    /// Virtual slot 14.
    const T* GetPre(const T* p) const override {
        if (!p || this->m_nLength == 0 || p == &m_pHeadNode->m_pNext->m_Data)
            return nullptr;
        const OvListNode<T>* n = this->NodeOf(p);
        return n ? &D(n)->m_pPre->m_Data : nullptr;
    }
    /// Walks from the cursor in either direction; the cursor stays. An invalid
    /// index returns a scratch value outside the list.
    ///
    /// Virtual slot 16.
    const T& GetAt(std::int32_t i) const override {
        if (!this->IsValidIndex(i))
            return OvDynArrayBase<T>::OutOfRange();
        const Node* n = D(m_pCurNode);
        for (std::int32_t k = this->m_nCur; k < i; ++k)
            n = D(n->m_pNext);
        for (std::int32_t k = this->m_nCur; k > i; --k)
            n = n->m_pPre;
        return n->m_Data;
    }
    /// Constant; the cursor ends on the element before (-1 after element 0). With
    /// the cursor out it does nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        Node* kept = D(m_pCurNode);
        MoveToPre();
        Link(D(m_pCurNode), D(kept->m_pNext));
        if (kept == m_pLastNode)
            m_pLastNode = m_pCurNode;
        delete kept;
        --this->m_nLength;
    }
    /// Stable insertion sort walking backwards; compare gets the walked element
    /// first and the key second. Moved elements get new nodes; the cursor ends out (-1).
    /// A throwing comparison leaves a permutation of the elements.
    ///
    /// Virtual slot 22.
    void Sort(CompareFunc compare) override {
        SortFromBack([compare](const T& e, const T& k) { return compare(e, k) > 0; }, false);
    }
    /// The same with the element type's > (ascending) or < (descending). An element
    /// type without an ordering is left as it is.
    /// A throwing comparison leaves a permutation of the elements.
    ///
    /// Virtual slot 23.
    void Sort(bool ascending) override {
        if constexpr (ov_detail::OvIsOrdered<T>) {
            if (ascending)
                SortFromBack([](const T& e, const T& k) { return ov_detail::OvGreater(e, k); },
                             false);
            else
                SortFromBack(
                    [](const T& e, const T& k) { return ov_detail::OvLessOrGreater(e, k); }, false);
        } else {
            (void)ascending;
        }
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;
    /// Constant; with the cursor out x becomes element 0.
    ///
    /// Virtual slot 25.
    void InsertAfterCur(const T& x) override {
        Node* cur = D(m_pCurNode);
        Node* n = new Node{{x, cur->m_pNext}, cur};
        D(cur->m_pNext)->m_pPre = n;
        cur->m_pNext = n;
        if (cur == m_pLastNode)
            m_pLastNode = n;
        m_pCurNode = n;
        ++this->m_nCur;
        ++this->m_nLength;
    }
    /// The list ends at the current element; the nodes that followed are not freed.
    ///
    /// Virtual slot 26.
    void DetachAfterCur() override {
        Base::DetachAfterCur();
        D(m_pHeadNode)->m_pPre = D(m_pCurNode);
    }
    /// Moves elements index..end of list to the end of this list; returns the new
    /// length; this list's cursor stays. An invalid index, list itself, or a list without
    /// back links changes nothing.
    ///
    /// Virtual slot 27.
    std::int32_t Conbine(OvList<T>& list, std::int32_t index) override {
        if (!list.IsValidIndex(index) || &list == this || !this->HasBackLinks(list))
            return this->m_nLength;
        list.MoveTo(index);
        Node* first = D(list.GetCurPos());
        list.MoveToLast();
        Node* last = D(list.GetCurPos());
        this->m_nLength += list.GetLength() - index;
        list.DetachAfter(index - 1);
        Link(D(m_pLastNode), first);
        m_pLastNode = last;
        Link(last, D(m_pHeadNode));
        return this->m_nLength;
    }
    /// Reverses the order by relinking both ways; the cursor stays on its element.
    ///
    /// Virtual slot 28.
    void ReverseList() override {
        if (this->m_nLength < 2)
            return;
        Node* head = D(m_pHeadNode);
        Node* first = D(head->m_pNext);
        Node* pre = head;
        for (Node* n = first; n != head;) {
            Node* next = D(n->m_pNext);
            n->m_pNext = pre;
            n->m_pPre = next;
            pre = n;
            n = next;
        }
        head->m_pNext = pre;
        head->m_pPre = first;
        m_pLastNode = first;
        if (this->m_nCur >= 0)
            this->m_nCur = this->m_nLength - 1 - this->m_nCur;
    }
    /// Turns the ring so that element from ends at index to; the cursor ends on
    /// element 0. An empty list or an invalid index changes nothing.
    ///
    /// Virtual slot 29.
    void Rotate(std::int32_t from, std::int32_t to) override {
        const std::int32_t n = this->m_nLength;
        if (from == to || !this->IsValidIndex(from) || !this->IsValidIndex(to))
            return;
        const std::int32_t d = (n + from - to) % n;
        Node* head = D(m_pHeadNode);
        Node* first = D(head->m_pNext);
        Node* last = D(m_pLastNode);
        MoveTo((d + n - 1) % n);
        Node* pre = D(m_pCurNode);
        MoveTo(d);
        Link(last, first);
        Link(head, D(m_pCurNode));
        Link(pre, head);
        m_pLastNode = pre;
        this->m_nCur = 0;
    }

    /// Standard iteration; on an OvDList itself it steps along the nodes (see OvList::begin).
    typename OvDynArrayBase<T>::iterator begin() { return this->template WalkFrom<OvDList>(); }
    typename OvDynArrayBase<T>::const_iterator begin() const {
        return this->template WalkFrom<OvDList>();
    }
    typename OvDynArrayBase<T>::const_iterator cbegin() const { return begin(); }

protected:
    using Base::m_pCurNode;
    using Base::m_pHeadNode;
    using Base::m_pLastNode;

    /// Every node of a doubly linked list is an OvDListNode<T>.
    static Node* D(OvListNode<T>* n) { return static_cast<Node*>(n); }
    static const Node* D(const OvListNode<T>* n) { return static_cast<const Node*>(n); }
    /// Makes b follow a, in both directions.
    static void Link(Node* a, Node* b) {
        a->m_pNext = b;
        b->m_pPre = a;
    }

    /// Insertion sort walking backwards: a key that is out of place goes behind the first
    /// element from the right for which greater(element, key) fails, or to the front, so
    /// equal elements keep their order. With clearMoved the entry a moved key leaves is
    /// value-initialised before it is deleted, so that an owning list deletes nothing.
    template <class Greater>
    void SortFromBack(Greater greater, bool clearMoved) {
        if (this->m_nLength < 2)
            return;
        this->MoveToFirst();
        this->MoveToNext();
        while (!this->IsOut()) {
            const std::int32_t a = this->m_nCur;
            OvListNode<T>* keyNode = m_pCurNode;
            const T key = keyNode->m_Data;
            MoveToPre();
            if (!greater(m_pCurNode->m_Data, key)) {
                this->MoveToNext();
            } else {
                while (!this->IsOut() && greater(m_pCurNode->m_Data, key))
                    MoveToPre();
                this->InsertAfterCur(key);
                m_pCurNode = keyNode; // one place further back now
                this->m_nCur = a + 1;
                if (clearMoved)
                    keyNode->m_Data = T();
                this->DelCur();
            }
            this->MoveToNext();
        }
    }

private:
    /// Frees every node, the head node included, so that OvList<T> finds nothing left.
    void FreeNodes() {
        OvDList::Reset();
        delete D(m_pHeadNode);
        m_pHeadNode = nullptr;
    }
    /// Runs fill in a constructor. If it throws, this destructor will not run, and
    /// OvList<T>'s would free doubly linked nodes as singly linked ones: free them here.
    template <class Fill>
    void FreeIfThrows(Fill fill) {
        try {
            fill();
        } catch (...) {
            FreeNodes();
            throw;
        }
    }

    static OvListNode<T>* NewHead() {
        Node* head = new Node{{T(), nullptr}, nullptr};
        head->m_pNext = head;
        head->m_pPre = head;
        return head;
    }
};

#endif // ORVANBASE_CONTAINERS_OVDLIST_H
