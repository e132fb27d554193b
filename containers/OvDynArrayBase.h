// SPDX-License-Identifier: MIT
/// \class OvDynArrayBase
/// The cursor-based sequence interface of OrvanBase.
///
/// Every array and list of the library derives from OvDynArrayBase<T>: a
/// length, a cursor, and 25 virtual operations in a fixed slot order. Generic
/// code walks any sequence through the cursor:
///
/// \code
///   for (seq.MoveToFirst(); !seq.IsOut(); seq.MoveToNext())
///       use(seq.GetCurData());
/// \endcode
///
/// and scans read-only with element pointers, which never move the cursor:
///
/// \code
///   for (const T* p = seq.GetFirst(); p; p = seq.GetNext(p))
///       use(*p);
/// \endcode
///
/// What keeps such pointers (and the iterators built on them) valid is listed
/// in OvSequenceIterator.h; on lists, Move and the sorts give moved elements
/// new nodes.
///
/// There is a current element exactly when 0 <= cursor < length. Arrays leave
/// cursor == length after stepping past the last element; lists only ever hold
/// -1 as an out value, so generic code tests IsOut() only.
///
/// The algorithms (Find, BFind, SortInto, the slices, DeepCopy, << and the
/// comparisons) are written once here on the virtual interface, so they run
/// unchanged on arrays and lists. Those that only read walk with GetNext and
/// stay linear on lists; a range reaching outside the sequence never makes
/// them read outside it.

#ifndef ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H
#define ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H

#include "containers/OvBinarySearch.h"
#include "containers/OvElementLess.h"
#include "containers/OvMergeSort.h"
#include "containers/OvOwnedEntry.h"
#include "containers/OvQuene.h"
#include "containers/OvSequenceIterator.h"
#include "containers/OvSizeCheck.h"
#include "containers/OvSortMend.h"

#include <cstddef>
#include <cstdint>
#include <memory>

template <class T>
class OvArray;

template <class T>
class OvDynArrayBase {
public:
    /// Comparison of two elements: > 0 when a belongs after b, 0 when equal
    /// in order, < 0 when a belongs before b.
    using CompareFunc = int (*)(const T& a, const T& b);

    OvDynArrayBase() = default;
    /// Copies the length and cursor only, for a derived class that copies its storage beside
    /// them; the library's own sequences start their copies empty and copy the elements.
    OvDynArrayBase(const OvDynArrayBase& other)
        : m_nLength(other.m_nLength), m_nCur(other.m_nCur) {}
    /// Copies the elements through the virtual slots, as DeepCopy (owners duplicate); cursor out.
    OvDynArrayBase& operator=(const OvDynArrayBase& other) {
        DeepCopy(other);
        return *this;
    }

    // Virtual slots 0 to 24, in this order.

    /// Makes the length at least n (arrays set it to n).
    ///
    /// Virtual slot 0.
    virtual void ReAllocate(std::int32_t n) = 0;
    // Slot 1.
    virtual ~OvDynArrayBase() = default;
    /// Makes the length n; with keep the first min(old, n) elements keep their values.
    ///
    /// Virtual slot 2.
    virtual void SetLength(std::int32_t n, bool keep) = 0;
    /// Empties the sequence; the cursor ends at -1.
    ///
    /// Virtual slot 3.
    virtual void Reset() {
        while (m_nLength != 0)
            DelTail();
        m_nCur = -1;
    }
    /// The current element; requires !IsOut().
    ///
    /// Virtual slot 4.
    virtual T& GetCurData() = 0;
    /// Assigns x to the current element; requires !IsOut().
    ///
    /// Virtual slot 5.
    virtual void SetCurData(const T& x) = 0;
    // Slot 6.
    virtual void MoveToFirst() { m_nCur = 0; }
    // Slot 7.
    virtual void MoveToNext() { ++m_nCur; }
    // Slot 8.
    virtual void MoveToPre() { --m_nCur; }
    // Slot 9.
    virtual void MoveToLast() { m_nCur = m_nLength - 1; }
    /// Stores i as the cursor without a range test.
    ///
    /// Virtual slot 10.
    virtual void MoveTo(std::int32_t i) { m_nCur = i; }
    /// Grows to i + 1 elements when i >= length, then moves the cursor to i.
    /// A negative i is not an element: the cursor goes out and a scratch value is returned.
    /// The largest 32-bit i (a length beyond the range) throws std::bad_alloc, changing nothing.
    ///
    /// Virtual slot 11.
    virtual T& operator[](std::int32_t i) {
        if (i >= m_nLength)
            ReAllocate(ov_detail::OvNextCount(i));
        MoveTo(i);
        if (IsOut())
            return OutOfRange();
        return GetCurData();
    }
    /// First element, null when empty.
    ///
    /// Virtual slot 12.
    virtual const T* GetFirst() const = 0;
    /// Element after p, null when p is null or the last element.
    ///
    /// Virtual slot 13.
    virtual const T* GetNext(const T* p) const = 0;
    /// Element before p, null when p is null or the first element.
    ///
    /// Virtual slot 14.
    virtual const T* GetPre(const T* p) const = 0;
    /// Last element, null when empty.
    ///
    /// Virtual slot 15.
    virtual const T* GetLast() const = 0;
    /// Element i; requires a valid index.
    ///
    /// Virtual slot 16.
    virtual const T& GetAt(std::int32_t i) const = 0;
    /// Inserts x at the cursor and leaves the cursor on it.
    ///
    /// Virtual slot 17.
    virtual void InsertCur(const T& x) = 0;
    // Slot 18.
    virtual void Insert(std::int32_t i, const T& x) {
        MoveTo(i);
        InsertCur(x);
    }
    // Slot 19.
    virtual void InsertHead(const T& x) {
        MoveToFirst();
        InsertCur(x);
    }
    /// Appends x and returns its index.
    ///
    /// Virtual slot 20.
    virtual std::int32_t Append(const T& x) {
        MoveTo(m_nLength);
        InsertCur(x);
        return m_nCur;
    }
    /// Removes the current element; the cursor steps back by one.
    ///
    /// Virtual slot 21.
    virtual void DelCur() = 0;
    /// Stable sort by compare.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    ///
    /// Virtual slot 22.
    virtual void Sort(CompareFunc compare) = 0;
    /// Stable sort by the element type's own <, ascending or descending.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    ///
    /// Virtual slot 23.
    virtual void Sort(bool ascending) = 0;
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;
    /// Moves element from to stand just before the element at to.
    /// An invalid from or a to outside 0..length returns false and changes nothing.
    ///
    /// Virtual slot 24.
    virtual bool Move(std::int32_t from, std::int32_t to) {
        if (to == from || std::int64_t(to) == std::int64_t(from) + 1)
            return false;
        if (!IsValidIndex(from) || to < 0 || to > m_nLength)
            return false;
        MoveTo(from);
        const T v = GetCurData(); // copied first: the insertion may shift or reallocate it
        Insert(to, v);
        if (from > to) {
            Del(from + 1);
            MoveTo(to);
        } else {
            Del(from);
            MoveTo(to - 1);
        }
        return true;
    }

    // Non-virtual tests: single field reads.

    std::int32_t GetLength() const { return m_nLength; }
    std::int32_t GetCur() const { return m_nCur; }
    std::int32_t GetMaxIndex() const { return m_nLength - 1; }
    bool IsEmpty() const { return m_nLength == 0; }
    bool IsValidIndex(std::int32_t i) const { return i >= 0 && i < m_nLength; }
    bool IsOut() const { return m_nCur < 0 || m_nCur >= m_nLength; }
    bool IsBegin() const { return m_nCur < 0; }
    bool IsEnd() const { return m_nCur >= m_nLength; }

    /// Address of element i, or null when i is not a valid index.
    const T* GetTo(std::int32_t i) const { return IsValidIndex(i) ? &GetAt(i) : nullptr; }
    /// Element i; neither grows nor moves the cursor. Requires a valid index.
    const T& operator[](std::int32_t i) const { return GetAt(i); }

    /// Deletes element 0; the cursor ends at -1.
    void DelHead() {
        MoveToFirst();
        DelCur();
    }
    /// Deletes the last element; the cursor ends on the new last element.
    void DelTail() {
        MoveToLast();
        DelCur();
    }
    /// Deletes element i; the cursor ends at i - 1.
    void Del(std::int32_t i) {
        MoveTo(i);
        DelCur();
    }
    /// A length beyond the 32-bit range throws std::bad_alloc, changing nothing.
    void IncreaseSize(std::int32_t n) { ReAllocate(SizeBy(std::int64_t(m_nLength) + n)); }
    /// Shortens arrays; a list's ReAllocate does not shorten it. A length beyond the
    /// 32-bit range throws std::bad_alloc, changing nothing.
    void DecreaseSize(std::int32_t n) { ReAllocate(SizeBy(std::int64_t(m_nLength) - n)); }

    /// Swaps elements a and b and leaves the cursor on a, growing the
    /// sequence first when either lies beyond the end. A negative index does nothing;
    /// the largest 32-bit index throws std::bad_alloc, changing nothing.
    void Exchange(std::int32_t a, std::int32_t b) {
        if (a < 0 || b < 0)
            return;
        const std::int32_t top = a > b ? a : b;
        if (top >= m_nLength)
            ReAllocate(ov_detail::OvNextCount(top));
        T& rb = (*this)[b];
        T& ra = (*this)[a];
        if (&ra == &rb)
            return;
        T tmp = ra;
        ra = rb;
        rb = tmp;
    }

    /// Appends x; returns the sequence so that appends chain.
    OvDynArrayBase& operator<<(const T& x) {
        Append(x);
        return *this;
    }

    // Sequence algorithms, written once on the interface above. Read-only ones
    // walk with element pointers and leave the cursor alone. A to below 0 or
    // beyond the last index stands for the last index unless noted.

    /// Index of the first element == x in from..to, or -1. A from outside the sequence finds
    /// nothing.
    std::int32_t Find(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return FindFirstIf(from, (to < 0 || to >= m_nLength) ? m_nLength - 1 : to,
                           [&x](const T& e) { return e == x; });
    }
    /// Pushes every index of an element == x in from..to, ascending, and returns
    /// positions.GetLength(). Only -1 stands for the last index here: another negative
    /// to finds nothing. A from outside the sequence finds nothing.
    std::int32_t Find(const T& x, OvQuene<std::int32_t>& positions, std::int32_t from = 0,
                      std::int32_t to = -1) const {
        return FindAllIf(positions, from, (to == -1 || to >= m_nLength) ? m_nLength - 1 : to,
                         [&x](const T& e) { return e == x; });
    }
    /// Moves the cursor to the first element == x at or after from; false, with the cursor out,
    /// when none.
    bool FindTo(const T& x, std::int32_t from = 0) {
        for (MoveTo(from); !IsOut(); MoveToNext())
            if (GetCurData() == x)
                return true;
        return false;
    }
    /// Index of the first element == x; otherwise appends x and returns its index.
    std::int32_t FindOrAppend(const T& x) {
        const std::int32_t i = Find(x, 0, -1);
        return i != -1 ? i : Append(x);
    }
    /// Inserts x at the head unless an element == x exists.
    void FindOrInsertHead(const T& x) {
        if (Find(x, 0, -1) == -1)
            InsertHead(x);
    }
    /// Deletes every element == x and returns how many; the cursor ends out.
    /// x may be an element of this sequence: it is copied once before the walk.
    std::int32_t FindDel(const T& x) {
        const T value = x;
        std::int32_t count = 0;
        for (MoveToFirst(); !IsOut(); MoveToNext())
            if (GetCurData() == value) {
                DelCur();
                ++count;
            }
        return count;
    }
    /// Index of an element equal to x in the ascending run from..to, or -1.
    /// A from outside the sequence (with a non-empty run) returns -1.
    std::int32_t BFind(const T& x, std::int32_t from = 0, std::int32_t to = -1) const {
        return OvBinarySearch(x, m_nLength, from, to,
                              [this](std::int32_t i) -> const T& { return GetAt(i); });
    }
    /// Binary search through the cursor: true with the cursor on an equal element,
    /// otherwise false with the cursor where InsertCur(x) keeps the run ascending.
    /// A from outside a non-empty sequence returns false with the cursor at -1.
    bool BFindTo(const T& x, std::int32_t from = 0, std::int32_t to = -1) {
        return BFindToWith(x, from, to,
                           [](const T& a, const T& b) { return ov_detail::OvLess<T>(a, b); });
    }
    /// Inserts x into an ascending sequence, behind every element equal to it, and
    /// leaves the cursor on it. With an equal element present and !allowEqual it
    /// inserts nothing, returns false and leaves the cursor on that element.
    bool SortInto(const T& x, bool allowEqual) {
        return SortIntoWith(x, allowEqual, MoveProbe{this});
    }

    /// Stable merge sort by compare (> 0: a belongs after b; equal elements keep
    /// their order) in O(n log n) comparisons, for any length: Sort makes exactly
    /// n(n-1)/2 calls, lower index first; this one makes far fewer, in no fixed
    /// order. The cursor and the element pointers stay where they are (a list keeps
    /// its nodes); the values move. Allocates a buffer of n elements (lists: n
    /// pointers and two tables of n indices). An inconsistent compare leaves some
    /// order of the same elements.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    void StableSort(CompareFunc compare) {
        StableSortBy([compare](const T& a, const T& b) { return compare(a, b) < 0; });
    }
    /// The same by the element type's < (ascending) or its reverse (descending), as
    /// Sort(bool) orders. For an element type without < it leaves the order unchanged.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    void StableSort(bool ascending) {
        if constexpr (ov_detail::OvHasLess<T>::value) {
            if (ascending)
                StableSortBy([](const T& a, const T& b) { return ov_detail::OvLess(a, b); });
            else
                StableSortBy([](const T& a, const T& b) { return ov_detail::OvLess(b, a); });
        } else {
            (void)ascending;
        }
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void StableSort(F) = delete;

    /// out becomes the first n elements. n is clamped to 0..length; out being this
    /// sequence does nothing. An out that owns its objects gets duplicates from an owner
    /// (see OvOwnedEntry.h), whatever static type the call goes through.
    void Left(std::int32_t n, OvDynArrayBase& out) const { CopyRun(0, ClampCount(n), out); }
    /// out becomes the last n elements. n is clamped to 0..length; out being this
    /// sequence does nothing.
    void Right(std::int32_t n, OvDynArrayBase& out) const {
        n = ClampCount(n);
        CopyRun(m_nLength - n, n, out);
    }
    /// out becomes elements from..to (to inclusive; to == from - 1 for an empty slice).
    /// The range is clamped to the sequence; out being this sequence does nothing.
    void Mid(std::int32_t from, std::int32_t to, OvDynArrayBase& out) const {
        if (from < 0)
            from = 0;
        if (to >= m_nLength)
            to = m_nLength - 1;
        CopyRun(from, to >= from ? to - from + 1 : 0, out);
    }
    /// Reverses elements from..to through operator[]; only -1 stands for the last
    /// index. The cursor ends on to - k + 1 after k swaps. A range reaching outside
    /// the sequence does nothing.
    void Reverse(std::int32_t from, std::int32_t to) {
        if (to == -1)
            to = m_nLength - 1;
        const std::int32_t k = (to - from + 1) / 2;
        if (k <= 0 || from < 0 || to >= m_nLength)
            return;
        for (std::int32_t i = 0; i < k; ++i) {
            T held = (*this)[from + i];
            (*this)[from + i] = (*this)[to - i];
            try {
                (*this)[to - i] = held;
            } catch (...) {
                ov_detail::OvPutBack((*this)[from + i], held); // the pair as it was
                throw;
            }
        }
    }

    /// Replaces the contents with source's elements; the cursor ends out and
    /// source's cursor is left alone. Copying from itself leaves the sequence unchanged.
    /// A sequence that owns its objects follows the owners' rule (OvOwnedEntry.h) also
    /// when it is reached through this interface.
    void DeepCopy(const OvDynArrayBase& source) {
        if (&source == this)
            return;
        ov_detail::OvAssignRun<T>(*this, Run{source, 0, source.GetLength()});
    }
    /// Replaces the contents with the elements of a plain array; the cursor ends out.
    /// Defined beside the plain array (containers/OvArray.h), which builds on this class.
    void DeepCopy(const OvArray<T>& source);
    /// Assigns x to every element; the cursor ends out.
    void SetAll(const T& x) {
        for (MoveToFirst(); !IsOut(); MoveToNext())
            SetCurData(x);
    }
    /// Appends all of source (this sequence itself doubles); the cursor ends out. An
    /// owner appended from an owner gets duplicates, also on every step of a chain.
    OvDynArrayBase& operator<<(const OvDynArrayBase& source) {
        ov_detail::OvAppendRun<T>(*this, Run{source, 0, source.GetLength()});
        return *this;
    }
    /// Appends the elements of a plain array; the cursor ends out. Defined beside the
    /// plain array (containers/OvArray.h).
    OvDynArrayBase& operator<<(const OvArray<T>& source);

    /// Same length and every pair of elements ==.
    bool operator==(const OvDynArrayBase& other) const {
        if (m_nLength != other.m_nLength)
            return false;
        for (const T *p = GetFirst(), *q = other.GetFirst(); p && q;
             p = GetNext(p), q = other.GetNext(q))
            if (!(*p == *q))
                return false;
        return true;
    }
    bool operator!=(const OvDynArrayBase& other) const { return !(*this == other); }
    /// Compares the lengths only.
    bool operator<(const OvDynArrayBase& other) const { return m_nLength < other.m_nLength; }
    /// Compares the lengths only.
    bool operator>(const OvDynArrayBase& other) const { return m_nLength > other.m_nLength; }

    // Standard iteration: walks the element pointers, never the cursor.

    using iterator = OvSequenceIterator<T, false>;
    using const_iterator = OvSequenceIterator<T, true>;
    iterator begin() { return iterator(this, GetFirst()); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, GetFirst()); }
    const_iterator end() const { return const_iterator(this, nullptr); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

protected:
    /// The length and cursor of other, nothing else: for a derived class whose own
    /// assignment copies its storage beside them.
    void AssignFields(const OvDynArrayBase& other) {
        m_nLength = other.m_nLength;
        m_nCur = other.m_nCur;
    }
    /// First index in from..end whose element satisfies match, or -1; a from
    /// outside the sequence finds nothing. Walks with element pointers.
    template <class Match>
    std::int32_t FindFirstIf(std::int32_t from, std::int32_t end, Match match) const {
        if (from > end || from < 0)
            return -1;
        const T* p = &GetAt(from);
        for (std::int32_t i = from; i <= end && p; ++i, p = GetNext(p))
            if (match(*p))
                return i;
        return -1;
    }
    /// Pushes every index in from..end whose element satisfies match and returns
    /// positions.GetLength(); a from outside the sequence pushes nothing.
    template <class Match>
    std::int32_t FindAllIf(OvQuene<std::int32_t>& positions, std::int32_t from, std::int32_t end,
                           Match match) const {
        if (from <= end && from >= 0) {
            const T* p = &GetAt(from);
            for (std::int32_t i = from; i <= end && p; ++i, p = GetNext(p))
                if (match(*p))
                    positions.Push(i);
        }
        return positions.GetLength();
    }
    /// The probe of the binary searches: MoveTo(i), then the current element.
    struct MoveProbe {
        OvDynArrayBase* seq;
        const T& operator()(std::int32_t i) const {
            seq->MoveTo(i);
            return seq->GetCurData();
        }
    };
    /// SortInto, its search through BFindToWith with probe (see there).
    template <class Probe, class U = T>
    bool SortIntoWith(const T& x, bool allowEqual, Probe probe) {
        if (BFindToWith(
                x, 0, -1, [](const U& a, const U& b) { return ov_detail::OvLess<U>(a, b); },
                probe)) {
            if (!allowEqual)
                return false;
            MoveToNext();
            while (!IsOut() && GetCurData() == x)
                MoveToNext();
        }
        InsertCur(x);
        return true;
    }
    /// BFindTo with less(x, e) / less(e, x) telling whether the key x lies before or
    /// after the current element e; the key may be of another type than T.
    template <class K, class Less>
    bool BFindToWith(const K& x, std::int32_t from, std::int32_t to, Less less) {
        return BFindToWith(x, from, to, less, MoveProbe{this});
    }
    /// The same with probe(i) for "MoveTo(i), then the current element" in the halving:
    /// a list may read the element from where it is cheaper to reach, as long as the
    /// cursor, the MoveTo calls and the value compared are the same.
    template <class K, class Less, class Probe>
    bool BFindToWith(const K& x, std::int32_t from, std::int32_t to, Less less, Probe probe) {
        std::int32_t hi = (to < 0 || to >= m_nLength) ? m_nLength - 1 : to;
        std::int32_t lo = from;
        if (m_nLength == 0) {
            MoveTo(0);
            return false;
        }
        if (!IsValidIndex(lo)) {
            MoveTo(-1);
            return false;
        }
        MoveTo(lo);
        if (less(x, GetCurData()))
            return false;
        MoveTo(hi);
        if (less(GetCurData(), x)) {
            MoveToNext();
            return false;
        }
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            const T& e = probe(mid);
            if (less(e, x))
                lo = mid + 1;
            else if (less(x, e))
                hi = mid - 1;
            else
                return true;
        }
        if (lo != hi)
            return false; // the cursor is on the first element after x
        MoveTo(lo);
        if (less(GetCurData(), x)) {
            MoveToNext();
            return false;
        }
        return !less(x, GetCurData());
    }

    /// The body of StableSort: less(a, b) when a belongs strictly before b. Elements
    /// that lie in one block (arrays) are sorted in place; others (lists) are ranked
    /// through their addresses, then moved along the cycles of the permutation, each
    /// value assigned once. Walks with GetFirst/GetNext and never moves the cursor.
    /// A throwing less or copy leaves a permutation (see OvMergeSort.h); the nodes
    /// of a list never move.
    template <class Less>
    void StableSortBy(Less less) {
        std::int32_t n = m_nLength;
        if (n < 2)
            return;
        std::unique_ptr<T*[]> at(new T*[std::size_t(n)]);
        bool contiguous = true;
        std::int32_t k = 0;
        for (const T* p = GetFirst(); p && k < n; p = GetNext(p), ++k) {
            at[k] = const_cast<T*>(p); // the sequence's own elements, handed out as const
            contiguous = contiguous && at[k] == at[0] + k;
        }
        n = k;
        if (contiguous) {
            OvMergeSort(at[0], n, less);
            return;
        }
        OvMergeSortThrough(
            n, [&at](std::int32_t i) -> T& { return *at[i]; }, less);
    }

    /// Scratch element handed out where a broken precondition would otherwise reach
    /// outside the sequence; reset to T() on every call. One per thread, so that threads
    /// that each use only their own sequences never share it.
    static T& OutOfRange() {
        static thread_local T scratch{};
        scratch = T();
        return scratch;
    }

    std::int32_t m_nLength = 0; ///< number of elements, never negative
    std::int32_t m_nCur = -1;   ///< current element when 0 <= m_nCur < m_nLength

private:
    using Run = ov_detail::OvSeqRun<T, OvDynArrayBase>;
    using BlockRun = ov_detail::OvBlockRun<T>;

    /// A length asked for by IncreaseSize or DecreaseSize: below 0 it stays below 0 (the
    /// implementation's ReAllocate decides), above the 32-bit range it throws.
    static std::int32_t SizeBy(std::int64_t n) { return n < 0 ? -1 : ov_detail::OvCheckedCount(n); }
    std::int32_t ClampCount(std::int32_t n) const {
        return n < 0 ? 0 : n > m_nLength ? m_nLength : n;
    }
    /// out becomes the n elements of this sequence from index from on.
    void CopyRun(std::int32_t from, std::int32_t n, OvDynArrayBase& out) const {
        if (&out != this)
            ov_detail::OvAssignRun<T>(out, Run{*this, from, n});
    }
};

#endif // ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H
