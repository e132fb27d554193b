// SPDX-License-Identifier: MIT
/// \class OvOwningList
/// The members shared by the doubly linked lists that own objects.
///
/// OvOwningList<T, List> turns a doubly linked list of T* (OvDList<T*> or
/// OvXList<T*>) into one that owns the objects its entries point to; OvPDList
/// and OvPXList are this class over those two lists, so both have the same
/// ownership rules, searches and sorts. An entry is either empty (null) or
/// points to an object created with new that the list alone owns. The object
/// is deleted when its entry is released or deleted, when the list shrinks
/// past it, and when the list is reset or destroyed; taking it off hands it
/// back to the caller and removes the entry:
///
/// \code
///   OvPDList<Shape> shapes;
///   shapes.SortInto(new Circle(2), true);   // the list owns the circle now
///   shapes.SortInto(new Square(1), true);
///   Shape* mine = shapes.TakeOffHead();     // the caller owns it again
/// \endcode
///
/// Whatever puts a pointer in (InsertCur and its forms, InsertAfterCur,
/// SetCurData, PlaceIn, SortInto when it returns true, DeepCopy and << from a
/// sequence that does not own its objects) hands the object over; no other
/// owner may hold it. SetCurData overwrites an entry without deleting its
/// object. Copies never share an object: they duplicate each one with its
/// Clone() when T has one, otherwise with T's copy constructor. Conbine
/// between owning lists moves the objects with their nodes. The head node's
/// element is null, so the current entry reads as empty with the cursor out.
///
/// The entry rules (delete, duplicate, compare) are those of OvOwnedEntry<T>,
/// which the owning array uses as well. The searches by value ask the key's own
/// operators: x lies before an object o when x < o and after it when x > o
/// (o < x for a T without >). In the object comparisons an empty entry orders
/// after every object.

#ifndef ORVANBASE_CONTAINERS_OVOWNINGLIST_H
#define ORVANBASE_CONTAINERS_OVOWNINGLIST_H

#include "containers/OvBinarySearch.h"
#include "containers/OvDList.h"
#include "containers/OvElementLess.h"
#include "containers/OvOwnedEntry.h"
#include "containers/OvOwnerMembers.h"
#include "containers/OvQuene.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace ov_detail {

/// The order of the owning lists' binary searches: the key x lies before an entry's
/// object o when x < o and after it when x > o, always with x's operator; every empty
/// entry lies after x.
template <class T>
struct OvKeyOrder {
    bool operator()(const T& x, const T* e) const { return !e || OvLessOrGreater(x, *e); }
    bool operator()(const T* e, const T& x) const { return e && OvGreater(x, *e); }
};

} // namespace ov_detail

/// \details On allocation failure: no object is lost or shared; a failed insertion's stays the
/// caller's.
template <class T, class List>
class OvOwningList : public List, public OvOwnerTag {
    using Seq = OvDynArrayBase<T*>;
    using Entry = OvOwnedEntry<T>;
    using Members = ov_detail::OvOwnerMembers;
    friend Members;

public:
    /// Comparison of two pointers (slot 22) and of two objects (slot 30).
    using typename List::CompareFunc;
    using ObjectCompareFunc = int (*)(const T& a, const T& b);
    using List::operator[];

    /// An empty list whose head node's element is null.
    OvOwningList() { this->m_pHeadNode->m_Data = nullptr; }
    /// An empty list whose head node's element is null, then n empty entries.
    explicit OvOwningList(std::int32_t n) {
        this->m_pHeadNode->m_Data = nullptr;
        if (n > 0)
            this->ReAllocate(n);
    }
    /// Deep: the entries hold duplicates of other's objects (Clone() when T has one,
    /// else its copy constructor; one that cannot be duplicated leaves an empty entry).
    OvOwningList(const OvOwningList& other) : List(other), OvOwnerTag() {
        this->m_pHeadNode->m_Data = nullptr;
        DuplicateEntries();
    }
    /// Deletes this list's objects, then duplicates other's; the cursor ends out.
    /// Assigning the list to itself leaves it unchanged.
    OvOwningList& operator=(const OvOwningList& other) {
        this->DeepCopy(other);
        return *this;
    }
    /// From any sequence of pointers: as DeepCopy.
    OvOwningList& operator=(const Seq& other) {
        this->DeepCopy(other);
        return *this;
    }

    // Virtual slots replaced here (numbers of OvDynArrayBase and OvList).

    /// Deletes every object, front to back, and frees each node with it in
    /// the same walk; the list's own destructor then finds it empty.
    ///
    /// Virtual slot 1.
    ~OvOwningList() override { FreeEntries(); }
    /// Deletes every object and frees every node; length 0, cursor -1.
    ///
    /// Virtual slot 3.
    void Reset() override {
        FreeEntries();
        List::Reset(); // an indexed list also empties its index
    }
    /// Deletes the current object, if any, and removes its entry; the cursor
    /// steps back. With the cursor out it does nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        Entry::Release(this->m_pCurNode->m_Data);
        List::DelCur();
    }
    /// The stable insertion sort on the pointers; compare sees the pointers
    /// (entries may be empty), the walked one first. No object is deleted; the cursor
    /// ends out.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    ///
    /// Virtual slot 22.
    void Sort(CompareFunc compare) override {
        this->SortFromBack([compare](T* const& e, T* const& k) { return compare(e, k) > 0; }, true);
    }
    /// Stable insertion sort by the objects under T's > (ascending) or <
    /// (descending); the empty entries are removed and appended at the end. The cursor
    /// ends on the last empty entry, or out when there is none. Without an ordering in
    /// T the order is unchanged.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    ///
    /// Virtual slot 23.
    void Sort(bool ascending) override {
        if constexpr (ov_detail::OvIsOrdered<T>) {
            if (ascending)
                SortObjectsEmptyLast(
                    [](const T& e, const T& k) { return ov_detail::OvGreater(e, k); });
            else
                SortObjectsEmptyLast(
                    [](const T& e, const T& k) { return ov_detail::OvLessOrGreater(e, k); });
        } else {
            (void)ascending;
        }
    }
    /// Moves the pointer; the entry it leaves is removed and no object is
    /// deleted. An invalid from or a to outside 0..length returns false.
    ///
    /// Virtual slot 24.
    bool Move(std::int32_t from, std::int32_t to) override { return Entry::Move(*this, from, to); }

    /// Stable insertion sort with compare applied to the objects, the walked
    /// entry's first; the cursor ends out. Empty entries are not passed to compare: they
    /// go behind every object and keep their order.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    ///
    /// Virtual slot 30.
    virtual void Sort(ObjectCompareFunc compare) {
        this->SortFromBack(
            [compare](T* const& e, T* const& k) { return k && (!e || compare(*e, *k) > 0); }, true);
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, ov_detail::OvStrayOwnerSortArg<F, T, List> = 0>
    void Sort(F) = delete;
    /// Stable O(n log n) merge sort by the objects under T's <, ascending or descending,
    /// empty entries last in their order (as Sort(bool)); for long lists, where the
    /// described sorts' n(n-1)/2 comparisons take long. The cursor stays. Called through
    /// a reference to the base, StableSort orders the pointers instead.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(bool ascending) { Members::StableSort<T>(*this, ascending); }
    /// The same with compare applied to the objects; empty entries last.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(ObjectCompareFunc compare) { Members::StableSort<T>(*this, compare); }
    /// The sequence interface's StableSort by a comparison of the pointers.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(typename List::CompareFunc compare) { List::StableSort(compare); }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool: it does not compile.
    template <class F, ov_detail::OvStrayOwnerSortArg<F, T, List> = 0>
    void StableSort(F) = delete;

    // Entries and ownership.

    /// Deletes the current object and empties its entry; length and cursor stay. Nothing
    /// happens with the cursor out or on an empty entry.
    void ReleaseCur() {
        if (!this->IsOut())
            Entry::Release(this->m_pCurNode->m_Data);
    }
    /// MoveTo(i), then ReleaseCur().
    void Release(std::int32_t i) { Members::Release(*this, i); }

private:
    /// Takes the first entry off the ring, deletes its object, then its node, until
    /// the list is empty; the cursor ends out. Each object goes while the ring is
    /// closed and linked both ways without its entry.
    void FreeEntries() {
        using Node = OvDListNode<T*>;
        auto* head = static_cast<Node*>(this->m_pHeadNode);
        this->Unwind();
        while (head->m_pNext != head) {
            auto* n = static_cast<Node*>(head->m_pNext);
            auto* next = static_cast<Node*>(n->m_pNext);
            head->m_pNext = next;
            next->m_pPre = head;
            if (n == this->m_pLastNode)
                this->m_pLastNode = head;
            --this->m_nLength;
            Entry::Release(n->m_Data);
            delete n;
        }
    }

public:
    /// Deletes every object; the length stays, the cursor ends out.
    void ReleaseAll() { Members::ReleaseAll(*this); }
    /// Hands the current object (null for an empty entry) to the caller and removes its
    /// entry; the cursor steps back. Null, changing nothing, with the cursor out.
    T* TakeOffCur() {
        if (this->IsOut())
            return nullptr;
        T* p = this->m_pCurNode->m_Data;
        this->m_pCurNode->m_Data = nullptr;
        this->DelCur();
        return p;
    }
    /// MoveTo(i), then TakeOffCur(); null for an invalid i.
    T* TakeOff(std::int32_t i) { return Members::TakeOff(*this, i); }
    T* TakeOffHead() { return Members::TakeOffHead(*this); }
    T* TakeOffTail() { return Members::TakeOffTail(*this); }
    /// Puts p into the first empty entry, or appends it when there is none; returns the
    /// cursor, which stands on p.
    std::int32_t PlaceIn(T* p) {
        this->MoveToFirst();
        while (!IsCurEmpty())
            this->MoveToNext();
        if (this->IsOut())
            this->Append(p);
        else
            this->SetCurData(p);
        return this->m_nCur;
    }
    /// True with the cursor out or on an empty entry.
    bool IsCurEmpty() const { return this->IsOut() || !this->m_pCurNode->m_Data; }
    /// True when i is not a valid index or entry i is empty.
    bool IsEmptyData(std::int32_t i) const { return !this->IsValidIndex(i) || !this->GetAt(i); }
    /// Number of entries that hold an object, counted in one walk.
    std::int32_t GetDataNum() const {
        std::int32_t n = 0;
        for (T* const* p = this->GetFirst(); p; p = this->GetNext(p))
            n += *p ? 1 : 0;
        return n;
    }
    /// The current object; the current entry must hold one.
    T& GetCurPData() { return *this->GetCurData(); }
    /// The object of entry i; entry i must hold one.
    const T& GetPData(std::int32_t i) const { return *this->GetAt(i); }
    /// The object of entry i, through the virtual operator[] (the cursor moves to i);
    /// entry i must hold one.
    T& operator()(std::int32_t i) { return *(*this)[i]; }

    // Search, order and comparison by the objects.

    /// First index in from..end holding an object == x, or -1; end is to, or the last
    /// index when to < 0 or to >= length. A from outside the list finds nothing.
    std::int32_t FindData(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return Members::FindData(*this, x, from, to);
    }
    /// Pushes every such index, ascending, and returns positions.GetLength(); every
    /// negative to means the end. A from outside the list pushes nothing.
    std::int32_t FindData(const T& x, OvQuene<std::int32_t>& positions, std::int32_t from = 0,
                          std::int32_t to = -1) const {
        return Members::FindData(*this, x, positions, from, to);
    }
    /// Moves the cursor to the first entry in from..end holding an object == x; false,
    /// with the cursor out or at end + 1, when there is none.
    bool FindDataTo(const T& x, std::int32_t from = 0, std::int32_t to = -1) {
        const std::int32_t end = EndOf(to);
        for (this->MoveTo(from); !this->IsOut() && this->m_nCur <= end; this->MoveToNext())
            if (Entry::Holds(this->m_pCurNode->m_Data, x))
                return true;
        return false;
    }
    /// Deletes every object == x with its entry and returns how many; the cursor ends
    /// out. x may be one of the list's own objects: it is deleted after the walk.
    std::int32_t FindDataDel(const T& x) { return Entry::FindDataDel(*this, x); }
    /// Deletes the object p and removes its entry: 1 when p is in the list, else 0.
    std::int32_t FindDel(T* p) {
        for (this->MoveToFirst(); !this->IsOut(); this->MoveToNext())
            if (this->m_pCurNode->m_Data == p) {
                this->DelCur();
                return 1;
            }
        return 0;
    }
    /// Index of an object == x; otherwise appends a new copy of x (made with T's copy
    /// constructor, or Clone() for a T that has no usable one) and returns its index.
    std::int32_t FindDataOrAppend(const T& x) {
        const std::int32_t i = FindData(x, 0, this->m_nLength - 1);
        if (i != -1)
            return i;
        std::unique_ptr<T> copy(NewCopy(x)); // deleted if its entry cannot be made
        this->Append(copy.get());
        copy.release();
        return this->m_nLength - 1;
    }
    /// Inserts a new copy of x at the head unless an object == x exists.
    void FindDataOrInsertHead(const T& x) {
        if (FindData(x, 0, this->m_nLength - 1) == -1) {
            std::unique_ptr<T> copy(NewCopy(x));
            this->InsertHead(copy.get());
            copy.release();
        }
    }
    /// Binary search by the objects of the ascending run from..to; index or -1.
    std::int32_t BFindData(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return OvBinarySearch(
            x, this->m_nLength, from, to,
            [this](std::int32_t i) -> T* const& { return this->GetAt(i); },
            ov_detail::OvKeyOrder<T>());
    }
    /// Binary search by the objects through the cursor: true on an equal object,
    /// otherwise false with the cursor on the insertion point (-1 behind the last
    /// entry, where InsertCur appends).
    bool BFindDataTo(const T& x, std::int32_t from = 0, std::int32_t to = -1) {
        return this->BFindToWith(x, from, to, ov_detail::OvKeyOrder<T>());
    }
    /// Ordered insertion of p behind every equal object; the list owns p when this
    /// returns true. With an equal object present and !allowEqual, p stays the
    /// caller's and false is returned. A null p inserts nothing and returns false.
    bool SortInto(T* p, bool allowEqual) { return Members::SortInto(*this, p, allowEqual); }

    /// Same length, and at every position both entries empty or both objects ==.
    bool operator==(const OvOwningList& other) const {
        if (this->m_nLength != other.m_nLength)
            return false;
        for (T *const *p = this->GetFirst(), *const *q = other.GetFirst(); p && q;
             p = this->GetNext(p), q = other.GetNext(q))
            if (!Entry::Equal(*p, *q))
                return false;
        return true;
    }
    bool operator!=(const OvOwningList& other) const { return !(*this == other); }

    // DeepCopy, << and the slices are the interface's own: they find out that this list
    // owns its objects whatever static type the call goes through (OvOwnedEntry.h). From
    // an owner the entries get duplicates; from any other source the list takes the
    // pointers over, and never deletes an object that source names.

private:
    std::int32_t EndOf(std::int32_t to) const { return Members::EndOf(*this, to); }
    static T* NewCopy(const T& x) {
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            return new T(x);
        else
            return Entry::Duplicate(&x);
    }
    /// Replaces every entry, which holds a pointer of the list copied from, by a
    /// duplicate of its object; the cursor stays. If a duplication throws, the
    /// duplicates made so far are deleted and every entry is emptied.
    void DuplicateEntries() {
        OvListNode<T*>* head = this->m_pHeadNode;
        OvListNode<T*>* n = head->m_pNext;
        try {
            for (; n != head; n = n->m_pNext)
                n->m_Data = Entry::Duplicate(n->m_Data);
        } catch (...) {
            bool ours = true;
            for (OvListNode<T*>* m = head->m_pNext; m != head; m = m->m_pNext) {
                ours = ours && m != n;
                if (ours)
                    delete m->m_Data;
                m->m_Data = nullptr;
            }
            throw;
        }
    }
    /// Sort(bool): removes the empty entries, sorts the objects by insertion walking
    /// backwards with greater(entry object, key object), and leaves as many empty
    /// entries at the end as were removed. The empty entries for the end are appended
    /// first, and the walk stops at them: an allocation that fails (appending, or moving
    /// a key into a new node) then leaves every object and exactly as many empty
    /// entries as before.
    template <class Greater>
    void SortObjectsEmptyLast(Greater greater) {
        if (this->m_nLength < 2)
            return;
        const std::int32_t empties = this->m_nLength - GetDataNum();
        for (std::int32_t appended = 0; appended < empties; ++appended) {
            try {
                this->Append(nullptr);
            } catch (...) {
                for (; appended > 0; --appended)
                    this->DelTail();
                throw;
            }
        }
        // The first appended entry, or the head node when nothing was appended.
        this->MoveTo(this->m_nLength - empties);
        OvListNode<T*>* const end = this->m_pCurNode;
        std::int32_t removed = 0;
        try {
            this->MoveToFirst();
            while (this->m_pCurNode != end && !this->m_pCurNode->m_Data) {
                this->DelHead();
                ++removed;
                this->MoveToFirst();
            }
            if (this->m_pCurNode != end)
                this->MoveToNext();
            while (this->m_pCurNode != end) {
                if (!this->m_pCurNode->m_Data) {
                    this->DelCur();
                    ++removed;
                } else {
                    const std::int32_t a = this->m_nCur;
                    OvListNode<T*>* keyNode = this->m_pCurNode;
                    T* const key = keyNode->m_Data;
                    this->MoveToPre();
                    if (greater(*this->m_pCurNode->m_Data, *key)) {
                        while (!this->IsOut() && greater(*this->m_pCurNode->m_Data, *key))
                            this->MoveToPre();
                        this->InsertAfterCur(key);
                        this->m_pCurNode = keyNode; // one place further back now
                        this->m_nCur = a + 1;
                        this->SetCurData(nullptr);
                        this->DelCur();
                    } else {
                        this->MoveToNext();
                    }
                }
                this->MoveToNext();
            }
        } catch (...) {
            // The empty entries not yet removed are still in place: as many go from the end.
            for (; removed < empties; ++removed)
                this->DelTail();
            throw;
        }
        if (empties > 0)
            this->MoveToLast();
    }
};

#endif // ORVANBASE_CONTAINERS_OVOWNINGLIST_H
