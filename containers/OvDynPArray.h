// SPDX-License-Identifier: MIT
/// \class OvDynPArray
/// A growable array of pointers that owns the objects.
///
/// OvDynPArray<T> is an OvDynArray<T*> whose non-null entries point to
/// objects created with new and owned by the array. An object is deleted when
/// its slot is released, when its element is deleted, when the array shrinks
/// past it, and when the array is emptied or destroyed; taking it off first
/// hands it back to the caller and leaves an empty (null) slot, which still
/// counts in the length until it is deleted or reused by PlaceIn:
///
/// \code
///   OvDynPArray<Shape> shapes;
///   shapes.Append(new Circle(2));       // the array owns the circle now
///   shapes.SortInto(new Square(1), true);
///   Shape* mine = shapes.TakeOffHead(); // the caller owns it again
///   shapes.PlaceIn(new Circle(3));      // reuses the empty slot 0
/// \endcode
///
/// Whatever puts a pointer in (InsertCur and its forms, SetCurData, PlaceIn,
/// SortInto when it returns true, DeepCopy, <<) hands the object over; no
/// other owner may hold it. SetCurData overwrites a slot without deleting its
/// object. Copies never share an object: they duplicate each one with its
/// Clone() when T has one, otherwise with T's copy constructor.
///
/// Growth rule: as OvDynArray<T*>'s, the pointer block grows geometrically
/// behind the space size (at most twice it), so n appends cost O(n).
///
/// Invariant: a slot beyond the length is never read; every slot that growth
/// brings into the sequence is set empty first, so no stale pointer is adopted.

#ifndef ORVANBASE_CONTAINERS_OVDYNPARRAY_H
#define ORVANBASE_CONTAINERS_OVDYNPARRAY_H

#include "containers/OvDynArray.h"
#include "containers/OvOwnedEntry.h"
#include "containers/OvOwnerMembers.h"
#include "containers/OvQuene.h"
#include "containers/OvRankSort.h"

#include <cstdint>

/// \details On allocation failure: growth changes nothing; a failed copy leaves each object owned
/// once.
template <class T>
class OvDynPArray : public OvDynArray<T*>, public OvOwnerTag {
    using Base = OvDynArray<T*>;
    using Seq = OvDynArrayBase<T*>;
    using Entry = OvOwnedEntry<T>;
    using Members = ov_detail::OvOwnerMembers;
    friend Members;

public:
    /// Comparison of two objects, as Sort takes it (slot 27).
    using ObjectCompareFunc = int (*)(const T& a, const T& b);
    using Base::operator[];

    /// No storage, alloc unit 10.
    OvDynPArray() = default;
    /// As OvDynArray<T*>'s: exactly spaceSize empty slots of storage.
    explicit OvDynPArray(std::int32_t spaceSize, std::int32_t allocUnit = 10)
        : Base(spaceSize, allocUnit) {}
    /// Deep: each object is duplicated (Clone() when T has one, else its copy
    /// constructor; a null Clone leaves an empty slot). Space size == length,
    /// alloc unit 10, cursor at length.
    OvDynPArray(const OvDynPArray& other) : Base(0, 10), OvOwnerTag() {
        try {
            this->DeepCopy(other);
        } catch (...) {
            ReleaseAll(); // the base destructor frees only the storage
            throw;
        }
    }
    /// Deletes this array's objects, then duplicates other's as the copy
    /// constructor does. Assigning the array to itself leaves it unchanged.
    OvDynPArray& operator=(const OvDynPArray& other) {
        this->DeepCopy(other);
        return *this;
    }
    /// From any sequence of pointers: as DeepCopy below.
    OvDynPArray& operator=(const Seq& other) {
        this->DeepCopy(other);
        return *this;
    }

    /// Growing adds empty slots; shrinking deletes the objects beyond n
    /// first (the storage stays). A negative n is taken as 0.
    ///
    /// Virtual slot 0.
    void ReAllocate(std::int32_t n) override {
        if (n < 0)
            n = 0;
        const std::int32_t old = this->m_nLength;
        if (n > old) {
            Base::ReAllocate(n);
            ClearSlots(old, n);
        } else if (n < old) {
            ReleaseSlots(n, old);
            Base::ReAllocate(n);
        }
    }
    /// Deletes every object, then the storage.
    ///
    /// Virtual slot 1.
    ~OvDynPArray() override { ReleaseAll(); }
    /// Exact reallocation. Without keep every object is deleted and all n
    /// slots end empty; with keep the objects beyond n are deleted and new slots are
    /// empty, and n == length does nothing at all. A negative n is taken as 0.
    ///
    /// Virtual slot 2.
    void SetLength(std::int32_t n, bool keep) override {
        if (n < 0)
            n = 0;
        const std::int32_t old = this->m_nLength;
        if (!keep) {
            ReleaseAll();
            Base::SetLength(n, false);
            ClearSlots(0, n);
        } else if (n > old) {
            Base::SetLength(n, true);
            ClearSlots(old, n);
        } else if (n < old) {
            ReleaseSlots(n, old);
            Base::SetLength(n, true);
        }
    }
    /// Deletes every object; length 0, cursor -1, the storage stays.
    ///
    /// Virtual slot 3.
    void Reset() override {
        ReleaseAll();
        Base::Reset();
    }
    /// Deletes the current object and removes its slot; the cursor steps
    /// back. With the cursor out it does nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        ReleaseCur();
        // The removal shortens through ReAllocate, which deletes what lies beyond
        // the new length: keep the last pointer out of its reach while it moves down.
        const std::int32_t last = this->m_nLength - 1;
        T* saved = nullptr;
        if (this->m_nCur != last) {
            saved = this->m_pData[last];
            this->m_pData[last] = nullptr;
        }
        Base::DelCur();
        if (saved)
            this->m_pData[this->m_nLength - 1] = saved;
    }
    /// Stable sort of the pointers by compare, as OvDynArray<T*>'s.
    /// A throwing comparison leaves the order as it was (all comparisons come first).
    ///
    /// Virtual slot 22.
    void Sort(typename Base::CompareFunc compare) override { Base::Sort(compare); }
    /// Stable sort by the objects under T's <, ascending or descending.
    /// Empty slots go last (as SortEx); without a < in T the order is unchanged.
    /// A throwing comparison leaves the order as it was (all comparisons come first).
    ///
    /// Virtual slot 23.
    void Sort(bool ascending) override {
        if constexpr (ov_detail::OvHasLess<T>::value)
            SortEx(ascending);
    }
    /// As the interface's Move, without deleting the moved object. An
    /// invalid from or a to outside 0..length returns false and changes nothing.
    ///
    /// Virtual slot 24.
    bool Move(std::int32_t from, std::int32_t to) override { return Entry::Move(*this, from, to); }

    // Virtual slots of its own, 25 to 27.

    /// Deletes the current object and empties its slot; length and cursor
    /// stay. Nothing happens with the cursor out or on an empty slot.
    ///
    /// Virtual slot 25.
    virtual void ReleaseCur() {
        if (!this->IsOut())
            Entry::Release(this->m_pData[this->m_nCur]);
    }
    /// Hands the current object to the caller and empties its slot; null
    /// for an empty slot or with the cursor out.
    ///
    /// Virtual slot 26.
    virtual T* TakeOffCur() {
        if (this->IsOut())
            return nullptr;
        T* p = this->m_pData[this->m_nCur];
        this->m_pData[this->m_nCur] = nullptr;
        return p;
    }
    /// Stable sort with compare applied to the objects, called once for
    /// every pair of objects, lower index first. Empty slots go last.
    /// A compare that reallocates or resizes the array ends the sort, nothing moved by it.
    /// A throwing comparison leaves the order as it was (all comparisons come first).
    ///
    /// Virtual slot 27.
    virtual void Sort(ObjectCompareFunc compare) {
        OvRankSortWatched(this->m_pData, this->m_nLength, [compare](T* const& lo, T* const& hi) {
            return hi && (!lo || compare(*lo, *hi) > 0);
        });
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, ov_detail::OvStrayOwnerSortArg<F, T, Base> = 0>
    void Sort(F) = delete;

    // Slots and ownership.

    /// MoveTo(i), then ReleaseCur().
    void Release(std::int32_t i) { Members::Release(*this, i); }
    /// Deletes every object; the length stays, the cursor ends out.
    void ReleaseAll() { Members::ReleaseAll(*this); }
    /// MoveTo(i), then TakeOffCur().
    T* TakeOff(std::int32_t i) { return Members::TakeOff(*this, i); }
    T* TakeOffHead() { return Members::TakeOffHead(*this); }
    T* TakeOffTail() { return Members::TakeOffTail(*this); }
    /// Puts p into the first empty slot, or appends it when there is none; the
    /// cursor ends on that index, which is returned.
    std::int32_t PlaceIn(T* p) {
        std::int32_t i = 0;
        while (i < this->m_nLength && this->m_pData[i])
            ++i;
        (*this)[i] = p;
        return i;
    }
    /// True with the cursor out or on an empty slot.
    bool IsCurEmpty() const { return this->IsOut() || !this->m_pData[this->m_nCur]; }
    /// True when i is not a valid index or slot i is empty.
    bool IsEmptyData(std::int32_t i) const { return !this->IsValidIndex(i) || !this->m_pData[i]; }
    /// Number of slots that hold an object.
    std::int32_t GetDataNum() const {
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < this->m_nLength; ++i)
            n += this->m_pData[i] ? 1 : 0;
        return n;
    }
    /// The current object; the current slot must hold one.
    T& GetCurPData() { return *this->GetCurData(); }
    /// The object in slot i; slot i must hold one.
    const T& GetPData(std::int32_t i) const { return *this->GetAt(i); }
    /// The object in slot i, through the virtual operator[] (the cursor moves to
    /// i); slot i must hold one.
    T& operator()(std::int32_t i) { return *(*this)[i]; }

    // Search, order and comparison by the objects.

    /// First index in from..end holding an object == x, or -1; end is to, or the
    /// last index when to < 0 or to >= length. A from outside the array finds nothing.
    std::int32_t FindData(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return Members::FindData(*this, x, from, to);
    }
    /// Pushes every such index, ascending, and returns positions.GetLength(); every
    /// negative to means the end. A from outside the array finds nothing.
    std::int32_t FindData(const T& x, OvQuene<std::int32_t>& positions, std::int32_t from = 0,
                          std::int32_t to = -1) const {
        return Members::FindData(*this, x, positions, from, to);
    }
    /// Deletes every object == x with its slot and returns how many; the cursor
    /// ends out. x may be one of the array's own objects: it is deleted last.
    std::int32_t FindDataDel(const T& x) { return Entry::FindDataDel(*this, x); }
    /// Deletes the object p and removes its slot: 1 when p is in the array, else 0.
    std::int32_t FindDel(T* p) {
        const std::int32_t i = this->Find(p, 0, -1);
        if (i == -1)
            return 0;
        this->Del(i);
        return 1;
    }
    /// Binary search by the objects of the ascending run from..to; index or -1.
    std::int32_t BFindData(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return OvBinarySearch(
            x, this->m_nLength, from, to,
            [this](std::int32_t i) -> T* const& { return this->m_pData[i]; },
            typename Entry::Less());
    }
    /// Binary search by the objects through the cursor: true on an equal object,
    /// otherwise false with the cursor on the insertion point.
    bool BFindDataTo(const T& x, std::int32_t from = 0, std::int32_t to = -1) {
        return this->BFindToWith(x, from, to, typename Entry::Less());
    }
    /// Ordered insertion of p behind every equal object; the array owns p when this
    /// returns true. With an equal object present and !allowEqual, p stays the
    /// caller's and false is returned. A null p inserts nothing and returns false.
    bool SortInto(T* p, bool allowEqual) { return Members::SortInto(*this, p, allowEqual); }
    /// Stable sort by the objects, ascending or descending; empty slots go last and
    /// keep their order.
    /// A throwing comparison leaves the order as it was (all comparisons come first).
    void SortEx(bool ascending) {
        OvRankSort(this->m_pData, this->m_nLength, [ascending](T* const& lo, T* const& hi) {
            return Entry::OutOfOrderEmptyLast(lo, hi, ascending);
        });
    }
    /// Any other argument (a comparison function, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F>, int> = 0>
    void SortEx(F) = delete;
    /// Stable O(n log n) merge sort by the objects under T's <, ascending or descending,
    /// empty slots last in their order (as SortEx); for long arrays, where the
    /// described sorts' n(n-1)/2 comparisons take long. The cursor stays. Called through
    /// a reference to the base, StableSort orders the pointers instead.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(bool ascending) { Members::StableSort<T>(*this, ascending); }
    /// The same with compare applied to the objects; empty slots last.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(ObjectCompareFunc compare) { Members::StableSort<T>(*this, compare); }
    /// The sequence interface's StableSort by a comparison of the pointers.
    /// A throwing comparison leaves a permutation: each object held once, none lost.
    void StableSort(typename Base::CompareFunc compare) { Base::StableSort(compare); }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool: it does not compile.
    template <class F, ov_detail::OvStrayOwnerSortArg<F, T, Base> = 0>
    void StableSort(F) = delete;

    /// Same length, and at every index both slots empty or both objects ==.
    bool operator==(const OvDynPArray& other) const {
        if (this->m_nLength != other.m_nLength)
            return false;
        for (std::int32_t i = 0; i < this->m_nLength; ++i)
            if (!Entry::Equal(this->m_pData[i], other.m_pData[i]))
                return false;
        return true;
    }
    bool operator!=(const OvDynPArray& other) const { return !(*this == other); }

    // DeepCopy, << and the slices are the interface's own: they find out that this array
    // owns its objects whatever static type the call goes through (OvOwnedEntry.h). From
    // an owner the entries get duplicates; from any other source the array takes the
    // pointers over, and never deletes an object that source names.

    /// Hands the pointers of block p over to the array: its own objects are deleted
    /// first; the cursor stays. Attaching the array's own block does nothing.
    void Attach(std::int32_t n, T** p) {
        if (p && p == this->m_pData)
            return;
        const std::int32_t cur = this->m_nCur;
        ReleaseAll();
        this->m_nCur = cur;
        Base::Attach(n, p);
    }

private:
    std::int32_t EndOf(std::int32_t to) const { return Members::EndOf(*this, to); }
    void ClearSlots(std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i < to; ++i)
            this->m_pData[i] = nullptr;
    }
    void ReleaseSlots(std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i < to; ++i)
            Entry::Release(this->m_pData[i]);
    }
};

#endif // ORVANBASE_CONTAINERS_OVDYNPARRAY_H
