// SPDX-License-Identifier: MIT
/// \class OvStringA
/// The 8-bit string, in the code page of the calling thread.
///
/// OvStringA keeps its characters in the cells of an OvArray<char> (whose
/// length is the string's capacity), counts them, and keeps a zero behind
/// them, so that the text can be handed out as an ordinary C string:
///
/// \code
///   OvStringA s("ab");            // capacity 3
///   s << 'c' << "de";             // grows to exactly 6 cells
///   s.Insert(0, OvStringA(">"));  // ">abcde"
///   std::puts(s);
/// \endcode
///
/// The capacity grows to exactly what the text needs and is never rounded up;
/// growth rule: the block behind it grows geometrically (at most twice the
/// capacity, OvArray's rule), so n appends cost O(n). ReAllocate(n, true) and
/// FreeExtra() still give a block of exactly the capacity they make.
///
/// Invariants: capacity (GetLength()) >= Length() + 1 and cell [Length()]
/// holds a zero; the block is never null. The text may hold zero characters
/// that a caller put there; reading the text as a C string (comparisons,
/// appending a char pointer, the conversions) stops at the first one.
///
/// The base array's operations act on the cells: operator[], SetAt,
/// GetLength, Append, ... neither read nor maintain the text length. Those
/// that rearrange or remove cells (SetAll, InsertHead, DelHead, DelTail,
/// FindDel, the sorts, ...) are redefined to run the base's operation and
/// then keep the invariants above.
///
/// Positions outside the ranges that an operation names are made safe rather
/// than tested: each such case is described beside the declaration.

#ifndef ORVANBASE_TEXT_OVSTRINGA_H
#define ORVANBASE_TEXT_OVSTRINGA_H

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
class OV_API OvStringA : public OvArray<char>, public ov_detail::OvTextLength<char> {
public:
    /// Empty, capacity 1.
    OvStringA();
    /// Empty, capacity n + 1. A negative n counts as 0.
    explicit OvStringA(std::int32_t n);
    /// The source's text (all Length() characters), capacity Length() + 1.
    OvStringA(const OvStringA& other);
    /// The characters before text's first zero, capacity their count + 1.
    OvStringA(const char* text);
    /// Empty, capacity 1.
    OvStringA(std::nullptr_t);
    /// 16-bit text converted to the thread's code page (OvSetThreadCodePage).
    /// Null, more than 0x3FFFFFFE units, or a failed conversion give an empty string.
    /// Its buffer holds the page's longest form of every unit, so no text is ever cut.
    OvStringA(const char16_t* text);
    /// The view's characters, embedded zeros included; capacity their count + 1.
    /// More than 0x7FFFFFFE characters throw std::bad_alloc, as the other size limits do.
    OvStringA(std::string_view text);
    /// The same for a std::string, so that one converts where a string is expected.
    OvStringA(const std::string& text);
    ~OvStringA() override;

    /// Replaces the text; the capacity grows when needed, never shrinks.
    /// Assigning a string to itself leaves it unchanged.
    OvStringA& operator=(const OvStringA& other);
    /// Replaces the text; null empties the string.
    /// A pointer into the string's own block assigns the text it pointed at before the call.
    OvStringA& operator=(const char* text);

    /// Capacity becomes exactly n + 1 (with keep the first cells stay), a zero at cell n.
    /// Negative n counts as 0; the text length is cut to n, and without keep a replaced block holds
    /// zeros in the text.
    void ReAllocate(std::int32_t n, bool keep);
    /// Capacity becomes exactly Length() + 1.
    void FreeExtra();
    /// Empties the text; the capacity stays.
    void Reset();
    bool IsEmpty() const { return m_nTextLength <= 0; }
    /// The number of characters (GetLength() is the capacity).
    std::int32_t Length() const { return m_nTextLength; }
    /// Iteration over the text, without the terminator; invalidated when the string changes.
    char* begin() { return m_pData; }
    char* end() { return m_pData + (m_nTextLength > 0 ? m_nTextLength : 0); }
    const char* begin() const { return m_pData; }
    const char* end() const { return m_pData + (m_nTextLength > 0 ? m_nTextLength : 0); }
    bool IsValidIndex(std::int32_t i) const { return i >= 0 && i < m_nTextLength; }
    /// The zero-terminated text; valid until the string next changes.
    operator const char*() const { return m_pData; }
    /// The text, embedded zeros included; valid until the string next changes.
    operator std::string_view() const noexcept { return {m_pData, std::size_t(m_nTextLength)}; }
    /// A copy of the text, embedded zeros included.
    explicit operator std::string() const { return {m_pData, std::size_t(m_nTextLength)}; }

    /// Appends c, whatever its value (a zero becomes part of the text).
    OvStringA& operator<<(char c) {
        // Inline while the block has room behind the text; the capacity grows as the
        // exported append makes it grow.
        const std::int32_t at = m_nTextLength;
        if (PutPair(at, c)) {
            m_nTextLength = at + 1;
            return *this;
        }
        return AppendChar(c);
    }
    /// Appends the characters before text's first zero; null appends nothing.
    /// A pointer into the string's own block appends what it pointed at, read up to the block's end
    /// at most.
    OvStringA& operator<<(const char* text);
    /// Appends other's Length() characters.
    /// Appending a string to itself doubles its text.
    OvStringA& operator<<(const OvStringA& other);
    /// Appends the decimal text of v ('-' before negatives).
    OvStringA& operator<<(int v);
    /// Appends x as "%f" writes it, then drops trailing zeros from the end of the whole
    /// text while the character before is not '.': 3 gives "3.0", 2.5 "2.5".
    /// Infinite and NaN values append the C library's "%f" text ("inf", "-nan", ...).
    OvStringA& operator<<(double x);

    /// c becomes character p (0 ..= Length()).
    /// A p outside 0 ..= Length() inserts nothing.
    void Insert(std::int32_t p, char c);
    /// Inserts other's text at p; false, and nothing changed, when p lies outside 0 ..= Length().
    /// Inserting a string into itself inserts a copy of its whole former text.
    bool Insert(std::int32_t p, const OvStringA& other);
    /// Removes character p.
    /// A p outside 0 .. Length() - 1 removes nothing.
    void Del(std::int32_t p);
    /// Removes characters from ..= to.
    /// The range is cut to the text (a negative from counts as 0); an empty range removes nothing.
    void Del(std::int32_t from, std::int32_t to);
    /// Removes the first n characters.
    /// n is cut to 0 ..= Length().
    void DelLeft(std::int32_t n);
    /// Removes the last n characters.
    /// n is cut to 0 ..= Length().
    void DelRight(std::int32_t n);
    /// The first n characters, in a new string of capacity n + 1.
    /// n is cut to 0 ..= Length().
    OvStringA Left(std::int32_t n) const;
    /// The last n characters, in a new string of capacity n + 1.
    /// n is cut to 0 ..= Length().
    OvStringA Right(std::int32_t n) const;
    /// Characters from ..= to (empty when to == from - 1), in a new string of exactly that size
    /// + 1. The range is cut to the text (a negative from counts as 0); an empty range gives an
    /// empty string.
    OvStringA Mid(std::int32_t from, std::int32_t to) const;
    /// This text followed by other's, in a new string of exactly their length + 1 cells.
    OvStringA operator+(const OvStringA& other) const;
    /// This text followed by c, in a new string of exactly Length() + 2 cells.
    OvStringA operator+(char c) const;
    /// Any other integer would add to the text's address (and read past the text), a
    /// floating-point number would narrow to a character: neither compiles.
    template <class I, std::enable_if_t<ov_detail::OvIsStrayTextOperand<I, char>, int> = 0>
    OvStringA operator+(I) const = delete;
    /// A string minus an integer or a text would be pointer arithmetic: it does not compile.
    template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
    void operator-(I) const = delete;
    void operator-(const char*) const = delete;
    /// Reverses characters from ..= to; to == -1 means the last. A bound
    /// outside the text changes nothing.
    void Reverse(std::int32_t from, std::int32_t to);
    /// a .. z become A .. Z; every other value stays.
    void MakeUpper();
    /// A .. Z become a .. z; every other value stays.
    void MakeLower();

    /// First position in from ..= to holding c, or -1; a to of -1 or beyond
    /// the text means the last character.
    /// A negative from counts as 0.
    std::int32_t Find(char c, std::int32_t from, std::int32_t to) const;
    /// Last position holding c, or -1.
    std::int32_t ReverseFind(char c) const;

    // Pattern search (Knuth-Morris-Pratt: linear in the range plus the
    // pattern). Ranges are inclusive; a to of -1 means the last character.
    // A negative from counts as 0 and a to beyond the text as its last character.

    /// Fills next[0 .. Length() - 1] with this pattern's fall-back table;
    /// writes nothing for an empty pattern.
    void CreateNextTable(std::int32_t* next) const;
    /// Start of the first occurrence of pattern lying wholly in from ..= to, or -1
    /// (also for an empty pattern).
    std::int32_t Find(const OvStringA& pattern, std::int32_t from, std::int32_t to) const;
    /// Pushes the start of every non-overlapping occurrence in from ..= to, leftmost
    /// first, and returns positions.GetLength(); -1, queue untouched, for an empty pattern.
    std::int32_t Find(const OvStringA& pattern, OvQuene<std::int32_t>& positions, std::int32_t from,
                      std::int32_t to) const;
    /// Replaces every non-overlapping occurrence of oldText in from ..= to by newText in
    /// one pass into a block of exactly the new size; returns the count (0: unchanged,
    /// -1: empty oldText, unchanged).
    /// oldText or newText being this string itself is read as the text before the call.
    std::int32_t Replace(const OvStringA& oldText, const OvStringA& newText, std::int32_t from,
                         std::int32_t to);
    /// Removes every non-overlapping occurrence of text, leftmost first; returns the
    /// count, or -1 for an empty text.
    std::int32_t Del(const OvStringA& text);

    /// True for exactly "0" or a text whose integer reading is not 0.
    /// Digits beyond 32 bits read as the C library's atoi reads them (strtol, narrowed to int).
    bool IsIntNumber() const;
    /// True for exactly ".0", "0.0" or "0.", or a text whose floating-point reading is not 0.
    bool IsFloatNumber() const;
    /// Replaces the text by pattern formatted as the C library's printf family reads it (arguments
    /// may point into this string); the capacity becomes exactly 1025.
    /// Text beyond 1024 characters is cut; a null pattern or one with %n gives the empty text.
    /// Widths and precisions beyond the limit cost no more than the limit (a pattern with
    /// positional arguments or glibc's own conversions excepted); a text longer than INT_MAX,
    /// where the C library fails, gives the empty text.
    OvStringA& Format(const char* pattern, ...);

    // Comparison with a zero-terminated text, unit by unit as unsigned 8-bit
    // values up to the first difference or a pair of zeros; the code page
    // plays no part, and an embedded zero ends this string. Two strings
    // compare through the right-hand one's operator const char*.
    // A null text compares as the empty text.

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const;
    bool operator<(const char* text) const;
    bool operator>(const char* text) const;
    /// Not greater, in the order of operator>.
    bool operator<=(const char* text) const { return !(*this > text); }
    /// Not smaller, in the order of operator<.
    bool operator>=(const char* text) const { return !(*this < text); }

    // The base array's operations that rearrange or remove cells act on the
    // cells (GetLength() of them) as OvArray's do, then keep the string whole:
    // the block keeps at least one cell, the text is cut to the cells left,
    // and a zero goes behind it. Called through an OvArray<char>&, the base's
    // operation keeps the string whole the same way (as do ReAllocate, Reset,
    // Insert, Del, Reverse and the assignment there).

    /// Every cell becomes value; then the terminator goes back behind the text.
    void SetAll(const char& value);
    /// value becomes cell 0; the text keeps its length, so its last character gives way.
    void InsertHead(const char& value);
    /// InsertHead(value) unless a cell (the terminator included) equals value.
    void FindOrInsertHead(const char& value);
    /// Removes cell 0; the only cell stays, as the terminator.
    void DelHead();
    /// Removes the last cell; the only cell stays, as the terminator.
    void DelTail();
    /// Removes every cell equal to value (which may be a cell of this string); returns how many.
    /// Removing every cell leaves one, as the terminator.
    std::int32_t FindDel(const char& value);
    /// Stable rank sort of the cells by compare.
    /// A throwing compare leaves the cells as they were.
    void Sort(CompareFunc compare);
    /// Stable rank sort of the cells by <.
    void Sort(bool ascending);
    /// Any other argument (CompareLabelA, a callable, a pointer) would convert to bool
    /// and sort by <: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void Sort(F) = delete;
    /// Stable merge sort of the cells by compare, under the same rule as Sort.
    /// A throwing compare leaves the cells as they were.
    void StableSort(CompareFunc compare);
    /// Stable merge sort of the cells by <.
    void StableSort(bool ascending);
    /// Any other argument would convert to bool: it does not compile.
    template <class F, std::enable_if_t<ov_detail::OvIsStraySortArg<F, CompareFunc>, int> = 0>
    void StableSort(F) = delete;

    /// Does nothing; the string is not changed.
    void ReplaceEx(const OvStringA& oldText, const OvStringA& newText, int flags) const;
    /// Always -1; out is not touched.
    std::int32_t FindEx(const OvStringA& pattern, OvStringA& out, int flags, std::int32_t from,
                        std::int32_t to) const;

protected:
    /// A zero at cell n and text length n (n < capacity); no storage change.
    /// An n outside 0 .. capacity - 1 does nothing.
    void SetEnd(std::int32_t n);
    /// Text length n, growing the capacity to exactly n + 1 when it is smaller.
    /// A negative n does nothing.
    void SetLength(std::int32_t n);
    /// Writes src[0..n) at p (0 ..= Length()), growing the text where it runs past the end.
    /// A null src, n <= 0 or p outside 0 ..= Length() does nothing; a src inside the block is read
    /// as before the call, up to the block's end.
    void Copy(const char* src, std::int32_t p, std::int32_t n);
    /// Copy(src, p, characters before src's first zero); null does nothing.
    void Copy(const char* src, std::int32_t p);
    /// Moves n cells from cell from to cell to (overlap-safe), first making room for to + n.
    /// A negative argument does nothing; the cells read are cut at the end of the block.
    void Copy(std::int32_t from, std::int32_t to, std::int32_t n);

private:
    template <class, class>
    friend struct ov_detail::OvStringCore;

    /// operator<<(char) when the block must grow.
    OvStringA& AppendChar(char c);

    // The text length, m_nTextLength, lives in the OvTextLength base behind the cells.
};

/// left's characters before its first zero (none for null), then right's text, in a new string
/// of exactly their length + 1 cells.
OV_API OvStringA operator+(const char* left, const OvStringA& right);
/// c, then right's text, in a new string of exactly their length + 1 cells.
OV_API OvStringA operator+(char c, const OvStringA& right);
/// Any other integer before a string would be pointer arithmetic, a floating-point number a
/// narrowing to char: neither compiles.
template <class I, std::enable_if_t<ov_detail::OvIsStrayTextOperand<I, char>, int> = 0>
OvStringA operator+(I, const OvStringA& right) = delete;
/// A text minus a string would be a pointer difference: it does not compile.
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
void operator-(const L&, const OvStringA& right) = delete;

/// An integer before == or != would meet the string's address (a 0 as the null address, which
/// no string has, while the string on the left takes a null text as empty): it does not compile.
template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
bool operator==(I, const OvStringA& right) = delete;
template <class I, std::enable_if_t<ov_detail::OvIsTextOffset<I>, int> = 0>
bool operator!=(I, const OvStringA& right) = delete;

// A text on the left compares as the string would with the text on its right, mirrored:
// without these the text and the string's own pointer would compare as addresses.
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator==(const L& left, const OvStringA& right) {
    return right == static_cast<const char*>(left);
}
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator!=(const L& left, const OvStringA& right) {
    return right != static_cast<const char*>(left);
}
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator<(const L& left, const OvStringA& right) {
    return right > static_cast<const char*>(left);
}
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator>(const L& left, const OvStringA& right) {
    return right < static_cast<const char*>(left);
}
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator<=(const L& left, const OvStringA& right) {
    return right >= static_cast<const char*>(left);
}
template <class L, std::enable_if_t<ov_detail::OvIsTextPointerLeft<L, OvStringA, char>, int> = 0>
bool operator>=(const L& left, const OvStringA& right) {
    return right <= static_cast<const char*>(left);
}

#endif // ORVANBASE_TEXT_OVSTRINGA_H
