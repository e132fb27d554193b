// SPDX-License-Identifier: MIT
// OvFuzzCodePage.cpp - fuzzing of the conversions between OvStringA and
// OvStringW in the thread's code page.
//
// The first byte picks a code page, the second the direction; the rest is
// the text, cut at its first zero as the conversions read it. Arbitrary
// input must never crash or read past the text, and:
//   - in UTF-8 (65001), valid UTF-8 converts to the UTF-16 of the same
//     characters and back unchanged, any bytes convert to well-formed
//     UTF-16, and any UTF-16 converts to valid UTF-8 whose conversion back
//     gives the units with every lone surrogate replaced by U+FFFD;
//   - in every single-byte Windows page (1252, 874, 1250..1258) every byte
//     string converts back unchanged (all 256 bytes map to a unit and back),
//     and UTF-16 converts to one byte per character;
//   - in the double-byte Windows pages (932, 936, 949, 950) decoding what an
//     encoding of decoded text gives changes nothing but U+FFFD into '?';
//   - in every code page the 8-bit text is at most four bytes a unit.
// Both texts are handed over in blocks of exactly their size, so that the
// sanitizer sees a read past the terminator.

#include "OvFuzz.h"
#include "text/OvStringA.h"
#include "text/OvStringW.h"
#include "text/OvThreadCodePage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t kPages[] = {1252, 65001, 932,  936,  949,  950,  1250, 1251,  874,   28591,
                                    1253, 1254,  1255, 1256, 1257, 1258, 437,  51932, 54936, 1361};

bool IsSingleByteWindows(std::uint32_t page) {
    return page == 874 || (page >= 1250 && page <= 1258);
}
bool IsDoubleByteWindows(std::uint32_t page) {
    return page == 932 || page == 936 || page == 949 || page == 950;
}

/// Decodes valid UTF-8 into UTF-16; false when s is not valid UTF-8.
bool DecodeUtf8(const std::string& s, std::u16string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        std::uint32_t cp;
        int more;
        if (b < 0x80) {
            cp = b;
            more = 0;
        } else if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            more = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            more = 3;
        } else {
            return false;
        }
        if (i + std::size_t(more) >= s.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += std::size_t(more) + 1;
    }
    return true;
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

/// w with every lone surrogate replaced by U+FFFD.
std::u16string WellFormed(const std::u16string& w) {
    std::u16string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (IsHigh(w[i]) && i + 1 < w.size() && IsLow(w[i + 1])) {
            out.push_back(w[i]);
            out.push_back(w[++i]);
        } else if (IsHigh(w[i]) || IsLow(w[i])) {
            out.push_back(char16_t(0xFFFD));
        } else {
            out.push_back(w[i]);
        }
    }
    return out;
}

/// Number of characters of w, a surrogate pair counting once.
std::size_t Characters(const std::u16string& w) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < w.size(); ++i, ++n)
        if (IsHigh(w[i]) && i + 1 < w.size() && IsLow(w[i + 1]))
            ++i;
    return n;
}

std::string Text(const OvStringA& s) {
    return std::string(static_cast<const char*>(s), std::size_t(s.Length()));
}
std::u16string Text(const OvStringW& s) {
    return std::u16string(static_cast<const char16_t*>(s), std::size_t(s.Length()));
}

// A heap block of exactly the text and its terminator.
template <class C>
std::unique_ptr<C[]> Exact(const std::basic_string<C>& s) {
    std::unique_ptr<C[]> p(new C[s.size() + 1]);
    std::copy(s.c_str(), s.c_str() + s.size() + 1, p.get());
    return p;
}

void FromBytes(std::uint32_t page, const std::string& a) {
    const OvStringW w(Exact(a).get());
    const std::u16string wt = Text(w);
    OV_FUZZ_CHECK(wt.find(char16_t(0)) == std::u16string::npos);
    OV_FUZZ_CHECK(wt.size() <= a.size()); // n + 1 units always suffice
    const OvStringA back(Exact(wt).get());
    const std::string bt = Text(back);
    if (IsSingleByteWindows(page))
        OV_FUZZ_CHECK(bt == a);
    if (IsDoubleByteWindows(page)) {
        std::u16string marked = wt;
        for (char16_t& u : marked)
            if (u == 0xFFFD)
                u = u'?';
        OV_FUZZ_CHECK(Text(OvStringW(Exact(bt).get())) == marked);
    }
    if (page == 65001) {
        OV_FUZZ_CHECK(WellFormed(wt) == wt);
        std::u16string decoded;
        if (DecodeUtf8(a, decoded)) {
            OV_FUZZ_CHECK(wt == decoded);
            OV_FUZZ_CHECK(bt == a);
        }
        OV_FUZZ_CHECK(DecodeUtf8(bt, decoded));
    }
}

void FromUnits(std::uint32_t page, const std::u16string& w) {
    const OvStringA a(Exact(w).get());
    const std::string at = Text(a);
    OV_FUZZ_CHECK(at.find('\0') == std::string::npos);
    OV_FUZZ_CHECK(at.size() <= 4 * w.size());
    if (IsSingleByteWindows(page))
        OV_FUZZ_CHECK(at.size() == Characters(w));
    if (IsDoubleByteWindows(page))
        OV_FUZZ_CHECK(at.size() <= 2 * Characters(w));
    const OvStringW back(Exact(at).get());
    if (page == 65001) {
        std::u16string decoded;
        OV_FUZZ_CHECK(DecodeUtf8(at, decoded));
        OV_FUZZ_CHECK(decoded == WellFormed(w));
        OV_FUZZ_CHECK(Text(back) == WellFormed(w));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    const std::uint32_t page = kPages[in.Byte() % (sizeof kPages / sizeof kPages[0])];
    const bool units = in.Bool();
    if (!OvSetThreadCodePage(page))
        return 0; // a code page this C library does not provide
    if (units) {
        std::u16string w;
        while (in.Left() >= 2) {
            const char16_t u = char16_t(in.U16());
            if (u == 0)
                break;
            w.push_back(u);
        }
        FromUnits(page, w);
    } else {
        std::string a;
        while (!in.Done()) {
            const char c = char(in.Byte());
            if (c == '\0')
                break;
            a.push_back(c);
        }
        FromBytes(page, a);
    }
    OvSetThreadCodePage(1252);
    return 0;
}
