// OvDynArrayBase.h - the cursor-based sequence interface of OrvanBase.
//
// Every array and list of the library derives from OvDynArrayBase<T>: a
// length, a cursor, and 25 virtual operations in a fixed slot order. Generic
// code walks any sequence through the cursor:
//
//   for (seq.MoveToFirst(); !seq.IsOut(); seq.MoveToNext())
//       use(seq.GetCurData());
//
// and scans read-only with element pointers, which never move the cursor:
//
//   for (const T* p = seq.GetFirst(); p; p = seq.GetNext(p))
//       use(*p);
//
// There is a current element exactly when 0 <= cursor < length. Arrays leave
// cursor == length after stepping past the last element; lists only ever hold
// -1 as an out value, so generic code tests IsOut() only.

#ifndef ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H
#define ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace ov_detail {

/// True when T has a < that yields something testable.
template <class T, class = void>
struct OvHasLess : std::false_type {};
template <class T>
struct OvHasLess<T,
                 std::void_t<decltype(bool(std::declval<const T&>() < std::declval<const T&>()))>>
    : std::true_type {};

/// The element type's own ordering as the sorts and binary searches use it:
/// pointers by address (a total order even across blocks), char as a signed
/// 8-bit value whatever the platform's char is, everything else by its <.
template <class T>
bool OvLess(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T>)
        return std::less<T>()(a, b);
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<signed char>(a) < static_cast<signed char>(b);
    else
        return a < b;
}

} // namespace ov_detail

template <class T>
class OvDynArrayBase {
public:
    /// Comparison of two elements: > 0 when a belongs after b, 0 when equal
    /// in order, < 0 when a belongs before b.
    using CompareFunc = int (*)(const T& a, const T& b);

    OvDynArrayBase() = default;
    /// Copies the length and cursor only; derived classes copy the elements.
    OvDynArrayBase(const OvDynArrayBase& other)
        : m_nLength(other.m_nLength), m_nCur(other.m_nCur) {}
    /// Copies the length and cursor only; derived classes copy the elements.
    OvDynArrayBase& operator=(const OvDynArrayBase& other) {
        m_nLength = other.m_nLength;
        m_nCur = other.m_nCur;
        return *this;
    }

    // Virtual slots 0 to 24, in this order.

    /// Slot 0: makes the length at least n (arrays set it to n).
    virtual void ReAllocate(std::int32_t n) = 0;
    /// Slot 1.
    virtual ~OvDynArrayBase() = default;
    /// Slot 2: makes the length n; with keep the first min(old, n) elements keep their values.
    virtual void SetLength(std::int32_t n, bool keep) = 0;
    /// Slot 3: empties the sequence; the cursor ends at -1.
    virtual void Reset() {
        while (m_nLength != 0)
            DelTail();
        m_nCur = -1;
    }
    /// Slot 4: the current element; requires !IsOut().
    virtual T& GetCurData() = 0;
    /// Slot 5: assigns x to the current element; requires !IsOut().
    virtual void SetCurData(const T& x) = 0;
    /// Slot 6.
    virtual void MoveToFirst() { m_nCur = 0; }
    /// Slot 7.
    virtual void MoveToNext() { ++m_nCur; }
    /// Slot 8.
    virtual void MoveToPre() { --m_nCur; }
    /// Slot 9.
    virtual void MoveToLast() { m_nCur = m_nLength - 1; }
    /// Slot 10: stores i as the cursor without a range test.
    virtual void MoveTo(std::int32_t i) { m_nCur = i; }
    /// Slot 11: grows to i + 1 elements when i >= length, then moves the cursor to i.
    /// A negative i is not an element: the cursor goes out and a scratch value is returned.
    virtual T& operator[](std::int32_t i) {
        if (i >= m_nLength)
            ReAllocate(i + 1);
        MoveTo(i);
        if (IsOut())
            return OutOfRange();
        return GetCurData();
    }
    /// Slot 12: first element, null when empty.
    virtual const T* GetFirst() const = 0;
    /// Slot 13: element after p, null when p is null or the last element.
    virtual const T* GetNext(const T* p) const = 0;
    /// Slot 14: element before p, null when p is null or the first element.
    virtual const T* GetPre(const T* p) const = 0;
    /// Slot 15: last element, null when empty.
    virtual const T* GetLast() const = 0;
    /// Slot 16: element i; requires a valid index.
    virtual const T& GetAt(std::int32_t i) const = 0;
    /// Slot 17: inserts x at the cursor and leaves the cursor on it.
    virtual void InsertCur(const T& x) = 0;
    /// Slot 18.
    virtual void Insert(std::int32_t i, const T& x) {
        MoveTo(i);
        InsertCur(x);
    }
    /// Slot 19.
    virtual void InsertHead(const T& x) {
        MoveToFirst();
        InsertCur(x);
    }
    /// Slot 20: appends x and returns its index.
    virtual std::int32_t Append(const T& x) {
        MoveTo(m_nLength);
        InsertCur(x);
        return m_nCur;
    }
    /// Slot 21: removes the current element; the cursor steps back by one.
    virtual void DelCur() = 0;
    /// Slot 22: stable sort by compare.
    virtual void Sort(CompareFunc compare) = 0;
    /// Slot 23: stable sort by the element type's own <, ascending or descending.
    virtual void Sort(bool ascending) = 0;
    /// Slot 24: moves element from to stand just before the element at to.
    /// An invalid from or a to outside 0..length returns false and changes nothing.
    virtual bool Move(std::int32_t from, std::int32_t to) {
        if (to == from || to == from + 1)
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
    void IncreaseSize(std::int32_t n) { ReAllocate(m_nLength + n); }
    /// Shortens arrays; a list's ReAllocate does not shorten it.
    void DecreaseSize(std::int32_t n) { ReAllocate(m_nLength - n); }

    /// Swaps elements a and b and leaves the cursor on a, growing the
    /// sequence first when either lies beyond the end. A negative index does nothing.
    void Exchange(std::int32_t a, std::int32_t b) {
        if (a < 0 || b < 0)
            return;
        const std::int32_t top = a > b ? a : b;
        if (top >= m_nLength)
            ReAllocate(top + 1);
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

    /// Replaces the contents with source's elements; the cursor ends out and
    /// source's cursor is left alone. Copying from itself leaves the sequence unchanged.
    void DeepCopy(const OvDynArrayBase& source) {
        if (&source == this)
            return;
        SetLength(source.GetLength(), false);
        MoveToFirst();
        for (const T* p = source.GetFirst(); p && !IsOut(); p = source.GetNext(p)) {
            SetCurData(*p);
            MoveToNext();
        }
    }

protected:
    /// Scratch element handed out where a broken precondition would
    /// otherwise reach outside the sequence; reset to T() on every call.
    static T& OutOfRange() {
        static T scratch{};
        scratch = T();
        return scratch;
    }

    std::int32_t m_nLength = 0; ///< number of elements, never negative
    std::int32_t m_nCur = -1;   ///< current element when 0 <= m_nCur < m_nLength
};

#endif // ORVANBASE_CONTAINERS_OVDYNARRAYBASE_H
