// SPDX-License-Identifier: MIT
// OvSingleByte.h - the conversions of a single-byte code page's tables, as
// a plain loop and as a 16-lane one that gives the same results (not part of
// the public interface).
//
// The Windows single-byte pages agree with Latin-1 over long stretches: every
// one maps the ASCII bytes to themselves, 1252 also 0xA0..0xFF. The 16-lane
// loop converts 16 such bytes (or units) at once and looks the others up in
// the tables; it reads nothing outside the input and writes nothing outside
// the output.
//
//   const OvSingleByteTables t{wide, narrow, OvSameBytes(wide, narrow), nullptr};
//   OvWidenBytes(t, bytes, n, units);

#ifndef ORVANBASE_TEXT_OVSINGLEBYTE_H
#define ORVANBASE_TEXT_OVSINGLEBYTE_H

#include "base/OvCpu.h"
#include "text/internal/OvCodePageTable.h"
#include "text/internal/OvVector.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(OV_CPU_X86_DISPATCH)
#include <immintrin.h>
#endif

namespace ov_detail {

/// The units of the bytes 0x80..0xFF in rows of 16 by high nibble, low and
/// high bytes apart, for a 16-lane table lookup; rows whose bytes are their
/// own units are left out.
struct OvHighRows {
    alignas(16) std::uint8_t low[8][16];
    alignas(16) std::uint8_t high[8][16];
    std::uint8_t nibble[8]; // the rows looked up: 8 .. 15
    unsigned count;
};

/// The rows of `wide` that bytes at or below `same` (as signed) fall in.
inline void OvMakeHighRows(const char16_t* wide, signed char same, OvHighRows& rows) {
    rows.count = 0;
    for (unsigned row = 8; row < 16; ++row) {
        if (static_cast<signed char>(row << 4) > same)
            continue;
        for (unsigned k = 0; k < 16; ++k) {
            rows.low[rows.count][k] = static_cast<std::uint8_t>(wide[row << 4 | k] & 0xFF);
            rows.high[rows.count][k] = static_cast<std::uint8_t>(wide[row << 4 | k] >> 8);
        }
        rows.nibble[rows.count++] = static_cast<std::uint8_t>(row);
    }
}

/// A single-byte page's tables: the unit of every byte, and the byte of
/// every unit (0 where the page has none, and for U+0000).
struct OvSingleByteTables {
    const char16_t* wide;       // [256]
    const std::uint8_t* narrow; // [0x10000]
    /// The bytes above this, read as signed, are their own unit both ways
    /// (and the units 1..0xFF above it their own byte): -1 for the ASCII
    /// bytes, -97 for them and 0xA0..0xFF, 127 for none.
    signed char same;
    /// The other high bytes' units for the AVX2 lookup (null: none).
    const OvHighRows* rows;
};

/// The `same` limit of the tables.
inline signed char OvSameBytes(const char16_t* wide, const std::uint8_t* narrow) {
    const auto own = [&](unsigned first, unsigned last) {
        for (unsigned b = first; b <= last; ++b)
            if (wide[b] != b || narrow[b] != b)
                return false;
        return true;
    };
    if (!own(1, 0x7F))
        return 127;
    return own(0xA0, 0xFF) ? -97 : -1;
}

/// a[0..n) into out[0..n), one unit per byte, a plain loop.
inline void OvWidenBytesPlain(const OvSingleByteTables& t, const unsigned char* a, std::size_t n,
                              char16_t* out) {
    for (std::size_t i = 0; i < n; ++i)
        out[i] = t.wide[a[i]];
}

/// The plain loop's step: converts the character at w[i] into out[o] and
/// moves i and o on. Returns 1 when it did, 0 at a zero unit (the end of the
/// text), -1 when out has no room (o >= cap).
inline int OvNarrowStep(const OvSingleByteTables& t, const char16_t* w, std::size_t n,
                        std::size_t& i, char* out, std::size_t& o, std::size_t cap) {
    if (o >= cap)
        return -1;
    const char16_t u = w[i];
    if (const std::uint8_t b = t.narrow[u]) {
        out[o++] = static_cast<char>(b);
        ++i;
    } else if (u == 0) {
        return 0;
    } else {
        out[o++] = '?';
        i += OvCharUnits(w, n, i);
    }
    return 1;
}

/// w[0..n) into out[0..cap), one byte per character, '?' where the page has
/// none; stops at a zero unit. The bytes written, or -1 when they do not fit.
inline std::ptrdiff_t OvNarrowUnitsPlain(const OvSingleByteTables& t, const char16_t* w,
                                         std::size_t n, char* out, std::size_t cap) {
    std::size_t i = 0, o = 0;
    while (i < n) {
        const int step = OvNarrowStep(t, w, n, i, out, o, cap);
        if (step < 0)
            return -1;
        if (step == 0)
            break;
    }
    return static_cast<std::ptrdiff_t>(o);
}

/// The same as OvWidenBytesPlain, 16 bytes at a time.
inline void OvWidenBytes(const OvSingleByteTables& t, const unsigned char* a, std::size_t n,
                         char16_t* out) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        OvWiden16(a + i, out + i);
        for (std::uint32_t other = ~OvMaskAbove(a + i, t.same) & 0xFFFF; other;
             other &= other - 1) {
            const unsigned k = OvLowestBit(other);
            out[i + k] = t.wide[a[i + k]];
        }
    }
    OvWidenBytesPlain(t, a + i, n - i, out + i);
}

#if defined(OV_CPU_X86_DISPATCH)
/// The same as OvWidenBytesPlain, 32 bytes at a time, every one through the
/// rows of t (which must be set, with ASCII its own). Only on a processor
/// with AVX2.
__attribute__((target("avx2"))) inline void OvWidenBytesAvx2(const OvSingleByteTables& t,
                                                             const unsigned char* a, std::size_t n,
                                                             char16_t* out) {
    const OvHighRows& rows = *t.rows;
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        // Quarters 0, 2, 1, 3, so that the unpacking below gives the units in order.
        const __m256i v = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)), 0xD8);
        __m256i low = v, high = _mm256_setzero_si256();
        if (!_mm256_testz_si256(v, _mm256_set1_epi8(char(0x80)))) {
            const __m256i index = _mm256_and_si256(v, lowNibble);
            const __m256i nibble = _mm256_and_si256(_mm256_srli_epi16(v, 4), lowNibble);
            for (unsigned r = 0; r < rows.count; ++r) {
                const __m256i in =
                    _mm256_cmpeq_epi8(nibble, _mm256_set1_epi8(char(rows.nibble[r])));
                const __m256i lo = _mm256_broadcastsi128_si256(
                    _mm_load_si128(reinterpret_cast<const __m128i*>(rows.low[r])));
                const __m256i hi = _mm256_broadcastsi128_si256(
                    _mm_load_si128(reinterpret_cast<const __m128i*>(rows.high[r])));
                low = _mm256_blendv_epi8(low, _mm256_shuffle_epi8(lo, index), in);
                high = _mm256_blendv_epi8(high, _mm256_shuffle_epi8(hi, index), in);
            }
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_unpacklo_epi8(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16),
                            _mm256_unpackhi_epi8(low, high));
    }
    OvWidenBytesPlain(t, a + i, n - i, out + i);
}
#endif

/// The same as OvNarrowUnitsPlain, 16 units at a time while they are their
/// own bytes, four at a time while all four have a byte, else by the plain
/// step.
inline std::ptrdiff_t OvNarrowUnits(const OvSingleByteTables& t, const char16_t* w, std::size_t n,
                                    char* out, std::size_t cap) {
    std::size_t i = 0, o = 0;
    while (i < n) {
        if (i + 16 <= n && o + 16 <= cap) {
            const std::uint32_t same = OvMaskUnitsAbove(w + i, t.same);
            if (same == 0xFFFF) {
                OvNarrow16(w + i, out + o);
                i += 16;
                o += 16;
                continue;
            }
            // Four at a time through the table while all four have a byte.
            const std::size_t end = i + 16;
            while (i < end) {
                const std::uint8_t b0 = t.narrow[w[i]], b1 = t.narrow[w[i + 1]];
                const std::uint8_t b2 = t.narrow[w[i + 2]], b3 = t.narrow[w[i + 3]];
                if (!((b0 != 0) & (b1 != 0) & (b2 != 0) & (b3 != 0)))
                    break;
                out[o] = static_cast<char>(b0);
                out[o + 1] = static_cast<char>(b1);
                out[o + 2] = static_cast<char>(b2);
                out[o + 3] = static_cast<char>(b3);
                i += 4;
                o += 4;
            }
            if (i == end)
                continue;
            // The plain step over this group: it may end the text, or take a
            // surrogate pair across the group's end.
            while (i < end) {
                const int step = OvNarrowStep(t, w, n, i, out, o, cap);
                if (step < 0)
                    return -1;
                if (step == 0)
                    return static_cast<std::ptrdiff_t>(o);
            }
            continue;
        }
        const int step = OvNarrowStep(t, w, n, i, out, o, cap);
        if (step < 0)
            return -1;
        if (step == 0)
            break;
    }
    return static_cast<std::ptrdiff_t>(o);
}

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVSINGLEBYTE_H
