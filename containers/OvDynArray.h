// SPDX-License-Identifier: MIT
/// \class OvDynArray
/// The contiguous, growable sequence.
///
/// OvDynArray<T> keeps its elements in one block that is larger than the
/// length by a fixed growth step (the alloc unit), so that most insertions at
/// the end do not reallocate. The space size grows linearly: with the
/// default unit of 10, appending one element at a time grows it
/// 0 -> 11 -> 22 -> 33. Callers that know the final size set it up front:
///
/// \code
///   OvDynArray<int> a(0, 10);
///   a.SetSpaceSize(1000);         // exact, keeps the elements
///   for (int i = 0; i < 1000; ++i)
///       a.Append(i);              // no reallocation
///   a.Sort(false);                // stable, descending
/// \endcode
///
/// Growth rule: for element types without observable construction (trivially
/// copyable and default-constructible) the block behind the space size grows
/// geometrically, at most to twice it, so n appends cost O(n) copies; class
/// types get blocks of exactly the space size. SetLength, SetSpaceSize,
/// Attach and Detach give blocks of exactly the size they name.
///
/// Invariants: 0 <= length <= space size <= room (the block's real slots, at
/// most twice the space size, equal to it for class types); elements
/// 0..length-1 are the sequence; the storage is null exactly when the space
/// size is 0 (except after Attach of an empty block). Deleting never releases
/// storage; only SetLength, SetSpaceSize, Attach, Detach and the destructor
/// give it back.

#ifndef ORVANBASE_CONTAINERS_OVDYNARRAY_H
#define ORVANBASE_CONTAINERS_OVDYNARRAY_H

#include "containers/OvDynArrayBase.h"
#include "containers/OvGrowth.h"
#include "containers/OvRankSort.h"
#include "containers/OvSizeCheck.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

/// \details On allocation failure: elements and storage stay (the cursor may move); valid if a copy
/// throws.
template <class T>
class OvDynArray : public OvDynArrayBase<T> {
    using Base = OvDynArrayBase<T>;

public:
    using typename Base::CompareFunc;
    using Base::operator[];
    using Base::operator<<;
    using iterator = T*;
    using const_iterator = const T*;

    /// No storage, alloc unit 10.
    OvDynArray() = default;
    /// Storage of exactly spaceSize slots when spaceSize > 0, none otherwise.
    /// A negative alloc unit is stored as 0.
    explicit OvDynArray(std::int32_t spaceSize, std::int32_t allocUnit = 10)
        : m_nAllocUnit(allocUnit < 0 ? 0 : allocUnit) {
        if (spaceSize > 0) {
            m_pData = new T[spaceSize];
            m_nSpaceSize = spaceSize;
            m_nRoom = spaceSize;
        }
    }
    /// Copies the elements; the copy has space size == length, alloc unit 10
    /// and its cursor at length.
    OvDynArray(const OvDynArray& other) : Base() { CopyConstruct(other); }
    /// Copies any sequence (array or list) as the copy constructor above does.
    OvDynArray(const Base& other) : Base() { CopyConstruct(other); }
    /// Copies the elements; the alloc unit stays, the cursor ends at length.
    OvDynArray& operator=(const OvDynArray& other) {
        this->DeepCopy(other);
        return *this;
    }
    /// Copies any sequence; assigning the array to itself leaves it unchanged.
    OvDynArray& operator=(const Base& other) {
        this->DeepCopy(other);
        return *this;
    }

    // Virtual slots filled here (numbers of OvDynArrayBase).

    /// The length becomes n; when n exceeds the space size, the space size
    /// grows to n + alloc unit (the block behind it as the growth rule says). A
    /// negative n is taken as 0.
    ///
    /// Virtual slot 0.
    void ReAllocate(std::int32_t n) override {
        if (n < 0)
            n = 0;
        if (__builtin_expect(n > m_nSpaceSize, 0)) {
            const std::int64_t want = std::int64_t(n) + m_nAllocUnit;
            const std::int32_t space = want > INT32_MAX ? INT32_MAX : std::int32_t(want);
            if constexpr (ov_detail::kOvSpareSlotsUnseen<T>) {
                if (space > m_nRoom)
                    Replace(ov_detail::OvGrownRoom(m_nRoom, space), this->m_nLength);
                m_nSpaceSize = space;
            } else {
                Replace(space, this->m_nLength);
            }
        }
        this->m_nLength = n;
    }
    // Slot 1.
    ~OvDynArray() override { delete[] m_pData; }
    /// Exact reallocation; length and space size both become n. A negative n is taken as 0.
    ///
    /// Virtual slot 2.
    void SetLength(std::int32_t n, bool keep) override {
        if (n < 0)
            n = 0;
        if (n != m_nSpaceSize)
            Replace(n, keep ? (n < this->m_nLength ? n : this->m_nLength) : 0);
        this->m_nLength = n;
    }
    /// Length 0 and cursor -1; the storage stays.
    ///
    /// Virtual slot 3.
    void Reset() override {
        this->m_nLength = 0;
        this->m_nCur = -1;
    }
    /// With the cursor out it returns a scratch value outside the array.
    ///
    /// Virtual slot 4.
    T& GetCurData() override { return this->IsOut() ? Base::OutOfRange() : m_pData[this->m_nCur]; }
    /// With the cursor out it does nothing.
    ///
    /// Virtual slot 5.
    void SetCurData(const T& x) override {
        if (!this->IsOut())
            m_pData[this->m_nCur] = x;
    }
    // Slot 12.
    const T* GetFirst() const override { return this->m_nLength > 0 ? m_pData : nullptr; }
    /// Null for null, the last element, or a pointer not into the sequence.
    ///
    /// Virtual slot 13.
    const T* GetNext(const T* p) const override {
        return IsElement(p) && p != m_pData + (this->m_nLength - 1) ? p + 1 : nullptr;
    }
    /// Null for null, element 0, or a pointer not into the sequence.
    ///
    /// Virtual slot 14.
    const T* GetPre(const T* p) const override {
        return IsElement(p) && p != m_pData ? p - 1 : nullptr;
    }
    // Slot 15.
    const T* GetLast() const override {
        return this->m_nLength > 0 ? m_pData + (this->m_nLength - 1) : nullptr;
    }
    /// An invalid index returns a scratch value outside the array.
    ///
    /// Virtual slot 16.
    const T& GetAt(std::int32_t i) const override {
        return this->IsValidIndex(i) ? m_pData[i] : Base::OutOfRange();
    }
    /// x may be an element of this array; a cursor outside 0..length does nothing.
    ///
    /// Virtual slot 17.
    void InsertCur(const T& x) override {
        if (this->m_nCur < 0 || this->m_nCur > this->m_nLength)
            return;
        if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 4 * sizeof(void*)) {
            // A copy costs nothing here and spares the test (and x a trip
            // through memory on every append).
            const T copy = x;
            InsertAtCursor(copy);
        } else if (IsInStorage(&x)) {
            const T copy = x; // the storage is about to shift or move
            InsertAtCursor(copy);
        } else {
            InsertAtCursor(x);
        }
    }
    /// MoveTo(length), then InsertCur(x); returns the new element's index. On an
    /// OvDynArray itself (a derived array's slots are called as described), for element
    /// types whose copies nobody can observe, the same is done inline while the block has
    /// the room: the space size, length and cursor come out as those calls leave them.
    ///
    /// Virtual slot 20.
    std::int32_t Append(const T& x) override {
        if constexpr (std::is_trivially_copyable_v<T>) {
            // Only OvDynArray<T> itself has the MoveTo, InsertCur and ReAllocate known
            // here; a second copy of its type_info only costs the general path.
            const std::int32_t n = this->m_nLength;
            if (__builtin_expect(n < m_nSpaceSize, 1)) {
                if (__builtin_expect(&typeid(*this) == &typeid(OvDynArray), 1)) {
                    // The cursor, the element, then the length: kept apart, the two field
                    // stores are not merged into one wide store that the next append waits for.
                    this->m_nCur = n;
                    m_pData[n] = x;
                    this->m_nLength = n + 1;
                    return n;
                }
            } else if (n < m_nRoom && &typeid(*this) == &typeid(OvDynArray)) {
                // ReAllocate's growth to n + 1 + the alloc unit, when the hidden room has it.
                const std::int64_t want = std::int64_t(n) + 1 + m_nAllocUnit;
                if (want <= m_nRoom) {
                    m_nSpaceSize = std::int32_t(want);
                    this->m_nCur = n;
                    m_pData[n] = x;
                    this->m_nLength = n + 1;
                    return n;
                }
            }
        }
        return Base::Append(x);
    }
    /// Later elements move down, the cursor steps back. With the cursor out it does
    /// nothing.
    ///
    /// Virtual slot 21.
    void DelCur() override {
        if (this->IsOut())
            return;
        for (std::int32_t i = this->m_nCur; i < this->m_nLength - 1; ++i)
            m_pData[i] = m_pData[i + 1];
        this->ReAllocate(this->m_nLength - 1);
        --this->m_nCur;
    }
    /// Stable; compare is called n(n-1)/2 times, lower index first. The cursor
    /// index stays. A function that is not a consistent ordering leaves the order unchanged.
    /// A compare that reallocates or resizes the array ends the sort, nothing moved by it.
    /// A throwing comparison leaves the order as it was (all comparisons come first); a throwing
    /// copy, a permutation.
    ///
    /// Virtual slot 22.
    void Sort(CompareFunc compare) override {
        OvRankSortWatched(m_pData, this->m_nLength,
                          [compare](const T& lo, const T& hi) { return compare(lo, hi) > 0; });
    }
    /// Stable, by the element type's <; the cursor index stays.
    /// For an element type without < it leaves the order unchanged.
    /// A throwing comparison leaves the order as it was (all comparisons come first); a throwing
    /// copy, a permutation.
    ///
    /// Virtual slot 23.
    void Sort(bool ascending) override {
        if constexpr (!ov_detail::OvHasLess<T>::value)
            return;
        else if (ascending)
            OvRankSort(m_pData, this->m_nLength,
                       [](const T& lo, const T& hi) { return ov_detail::OvLess(hi, lo); });
        else
            OvRankSort(m_pData, this->m_nLength,
                       [](const T& lo, const T& hi) { return ov_detail::OvLess(lo, hi); });
    }
    /// Any other argument (CompareLabelA, a callable of another signature, an int) would
    /// convert to bool and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;

    /// Standard iteration over the elements, never moving the cursor; invalidated when
    /// elements shift or the storage is reallocated.
    T* begin() { return m_pData; }
    T* end() { return m_pData + this->m_nLength; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + this->m_nLength; }
    const T* cbegin() const { return begin(); }
    const T* cend() const { return end(); }

    // Storage control.

    std::int32_t GetSpaceSize() const { return m_nSpaceSize; }
    std::int32_t GetAllocUnit() const { return m_nAllocUnit; }
    /// Takes effect at the next growth. A negative unit is stored as 0.
    void SetAllocUnit(std::int32_t unit) { m_nAllocUnit = unit < 0 ? 0 : unit; }
    /// Makes the space size exactly n, keeping the elements; false, changing nothing, when n <
    /// length.
    bool SetSpaceSize(std::int32_t n) {
        if (n < this->m_nLength)
            return false;
        if (n != m_nSpaceSize) {
            const std::int32_t length = this->m_nLength;
            this->SetLength(n, true);
            this->m_nLength = length;
        }
        return true;
    }
    /// Adopts the block p of at least n slots from new[]; length = space size = n, the
    /// cursor stays. A null p or negative n counts as 0; with the array's own block only
    /// the length changes, to at most the space size.
    void Attach(std::int32_t n, T* p) {
        if (n < 0 || !p)
            n = 0;
        if (p && p == m_pData) {
            this->m_nLength = n < m_nSpaceSize ? n : m_nSpaceSize;
            return;
        }
        delete[] m_pData;
        m_pData = p;
        m_nSpaceSize = n;
        m_nRoom = n;
        this->m_nLength = n;
    }
    /// Hands the storage to the caller (release it with delete[]); the array is left
    /// empty with no storage and cursor -1.
    T* Detach() {
        T* p = m_pData;
        m_pData = nullptr;
        m_nSpaceSize = 0;
        m_nRoom = 0;
        this->m_nLength = 0;
        this->m_nCur = -1;
        return p;
    }

protected:
    T* m_pData = nullptr;           ///< element storage from new[], owned; null when none
    std::int32_t m_nSpaceSize = 0;  ///< slots in m_pData, as the array shows them
    std::int32_t m_nAllocUnit = 10; ///< extra slots allocated at each growth, never negative
    std::int32_t m_nRoom = 0;       ///< slots m_pData really has (see the growth rule)

private:
    /// The copy constructors' body. The destructor does not run for an array whose
    /// construction throws (an element's copy may), so the storage is released here.
    void CopyConstruct(const Base& other) {
        try {
            this->DeepCopy(other);
        } catch (...) {
            delete[] m_pData;
            m_pData = nullptr;
            throw;
        }
    }
    /// Replaces the storage with a block of exactly size slots (none for 0),
    /// assigning the first keep elements into it; space size and room become size.
    void Replace(std::int32_t size, std::int32_t keep) {
        std::unique_ptr<T[]> block(size > 0 ? new T[size] : nullptr);
        for (std::int32_t i = 0; i < keep; ++i)
            block[i] = m_pData[i];
        delete[] m_pData;
        m_pData = block.release();
        m_nSpaceSize = size;
        m_nRoom = size;
    }
    /// Requires 0 <= cursor <= length (InsertCur checks it). A full 32-bit length
    /// throws std::bad_alloc before anything changes.
    void InsertAtCursor(const T& x) {
        this->ReAllocate(ov_detail::OvNextCount(this->m_nLength));
        // Walked as pointers from the slot of the cursor: an index loop lets g++ -O3
        // imagine a negative offset and report a false out-of-bounds read.
        T* const at = m_pData + this->m_nCur;
        for (T* p = m_pData + (this->m_nLength - 1); p > at; --p)
            *p = *(p - 1);
        *at = x;
    }
    bool IsInStorage(const T* p) const {
        std::less<const T*> lt;
        return m_pData && !lt(p, m_pData) && lt(p, m_pData + m_nSpaceSize);
    }
    bool IsElement(const T* p) const {
        std::less<const T*> lt;
        return p && this->m_nLength > 0 && !lt(p, m_pData) && lt(p, m_pData + this->m_nLength);
    }
};

#endif // ORVANBASE_CONTAINERS_OVDYNARRAY_H
