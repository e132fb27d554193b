// SPDX-License-Identifier: MIT
/// \class OvStringW
/// The 16-bit string of UTF-16 code units.
///
/// OvStringW is the twin of OvStringA (see OvStringA.h): the same storage
/// rules and operations, with char16_t units in place of 8-bit characters,
/// and a conversion from 8-bit text in the calling thread's code page:
///
/// \code
///   OvStringW w(u"name");         // capacity 5
///   w << u'=' << u"\u00e9";
///   OvStringA a(w);               // the thread's code page (1252: "name=\xe9")
/// \endcode
///
/// The capacity grows to exactly what the text needs and is never rounded up;
/// growth rule: the block behind it grows geometrically (at most twice the
/// capacity, OvArray's rule), so n appends cost O(n). ReAllocate(n, true) and
/// FreeExtra() still give a block of exactly the capacity they make.
///
/// Invariants: capacity (GetLength()) >= Length() + 1 and cell [Length()]
/// holds a zero; the block is never null. Units compare as unsigned 16-bit
/// values; a surrogate pair is two units to every operation here.
///
/// The base array's operations act on the cells and do not read the text
/// length; those that rearrange or remove cells are redefined to run the
/// base's operation and then keep the invariants above.
///
/// Positions outside the ranges that an operation names are made safe rather
/// than tested: each such case is described beside the declaration.

#ifndef ORVANBASE_TEXT_OVSTRINGW_H
#define ORVANBASE_TEXT_OVSTRINGW_H

#include "base/OvExport.h"
#include "containers/OvArray.h"
#include "containers/OvQuene.h"
#include "text/OvTextOperand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ov_detail {
template <class S, class C>
struct OvStringCore;
} // namespace ov_detail

/// \details On allocation failure: every edit, Replace, Format and conversion leaves the string as
/// it was.
class OV_API OvStringW : public OvArray<char16_t>, public ov_detail::OvTextLength<char16_t> {
public:
    /// \copydoc OvStringA::OvStringA()
    OvStringW();
    /// \copydoc OvStringA::OvStringA(std::int32_t)
    explicit OvStringW(std::int32_t n);
    /// \copydoc OvStringA::OvStringA(const OvStringA&)
    OvStringW(const OvStringW& other);
    /// The characters before text's first zero, capacity their count + 1.
    OvStringW(const char16_t* text);
    /// \copydoc OvStringA::OvStringA(std::nullptr_t)
    OvStringW(std::nullptr_t);
    /// 8-bit text in the thread's code page (OvSetThreadCodePage) converted to UTF-16.
    /// Null, more than 0x3FFFFFFE bytes, or a failed conversion give an empty string.
    OvStringW(const char* text);
    /// \copydoc OvStringA::OvStringA(std::string_view)
    OvStringW(std::u16string_view text);
    /// \copydoc OvStringA::OvStringA(const std::string&)
    OvStringW(const std::u16string& text);
    ~OvStringW() override;

    /// \copydoc OvStringA::operator=(const OvStringA&)
    OvStringW& operator=(const OvStringW& other);
    /// \copydoc OvStringA::operator=(const char*)
    OvStringW& operator=(const char16_t* text);

    /// \copydoc OvStringA::ReAllocate(std::int32_t, bool)
    void ReAllocate(std::int32_t n, bool keep);
    /// \copydoc OvStringA::FreeExtra()
    void FreeExtra();
    /// \copydoc OvStringA::Reset()
    void Reset();
    bool IsEmpty() const { return m_nTextLength <= 0; }
    /// \copydoc OvStringA::Length() const
    std::int32_t Length() const { return m_nTextLength; }
    /// \copydoc OvStringA::begin()
    char16_t* begin() { return m_pData; }
    char16_t* end() { return m_pData + (m_nTextLength > 0 ? m_nTextLength : 0); }
    const char16_t* begin() const { return m_pData; }
    const char16_t* end() const { return m_pData + (m_nTextLength > 0 ? m_nTextLength : 0); }
    bool IsValidIndex(std::int32_t i) const { return i >= 0 && i < m_nTextLength; }
    /// The zero-terminated text; valid until the string next changes.
    operator const char16_t*() const { return m_pData; }
    /// The text, embedded zeros included; valid until the string next changes.
    operator std::u16string_view() const noexcept { return {m_pData, std::size_t(m_nTextLength)}; }
    /// A copy of the text, embedded zeros included.
    explicit operator std::u16string() const { return {m_pData, std::size_t(m_nTextLength)}; }

    /// \copydoc OvStringA::operator<<(char)
    OvStringW& operator<<(char16_t c) {
        // Inline while the block has room behind the text; the capacity grows as the
        // exported append makes it grow.
        const std::int32_t at = m_nTextLength;
        if (PutPair(at, c)) {
            m_nTextLength = at + 1;
            return *this;
        }
        return AppendChar(c);
    }
    /// \copydoc OvStringA::operator<<(const char*)
    OvStringW& operator<<(const char16_t* text);
    /// \copydoc OvStringA::operator<<(const OvStringA&)
    OvStringW& operator<<(const OvStringW& other);
    /// \copydoc OvStringA::operator<<(int)
    OvStringW& operator<<(int v);
    /// \copydoc OvStringA::operator<<(double)
    OvStringW& operator<<(double x);

    /// \copydoc OvStringA::Insert(std::int32_t, char)
    void Insert(std::int32_t p, char16_t c);
    /// \copydoc OvStringA::Insert(std::int32_t, const OvStringA&)
    bool Insert(std::int32_t p, const OvStringW& other);
    /// \copydoc OvStringA::Del(std::int32_t)
    void Del(std::int32_t p);
    /// \copydoc OvStringA::Del(std::int32_t, std::int32_t)
    void Del(std::int32_t from, std::int32_t to);
    /// \copydoc OvStringA::DelLeft(std::int32_t)
    void DelLeft(std::int32_t n);
    /// \copydoc OvStringA::DelRight(std::int32_t)
    void DelRight(std::int32_t n);
    /// \copydoc OvStringA::Left(std::int32_t) const
    OvStringW Left(std::int32_t n) const;
    /// \copydoc OvStringA::Right(std::int32_t) const
    OvStringW Right(std::int32_t n) const;
    /// \copydoc OvStringA::Mid(std::int32_t, std::int32_t) const
    OvStringW Mid(std::int32_t from, std::int32_t to) const;
    /// \copydoc OvStringA::operator+(const OvStringA&) const
    OvStringW operator+(const OvStringW& other) const;
    /// \copydoc OvStringA::operator+(char) const
    OvStringW operator+(char16_t c) const;
    /// \copydoc OvStringA::operator+(I) const
    template <class I, std::enable_if_t<ov_detail::OvIsStrayTextOperand<I, char16_t>, int> = 0>
    OvStringW operator+(I) const = delete;
    /// \copydoc OvStringA::operator-(I) const
    template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
    void operator-(I) const = delete;
    void operator-(const char16_t*) const = delete;
    /// \copydoc OvStringA::Reverse(std::int32_t, std::int32_t)
    void Reverse(std::int32_t from, std::int32_t to);
    /// \copydoc OvStringA::MakeUpper()
    void MakeUpper();
    /// \copydoc OvStringA::MakeLower()
    void MakeLower();

    /// \copydoc OvStringA::Find(char, std::int32_t, std::int32_t) const
    std::int32_t Find(char16_t c, std::int32_t from, std::int32_t to) const;
    /// \copydoc OvStringA::ReverseFind(char) const
    std::int32_t ReverseFind(char16_t c) const;

    // Pattern search (Knuth-Morris-Pratt: linear in the range plus the
    // pattern). Ranges are inclusive; a to of -1 means the last character.
    // A negative from counts as 0 and a to beyond the text as its last character.

    /// \copydoc OvStringA::CreateNextTable(std::int32_t*) const
    void CreateNextTable(std::int32_t* next) const;
    /// \copydoc OvStringA::Find(const OvStringA&, std::int32_t, std::int32_t) const
    std::int32_t Find(const OvStringW& pattern, std::int32_t from, std::int32_t to) const;
    /// Pushes the start of every non-overlapping occurrence in from ..= to, leftmost
    /// first, and returns positions.GetLength(); -1, queue untouched, for an empty pattern.
    std::int32_t Find(const OvStringW& pattern, OvQuene<std::int32_t>& positions, std::int32_t from,
                      std::int32_t to) const;
    /// \copydoc OvStringA::Replace(const OvStringA&, const OvStringA&, std::int32_t, std::int32_t)
    std::int32_t Replace(const OvStringW& oldText, const OvStringW& newText, std::int32_t from,
                         std::int32_t to);
    /// \copydoc OvStringA::Del(const OvStringA&)
    std::int32_t Del(const OvStringW& text);

    /// \copydoc OvStringA::IsIntNumber() const
    bool IsIntNumber() const;
    /// \copydoc OvStringA::IsFloatNumber() const
    bool IsFloatNumber() const;
    /// Replaces the text by pattern formatted as printf does, %s %ls %c %lc taking 16-bit text and
    /// characters, %hs %S %hc %C 8-bit ones widened through the thread's code page; widths and
    /// precisions count units; numbers read as OvStringA::Format writes them; arguments may point
    /// into this string; the capacity becomes exactly 1025.
    /// Text beyond 1024 units is cut; a null pattern or one with %n gives the empty text.
    /// A malformed conversion is kept as it stands and reads no argument. With a precision, %hs and
    /// %S read the 8-bit text only up to the bytes of the units shown (one byte more behind a
    /// U+FFFD in the last place, which may be a character short of bytes). Widths and precisions
    /// beyond the limit cost no more than the limit; a field the C library would fail on (longer
    /// than INT_MAX) gives no text.
    OvStringW& Format(const char16_t* pattern, ...);

    // Comparison with a zero-terminated text, unit by unit as unsigned 16-bit
    // values up to the first difference or a pair of zeros; the code page
    // plays no part, and an embedded zero ends this string. Two strings
    // compare through the right-hand one's operator const char16_t*.
    // A null text compares as the empty text.

    bool operator==(const char16_t* text) const;
    bool operator!=(const char16_t* text) const;
    bool operator<(const char16_t* text) const;
    bool operator>(const char16_t* text) const;
    /// \copydoc OvStringA::operator<=(const char*) const
    bool operator<=(const char16_t* text) const { return !(*this > text); }
    /// \copydoc OvStringA::operator>=(const char*) const
    bool operator>=(const char16_t* text) const { return !(*this < text); }

    // The base array's operations that rearrange or remove cells act on the
    // cells (GetLength() of them) as OvArray's do, then keep the string whole:
    // the block keeps at least one cell, the text is cut to the cells left,
    // and a zero goes behind it. Called through an OvArray<char16_t>&, the base's
    // operation keeps the string whole the same way (as do ReAllocate, Reset,
    // Insert, Del, Reverse and the assignment there).

    /// \copydoc OvStringA::SetAll(const char&)
    void SetAll(const char16_t& value);
    /// \copydoc OvStringA::InsertHead(const char&)
    void InsertHead(const char16_t& value);
    /// \copydoc OvStringA::FindOrInsertHead(const char&)
    void FindOrInsertHead(const char16_t& value);
    /// \copydoc OvStringA::DelHead()
    void DelHead();
    /// \copydoc OvStringA::DelTail()
    void DelTail();
    /// \copydoc OvStringA::FindDel(const char&)
    std::int32_t FindDel(const char16_t& value);
    /// \copydoc OvStringA::Sort(CompareFunc)
    void Sort(CompareFunc compare);
    /// \copydoc OvStringA::Sort(bool)
    void Sort(bool ascending);
    /// \copydoc OvStringA::Sort(F)
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;
    /// \copydoc OvStringA::StableSort(CompareFunc)
    void StableSort(CompareFunc compare);
    /// \copydoc OvStringA::StableSort(bool)
    void StableSort(bool ascending);
    /// \copydoc OvStringA::StableSort(F)
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void StableSort(F) = delete;

    /// \copydoc OvStringA::ReplaceEx(const OvStringA&, const OvStringA&, int) const
    void ReplaceEx(const OvStringW& oldText, const OvStringW& newText, int flags) const;
    /// Always -1; out is not touched.
    std::int32_t FindEx(const OvStringW& pattern, OvStringW& out, int flags, std::int32_t from,
                        std::int32_t to) const;

protected:
    /// \copydoc OvStringA::SetEnd(std::int32_t)
    void SetEnd(std::int32_t n);
    /// \copydoc OvStringA::SetLength(std::int32_t)
    void SetLength(std::int32_t n);
    /// \copydoc OvStringA::Copy(const char*, std::int32_t, std::int32_t)
    void Copy(const char16_t* src, std::int32_t p, std::int32_t n);
    /// \copydoc OvStringA::Copy(const char*, std::int32_t)
    void Copy(const char16_t* src, std::int32_t p);
    /// \copydoc OvStringA::Copy(std::int32_t, std::int32_t, std::int32_t)
    void Copy(std::int32_t from, std::int32_t to, std::int32_t n);

private:
    template <class, class>
    friend struct ov_detail::OvStringCore;

    /// \copydoc OvStringA::AppendChar(char)
    OvStringW& AppendChar(char16_t c);

    // The text length, m_nTextLength, lives in the OvTextLength base behind the cells.
};

/// \copydoc OvStringA::operator+(const char*, const OvStringA&)
OV_API OvStringW operator+(const char16_t* left, const OvStringW& right);
/// \copydoc OvStringA::operator+(char, const OvStringA&)
OV_API OvStringW operator+(char16_t c, const OvStringW& right);
/// \copydoc OvStringA::operator+(I, const OvStringA&)
template <class I, std::enable_if_t<ov_detail::OvIsStrayTextOperand<I, char16_t>, int> = 0>
OvStringW operator+(I, const OvStringW& right) = delete;
/// \copydoc OvStringA::operator-(const L&, const OvStringA&)
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
void operator-(const L&, const OvStringW& right) = delete;

/// \copydoc OvStringA::operator==(I, const OvStringA&)
template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
bool operator==(I, const OvStringW& right) = delete;
template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
bool operator!=(I, const OvStringW& right) = delete;

// A text on the left compares as the string would with the text on its right, mirrored:
// without these the text and the string's own pointer would compare as addresses.
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator==(const L& left, const OvStringW& right) {
    return right == static_cast<const char16_t*>(left);
}
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator!=(const L& left, const OvStringW& right) {
    return right != static_cast<const char16_t*>(left);
}
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator<(const L& left, const OvStringW& right) {
    return right > static_cast<const char16_t*>(left);
}
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator>(const L& left, const OvStringW& right) {
    return right < static_cast<const char16_t*>(left);
}
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator<=(const L& left, const OvStringW& right) {
    return right >= static_cast<const char16_t*>(left);
}
template <class L,
          std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringW, char16_t>, int> = 0>
bool operator>=(const L& left, const OvStringW& right) {
    return right <= static_cast<const char16_t*>(left);
}

#endif // ORVANBASE_TEXT_OVSTRINGW_H
