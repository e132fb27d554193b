// SPDX-License-Identifier: MIT
// The thread's 8-bit code page and the conversions between it and UTF-16 on
// Windows, through the system's MultiByteToWideChar and WideCharToMultiByte.
//
// UTF-8 goes through the library's own codec (internal/OvUnicode.h), the
// one every platform runs. The system converters run under the library's
// rules, so that one input gives one result on every platform: no best fit
// ('?' for a character the code page lacks, one per character, a surrogate
// pair being one character), and U+FFFD for bytes that do not decode, placed
// as the other platforms place it (one per refused double-byte pair, one per
// refused byte elsewhere). Valid input takes one system call; only input that
// the system refuses is converted character by character.
//
// A thread that has not set a code page converts with CP_THREAD_ACP, the
// ANSI code page of its locale.

#include "text/OvThreadCodePage.h"
#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvUnicode.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <climits>
#include <cstdint>
#include <windows.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "UTF-16 units pass to the system as they are, without a copy");

namespace {

constexpr UINT kUtf8 = CP_UTF8;
constexpr UINT kGb18030 = 54936;
using ov_detail::kOvReplacement;
using ov_detail::OvIsHighSurrogate;
using ov_detail::OvIsLowSurrogate;

// The code page set on this thread; 0 until OvSetThreadCodePage.
thread_local UINT t_codePage = 0;

// The ANSI code page of the calling thread's locale.
UINT ThreadAnsiCodePage() {
    DWORD codePage = 0;
    if (GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage),
                       sizeof(codePage) / sizeof(WCHAR)) == 0 ||
        codePage == CP_ACP)
        return GetACP();
    return codePage;
}

// The code page in force, by number.
UINT CurrentCodePage() { return t_codePage ? t_codePage : ThreadAnsiCodePage(); }

// The code page to hand to the system: CP_THREAD_ACP until one is set.
UINT CallCodePage() { return t_codePage ? t_codePage : CP_THREAD_ACP; }

// Code pages that the conversions cannot run with the library's rules:
// those that take no flags at all (stateful ones, UTF-7, Symbol), the
// pseudo code pages and UTF-16/UTF-32.
bool IsRefused(UINT codePage) {
    return codePage <= CP_THREAD_ACP || codePage == 42 || codePage == 1200 || codePage == 1201 ||
           codePage == 12000 || codePage == 12001 || (codePage >= 50220 && codePage <= 50229) ||
           codePage == 52936 || (codePage >= 57002 && codePage <= 57011) || codePage == 65000;
}

// GB18030 holds every character and takes neither a best-fit flag nor a
// default character.
bool HoldsEveryCharacter(UINT codePage) { return codePage == kGb18030; }

int ClampToInt(std::size_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// WideCharToMultiByte over w[0..n) into out[0..outSize); the bytes written,
// or -1 when they do not fit.
std::ptrdiff_t SystemNarrow(UINT call, bool everyCharacter, const char16_t* w, std::size_t n,
                            char* out, std::size_t outSize) {
    if (n == 0)
        return 0;
    if (outSize == 0)
        return -1;
    static const char kDefault[] = "?";
    const int bytes =
        WideCharToMultiByte(call, everyCharacter ? 0 : WC_NO_BEST_FIT_CHARS,
                            reinterpret_cast<const wchar_t*>(w), static_cast<int>(n), out,
                            ClampToInt(outSize), everyCharacter ? nullptr : kDefault, nullptr);
    return bytes > 0 ? bytes : -1;
}

// The bytes of the character that starts at s (at most left), and through
// `valid` those of them that the source holds.
std::size_t CharBytes(UINT codePage, const unsigned char* s, std::size_t left, std::size_t& valid) {
    const unsigned char b = s[0];
    std::size_t bytes = 1;
    if (codePage == kGb18030 && b >= 0x81 && b <= 0xFE)
        bytes = left > 1 && s[1] >= 0x30 && s[1] <= 0x39 ? 4 : 2;
    else if (IsDBCSLeadByteEx(codePage, b))
        bytes = 2;
    valid = bytes < left ? bytes : left;
    return bytes;
}

// Converts a[0..n) one character at a time: a character that the system
// refuses becomes U+FFFD and the conversion goes on behind both bytes of a
// double-byte pair (a lead byte and the byte behind it are one character),
// and behind one byte elsewhere.
std::ptrdiff_t WideByCharacter(UINT codePage, UINT call, const char* a, std::size_t n,
                               char16_t* out, std::size_t outSize) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(a);
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t valid = 0;
        const std::size_t bytes = CharBytes(codePage, s + i, n - i, valid);
        if (valid == bytes && o < outSize) {
            const int units =
                MultiByteToWideChar(call, MB_ERR_INVALID_CHARS, a + i, static_cast<int>(bytes),
                                    reinterpret_cast<wchar_t*>(out + o), ClampToInt(outSize - o));
            if (units > 0) {
                o += static_cast<std::size_t>(units);
                i += bytes;
                continue;
            }
            if (GetLastError() != ERROR_NO_UNICODE_TRANSLATION)
                return -1;
        }
        if (o >= outSize)
            return -1;
        out[o++] = kOvReplacement;
        // In the Windows double-byte pages a byte that decodes to nothing on
        // its own is a lead byte without a pair: it takes the byte behind it.
        const bool pairs = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
        i += codePage == kGb18030 ? 1 : pairs && bytes == 1 && i + 1 < n ? 2 : valid;
    }
    return static_cast<std::ptrdiff_t>(o);
}

} // namespace

bool OvSetThreadCodePage(std::uint32_t codePage) {
    if (IsRefused(codePage) || !IsValidCodePage(codePage))
        return false;
    t_codePage = codePage;
    return true;
}

std::uint32_t OvGetThreadCodePage() { return CurrentCodePage(); }

namespace ov_detail {

std::size_t OvNarrowBufferSize(std::size_t n) {
    const UINT codePage = CurrentCodePage();
    if (codePage == kUtf8)
        return 3 * n + 1; // a surrogate pair's four bytes are two units' worth
    CPINFO info;
    const std::size_t longest = GetCPInfo(codePage, &info) ? info.MaxCharSize : 2;
    return longest > 2 ? longest * n + 1 : 2 * (n + 1);
}

std::ptrdiff_t OvNarrowFromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize) {
    if (outSize == 0 || n > INT_MAX)
        return -1;
    const UINT codePage = CurrentCodePage();
    if (codePage == kUtf8)
        return OvUtf8FromWide(w, n, out, outSize);
    const UINT call = CallCodePage();
    const bool everyCharacter = HoldsEveryCharacter(codePage);
    const std::size_t room = outSize - 1;
    std::size_t o = 0;
    // A surrogate pair is one character that no other code page has: one '?'
    // for it, where the system would give one for each of its units.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        const bool pair =
            !everyCharacter && i + 1 < n && OvIsHighSurrogate(w[i]) && OvIsLowSurrogate(w[i + 1]);
        if (!pair && i < n)
            continue;
        const std::ptrdiff_t bytes =
            SystemNarrow(call, everyCharacter, w + start, i - start, out + o, room - o);
        if (bytes < 0)
            return -1;
        o += static_cast<std::size_t>(bytes);
        if (pair) {
            if (o >= room)
                return -1;
            out[o++] = '?';
            ++i;
        }
        start = i + 1;
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

std::ptrdiff_t OvWideFromNarrow(const char* a, std::size_t n, char16_t* out, std::size_t outSize) {
    if (outSize == 0 || n > INT_MAX)
        return -1;
    if (CurrentCodePage() == kUtf8)
        return OvWideFromUtf8(a, n, out, outSize);
    std::ptrdiff_t units = 0;
    if (n > 0) {
        const UINT call = CallCodePage();
        units = MultiByteToWideChar(call, MB_ERR_INVALID_CHARS, a, static_cast<int>(n),
                                    reinterpret_cast<wchar_t*>(out), ClampToInt(outSize - 1));
        if (units == 0) {
            if (GetLastError() != ERROR_NO_UNICODE_TRANSLATION)
                return -1;
            units = WideByCharacter(CurrentCodePage(), call, a, n, out, outSize - 1);
            if (units < 0)
                return -1;
        }
    }
    out[units] = 0;
    return units;
}

} // namespace ov_detail
