// SPDX-License-Identifier: MIT
// The thread's 8-bit code page and the conversions between it and UTF-16,
// outside Windows: the table pages, UTF-8 and iconv.
//
// The Windows ANSI code pages (1252 and the other thirteen) convert through
// the tables of OvCodePageTable, UTF-8 by its own rules. Every other code
// page is handed to iconv, whose descriptors are opened once per thread when
// the code page is set and reset before each conversion.

#include "text/OvThreadCodePage.h"
#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvCodePageTable.h"
#include "text/internal/OvIconv.h"
#include "text/internal/OvUnicode.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t kWestern = 1252;
constexpr std::uint32_t kUtf8 = 65001;

// Windows code page numbers and the iconv names that provide them; the
// second name is tried when the first is missing. `maxBytes` is the longest
// form of one UTF-16 unit where it is more than two bytes.
struct IconvName {
    std::uint32_t codePage;
    const char* name;
    const char* alternative;
    std::size_t maxBytes;
};
constexpr IconvName kIconvNames[] = {
    {437, "CP437", "IBM437", 0},
    {737, "CP737", nullptr, 0},
    {775, "CP775", "IBM775", 0},
    {850, "CP850", "IBM850", 0},
    {852, "CP852", "IBM852", 0},
    {855, "CP855", "IBM855", 0},
    {857, "CP857", "IBM857", 0},
    {858, "CP858", "IBM858", 0},
    {860, "CP860", "IBM860", 0},
    {861, "CP861", "IBM861", 0},
    {862, "CP862", "IBM862", 0},
    {863, "CP863", "IBM863", 0},
    {864, "CP864", "IBM864", 0},
    {865, "CP865", "IBM865", 0},
    {866, "CP866", "IBM866", 0},
    {869, "CP869", "IBM869", 0},
    {1361, "CP1361", "JOHAB", 0},
    {20127, "ASCII", nullptr, 0},
    {20866, "KOI8-R", nullptr, 0},
    {21866, "KOI8-U", nullptr, 0},
    {28591, "ISO-8859-1", nullptr, 0},
    {28592, "ISO-8859-2", nullptr, 0},
    {28593, "ISO-8859-3", nullptr, 0},
    {28594, "ISO-8859-4", nullptr, 0},
    {28595, "ISO-8859-5", nullptr, 0},
    {28596, "ISO-8859-6", nullptr, 0},
    {28597, "ISO-8859-7", nullptr, 0},
    {28598, "ISO-8859-8", nullptr, 0},
    {28599, "ISO-8859-9", nullptr, 0},
    {28603, "ISO-8859-13", nullptr, 0},
    {28605, "ISO-8859-15", nullptr, 0},
    {51932, "EUC-JP", nullptr, 3}, // JIS X 0212: 8F and two bytes
    {51949, "EUC-KR", nullptr, 0},
    {54936, "GB18030", nullptr, 4},
};

// The thread's code page: its table, or the iconv descriptors of a code
// page without one (closed when the thread ends). UTF-8 needs neither.
struct ThreadCodePage {
    std::uint32_t codePage = kWestern;
    const ov_detail::OvCodePageTable* table = ov_detail::OvCodePageTable::Find(kWestern);
    ov_detail::OvIconvPair iconv;
    std::size_t maxBytes = 2; // of one unit through iconv
};

ThreadCodePage& State() {
    thread_local ThreadCodePage state;
    return state;
}

using ov_detail::OvCharUnits;

// --- iconv ------------------------------------------------------------------

// True when cd converts in[0..len) without refusing anything; leaves cd in
// its initial state. Most of glibc's converters stop at the start of a
// sequence they refuse, but some (UHC on A2 E8) step over it first and then
// report it: this tells the two apart.
bool ConvertsCleanly(iconv_t cd, char* in, std::size_t len) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    while (len > 0) {
        char scratch[256];
        char* dst = scratch;
        std::size_t dstLeft = sizeof scratch;
        if (iconv(cd, &in, &len, &dst, &dstLeft) == static_cast<std::size_t>(-1) &&
            (errno != E2BIG || dst == scratch)) {
            clean = false;
            break;
        }
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return clean;
}

// Runs cd over in[0..inBytes) into out[0..outBytes), writing `replacement`
// (unitBytes wide) for each character it refuses. A refused character that
// the converter has not stepped over itself is then skipped (skip(in, left)
// bytes, never more than are left). Returns the bytes written, or -1 when
// the output does not fit or the converter fails otherwise.
template <class Skip>
std::ptrdiff_t RunIconv(iconv_t cd, const char* in, std::size_t inBytes, char* out,
                        std::size_t outBytes, const char* replacement, std::size_t unitBytes,
                        Skip skip) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    std::size_t srcLeft = inBytes, dstLeft = outBytes;
    while (srcLeft > 0) {
        char* const start = src;
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            return -1;
        // Flush what a stateful converter holds back, so the replacement
        // lands behind it.
        if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            dstLeft < unitBytes)
            return -1;
        for (std::size_t k = 0; k < unitBytes; ++k)
            *dst++ = replacement[k];
        dstLeft -= unitBytes;
        // The refused character starts at src unless the converter stepped
        // over it already.
        if (src == start || ConvertsCleanly(cd, start, static_cast<std::size_t>(src - start))) {
            const std::size_t n = std::min(skip(src, srcLeft), srcLeft);
            src += n;
            srcLeft -= n;
        }
    }
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1))
        return -1;
    return dst - out;
}

std::ptrdiff_t IconvFromWide(iconv_t cd, const char16_t* w, std::size_t n, char* out,
                             std::size_t outSize) {
    if (outSize == 0)
        return -1;
    const std::ptrdiff_t bytes = RunIconv(cd, reinterpret_cast<const char*>(w), n * 2, out,
                                          outSize - 1, "?", 1, [w, n](const char* at, std::size_t) {
                                              const std::size_t i = static_cast<std::size_t>(
                                                  reinterpret_cast<const char16_t*>(at) - w);
                                              return OvCharUnits(w, n, i) * 2;
                                          });
    if (bytes < 0)
        return -1;
    out[bytes] = 0;
    return static_cast<std::ptrdiff_t>(std::char_traits<char>::length(out)); // cut at a zero
}

std::ptrdiff_t IconvToWide(iconv_t cd, const char* a, std::size_t n, char16_t* out,
                           std::size_t outSize) {
    if (outSize == 0)
        return -1;
    const char16_t replacement = ov_detail::kOvReplacement;
    const std::ptrdiff_t bytes = RunIconv(cd, a, n, reinterpret_cast<char*>(out), (outSize - 1) * 2,
                                          reinterpret_cast<const char*>(&replacement), 2,
                                          [](const char*, std::size_t) { return std::size_t(1); });
    if (bytes < 0)
        return -1;
    out[bytes / 2] = 0;
    return static_cast<std::ptrdiff_t>(std::char_traits<char16_t>::length(out)); // cut at a zero
}

} // namespace

bool OvSetThreadCodePage(std::uint32_t codePage) {
    ThreadCodePage& state = State();
    if (codePage == state.codePage)
        return true;
    const ov_detail::OvCodePageTable* table = ov_detail::OvCodePageTable::Find(codePage);
    ov_detail::OvIconvPair cv;
    std::size_t maxBytes = 2;
    if (!table && codePage != kUtf8) {
        const IconvName* entry = nullptr;
        for (const IconvName& e : kIconvNames)
            if (e.codePage == codePage)
                entry = &e;
        if (!entry || !cv.Open(entry->name, entry->alternative))
            return false;
        maxBytes = std::max<std::size_t>(2, entry->maxBytes);
    }
    state.codePage = codePage;
    state.table = table;
    state.iconv.Swap(cv); // the previous page's descriptors close with cv
    state.maxBytes = maxBytes;
    return true;
}

std::uint32_t OvGetThreadCodePage() { return State().codePage; }

namespace ov_detail {

std::size_t OvNarrowBufferSize(std::size_t n) {
    const ThreadCodePage& state = State();
    if (state.table)
        return state.table->MaxBytesPerUnit() == 1 ? n + 1 : 2 * (n + 1);
    if (state.codePage == kUtf8)
        return 3 * n + 1;
    return state.maxBytes == 2 ? 2 * (n + 1) : state.maxBytes * n + 1;
}

std::ptrdiff_t OvNarrowFromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize) {
    const ThreadCodePage& state = State();
    if (state.table)
        return state.table->ToNarrow(w, n, out, outSize);
    if (state.codePage == kUtf8)
        return OvUtf8FromWide(w, n, out, outSize);
    return IconvFromWide(state.iconv.ToNarrow(), w, n, out, outSize);
}

std::ptrdiff_t OvWideFromNarrow(const char* a, std::size_t n, char16_t* out, std::size_t outSize) {
    const ThreadCodePage& state = State();
    if (state.table)
        return state.table->ToWide(a, n, out, outSize);
    if (state.codePage == kUtf8)
        return OvWideFromUtf8(a, n, out, outSize);
    return IconvToWide(state.iconv.ToWide(), a, n, out, outSize);
}

} // namespace ov_detail
