// SPDX-License-Identifier: MIT
// OvStringW: the 16-bit string's members. Each forwards to OvStringCore,
// where the logic shared with OvStringA lives; only the conversion from the
// thread's code page and the floating-point test are the 16-bit string's own.

#include "text/OvStringW.h"

#include "text/OvStringA.h"
#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvStringCore.h"

#include <cstdarg>
#include <cstddef>

using Core = ov_detail::OvStringCore<OvStringW, char16_t>;

// --- construction and storage ----------------------------------------------

OvStringW::OvStringW() { Core::Init(*this, 1, nullptr, 0); }
// The sum is done in 64 bits because n + 1 would overflow for n = 0x7FFFFFFF; CheckedCells then
// judges the true count. An n of 5 gives 6 cells, an n of -3 gives the single terminator cell.
OvStringW::OvStringW(std::int32_t n) {
    Core::Init(*this, n < 0 ? 1 : Core::CheckedCells(std::int64_t(n) + 1), nullptr, 0);
}
// A copy takes the text, not the cells behind it, so the base starts empty.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
OvStringW::OvStringW(const OvStringW& other) : OvArray<char16_t>() {
    // The count comes from the length, not from a scan, so zeros inside the text are copied too. A
    // two-unit text in a 100-cell block gets a copy of 3 cells.
    Core::Init(*this, other.m_nTextLength + 1, other.m_pData, other.m_nTextLength);
}
OvStringW::OvStringW(const char16_t* text) {
    // The terminator is counted in before the size check and taken off again after it: u"name" is
    // checked as 5 cells and n becomes 4. Null skips the scan and leaves n at 0.
    const std::int32_t n =
        text ? Core::CheckedCells(std::int64_t(ov_detail::OvTextUnits(text)) + 1) - 1 : 0;
    Core::Init(*this, n + 1, text, n);
}
// Without this overload a plain nullptr would be ambiguous between the char16_t and char pointer
// constructors.
OvStringW::OvStringW(std::nullptr_t) { Core::Init(*this, 1, nullptr, 0); }
OvStringW::OvStringW(const char* text) {
    // Every byte gives at most one unit, and four bytes at most two.
    Core::InitConverted(
        *this, text, [](std::size_t n) { return n + 1; }, ov_detail::OvWideFromNarrow);
}
OvStringW::OvStringW(std::u16string_view text) {
    // The view's own size is used, so a three-unit view with a zero in the middle gives n = 3 and
    // 4 cells, where the pointer constructor would stop at that zero.
    const std::int32_t n = Core::CheckedCells(std::int64_t(text.size()) + 1) - 1;
    Core::Init(*this, n + 1, text.data(), n);
}
OvStringW::OvStringW(const std::u16string& text) : OvStringW(std::u16string_view(text)) {}
OvStringW::~OvStringW() = default;

OvStringW& OvStringW::operator=(const OvStringW& other) {
    Core::Assign(*this, other);
    return *this;
}
OvStringW& OvStringW::operator=(const char16_t* text) {
    Core::Assign(*this, text);
    return *this;
}

// n counts units, not cells: ReAllocate(9, true) on a 12-unit text leaves 10 cells and the first 9
// units.
void OvStringW::ReAllocate(std::int32_t n, bool keep) { Core::ReAllocate(*this, n, keep); }
void OvStringW::FreeExtra() { Core::FreeExtra(*this); }
void OvStringW::Reset() { Core::Reset(*this); }

// --- appending ---------------------------------------------------------------

OvStringW& OvStringW::AppendChar(char16_t c) {
    // The inline operator<< comes here when PutPair finds no room. A text of 4 units in 5 cells is
    // such a case, since a fifth unit needs a sixth cell for the zero.
    Core::Append(*this, c);
    return *this;
}
OvStringW& OvStringW::operator<<(const char16_t* text) {
    Core::Append(*this, text);
    return *this;
}
OvStringW& OvStringW::operator<<(const OvStringW& other) {
    Core::Append(*this, other);
    return *this;
}
OvStringW& OvStringW::operator<<(int v) {
    Core::AppendInt(*this, v);
    return *this;
}
OvStringW& OvStringW::operator<<(double x) {
    // For 3 the "%f" text is "3.000000"; zeros are dropped until the one right behind the point is
    // left, giving "3.0".
    Core::AppendFixed(*this, x);
    return *this;
}

// --- editing and slicing -----------------------------------------------------

void OvStringW::Insert(std::int32_t p, char16_t c) { Core::Insert(*this, p, c); }
bool OvStringW::Insert(std::int32_t p, const OvStringW& other) {
    return Core::Insert(*this, p, other);
}
void OvStringW::Del(std::int32_t p) { Core::Del(*this, p); }
// Both bounds are inclusive: Del(1, 2) turns "abcde" into "ade", and Del(2, 1) is an empty range.
void OvStringW::Del(std::int32_t from, std::int32_t to) { Core::Del(*this, from, to); }
void OvStringW::DelLeft(std::int32_t n) { Core::DelLeft(*this, n); }
void OvStringW::DelRight(std::int32_t n) { Core::DelRight(*this, n); }
OvStringW OvStringW::Left(std::int32_t n) const { return Core::Left(*this, n); }
OvStringW OvStringW::Right(std::int32_t n) const { return Core::Right(*this, n); }
OvStringW OvStringW::Mid(std::int32_t from, std::int32_t to) const {
    return Core::Mid(*this, from, to);
}
OvStringW OvStringW::operator+(const OvStringW& other) const { return Core::Plus(*this, other); }
OvStringW OvStringW::operator+(char16_t c) const {
    // Join takes a count with each pointer, so the lone unit needs no terminator, and a zero in c
    // is kept as text.
    return Core::Join(m_pData, m_nTextLength, &c, 1);
}
// Unlike Del and Mid, a bound outside the text is not cut to it but cancels the call. Reverse(1,
// -1) turns "abcd" into "adcb".
void OvStringW::Reverse(std::int32_t from, std::int32_t to) { Core::Reverse(*this, from, to); }
void OvStringW::MakeUpper() { Core::MakeUpper(*this); }
void OvStringW::MakeLower() { Core::MakeLower(*this); }

OvStringW operator+(const char16_t* left, const OvStringW& right) {
    // The left text ends at its first zero, while the right one is taken by Length() and keeps its
    // embedded zeros.
    return Core::Join(left, Core::TextLength(right, left), right.GetDataBuffer(), right.Length());
}
OvStringW operator+(char16_t c, const OvStringW& right) {
    return Core::Join(&c, 1, right.GetDataBuffer(), right.Length());
}

// --- search and comparison ---------------------------------------------------

std::int32_t OvStringW::Find(char16_t c, std::int32_t from, std::int32_t to) const {
    return Core::Find(*this, c, from, to);
}
std::int32_t OvStringW::ReverseFind(char16_t c) const { return Core::ReverseFind(*this, c); }

// The caller owns next and must give it Length() entries; a five-unit pattern fills next[0] to
// next[4].
void OvStringW::CreateNextTable(std::int32_t* next) const { Core::CreateNextTable(*this, next); }
std::int32_t OvStringW::Find(const OvStringW& pattern, std::int32_t from, std::int32_t to) const {
    // The whole match must fit in the range: "na" in "banana" is found at 4 for 3 ..= 5, but gives
    // -1 for 3 ..= 4.
    return Core::Find(*this, pattern, from, to);
}
std::int32_t OvStringW::Find(const OvStringW& pattern, OvQuene<std::int32_t>& positions,
                             std::int32_t from, std::int32_t to) const {
    // The result is the queue's length, so entries already there count too: "aa" in "aaaa" pushes
    // 0 and 2, and a queue that held one entry returns 3.
    return Core::FindAll(*this, pattern, positions, from, to);
}
std::int32_t OvStringW::Replace(const OvStringW& oldText, const OvStringW& newText,
                                std::int32_t from, std::int32_t to) {
    return Core::Replace(*this, oldText, newText, from, to);
}
std::int32_t OvStringW::Del(const OvStringW& text) {
    // Being a single pass, this does not look again at text that a removal brings together:
    // deleting "ab" from "aabb" leaves "ab" and returns 1.
    return Core::Replace(*this, text, OvStringW(), 0, -1);
}

// Since units are compared, not code points, U+10000 (first unit 0xD800) sorts before U+FFFD.
bool OvStringW::operator==(const char16_t* text) const { return Core::Compare(*this, text) == 0; }
bool OvStringW::operator!=(const char16_t* text) const { return Core::Compare(*this, text) != 0; }
bool OvStringW::operator<(const char16_t* text) const { return Core::Compare(*this, text) < 0; }
bool OvStringW::operator>(const char16_t* text) const { return Core::Compare(*this, text) > 0; }

void OvStringW::ReplaceEx(const OvStringW&, const OvStringW&, int) const {}
std::int32_t OvStringW::FindEx(const OvStringW&, OvStringW&, int, std::int32_t,
                               std::int32_t) const {
    return -1;
}

// --- the base array's operations --------------------------------------------

void OvStringW::SetAll(const char16_t& value) { Core::SetAll(*this, value); }
// With "abc" in 4 cells, inserting 'x' shifts the cells to x, a, b, c, 0; the length stays 3, so
// the zero goes to cell 3 and the text is "xab".
void OvStringW::InsertHead(const char16_t& value) { Core::InsertHead(*this, value); }
// A zero value is never inserted, because the terminator already matches it.
void OvStringW::FindOrInsertHead(const char16_t& value) { Core::FindOrInsertHead(*this, value); }
void OvStringW::DelHead() { Core::DelHead(*this); }
// The last cell need not belong to the text: "abc" in 10 cells keeps its text, while in 4 cells it
// becomes "ab".
void OvStringW::DelTail() { Core::DelTail(*this); }
std::int32_t OvStringW::FindDel(const char16_t& value) { return Core::FindDel(*this, value); }
void OvStringW::Sort(CompareFunc compare) { Core::Sort(*this, compare); }
// The terminator is sorted along with the text. Ascending, "ba" in 3 cells becomes 0, a, b, and
// then cell 2 is set to zero, so the text starts with a zero character.
void OvStringW::Sort(bool ascending) { Core::Sort(*this, ascending); }
void OvStringW::StableSort(CompareFunc compare) { Core::StableSort(*this, compare); }
void OvStringW::StableSort(bool ascending) { Core::StableSort(*this, ascending); }

// --- number text -------------------------------------------------------------

bool OvStringW::IsIntNumber() const { return Core::IsIntNumber(*this); }
bool OvStringW::IsFloatNumber() const {
    // Read through the thread's code page; a text that does not convert is no number.
    return OvStringA(m_pData).IsFloatNumber();
}
OvStringW& OvStringW::Format(const char16_t* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Arguments may point into this string, so the old text must stay readable until the last of
    // them has been read.
    Core::Format(*this, pattern, args);
    va_end(args);
    return *this;
}

// --- the protected operations ------------------------------------------------

void OvStringW::SetEnd(std::int32_t n) { Core::SetEnd(*this, n); }
void OvStringW::SetLength(std::int32_t n) { Core::SetLength(*this, n); }
void OvStringW::Copy(const char16_t* src, std::int32_t p, std::int32_t n) {
    // Units are overwritten, not inserted: two units "XY" written at 1 turn "abcde" into "aXYde",
    // and at 4 into "abcdXY".
    Core::CopyIn(*this, src, p, n);
}
void OvStringW::Copy(const char16_t* src, std::int32_t p) { Core::CopyIn(*this, src, p); }
void OvStringW::Copy(std::int32_t from, std::int32_t to, std::int32_t n) {
    Core::CopyWithin(*this, from, to, n);
}
