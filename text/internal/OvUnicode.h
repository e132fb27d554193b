// SPDX-License-Identifier: MIT
/// \file
/// The Unicode rules every code-page back end shares, and the one UTF-8 codec
/// (not part of the public interface).
///
/// The table pages, the iconv back end and the Windows back end replace what
/// does not decode with the same unit, test surrogates the same way and
/// convert UTF-8 with the same code, so that one input gives one result on
/// every platform and the tests of any of them cover the UTF-8 that all run:
///
/// \code
///   std::ptrdiff_t bytes = ov_detail::OvUtf8FromWide(w, n, out, 3 * n + 1);
/// \endcode

#ifndef ORVANBASE_TEXT_OVUNICODE_H
#define ORVANBASE_TEXT_OVUNICODE_H

#include "text/internal/OvVector.h"

#include <cstddef>
#include <cstdint>

namespace ov_detail {

/// What a byte or unit that does not convert becomes: U+FFFD.
inline constexpr char16_t kOvReplacement = 0xFFFD;

inline constexpr bool OvIsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool OvIsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline constexpr bool OvIsSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

/// Units that make the character at w[i] of w[0..n): 2 for a surrogate pair.
inline std::size_t OvCharUnits(const char16_t* w, std::size_t n, std::size_t i) {
    return OvIsHighSurrogate(w[i]) && i + 1 < n && OvIsLowSurrogate(w[i + 1]) ? 2 : 1;
}

/// Encodes w[0..n) as UTF-8 into out[0..outSize) with a terminating 0: a lone
/// surrogate becomes U+FFFD (EF BF BD). The bytes written, without the 0, or -1
/// when they do not fit (3n + 1 bytes always do).
inline std::ptrdiff_t OvUtf8FromWide(const char16_t* w, std::size_t n, char* out,
                                     std::size_t outSize) {
    if (outSize == 0)
        return -1;
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        // ASCII 16 units at a time, as far as it goes. The group is stored
        // whole; the bytes behind its ASCII start are written over next.
        if (kOvVectorFast && i + 16 <= n && o + 16 < outSize) {
            const std::uint32_t ascii = OvMaskUnitsAbove(w + i, -1);
            OvNarrow16(w + i, out + o);
            const std::size_t run = ascii == 0xFFFF ? 16 : OvLowestBit(~ascii);
            i += run;
            o += run;
            if (run == 16)
                continue;
        }
        std::uint32_t c = w[i];
        if (c < 0x80) {
            if (o + 2 > outSize)
                return -1;
            out[o++] = static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x800) {
            if (o + 3 > outSize)
                return -1;
            out[o] = static_cast<char>(0xC0 | (c >> 6));
            out[o + 1] = static_cast<char>(0x80 | (c & 0x3F));
            o += 2;
            ++i;
            continue;
        }
        if (OvCharUnits(w, n, i) == 2) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00u);
            i += 2;
            if (o + 5 > outSize)
                return -1;
            out[o] = static_cast<char>(0xF0 | (c >> 18));
            out[o + 1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out[o + 2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[o + 3] = static_cast<char>(0x80 | (c & 0x3F));
            o += 4;
            continue;
        }
        if (OvIsSurrogate(c))
            c = kOvReplacement;
        ++i;
        if (o + 4 > outSize)
            return -1;
        out[o] = static_cast<char>(0xE0 | (c >> 12));
        out[o + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[o + 2] = static_cast<char>(0x80 | (c & 0x3F));
        o += 3;
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

/// Decodes UTF-8 a[0..n) into out[0..outSize) with a terminating 0; every maximal
/// ill-formed subpart becomes one U+FFFD, and a character cut off by the end of the
/// source is never read beyond it. The units written, without the 0, or -1 when they
/// do not fit (n + 1 units always do).
inline std::ptrdiff_t OvWideFromUtf8(const char* a, std::size_t n, char16_t* out,
                                     std::size_t outSize) {
    if (outSize == 0)
        return -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(a);
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        if (o + 2 > outSize)
            return -1;
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
            continue;
        }
        // Trail count and the range of the first trail byte, which excludes
        // overlong forms, surrogates and values beyond U+10FFFF.
        std::size_t trail = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            trail = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            trail = 2;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            trail = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        }
        std::uint32_t c = b & (0x3F >> trail);
        std::size_t k = 0;
        while (k < trail && i + 1 + k < n) {
            const unsigned char t = s[i + 1 + k];
            if (t < (k == 0 ? lo : 0x80) || t > (k == 0 ? hi : 0xBF))
                break;
            c = (c << 6) | (t & 0x3F);
            ++k;
        }
        if (trail == 0 || k < trail) { // the maximal ill-formed subpart
            out[o++] = kOvReplacement;
            i += 1 + k;
            continue;
        }
        i += 1 + trail;
        if (c >= 0x10000) {
            if (o + 3 > outSize)
                return -1;
            c -= 0x10000;
            out[o++] = static_cast<char16_t>(0xD800 + (c >> 10));
            out[o++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out[o++] = static_cast<char16_t>(c);
        }
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVUNICODE_H
