// SPDX-License-Identifier: MIT
/// \class OvArray
/// The plain, exactly sized array under the strings.
///
/// OvArray<T> is a block of exactly as many elements as it holds, addressed by
/// index, with no spare capacity to be seen and no cursor. For class-type
/// elements every change of length allocates a new block of the new length and
/// copies the elements across, so building an array element by element costs
/// O(n^2) copies; size it up front with OvArray(n) or ReAllocate when the
/// length is known:
///
/// \code
///   OvArray<int> a(3);
///   a.SetAll(0);
///   a.Append(7);                  // a new block of 4 elements
///   OvListQuene<std::int32_t> hits;
///   a.Find(0, hits, 0, -1);       // pushes 0, 1, 2
/// \endcode
///
/// Requirements on T: default construction (blocks come from array new), copy
/// assignment, == for the searches and equality, < for the ordered operations.
///
/// Growth rule: for element types without observable construction (trivially
/// copyable and default-constructible: characters, integers, pointers) the
/// block behind the length may hold more, at most twice the length, so that
/// Insert, Append and the strings' growth cost O(n) copies over n steps; the
/// length (a string's capacity) stays exactly what it is described to be, and
/// ReAllocate, the copies and Reset give blocks of exactly their length.
///
/// Invariant: m_pData is null exactly when m_nLength is 0, and otherwise points
/// to one block from array new of m_nRoom >= m_nLength elements (exactly
/// m_nLength for class types).

#ifndef ORVANBASE_TEXT_OVARRAY_H
#define ORVANBASE_TEXT_OVARRAY_H

#include "base/OvExport.h"
#include "containers/OvBinarySearch.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvElementLess.h"
#include "containers/OvGrowth.h"
#include "containers/OvMergeSort.h"
#include "containers/OvQuene.h"
#include "containers/OvRankSort.h"
#include "containers/OvSizeCheck.h"
#include "containers/OvSortMend.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>

template <class T>
class OvArray;

namespace ov_detail {

/// Assigns src[0..n) to dst[0..n) in index order; nothing for n <= 0, so
/// that a null block is never handed to the copy.
template <class T>
inline void OvCopyElements(const T* src, std::int32_t n, T* dst) {
    if (n > 0)
        std::copy(src, src + n, dst);
}

/// The text length of a string built on OvArray<C>. The strings derive from it behind
/// the array, where their own field would stand, so that an assignment reaching a string
/// through OvArray<C>& finds it and keeps the string's invariants.
template <class C>
class OvTextLength {
protected:
    template <class>
    friend class ::OvArray;
    std::int32_t m_nTextLength = 0; ///< characters before the terminator
};

} // namespace ov_detail

/// \details On allocation failure: every edit leaves the array as it was (new block first).
template <class T>
class OvArray {
public:
    /// Comparison of two elements: > 0 when a belongs after b, 0 when equal
    /// in order, < 0 when a belongs before b.
    using CompareFunc = int (*)(const T& a, const T& b);

    /// An empty array: null data, length 0.
    OvArray() = default;
    /// n > 0 elements, default-initialised; otherwise empty.
    explicit OvArray(std::int32_t n) {
        if (n > 0) {
            m_pData = new T[n];
            m_nLength = n;
            m_nRoom = n;
        }
    }
    /// Deep copy, element by element in index order.
    OvArray(const OvArray& other) {
        FreeIfThrows([&] { CopyFrom(other.m_pData, other.m_nLength); });
    }
    /// Snapshot of a sequence in the order of its GetFirst/GetNext walk; its
    /// cursor is neither used nor moved.
    /// A walk that yields more elements than the sequence's length stops at that length.
    OvArray(const OvDynArrayBase<T>& seq) {
        FreeIfThrows([&] {
            ReAllocate(seq.GetLength(), true);
            std::int32_t i = 0;
            for (const T* p = seq.GetFirst(); p && i < m_nLength; p = seq.GetNext(p))
                m_pData[i++] = *p;
        });
    }
    virtual ~OvArray() { delete[] m_pData; }

    /// Element-wise copy; assigning an array to itself leaves it unchanged.
    /// A string reached through this class takes other's text (else its elements) by its rule.
    OvArray& operator=(const OvArray& other) {
        if (this == &other)
            return *this;
        if (auto* text = TextOf(this))
            AssignText(*text, other);
        else
            CopyFrom(other.m_pData, other.m_nLength);
        return *this;
    }

    /// Replaces the block by exactly n elements (none when n <= 0); with keep
    /// the first min(n, length) elements are copied across. Does nothing when
    /// n equals the length.
    void ReAllocate(std::int32_t n, bool keep) {
        OnText(n <= 0, [&] { ReAllocateCells(n, keep); });
    }
    /// Releases the block: null data, length 0.
    void Reset() {
        OnText(true, [&] { ReleaseBlock(); });
    }
    /// Assigns value to every element.
    void SetAll(const T& value) {
        OnText(false, [&] {
            for (std::int32_t i = 0; i < m_nLength; ++i)
                m_pData[i] = value;
        });
    }

    // Access: i must lie in 0 .. length - 1; nothing is range-tested.

    const T& GetAt(std::int32_t i) const { return m_pData[i]; }
    T& operator[](std::int32_t i) { return m_pData[i]; }
    const T& operator[](std::int32_t i) const { return m_pData[i]; }

    /// Standard iteration over the elements; invalidated by every change of length.
    T* begin() { return m_pData; }
    T* end() { return m_pData + m_nLength; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_nLength; }
    void SetAt(std::int32_t i, const T& value) { m_pData[i] = value; }
    /// First element, null when empty; writable even on a constant array.
    T* GetDataBuffer() const { return m_pData; }
    std::int32_t GetLength() const { return m_nLength; }
    std::int32_t GetMaxIndex() const { return m_nLength - 1; }
    bool IsEmpty() const { return m_nLength == 0; }
    bool IsValidIndex(std::int32_t i) const { return i >= 0 && i < m_nLength; }

    // Editing: each call changes the length by one; for class types it
    // allocates one block of the new length.

    /// value becomes element i; value may be an element of this array.
    /// An i outside 0 .. length inserts nothing; a full 32-bit length throws
    /// std::bad_alloc and changes nothing.
    void Insert(std::int32_t i, const T& value) {
        if (i < 0 || i > m_nLength)
            return;
        OnText(false, [&] { InsertCell(i, value); });
    }
    void InsertHead(const T& value) { Insert(0, value); }
    /// Appends value; returns its index.
    std::int32_t Append(const T& value) {
        InsertCell(m_nLength, value); // behind a string's terminator: nothing to keep
        return m_nLength - 1;
    }
    /// Removes element i; the last one leaves null data.
    /// An i outside 0 .. length - 1 removes nothing.
    void Del(std::int32_t i) {
        if (IsValidIndex(i))
            OnText(m_nLength == 1, [&] { DelCell(i); });
    }
    /// On an empty array this does nothing.
    void DelHead() { Del(0); }
    /// On an empty array this does nothing.
    void DelTail() { Del(m_nLength - 1); }
    /// Removes every element equal to value; returns how many. value may be an element
    /// of this array: it is copied once before the first removal frees its block.
    std::int32_t FindDel(const T& value) {
        const T x = value;
        const bool all = std::count(m_pData, m_pData + m_nLength, x) == m_nLength;
        return OnText(all, [&] {
            std::int32_t count = 0;
            for (std::int32_t i = 0; i < m_nLength;) {
                if (m_pData[i] == x) {
                    DelCell(i);
                    ++count;
                } else {
                    ++i;
                }
            }
            return count;
        });
    }
    /// Index of the first element equal to value, appending it when absent.
    std::int32_t FindOrAppend(const T& value) {
        const std::int32_t i = Find(value, 0, -1);
        return i >= 0 ? i : Append(value);
    }
    /// Inserts value at index 0 unless an equal element exists.
    void FindOrInsertHead(const T& value) {
        if (Find(value, 0, -1) < 0)
            InsertHead(value);
    }

    // Search and order. A to below 0 or beyond the last index means the last index.

    /// First index in from .. to holding value, or -1.
    /// A negative from counts as 0.
    std::int32_t Find(const T& value, std::int32_t from, std::int32_t to) const {
        to = ClampTo(to);
        for (std::int32_t i = std::max(from, std::int32_t(0)); i <= to; ++i)
            if (m_pData[i] == value)
                return i;
        return -1;
    }
    /// Pushes every index in from .. to holding value, ascending; returns the
    /// queue's length afterwards (the queue is not emptied first).
    /// A negative from counts as 0.
    std::int32_t Find(const T& value, OvQuene<std::int32_t>& positions, std::int32_t from,
                      std::int32_t to) const {
        to = ClampTo(to);
        for (std::int32_t i = std::max(from, std::int32_t(0)); i <= to; ++i)
            if (m_pData[i] == value)
                positions.Push(i);
        return positions.GetLength();
    }
    /// Binary search of the ascending run lo .. hi (in the order of Sort(true));
    /// among equal elements the one the halving meets first. -1 when absent.
    /// A negative lo counts as 0.
    std::int32_t BFind(const T& value, std::int32_t lo, std::int32_t hi) const {
        return OvBinarySearch(value, m_nLength, std::max(lo, std::int32_t(0)), hi,
                              [this](std::int32_t i) -> const T& { return m_pData[i]; });
    }
    /// Reverses elements from .. to; a to of -1 means the last index. A bound
    /// outside the array, or to < from, changes nothing.
    void Reverse(std::int32_t from, std::int32_t to) {
        if (to == -1)
            to = m_nLength - 1;
        if (!IsValidIndex(from) || !IsValidIndex(to))
            return;
        OnText(false, [&] {
            for (; from < to; ++from, --to) {
                T held = m_pData[from];
                m_pData[from] = m_pData[to];
                try {
                    m_pData[to] = held;
                } catch (...) {
                    ov_detail::OvPutBack(m_pData[from], held); // the pair as it was
                    throw;
                }
            }
        });
    }
    /// Stable rank sort by compare: n(n-1)/2 calls, lower index first.
    /// An inconsistent compare leaves the elements in their former order when its ranks clash.
    /// A compare that reallocates or resizes the array ends the sort, nothing moved by it.
    /// A throwing comparison leaves the order as it was (all comparisons come first); a throwing
    /// copy, a permutation.
    void Sort(CompareFunc compare) {
        OnText(false, [&] {
            OvRankSortWatched(m_pData, m_nLength,
                              [compare](const T& lo, const T& hi) { return compare(lo, hi) > 0; });
        });
    }
    /// Stable rank sort by T's < (8-bit characters as signed values).
    /// A throwing comparison leaves the order as it was (all comparisons come first); a throwing
    /// copy, a permutation.
    void Sort(bool ascending) {
        OnText(false, [&] {
            if (ascending)
                OvRankSort(m_pData, m_nLength,
                           [](const T& lo, const T& hi) { return ov_detail::OvLess(hi, lo); });
            else
                OvRankSort(m_pData, m_nLength,
                           [](const T& lo, const T& hi) { return ov_detail::OvLess(lo, hi); });
        });
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;

    /// Stable merge sort by compare in O(n log n) calls, in no fixed order (Sort
    /// makes exactly n(n-1)/2, lower index first); a buffer of n elements. An
    /// inconsistent compare leaves some order of the same elements.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    void StableSort(CompareFunc compare) {
        OnText(false, [&] {
            OvMergeSort(m_pData, m_nLength,
                        [compare](const T& a, const T& b) { return compare(a, b) < 0; });
        });
    }
    /// The same by T's < (ascending) or its reverse, as Sort(bool) orders.
    /// A throwing comparison or copy leaves a permutation of the elements (the basic guarantee).
    void StableSort(bool ascending) {
        OnText(false, [&] {
            if (ascending)
                OvMergeSort(m_pData, m_nLength,
                            [](const T& a, const T& b) { return ov_detail::OvLess(a, b); });
            else
                OvMergeSort(m_pData, m_nLength,
                            [](const T& a, const T& b) { return ov_detail::OvLess(b, a); });
        });
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void StableSort(F) = delete;

    /// Equal lengths and equal elements at every index.
    bool operator==(const OvArray& other) const {
        if (m_nLength != other.m_nLength)
            return false;
        for (std::int32_t i = 0; i < m_nLength; ++i)
            if (!(m_pData[i] == other.m_pData[i]))
                return false;
        return true;
    }
    bool operator!=(const OvArray& other) const { return !(*this == other); }
    /// Compares the lengths alone.
    bool operator<(const OvArray& other) const { return m_nLength < other.m_nLength; }
    /// Compares the lengths alone.
    bool operator>(const OvArray& other) const { return m_nLength > other.m_nLength; }

protected:
    T* m_pData = nullptr;       ///< the block, or null when empty
    std::int32_t m_nLength = 0; ///< elements in the block, as the array shows them
    std::int32_t m_nRoom = 0;   ///< elements the block really holds (see the growth rule)

    /// Takes over block (room >= n elements from array new, n of them in use) and
    /// releases the old one.
    void AdoptBlock(T* block, std::int32_t n, std::int32_t room) {
        delete[] m_pData;
        m_pData = block;
        m_nLength = n;
        m_nRoom = room;
    }
    /// Takes over block (exactly n elements from array new) and releases the old one.
    void AdoptBlock(T* block, std::int32_t n) { AdoptBlock(block, n, n); }
    /// For the strings' inline append: when cells at >= 0 and at + 1 fit in the block, c
    /// goes into cell at and T() into cell at + 1, and the length grows to at + 2 if it
    /// is below; false, changing nothing, otherwise. The fields are read before the
    /// cells are stored (a character store may alias them) and written after.
    bool PutPair(std::int32_t at, T c) {
        T* const cell = m_pData + at;
        const std::int32_t length = m_nLength;
        if (at >= m_nRoom - 1)
            return false;
        cell[0] = c;
        cell[1] = T();
        if (length - 2 < at)
            m_nLength = at + 2;
        return true;
    }
    /// The length becomes n > length, keeping every element, in a block that grows by
    /// the growth rule (exactly n for class types); the new elements are unset.
    void GrowTo(std::int32_t n) {
        if constexpr (ov_detail::kOvSpareSlotsUnseen<T>) {
            if (n <= m_nRoom) {
                m_nLength = n;
                return;
            }
            const std::int32_t room = ov_detail::OvGrownRoom(m_nRoom, n);
            std::unique_ptr<T[]> block(new T[room]);
            ov_detail::OvCopyElements(m_pData, m_nLength, block.get());
            AdoptBlock(block.release(), n, room);
        } else {
            ReAllocate(n, true);
        }
    }

private:
    using Text = ov_detail::OvTextLength<T>;
    static constexpr bool kMayBeText = std::is_same_v<T, char> || std::is_same_v<T, char16_t>;

    /// The string that a (possibly) is, or null for a plain array.
    template <class A>
    static auto TextOf(A* a) {
        using Out = std::conditional_t<std::is_const_v<A>, const Text*, Text*>;
        if constexpr (kMayBeText) // a plain array answers at the cost of one comparison
            return typeid(*a) == typeid(OvArray) ? Out(nullptr) : dynamic_cast<Out>(a);
        else
            return Out(nullptr);
    }
    /// The string's assignment, made here: the text is other's text, or all of other's
    /// elements when other is a plain array; the capacity grows to exactly the text + 1
    /// when it is smaller and never shrinks; a new block is made before the old one goes.
    void AssignText(Text& text, const OvArray& other) {
        const Text* from = TextOf(&other);
        const std::int32_t n =
            from ? std::clamp(from->m_nTextLength, 0, other.m_nLength) : other.m_nLength;
        if (n >= INT32_MAX)
            throw std::bad_alloc();
        const std::int32_t cells = n + 1;
        if (cells > m_nRoom) {
            const std::int32_t room = ov_detail::OvGrownRoom(m_nRoom, cells);
            std::unique_ptr<T[]> block(new T[room]);
            ov_detail::OvCopyElements(other.m_pData, n, block.get());
            AdoptBlock(block.release(), cells, room);
        } else {
            ov_detail::OvCopyElements(other.m_pData, n, m_pData);
            if (cells > m_nLength)
                m_nLength = cells;
        }
        m_pData[n] = T();
        text.m_nTextLength = n;
    }
    /// Runs op on the cells. On a string reached through this class it then keeps the string
    /// whole as the string's own forms of these operations do, also when op throws: a block
    /// of a cell at least (held ready when op may release the block), the text cut to the
    /// cells, a zero behind it.
    template <class Op>
    OV_LOCAL auto OnText(bool mayRelease, Op op) {
        Text* text = TextOf(this);
        if (!text)
            return op();
        struct Mend {
            OvArray& a;
            Text& t;
            std::unique_ptr<T[]> spare;
            ~Mend() { a.KeepText(t, spare); }
        } mend{*this, *text, std::unique_ptr<T[]>(mayRelease ? new T[1] : nullptr)};
        return op();
    }
    void KeepText(Text& t, std::unique_ptr<T[]>& spare) noexcept {
        if (!m_pData) {
            if (!spare)
                return; // only an op that cannot release the block gets here
            AdoptBlock(spare.release(), 1);
        }
        if (t.m_nTextLength > m_nLength - 1)
            t.m_nTextLength = m_nLength - 1;
        if (t.m_nTextLength < 0)
            t.m_nTextLength = 0;
        m_pData[t.m_nTextLength] = T();
    }
    void ReAllocateCells(std::int32_t n, bool keep) {
        if (n == m_nLength)
            return;
        if (n <= 0) {
            ReleaseBlock();
            return;
        }
        std::unique_ptr<T[]> block(new T[n]);
        if (keep)
            ov_detail::OvCopyElements(m_pData, std::min(n, m_nLength), block.get());
        AdoptBlock(block.release(), n);
    }
    void ReleaseBlock() {
        delete[] m_pData;
        m_pData = nullptr;
        m_nLength = 0;
        m_nRoom = 0;
    }
    void InsertCell(std::int32_t i, const T& value) {
        const std::int32_t n = ov_detail::OvNextCount(m_nLength);
        if constexpr (ov_detail::kOvSpareSlotsUnseen<T>) {
            const T held = value; // value may lie in the block that moves
            if (n > m_nRoom) {
                const std::int32_t room = ov_detail::OvGrownRoom(m_nRoom, n);
                std::unique_ptr<T[]> block(new T[room]);
                ov_detail::OvCopyElements(m_pData, i, block.get());
                ov_detail::OvCopyElements(m_pData + i, m_nLength - i, block.get() + i + 1);
                AdoptBlock(block.release(), n, room);
            } else {
                std::copy_backward(m_pData + i, m_pData + m_nLength, m_pData + n);
                m_nLength = n;
            }
            m_pData[i] = held;
        } else {
            std::unique_ptr<T[]> block(new T[n]);
            ov_detail::OvCopyElements(m_pData, i, block.get());
            block[i] = value;
            ov_detail::OvCopyElements(m_pData + i, m_nLength - i, block.get() + i + 1);
            AdoptBlock(block.release(), n);
        }
    }
    void DelCell(std::int32_t i) {
        if (m_nLength == 1) {
            ReleaseBlock();
            return;
        }
        if constexpr (ov_detail::kOvSpareSlotsUnseen<T>) {
            if (std::int64_t(m_nLength - 1) * 2 >= m_nRoom) { // still within twice the length
                std::copy(m_pData + i + 1, m_pData + m_nLength, m_pData + i);
                --m_nLength;
                return;
            }
        }
        std::unique_ptr<T[]> block(new T[m_nLength - 1]);
        ov_detail::OvCopyElements(m_pData, i, block.get());
        ov_detail::OvCopyElements(m_pData + i + 1, m_nLength - i - 1, block.get() + i);
        AdoptBlock(block.release(), m_nLength - 1);
    }
    std::int32_t ClampTo(std::int32_t to) const {
        return (to < 0 || to >= m_nLength) ? m_nLength - 1 : to;
    }
    /// Runs a constructor's body; when a copy of T throws, the block that no destructor
    /// will see is released before the exception goes on.
    template <class Body>
    void FreeIfThrows(Body body) {
        try {
            body();
        } catch (...) {
            Reset();
            throw;
        }
    }
    /// ReAllocate to n keeping the elements, then assign n elements from src.
    void CopyFrom(const T* src, std::int32_t n) {
        ReAllocateCells(n, true);
        ov_detail::OvCopyElements(src, n, m_pData);
    }
};

// The sequence interface's members that take a plain array are defined here,
// where both classes are complete.
template <class T>
inline void OvDynArrayBase<T>::DeepCopy(const OvArray<T>& source) {
    ov_detail::OvAssignRun<T>(*this, BlockRun{source.GetDataBuffer(), source.GetLength()});
}
template <class T>
inline OvDynArrayBase<T>& OvDynArrayBase<T>::operator<<(const OvArray<T>& source) {
    ov_detail::OvAppendRun<T>(*this, BlockRun{source.GetDataBuffer(), source.GetLength()});
    return *this;
}

// The library exports these two instantiations; callers link to them rather
// than compiling their own. Every member of the template is instantiated
// there, so no caller's use is left unresolved.
OV_EXTERN_TEMPLATE(OvArray<char>);
OV_EXTERN_TEMPLATE(OvArray<char16_t>);

#endif // ORVANBASE_TEXT_OVARRAY_H
