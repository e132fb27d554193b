// SPDX-License-Identifier: MIT
/// \file
/// The bounded printf-style formatters behind Format, and the
/// number text helpers that stand in for the C runtime's _itoa, _itow and
/// _wtoi. Internal to the library: not exported, not in a public header.
///
/// \code
///   char16_t out[kOvFormatLimit + 1];
///   ov_detail::OvFormatW(out, u"%s=%d", args); // args: a va_list
/// \endcode
///
/// Both formatters write at most kOvFormatLimit units and always a terminator
/// behind them, so a 1025-cell storage is never overrun. A pattern holding a
/// %n conversion is refused: the result is the empty text and no argument is
/// read, since %n would write through a pointer taken from the arguments.

#ifndef ORVANBASE_TEXT_OVFORMAT_H
#define ORVANBASE_TEXT_OVFORMAT_H

#include <cstdarg>
#include <cstdint>
#include <cstdlib>

namespace ov_detail {

/// Most units a formatted text keeps; the storage holds one more for the terminator.
constexpr std::int32_t kOvFormatLimit = 1024;

/// True when the pattern holds a %n conversion, read as leniently as the C
/// library reads a conversion (any flags, digits, '$', '*', '.' and length
/// letters between the '%' and the 'n').
template <class Unit>
bool OvPatternWritesCount(const Unit* pattern) {
    for (const Unit* p = pattern; *p; ++p) {
        if (*p != Unit('%'))
            continue;
        ++p;
        for (;;) {
            const Unit c = *p;
            const bool part = (c >= Unit('0') && c <= Unit('9')) || c == Unit('-') ||
                              c == Unit('+') || c == Unit(' ') || c == Unit('#') ||
                              c == Unit('\'') || c == Unit('I') || c == Unit('$') ||
                              c == Unit('*') || c == Unit('.') || c == Unit('h') ||
                              c == Unit('l') || c == Unit('L') || c == Unit('q') ||
                              c == Unit('j') || c == Unit('z') || c == Unit('Z') || c == Unit('t');
            if (!part)
                break;
            ++p;
        }
        if (*p == Unit('n'))
            return true;
        if (!*p)
            break;
    }
    return false;
}

/// The C library's vsnprintf bounded to out[0 .. kOvFormatLimit]. Returns the
/// number of chars written before the terminator (embedded zeros included);
/// a refused pattern or a formatting error leaves the empty text.
std::int32_t OvFormatA(char* out, const char* pattern, va_list args);

/// The library's 16-bit printf, bounded like OvFormatA. %s %ls %c %lc take
/// char16_t text and characters, %hs %S %hc %C 8-bit ones widened through the
/// thread's code page; widths and precisions count 16-bit units; numbers read
/// exactly as OvFormatA writes them. A malformed conversion is copied as it
/// stands and reads no argument.
std::int32_t OvFormatW(char16_t* out, const char16_t* pattern, va_list args);

/// Decimal text of v into buf (room for 12 units), '-' before negatives;
/// returns the number of units before the terminator it writes.
template <class Unit>
std::int32_t OvIntToText(int v, Unit* buf) {
    Unit digits[10];
    std::int32_t n = 0;
    // Through unsigned, so that the smallest int has a magnitude.
    unsigned int u = v < 0 ? 0u - static_cast<unsigned int>(v) : static_cast<unsigned int>(v);
    do {
        digits[n++] = static_cast<Unit>('0' + u % 10);
        u /= 10;
    } while (u);
    std::int32_t len = 0;
    if (v < 0)
        buf[len++] = Unit('-');
    while (n)
        buf[len++] = digits[--n];
    buf[len] = Unit(0);
    return len;
}

/// Reads a 16-bit text as the C library's atoi reads an 8-bit one: white
/// space, then an optional sign and digits, which go to atoi itself.
int OvTextToInt(const char16_t* s);

/// The 8-bit reading is the C library's own.
inline int OvTextToInt(const char* s) { return std::atoi(s); }

/// The formatter of each width, for code written once for both strings.
inline std::int32_t OvFormatText(char* out, const char* pattern, va_list args) {
    return OvFormatA(out, pattern, args);
}
inline std::int32_t OvFormatText(char16_t* out, const char16_t* pattern, va_list args) {
    return OvFormatW(out, pattern, args);
}

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVFORMAT_H
