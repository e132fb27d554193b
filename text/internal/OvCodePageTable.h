// SPDX-License-Identifier: MIT
/// \class OvCodePageTable
/// Table-driven conversion for the Windows ANSI code pages
/// (874, 932, 936, 949, 950, 1250 to 1258; not part of the public interface).
///
/// A table maps every byte and every lead/trail pair of a page to its UTF-16
/// unit and every BMP unit back to its bytes, as the page's Windows table
/// does without best fit. 1252 is built in. The others are read once per
/// process from the C library's iconv, one byte, one pair at a time (so no
/// converter composes or decomposes anything), and corrected by the few rules
/// in which glibc's converters and Windows part:
/// \code
///   - a byte the converter leaves unassigned maps to U+0080..U+009F when it
///     lies in 0x80..0x9F, otherwise to consecutive private-use units from a
///     base the page gives (874 from U+F8C1, 1255 from U+F88D, ...);
///   - the user-defined rows of 936, 949 and 950 map to private use,
///     arithmetically, cell by cell in byte order;
///   - 1255's 0xCA is U+05BA;
///   - a unit several byte sequences decode to (the NEC and IBM rows of 932)
///     encodes as the converter encodes it, except four box-drawing
///     characters of 950, which Windows writes as F9 F9, F9 E9, F9 EB, F9 EA.
/// \endcode
/// Decoding: in a double-byte page a lead byte takes the byte behind it as its
/// trail whatever that byte is (a zero excepted); a pair the page does not
/// define, and a lead byte with nothing behind it, give one U+FFFD. Encoding: a
/// unit the page cannot represent, a lone surrogate and a surrogate pair
/// each give one '?'.
///
/// \code
///   if (const OvCodePageTable* t = OvCodePageTable::Find(932))
///       units = t->ToWide(bytes, n, out, n + 1);
/// \endcode

#ifndef ORVANBASE_TEXT_OVCODEPAGETABLE_H
#define ORVANBASE_TEXT_OVCODEPAGETABLE_H

#include "text/internal/OvUnicode.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ov_detail {

/// \details The conversion tables of one code page; immutable once built and shared
/// by every thread.
struct OvHighRows;

class OvCodePageTable {
public:
    /// The table of codePage, built on first use (thread-safe); null when the
    /// page is not one of the table pages or the C library lacks the
    /// converter its table is read from.
    static const OvCodePageTable* Find(std::uint32_t codePage);

    /// Bytes one UTF-16 unit can need: 1, or 2 on a double-byte page.
    std::size_t MaxBytesPerUnit() const { return m_doubleByte ? 2 : 1; }

    /// w[0..n) into out[0..outSize), terminated; the bytes written before
    /// the terminator, or -1 when they do not fit. A zero unit ends the text.
    std::ptrdiff_t ToNarrow(const char16_t* w, std::size_t n, char* out, std::size_t outSize) const;

    /// a[0..n) into out[0..outSize), terminated; -1 when outSize < n + 1.
    std::ptrdiff_t ToWide(const char* a, std::size_t n, char16_t* out, std::size_t outSize) const;

    ~OvCodePageTable();
    OvCodePageTable(const OvCodePageTable&) = delete;
    OvCodePageTable& operator=(const OvCodePageTable&) = delete;

private:
    struct Builder;
    OvCodePageTable() = default;

    /// The unit `bytes` (lead << 8 | trail, or one byte) decode to.
    char16_t Decode(std::uint16_t bytes) const;

    // Decoding: the unit of every byte that is not a lead byte (U+FFFD when
    // it does not decode), and for each lead byte the row of its 256 trails.
    char16_t m_single[256] = {};
    const char16_t* m_row[256] = {};
    std::unique_ptr<char16_t[]> m_rows;
    // Encoding, indexed by unit: the byte (single-byte pages) or the bytes
    // as lead << 8 | trail, or one byte below 0x100 (double-byte pages);
    // 0 where the page has no form, and for U+0000.
    std::unique_ptr<std::uint8_t[]> m_narrow8;
    std::unique_ptr<std::uint16_t[]> m_narrow16;
    bool m_doubleByte = false;
    // Single-byte pages: the bytes above this (as signed) are their own
    // unit both ways (OvSingleByteTables::same).
    signed char m_same = 127;
    std::unique_ptr<OvHighRows> m_highRows; // for the AVX2 lookup
};

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVCODEPAGETABLE_H
