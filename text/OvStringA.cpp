// SPDX-License-Identifier: MIT
// OvStringA: the 8-bit string's members. Each forwards to OvStringCore,
// where the logic shared with OvStringW lives; only the conversion from
// UTF-16 and the floating-point test are the 8-bit string's own.

#include "text/OvStringA.h"

#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvStringCore.h"

#include <cstdarg>
#include <cstdlib>

using Core = ov_detail::OvStringCore<OvStringA, char>;

// --- construction and storage ----------------------------------------------

OvStringA::OvStringA() { Core::Init(*this, 1, nullptr, 0); }
OvStringA::OvStringA(std::int32_t n) {
    // The sum is formed in 64 bits, so the largest n reaches CheckedCells as 0x80000000 instead of
    // overflowing. The sign is tested first: n = -5 asks for 1 cell, n = 4 for 5.
    Core::Init(*this, n < 0 ? 1 : Core::CheckedCells(std::int64_t(n) + 1), nullptr, 0);
}
// A copy takes the text, not the cells behind it, so the base starts empty.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
OvStringA::OvStringA(const OvStringA& other) : OvArray<char>() {
    // The stored count is passed rather than a measured one, so zeros inside the text are copied
    // too. The + 1 cannot overflow, because the source's own 32-bit capacity is at least that
    // large.
    Core::Init(*this, other.m_nTextLength + 1, other.m_pData, other.m_nTextLength);
}
OvStringA::OvStringA(const char* text) {
    // length() must not see a null pointer, hence the test. The one cell for the terminator is
    // added before the size check and taken off after it: "abc" gives 3, then 4 checked cells,
    // then n = 3.
    const std::int32_t n =
        text ? Core::CheckedCells(std::int64_t(std::char_traits<char>::length(text)) + 1) - 1 : 0;
    Core::Init(*this, n + 1, text, n);
}
// Without this overload a plain nullptr would be ambiguous between the char and char16_t pointer
// constructors.
OvStringA::OvStringA(std::nullptr_t) { Core::Init(*this, 1, nullptr, 0); }
OvStringA::OvStringA(const char16_t* text) {
    Core::InitConverted(*this, text, ov_detail::OvNarrowBufferSize, ov_detail::OvNarrowFromWide);
}
OvStringA::OvStringA(std::string_view text) {
    // The count comes from the view, because a view need not have a zero behind its last
    // character.
    const std::int32_t n = Core::CheckedCells(std::int64_t(text.size()) + 1) - 1;
    Core::Init(*this, n + 1, text.data(), n);
}
// Going through the view keeps embedded zeros, which the const char* constructor would stop at.
OvStringA::OvStringA(const std::string& text) : OvStringA(std::string_view(text)) {}
OvStringA::~OvStringA() = default;

OvStringA& OvStringA::operator=(const OvStringA& other) {
    Core::Assign(*this, other);
    return *this;
}
OvStringA& OvStringA::operator=(const char* text) {
    Core::Assign(*this, text);
    return *this;
}

void OvStringA::ReAllocate(std::int32_t n, bool keep) { Core::ReAllocate(*this, n, keep); }
void OvStringA::FreeExtra() { Core::FreeExtra(*this); }
void OvStringA::Reset() { Core::Reset(*this); }

// --- appending ---------------------------------------------------------------

OvStringA& OvStringA::AppendChar(char c) {
    // Reached from the inline operator<<(char) when PutPair reports no room. The text length has
    // not been raised at that point, so c still belongs at position Length().
    Core::Append(*this, c);
    return *this;
}
OvStringA& OvStringA::operator<<(const char* text) {
    Core::Append(*this, text);
    return *this;
}
OvStringA& OvStringA::operator<<(const OvStringA& other) {
    Core::Append(*this, other);
    return *this;
}
OvStringA& OvStringA::operator<<(int v) {
    Core::AppendInt(*this, v);
    return *this;
}
OvStringA& OvStringA::operator<<(double x) {
    Core::AppendFixed(*this, x);
    return *this;
}

// --- editing and slicing -----------------------------------------------------

void OvStringA::Insert(std::int32_t p, char c) { Core::Insert(*this, p, c); }
bool OvStringA::Insert(std::int32_t p, const OvStringA& other) {
    return Core::Insert(*this, p, other);
}
void OvStringA::Del(std::int32_t p) { Core::Del(*this, p); }
void OvStringA::Del(std::int32_t from, std::int32_t to) { Core::Del(*this, from, to); }
void OvStringA::DelLeft(std::int32_t n) { Core::DelLeft(*this, n); }
void OvStringA::DelRight(std::int32_t n) { Core::DelRight(*this, n); }
OvStringA OvStringA::Left(std::int32_t n) const { return Core::Left(*this, n); }
OvStringA OvStringA::Right(std::int32_t n) const { return Core::Right(*this, n); }
OvStringA OvStringA::Mid(std::int32_t from, std::int32_t to) const {
    return Core::Mid(*this, from, to);
}
OvStringA OvStringA::operator+(const OvStringA& other) const { return Core::Plus(*this, other); }
OvStringA OvStringA::operator+(char c) const { return Core::Join(m_pData, m_nTextLength, &c, 1); }
void OvStringA::Reverse(std::int32_t from, std::int32_t to) { Core::Reverse(*this, from, to); }
void OvStringA::MakeUpper() { Core::MakeUpper(*this); }
void OvStringA::MakeLower() { Core::MakeLower(*this); }

OvStringA operator+(const char* left, const OvStringA& right) {
    // The left length ends at its first zero, while the right one is the stored count, so zeros
    // embedded in right survive.
    return Core::Join(left, Core::TextLength(right, left), right.GetDataBuffer(), right.Length());
}
OvStringA operator+(char c, const OvStringA& right) {
    // The parameter itself serves as a text of explicit length 1. It has no terminator behind it,
    // and a zero c still counts as a character.
    return Core::Join(&c, 1, right.GetDataBuffer(), right.Length());
}

// --- search and comparison ---------------------------------------------------

std::int32_t OvStringA::Find(char c, std::int32_t from, std::int32_t to) const {
    return Core::Find(*this, c, from, to);
}
std::int32_t OvStringA::ReverseFind(char c) const { return Core::ReverseFind(*this, c); }

// The caller provides next, with room for at least Length() entries.
void OvStringA::CreateNextTable(std::int32_t* next) const { Core::CreateNextTable(*this, next); }
std::int32_t OvStringA::Find(const OvStringA& pattern, std::int32_t from, std::int32_t to) const {
    return Core::Find(*this, pattern, from, to);
}
std::int32_t OvStringA::Find(const OvStringA& pattern, OvQuene<std::int32_t>& positions,
                             std::int32_t from, std::int32_t to) const {
    // Matches do not overlap: "aa" in "aaaaa" is found at 0 and 2, not at 1 or 3.
    return Core::FindAll(*this, pattern, positions, from, to);
}
std::int32_t OvStringA::Replace(const OvStringA& oldText, const OvStringA& newText,
                                std::int32_t from, std::int32_t to) {
    return Core::Replace(*this, oldText, newText, from, to);
}
std::int32_t OvStringA::Del(const OvStringA& text) {
    // Removal is a replacement by the empty text, with 0 and -1 covering the whole string. Text
    // that only comes together through a removal is not searched again: taking "ab" out of "aabb"
    // leaves "ab" and returns 1.
    return Core::Replace(*this, text, OvStringA(), 0, -1);
}

// All four operators test the sign of one Compare result, so they agree on the order. Units count
// as unsigned, which puts 0xE9 after 'z' even where char is signed.
bool OvStringA::operator==(const char* text) const { return Core::Compare(*this, text) == 0; }
bool OvStringA::operator!=(const char* text) const { return Core::Compare(*this, text) != 0; }
bool OvStringA::operator<(const char* text) const { return Core::Compare(*this, text) < 0; }
bool OvStringA::operator>(const char* text) const { return Core::Compare(*this, text) > 0; }

void OvStringA::ReplaceEx(const OvStringA&, const OvStringA&, int) const {}
std::int32_t OvStringA::FindEx(const OvStringA&, OvStringA&, int, std::int32_t,
                               std::int32_t) const {
    return -1;
}

// --- the base array's operations --------------------------------------------

void OvStringA::SetAll(const char& value) { Core::SetAll(*this, value); }
// With "ab" in 3 cells, inserting 'x' gives the cells x, a, b, 0. The length stays 2, so a zero
// goes into cell 2 and the text reads "xa".
void OvStringA::InsertHead(const char& value) { Core::InsertHead(*this, value); }
// A zero value never inserts, since the terminator already matches it.
void OvStringA::FindOrInsertHead(const char& value) { Core::FindOrInsertHead(*this, value); }
// With "abc" in exactly 4 cells, 3 cells remain, so the length drops to 2 and the text is "bc".
void OvStringA::DelHead() { Core::DelHead(*this); }
void OvStringA::DelTail() { Core::DelTail(*this); }
// A zero value removes the terminator as well. "ab" in 3 cells then keeps 2 cells, one of which
// must hold the new terminator, leaving "a".
std::int32_t OvStringA::FindDel(const char& value) { return Core::FindDel(*this, value); }
void OvStringA::Sort(CompareFunc compare) { Core::Sort(*this, compare); }
// The terminator is sorted along with the characters. Ascending, "ba" in 3 cells becomes 0, a, b,
// and then cell 2 is set to zero: Length() is still 2, but read as a C string the text is empty.
void OvStringA::Sort(bool ascending) { Core::Sort(*this, ascending); }
void OvStringA::StableSort(CompareFunc compare) { Core::StableSort(*this, compare); }
void OvStringA::StableSort(bool ascending) { Core::StableSort(*this, ascending); }

// --- number text -------------------------------------------------------------

bool OvStringA::IsIntNumber() const { return Core::IsIntNumber(*this); }
// strtod returns 0 both for a written zero and for text it cannot read, so the three accepted zero
// spellings are compared first. "abc", "0" and "0.00" therefore give false, while "12abc" reads as
// 12 and gives true. The decimal point strtod expects follows the C locale.
bool OvStringA::IsFloatNumber() const {
    // atof's reading, through strtod, which atof is defined as: Windows' own
    // atof does not read "nan" or "inf". NaN is not equal to 0 and so counts.
    return *this == ".0" || *this == "0.0" || *this == "0." || std::strtod(m_pData, nullptr) != 0.0;
}
// Variadic arguments are not converted to match the pattern, so a caller must turn an OvStringA
// into const char* explicitly before passing it for %s.
OvStringA& OvStringA::Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    Core::Format(*this, pattern, args);
    va_end(args);
    return *this;
}

// --- the protected operations ------------------------------------------------

void OvStringA::SetEnd(std::int32_t n) { Core::SetEnd(*this, n); }
void OvStringA::SetLength(std::int32_t n) { Core::SetLength(*this, n); }
// Existing characters are overwritten, not shifted: on "abcde", writing "XY" at 2 gives "abXYe",
// and at 4 gives "abcdXY".
void OvStringA::Copy(const char* src, std::int32_t p, std::int32_t n) {
    Core::CopyIn(*this, src, p, n);
}
void OvStringA::Copy(const char* src, std::int32_t p) { Core::CopyIn(*this, src, p); }
void OvStringA::Copy(std::int32_t from, std::int32_t to, std::int32_t n) {
    Core::CopyWithin(*this, from, to, n);
}
