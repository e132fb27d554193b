// SPDX-License-Identifier: MIT
/// \class OvXList
/// A doubly linked list with an index of every 25th node.
///
/// OvXList<T> records the node at positions 0, 25, 50, ... in m_NodeIndex, so
/// that MoveTo jumps to the recorded node at or below the target and walks at
/// most 24 steps from there, wherever the cursor stood. Everything that
/// positions by index (operator[], Insert, Del, the binary searches through
/// the cursor) thus costs a bounded walk; this is what keeps long sorted lists
/// searchable:
///
/// \code
///   OvXList<int> l;
///   for (int i = 0; i < 1000; ++i)
///       l.Append(i);
///   l.MoveTo(612);               // jumps to the node at 600, walks 12 steps
/// \endcode
///
/// The price is paid on insertion and removal: every index entry behind the
/// changed position shifts by one link, O(length / 25) updates.
///
/// Index invariant, restored by every operation: m_NodeIndex has exactly
/// ceil(length / 25) entries and entry j is the node at position 25 j. Only
/// MoveTo reads the index; GetAt and the walks do not use it.
///
/// A list whose index no caller reads directly may trade it for a block index
/// (UseBlockIndex, see OvXListBlocks.h), which makes insertions and removals
/// O(log length) instead; the graph does so for its two lists. Elements,
/// order, cursors and results stay exactly the same.

#ifndef ORVANBASE_CONTAINERS_OVXLIST_H
#define ORVANBASE_CONTAINERS_OVXLIST_H

#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvXListBlocks.h"

#include <cstdint>

/// \details On allocation failure: as OvDList; the index room is reserved before nodes are linked.
template <class T>
class OvXList : public OvDList<T> {
    using Base = OvDList<T>;

public:
    /// An empty list with an empty index that grows 100 entries at a time.
    OvXList() : Base(), m_NodeIndex(0, 100), m_nStep(25) {}
    /// The elements of source; the index is built over this list's own nodes (with the
    /// array's default growth of 10), which leaves the cursor on the last position it
    /// records, the greatest multiple of 25 below the length (out when empty).
    OvXList(const OvXList& source) : Base(source), m_NodeIndex(), m_nStep(source.m_nStep) {
        RebuildIndex(0);
    }
    /// The elements of source, then the index rebuilt as by the copy constructor.
    OvXList& operator=(const OvXList& source) {
        this->DeepCopy(source);
        ReIndexAfterCopy(source);
        return *this;
    }

    // Virtual slots replaced here (numbers of OvDynArrayBase and OvList).

    /// The index goes first, then the list.
    ///
    /// Virtual slot 1.
    ~OvXList() override { delete Blocks(); }
    /// Empties the index (its storage stays) and the list.
    ///
    /// Virtual slot 3.
    void Reset() override {
        ClearIndex();
        Base::Reset();
    }
    /// Jumps to the recorded node at or below i, then walks forwards at most 24
    /// steps. An invalid i sends the cursor out.
    ///
    /// Virtual slot 10.
    void MoveTo(std::int32_t i) override {
        if (auto* blocks = Blocks()) {
            if (this->IsValidIndex(i) && !blocks->IsEmpty()) {
                this->m_pCurNode = blocks->At(i);
                this->m_nCur = i;
                return;
            }
            Base::MoveTo(i);
            return;
        }
        const std::int32_t b = i / m_nStep;
        if (b >= 0 && b < m_NodeIndex.GetLength()) {
            this->m_pCurNode = m_NodeIndex.GetAt(b);
            this->m_nCur = b * m_nStep;
        }
        Base::MoveTo(i);
    }
    /// The entries behind the cursor move on by one node, then the element goes.
    /// With the cursor out it does nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        if (auto* blocks = Blocks()) {
            blocks->Removing(this->m_nCur); // allocates nothing: the removal cannot fail
            Base::DelCur();
            return;
        }
        if (this->m_nLength % m_nStep == 1)
            m_NodeIndex.DelTail(); // the last block goes with this element
        for (std::int32_t j = FirstEntryAtOrBehind(this->m_nCur); j < m_NodeIndex.GetLength(); ++j)
            m_NodeIndex[j] = m_NodeIndex[j]->m_pNext;
        Base::DelCur();
    }
    /// Links the new node, then moves the entries behind it back by one node.
    ///
    /// Virtual slot 25.
    void InsertAfterCur(const T& x) override {
        if (auto* blocks = Blocks()) {
            blocks->Reserve(); // before the node is linked: recording it cannot fail
            Base::InsertAfterCur(x);
            blocks->Inserted(this->m_pCurNode, this->m_nCur);
            return;
        }
        if ((this->m_nLength + 1) % m_nStep == 1)
            ReserveIndex(m_NodeIndex.GetLength() + 1);
        Base::InsertAfterCur(x);
        for (std::int32_t j = FirstEntryAtOrBehind(this->m_nCur); j < m_NodeIndex.GetLength(); ++j)
            m_NodeIndex[j] = this->D(m_NodeIndex[j])->m_pPre;
        if (this->m_nLength % m_nStep == 1)
            m_NodeIndex.Append(this->m_pLastNode); // a new block starts at the last node
    }
    /// Cuts the list after the cursor and the index to the positions that remain.
    ///
    /// Virtual slot 26.
    void DetachAfterCur() override {
        if (auto* blocks = Blocks()) {
            Base::DetachAfterCur();
            blocks->Truncate(this->m_nLength);
            return;
        }
        Base::DetachAfterCur();
        const std::int32_t keep = (this->m_nLength + m_nStep - 1) / m_nStep;
        if (keep < m_NodeIndex.GetLength())
            m_NodeIndex.ReAllocate(keep);
    }
    /// As OvDList's, then the index is extended over the added nodes; when it
    /// records any, the cursor ends on the last of them.
    ///
    /// Virtual slot 27.
    std::int32_t Conbine(OvList<T>& list, std::int32_t index) override {
        if (auto* blocks = Blocks()) {
            if (!list.IsValidIndex(index) || &list == this || !this->HasBackLinks(list))
                return Base::Conbine(list, index); // changes nothing
            // The new index is made before any node moves, so that a failure changes
            // nothing. Conbine moves list's cursor itself, so moving it here first shows nothing.
            const std::int32_t entries = EntriesFor(this->m_nLength);
            typename ov_detail::OvXListBlocks<T>::Tree made;
            list.MoveTo(index);
            ov_detail::OvXListBlocks<T>::Build(made, this->m_pHeadNode->m_pNext, this->m_nLength,
                                               list.GetCurPos(), list.GetLength() - index);
            Base::Conbine(list, index);
            blocks->Adopt(made);
            CursorToLastEntry(entries);
            return this->m_nLength;
        }
        if (list.IsValidIndex(index) && &list != this)
            ReserveIndex((this->m_nLength + list.GetLength() - index + m_nStep - 1) / m_nStep);
        Base::Conbine(list, index);
        RebuildIndex(m_NodeIndex.GetLength());
        return this->m_nLength;
    }
    /// Reverses the list and rebuilds the index; the cursor ends on the last
    /// position recorded (the greatest multiple of 25 below the length).
    ///
    /// Virtual slot 28.
    void ReverseList() override {
        if (auto* blocks = Blocks()) {
            Base::ReverseList();
            blocks->Refill(this->m_pHeadNode->m_pNext); // same nodes: nothing to allocate
            CursorToLastEntry(0);
            return;
        }
        ClearIndex();
        Base::ReverseList();
        RebuildIndex(0);
    }
    /// Rotates the list and rebuilds the index; the cursor ends as after
    /// ReverseList. An empty list or an invalid index changes nothing.
    ///
    /// Virtual slot 29.
    void Rotate(std::int32_t from, std::int32_t to) override {
        if (!this->IsValidIndex(from) || !this->IsValidIndex(to))
            return;
        if (auto* blocks = Blocks()) {
            Base::Rotate(from, to); // positions through the index, which holds until it relinks
            blocks->Refill(this->m_pHeadNode->m_pNext);
            CursorToLastEntry(0);
            return;
        }
        ClearIndex();
        Base::Rotate(from, to);
        RebuildIndex(0);
    }

    /// Standard iteration; on an OvXList itself it steps along the nodes (see OvList::begin).
    typename OvDynArrayBase<T>::iterator begin() { return this->template WalkFrom<OvXList>(); }
    typename OvDynArrayBase<T>::const_iterator begin() const {
        return this->template WalkFrom<OvXList>();
    }
    typename OvDynArrayBase<T>::const_iterator cbegin() const { return begin(); }

protected:
    /// The last step of an assignment from source: its index step, and the index rebuilt
    /// from entry 0, which leaves the cursor on the last position recorded.
    void ReIndexAfterCopy(const OvXList& source) {
        m_nStep = source.m_nStep;
        if (Blocks()) { // the copy went through the slots, which kept the blocks right
            CursorToLastEntry(0);
            return;
        }
        ClearIndex();
        RebuildIndex(0);
    }

public:
    /// Keeps the positions in a block index instead of m_NodeIndex, which then holds only
    /// that index: every insertion and removal costs O(log length) instead of
    /// O(length / 25), while elements, order, cursors and results stay as they are. For
    /// a list whose m_NodeIndex no caller reads (the graph's); it cannot be undone, and
    /// copies of the list have the ordinary index.
    void UseBlockIndex() {
        if (Blocks())
            return;
        auto* blocks = new ov_detail::OvXListBlocks<T>();
        try {
            blocks->Rebuild(this->m_pHeadNode->m_pNext, this->m_nLength);
            m_NodeIndex.Reset();
            m_NodeIndex.Append(blocks);
        } catch (...) {
            delete blocks;
            throw;
        }
        m_bBlockIndex = true;
    }

    /// True after UseBlockIndex.
    bool HasBlockIndex() const { return m_bBlockIndex; }

    /// As OvDynArrayBase's; with a block index each probe reads the element from the
    /// blocks, so that it waits for one memory block instead of two. Probes, MoveTo calls,
    /// comparisons and cursor are the same.
    /// (Templates only so that an element type without an ordering instantiates the
    /// list whole; U is always T.)
    template <class U = T>
    bool BFindTo(const T& x, std::int32_t from = 0, std::int32_t to = -1) {
        return BFindToWith(x, from, to,
                           [](const U& a, const U& b) { return ov_detail::OvLess<U>(a, b); });
    }
    /// As OvDynArrayBase's, searching as BFindTo above.
    template <class U = T>
    bool SortInto(const T& x, bool allowEqual) {
        if (auto* blocks = Blocks())
            return this->template SortIntoWith<Probe, U>(x, allowEqual, Probe{this, blocks});
        return Base::SortInto(x, allowEqual);
    }

protected:
    /// The searches of the owning list come here too.
    template <class K, class Less>
    bool BFindToWith(const K& x, std::int32_t from, std::int32_t to, Less less) {
        if (auto* blocks = Blocks())
            return Base::BFindToWith(x, from, to, less, Probe{this, blocks});
        return Base::BFindToWith(x, from, to, less);
    }

    OvDynArray<OvListNode<T>*> m_NodeIndex; ///< entry j: the node at position j * m_nStep
    std::int32_t m_nStep;                   ///< index step; always 25, set per list

private:
    /// Set by UseBlockIndex; m_NodeIndex then holds the block index alone. It sits in
    /// the tail padding behind m_nStep: no field moves and the size stays.
    bool m_bBlockIndex = false;

    /// A probe of the binary searches: MoveTo(i), then the element read through the
    /// blocks, which hold a copy of it beside the node's pointer.
    struct Probe {
        OvXList* list;
        const ov_detail::OvXListBlocks<T>* blocks;
        const T& operator()(std::int32_t i) const {
            list->MoveTo(i);
            if (list->m_nCur != i) // a MoveTo of a derived class went elsewhere
                return list->GetCurData();
            return blocks->Element(i, list->m_pCurNode);
        }
    };

    ov_detail::OvXListBlocks<T>* Blocks() const {
        return m_bBlockIndex ? static_cast<ov_detail::OvXListBlocks<T>*>(m_NodeIndex.GetAt(0))
                             : nullptr;
    }
    /// The cursor on the last position that recording the entries from j would leave
    /// it on, as RebuildIndex does; it stays when there is none.
    void CursorToLastEntry(std::int32_t j) {
        const std::int32_t first = j * m_nStep;
        if (first < this->m_nLength)
            MoveTo(first + (this->m_nLength - 1 - first) / m_nStep * m_nStep);
    }
    /// Empties the index: m_NodeIndex (its storage stays), or the blocks.
    void ClearIndex() {
        if (auto* blocks = Blocks())
            blocks->Clear();
        else
            m_NodeIndex.Reset();
    }
    /// Index entries a list of length n has.
    std::int32_t EntriesFor(std::int32_t n) const { return (n + m_nStep - 1) / m_nStep; }

    /// The first entry whose position is at or behind a.
    std::int32_t FirstEntryAtOrBehind(std::int32_t a) const {
        return a == 0 ? 0 : (a - 1) / m_nStep + 1;
    }
    /// Grows the index storage, as appending entries one by one would grow it, until it
    /// has room for n entries. Called before nodes are linked, so that recording them
    /// cannot fail afterwards and leave the index behind the list.
    void ReserveIndex(std::int32_t n) {
        while (m_NodeIndex.GetSpaceSize() < n) {
            const std::int32_t entries = m_NodeIndex.GetLength();
            m_NodeIndex.ReAllocate(m_NodeIndex.GetSpaceSize() + 1);
            m_NodeIndex.ReAllocate(entries);
        }
    }
    /// Records the nodes at positions j * m_nStep, (j + 1) * m_nStep, ... below the
    /// length, walking forwards from the cursor with OvDList's MoveTo; the cursor ends
    /// on the last position recorded, or stays when there is none.
    void RebuildIndex(std::int32_t j) {
        for (std::int32_t p = j * m_nStep; p < this->m_nLength; p += m_nStep) {
            Base::MoveTo(p);
            m_NodeIndex.Append(this->m_pCurNode);
        }
    }
};

#endif // ORVANBASE_CONTAINERS_OVXLIST_H
