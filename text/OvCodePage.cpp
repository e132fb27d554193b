// The thread's 8-bit code page and the conversions between it and UTF-16.
//
// 1252 and UTF-8 are table- and rule-driven here. Every other code page is
// handed to iconv, whose descriptors are opened once per thread when the
// code page is set and reset before each conversion.

#include "text/OvThreadCodePage.h"
#include "text/internal/OvCodePageConv.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <string>

namespace {

constexpr std::uint32_t kWestern = 1252;
constexpr std::uint32_t kUtf8 = 65001;
constexpr std::uint32_t kGb18030 = 54936;
constexpr char16_t kReplacement = 0xFFFD;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr const char* kUtf16 = "UTF-16BE";
#else
constexpr const char* kUtf16 = "UTF-16LE";
#endif

// iconv's mark for a descriptor that did not open.
iconv_t NoIconv() { return reinterpret_cast<iconv_t>(-1); }

// Windows code page numbers and the iconv names that provide them; the
// second name is tried when the first is missing.
struct IconvName {
    std::uint32_t codePage;
    const char* name;
    const char* alternative;
};
constexpr IconvName kIconvNames[] = {
    {437, "CP437", "IBM437"},
    {737, "CP737", nullptr},
    {775, "CP775", "IBM775"},
    {850, "CP850", "IBM850"},
    {852, "CP852", "IBM852"},
    {855, "CP855", "IBM855"},
    {857, "CP857", "IBM857"},
    {858, "CP858", "IBM858"},
    {860, "CP860", "IBM860"},
    {861, "CP861", "IBM861"},
    {862, "CP862", "IBM862"},
    {863, "CP863", "IBM863"},
    {864, "CP864", "IBM864"},
    {865, "CP865", "IBM865"},
    {866, "CP866", "IBM866"},
    {869, "CP869", "IBM869"},
    {874, "CP874", "WINDOWS-874"},
    {932, "CP932", "WINDOWS-31J"},
    {936, "CP936", "GBK"},
    {949, "CP949", "UHC"},
    {950, "CP950", "BIG5"},
    {1250, "CP1250", "WINDOWS-1250"},
    {1251, "CP1251", "WINDOWS-1251"},
    {1253, "CP1253", "WINDOWS-1253"},
    {1254, "CP1254", "WINDOWS-1254"},
    {1255, "CP1255", "WINDOWS-1255"},
    {1256, "CP1256", "WINDOWS-1256"},
    {1257, "CP1257", "WINDOWS-1257"},
    {1258, "CP1258", "WINDOWS-1258"},
    {1361, "CP1361", "JOHAB"},
    {20127, "ASCII", nullptr},
    {20866, "KOI8-R", nullptr},
    {21866, "KOI8-U", nullptr},
    {28591, "ISO-8859-1", nullptr},
    {28592, "ISO-8859-2", nullptr},
    {28593, "ISO-8859-3", nullptr},
    {28594, "ISO-8859-4", nullptr},
    {28595, "ISO-8859-5", nullptr},
    {28596, "ISO-8859-6", nullptr},
    {28597, "ISO-8859-7", nullptr},
    {28598, "ISO-8859-8", nullptr},
    {28599, "ISO-8859-9", nullptr},
    {28603, "ISO-8859-13", nullptr},
    {28605, "ISO-8859-15", nullptr},
    {51932, "EUC-JP", nullptr},
    {51949, "EUC-KR", nullptr},
    {kGb18030, "GB18030", nullptr},
};

// The thread's code page, with the iconv descriptors of a code page that is
// not built in; closed when the thread ends.
struct ThreadCodePage {
    std::uint32_t codePage = kWestern;
    iconv_t toWide = NoIconv();
    iconv_t toNarrow = NoIconv();

    ThreadCodePage() = default;
    ThreadCodePage(const ThreadCodePage&) = delete;
    ThreadCodePage& operator=(const ThreadCodePage&) = delete;
    ~ThreadCodePage() { Close(); }

    void Close() {
        if (toWide != NoIconv())
            iconv_close(toWide);
        if (toNarrow != NoIconv())
            iconv_close(toNarrow);
        toWide = toNarrow = NoIconv();
    }
};

ThreadCodePage& State() {
    thread_local ThreadCodePage state;
    return state;
}

// Opens both directions for name; false (nothing left open) when either fails.
bool OpenIconv(const char* name, iconv_t& toWide, iconv_t& toNarrow) {
    toWide = iconv_open(kUtf16, name);
    toNarrow = iconv_open(name, kUtf16);
    if (toWide != NoIconv() && toNarrow != NoIconv())
        return true;
    if (toWide != NoIconv())
        iconv_close(toWide);
    if (toNarrow != NoIconv())
        iconv_close(toNarrow);
    toWide = toNarrow = NoIconv();
    return false;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Units that make the character starting at w[i]: 2 for a surrogate pair.
std::size_t CharUnits(const char16_t* w, std::size_t n, std::size_t i) {
    return IsHighSurrogate(w[i]) && i + 1 < n && IsLowSurrogate(w[i + 1]) ? 2 : 1;
}

// --- 1252 -------------------------------------------------------------------

// Bytes 0x80..0x9F; the five that 1252 leaves unassigned map to the C1
// control of the same value, as Windows maps them.
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The 1252 byte of unit u, or -1 when 1252 has none.
int WesternByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kWesternHigh[i] == u)
            return 0x80 + i;
    return -1;
}

std::ptrdiff_t WesternFromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize) {
    if (outSize == 0)
        return -1;
    std::size_t o = 0;
    for (std::size_t i = 0; i < n; ++o) {
        if (o + 1 >= outSize)
            return -1;
        const int b = WesternByte(w[i]);
        if (b >= 0) {
            out[o] = static_cast<char>(b);
            ++i;
        } else {
            out[o] = '?';
            i += CharUnits(w, n, i);
        }
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

// The unit of every 1252 byte, so that decoding is one lookup per byte.
struct WesternUnits {
    char16_t unit[256];
    constexpr WesternUnits() : unit{} {
        for (int b = 0; b < 256; ++b)
            unit[b] = (b >= 0x80 && b < 0xA0) ? kWesternHigh[b - 0x80] : char16_t(b);
    }
};
constexpr WesternUnits kWesternUnits;

std::ptrdiff_t WideFromWestern(const char* a, std::size_t n, char16_t* out, std::size_t outSize) {
    if (n + 1 > outSize)
        return -1;
    // Four bytes a round, so that the loop's own overhead stays small.
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        out[i] = kWesternUnits.unit[static_cast<unsigned char>(a[i])];
        out[i + 1] = kWesternUnits.unit[static_cast<unsigned char>(a[i + 1])];
        out[i + 2] = kWesternUnits.unit[static_cast<unsigned char>(a[i + 2])];
        out[i + 3] = kWesternUnits.unit[static_cast<unsigned char>(a[i + 3])];
    }
    for (; i < n; ++i)
        out[i] = kWesternUnits.unit[static_cast<unsigned char>(a[i])];
    out[n] = 0;
    return static_cast<std::ptrdiff_t>(n);
}

// --- UTF-8 ------------------------------------------------------------------

std::ptrdiff_t Utf8FromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize) {
    if (outSize == 0)
        return -1;
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        std::uint32_t c = w[i];
        if (CharUnits(w, n, i) == 2) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00u);
            i += 2;
        } else {
            if (IsHighSurrogate(w[i]) || IsLowSurrogate(w[i]))
                c = kReplacement;
            ++i;
        }
        const std::size_t bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (o + bytes + 1 > outSize)
            return -1;
        if (bytes == 1) {
            out[o++] = static_cast<char>(c);
            continue;
        }
        static constexpr unsigned char kLead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
        out[o] = static_cast<char>(kLead[bytes] | (c >> (6 * (bytes - 1))));
        for (std::size_t k = 1; k < bytes; ++k)
            out[o + k] = static_cast<char>(0x80 | ((c >> (6 * (bytes - 1 - k))) & 0x3F));
        o += bytes;
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

// Decodes UTF-8; every maximal ill-formed subsequence becomes one U+FFFD,
// and a sequence cut off by the end of the source is never read beyond it.
std::ptrdiff_t WideFromUtf8(const char* a, std::size_t n, char16_t* out, std::size_t outSize) {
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
        if (trail == 0 || k < trail) {
            out[o++] = kReplacement;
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
                                              return CharUnits(w, n, i) * 2;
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
    const char16_t replacement = kReplacement;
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
    if (codePage == kWestern || codePage == kUtf8) {
        state.Close();
        state.codePage = codePage;
        return true;
    }
    for (const IconvName& entry : kIconvNames) {
        if (entry.codePage != codePage)
            continue;
        iconv_t toWide, toNarrow;
        if (!OpenIconv(entry.name, toWide, toNarrow) &&
            (!entry.alternative || !OpenIconv(entry.alternative, toWide, toNarrow)))
            return false;
        state.Close();
        state.codePage = codePage;
        state.toWide = toWide;
        state.toNarrow = toNarrow;
        return true;
    }
    return false;
}

std::uint32_t OvGetThreadCodePage() { return State().codePage; }

namespace ov_detail {

std::size_t OvNarrowBufferSize(std::size_t n) {
    switch (State().codePage) {
    case kUtf8:
        return 3 * n + 1;
    case kGb18030:
        return 4 * n + 1;
    default:
        return 2 * (n + 1);
    }
}

std::ptrdiff_t OvNarrowFromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize) {
    const ThreadCodePage& state = State();
    switch (state.codePage) {
    case kWestern:
        return WesternFromWide(w, n, out, outSize);
    case kUtf8:
        return Utf8FromWide(w, n, out, outSize);
    default:
        return IconvFromWide(state.toNarrow, w, n, out, outSize);
    }
}

std::ptrdiff_t OvWideFromNarrow(const char* a, std::size_t n, char16_t* out, std::size_t outSize) {
    const ThreadCodePage& state = State();
    switch (state.codePage) {
    case kWestern:
        return WideFromWestern(a, n, out, outSize);
    case kUtf8:
        return WideFromUtf8(a, n, out, outSize);
    default:
        return IconvToWide(state.toWide, a, n, out, outSize);
    }
}

} // namespace ov_detail
