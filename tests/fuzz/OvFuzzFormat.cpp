// SPDX-License-Identifier: MIT
// OvFuzzFormat.cpp - differential fuzzing of the 16-bit Format against the C
// library's vswprintf.
//
// The input builds a pattern of literal text (units of the Basic Multilingual
// Plane) around one conversion of the kinds both share: integers of every
// length modifier, floating point, text (%s here, %ls there), a character
// (%c here, %lc there) and %%, with flags, widths and precisions, given
// literally or through '*'. swprintf formats it with the same arguments into
// 32-bit units, which are narrowed to 16 bits; Format must give that text,
// cut at 1024 units, and leave exactly 1025 cells. A second form formats the
// string's own text as the %s argument.

#include "OvFuzz.h"
#include "OvText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kLimit = 1024;
constexpr int kMaxWidth = 1100; // beyond the cut, without a huge expected text

/// A unit of literal text or a text argument: never '%', zero or a surrogate.
char16_t TextUnit(OvFuzzInput& in) {
    static const char16_t kUnits[] = {u'a',      u'Z',      u'0',      u'9',      u' ',
                                      u'-',      u'.',      u'\u00e9', u'\u4e2d', u'\uff21',
                                      u'\u0416', u'\ufffd', u'\u3042'};
    const std::uint8_t b = in.Byte();
    if (b < 200)
        return kUnits[b % (sizeof kUnits / sizeof *kUnits)];
    const char16_t u = char16_t(in.U16());
    if (u == 0 || u == u'%' || (u >= 0xD800 && u <= 0xDFFF))
        return u'x';
    return u;
}

std::u16string Text(OvFuzzInput& in, int max) {
    std::u16string s;
    for (int n = in.Range(0, max); n > 0; --n)
        s.push_back(TextUnit(in));
    return s;
}

/// The text with every unit beyond ASCII written as \uXXXX, for the trace.
std::string Printable(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) {
        if (u >= 0x20 && u < 0x7F) {
            out.push_back(char(u));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", unsigned(u));
            out += hex;
        }
    }
    return out;
}

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

/// A conversion both sides read alike; pattern16 and patternW differ only in 's' and 'c'.
struct Patterns {
    std::u16string pattern16;
    std::wstring patternW;
    void Add(const char* ascii) {
        for (const char* p = ascii; *p; ++p) {
            pattern16.push_back(char16_t(*p));
            patternW.push_back(wchar_t(*p));
        }
    }
    void Add(const std::u16string& text) {
        pattern16 += text;
        patternW += Wide(text);
    }
};

class FormatCase {
public:
    explicit FormatCase(OvFuzzInput& in) : m_in(in) {}

    void Run() {
        Patterns patterns;
        patterns.Add(Text(m_in, 12));
        const int kind = m_in.Byte() % 11;
        const char* length = "";
        char conv = 'd';
        bool star = false, starPrecision = false;
        if (kind != 10) { // flags, width and precision; none for %%
            patterns.Add("%");
            static const char* const kFlags[] = {"-", "+", " ", "#", "0"};
            for (const char* f : kFlags)
                if (m_in.Byte() % 4 == 0)
                    patterns.Add(f);
            switch (m_in.Byte() % 3) {
            case 1:
                patterns.Add(std::to_string(m_in.Range(0, kMaxWidth)).c_str());
                break;
            case 2:
                patterns.Add("*");
                star = true;
                break;
            default:
                break;
            }
            if (kind != 9) // a character takes no precision
                switch (m_in.Byte() % 4) {
                case 1:
                    patterns.Add(".");
                    break;
                case 2:
                    patterns.Add(("." + std::to_string(m_in.Range(0, kMaxWidth))).c_str());
                    break;
                case 3:
                    patterns.Add(".*");
                    starPrecision = true;
                    break;
                default:
                    break;
                }
        }
        const std::int32_t width = m_in.Range(-kMaxWidth, kMaxWidth);
        const std::int32_t precision = m_in.Range(-5, kMaxWidth);
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: { // signed, unsigned: none, hh, h, l, ll
            static const char* const kLengths[] = {"", "hh", "h", "l", "ll"};
            static const char kConvs[] = {'d', 'i', 'u', 'o', 'x', 'X'};
            length = kLengths[kind];
            conv = kConvs[m_in.Byte() % 6];
            break;
        }
        case 5:
        case 6:
        case 7: {
            static const char kConvs[] = {'e', 'E', 'f', 'F', 'g', 'G', 'a', 'A'};
            conv = kConvs[m_in.Byte() % 8];
            break;
        }
        case 8:
            conv = 's';
            break;
        case 9:
            conv = 'c';
            break;
        default:
            conv = '%';
            patterns.Add("%%");
            break;
        }
        if (kind != 10) {
            patterns.Add(length);
            patterns.pattern16 += char16_t(conv);
            if (conv == 's' || conv == 'c')
                patterns.patternW += L'l';
            patterns.patternW += wchar_t(conv);
        }
        patterns.Add(Text(m_in, 12));
        OV_FUZZ_TRACE("pattern \"%s\"\n", Printable(patterns.pattern16).c_str());

        const std::uint64_t bits = std::uint64_t(m_in.U32()) | (std::uint64_t(m_in.U32()) << 32);
        switch (kind) {
        case 0:
        case 1:
        case 2:
            if (conv == 'd' || conv == 'i')
                Both(patterns, star, starPrecision, width, precision, int(std::int32_t(bits)));
            else
                Both(patterns, star, starPrecision, width, precision, unsigned(bits));
            break;
        case 3:
            if (conv == 'd' || conv == 'i')
                Both(patterns, star, starPrecision, width, precision, long(bits));
            else
                Both(patterns, star, starPrecision, width, precision,
                     static_cast<unsigned long>(bits));
            break;
        case 4:
            if (conv == 'd' || conv == 'i')
                Both(patterns, star, starPrecision, width, precision, static_cast<long long>(bits));
            else
                Both(patterns, star, starPrecision, width, precision,
                     static_cast<unsigned long long>(bits));
            break;
        case 5:
        case 6:
        case 7: {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            if (kind == 6) // ordinary magnitudes more often than raw bits give them
                d = double(std::int64_t(bits)) / double(1 + (bits >> 50));
            Both(patterns, star, starPrecision, width, precision, d);
            break;
        }
        case 8: {
            const std::u16string text = Text(m_in, 40);
            Strings(patterns, star, starPrecision, width, precision, text);
            break;
        }
        case 9: {
            const char16_t u = TextUnit(m_in);
            Both(patterns, star, starPrecision, width, precision, Unit{u});
            break;
        }
        default:
            Both(patterns, false, false, 0, 0, 0);
            break;
        }
    }

private:
    struct Unit {
        char16_t u;
    };
    static int Arg(Unit u) { return int(u.u); }
    static wint_t WideArg(Unit u) { return wint_t(u.u); }
    template <class V>
    static V Arg(V v) {
        return v;
    }
    template <class V>
    static V WideArg(V v) {
        return v;
    }

    /// Formats through both with the '*' arguments the patterns asks for, then v.
    template <class V, class W = V>
    void Both(const Patterns& patterns, bool star, bool starPrecision, std::int32_t width,
              std::int32_t precision, V v, W w = W()) {
        OvStringW s(u"old text");
        std::vector<wchar_t> buf(8192);
        int n;
        const wchar_t* pw = patterns.patternW.c_str();
        const char16_t* p16 = patterns.pattern16.c_str();
        if constexpr (std::is_same_v<V, const char16_t*>) {
            (void)w;
            if (star && starPrecision) {
                s.Format(p16, width, precision, v);
                n = std::swprintf(buf.data(), buf.size(), pw, width, precision, w);
            } else if (star || starPrecision) {
                s.Format(p16, star ? width : precision, v);
                n = std::swprintf(buf.data(), buf.size(), pw, star ? width : precision, w);
            } else {
                s.Format(p16, v);
                n = std::swprintf(buf.data(), buf.size(), pw, w);
            }
        } else {
            if (star && starPrecision) {
                s.Format(p16, width, precision, Arg(v));
                n = std::swprintf(buf.data(), buf.size(), pw, width, precision, WideArg(v));
            } else if (star || starPrecision) {
                s.Format(p16, star ? width : precision, Arg(v));
                n = std::swprintf(buf.data(), buf.size(), pw, star ? width : precision, WideArg(v));
            } else {
                s.Format(p16, Arg(v));
                n = std::swprintf(buf.data(), buf.size(), pw, WideArg(v));
            }
        }
        OV_FUZZ_CHECK(n >= 0);
        Compare(s, std::wstring(buf.data(), std::size_t(n)));
    }

    void Strings(const Patterns& patterns, bool star, bool starPrecision, std::int32_t width,
                 std::int32_t precision, const std::u16string& text) {
        const std::wstring wide = Wide(text);
        Both<const char16_t*, const wchar_t*>(patterns, star, starPrecision, width, precision,
                                              text.c_str(), wide.c_str());
        if (star || starPrecision)
            return;
        // The string's own text as the argument reads as the text before the call.
        OvStringW self(text.c_str());
        std::vector<wchar_t> buf(8192);
        const int n =
            std::swprintf(buf.data(), buf.size(), patterns.patternW.c_str(), wide.c_str());
        OV_FUZZ_CHECK(n >= 0);
        self.Format(patterns.pattern16.c_str(), static_cast<const char16_t*>(self));
        Compare(self, std::wstring(buf.data(), std::size_t(n)));
    }

    static void Compare(const OvStringW& s, const std::wstring& want) {
        const std::size_t keep = want.size() < std::size_t(kLimit) ? want.size() : kLimit;
        OV_FUZZ_CHECK(s.Length() == std::int32_t(keep));
        OV_FUZZ_CHECK(s.GetLength() == kLimit + 1);
        const char16_t* text = s;
        for (std::size_t i = 0; i < keep; ++i)
            OV_FUZZ_CHECK(std::uint32_t(text[i]) == std::uint32_t(want[i]));
        OV_FUZZ_CHECK(text[keep] == 0);
    }

    OvFuzzInput& m_in;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    for (int k = 0; k < 8 && !in.Done(); ++k)
        FormatCase(in).Run();
    return 0;
}
