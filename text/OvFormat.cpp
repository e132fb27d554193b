// The bounded formatters and the integer text helpers.
//
// The 16-bit formatter parses each conversion itself and only then reads its
// arguments, so a malformed conversion never consumes one. Number
// conversions are rebuilt as an 8-bit conversion with the same flags, width
// and precision, formatted by snprintf and widened, which makes their text
// identical to the 8-bit form's.

#include "text/internal/OvFormat.h"

#include "text/internal/OvCodePageConv.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace ov_detail {

std::int32_t OvFormatA(char* out, const char* pattern, va_list args) {
    out[0] = '\0';
    out[kOvFormatLimit] = '\0';
    if (!pattern || OvPatternWritesCount(pattern))
        return 0;
    const int n = std::vsnprintf(out, kOvFormatLimit + 1, pattern, args);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    return n < kOvFormatLimit ? n : kOvFormatLimit;
}

namespace {

/// The output of one 16-bit formatting: never more than kOvFormatLimit units.
class WideSink {
public:
    explicit WideSink(char16_t* out) : m_pOut(out) {}

    std::int32_t Room() const { return kOvFormatLimit - m_nLength; }
    bool IsFull() const { return m_nLength >= kOvFormatLimit; }
    void Put(char16_t c) {
        if (m_nLength < kOvFormatLimit)
            m_pOut[m_nLength++] = c;
    }
    void Put(const char16_t* s, std::size_t n) {
        for (std::size_t i = 0; i < n && m_nLength < kOvFormatLimit; ++i)
            m_pOut[m_nLength++] = s[i];
    }
    void Pad(std::int64_t n) {
        for (; n > 0 && m_nLength < kOvFormatLimit; --n)
            m_pOut[m_nLength++] = u' ';
    }
    /// Number text is ASCII; each byte becomes the unit of the same value.
    void PutNarrow(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n && m_nLength < kOvFormatLimit; ++i)
            m_pOut[m_nLength++] = static_cast<unsigned char>(s[i]);
    }
    std::int32_t Finish() {
        m_pOut[m_nLength] = u'\0';
        return m_nLength;
    }

private:
    char16_t* m_pOut;
    std::int32_t m_nLength = 0;
};

enum Flag : unsigned {
    kMinus = 1,
    kPlus = 2,
    kSpace = 4,
    kHash = 8,
    kZero = 16,
    kGroup = 32,
};

enum class Length { None, hh, h, l, ll, j, z, t, L };

/// One parsed conversion. Arguments for '*' are not read while parsing.
struct Conversion {
    unsigned flags = 0;
    bool widthStar = false;
    int width = 0;
    bool hasPrec = false;
    bool precStar = false;
    int prec = 0;
    Length length = Length::None;
    char16_t conv = 0;
};

/// Digits of a width or precision; false when they exceed int (the C library
/// here then writes the conversion as text, and so does this one).
bool ReadNumber(const char16_t*& p, int& value) {
    long long v = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        v = v * 10 + (*p - u'0');
        if (v > 0x7FFFFFFF)
            return false;
    }
    value = static_cast<int>(v);
    return true;
}

/// Parses the conversion behind a '%'; p ends behind the last unit examined.
bool ParseConversion(const char16_t*& p, Conversion& s) {
    for (;; ++p) {
        switch (*p) {
        case u'-':
            s.flags |= kMinus;
            continue;
        case u'+':
            s.flags |= kPlus;
            continue;
        case u' ':
            s.flags |= kSpace;
            continue;
        case u'#':
            s.flags |= kHash;
            continue;
        case u'0':
            s.flags |= kZero;
            continue;
        case u'\'':
            s.flags |= kGroup;
            continue;
        default:
            break;
        }
        break;
    }
    if (*p == u'*') {
        s.widthStar = true;
        ++p;
    } else if (*p >= u'1' && *p <= u'9') {
        if (!ReadNumber(p, s.width))
            return false;
    }
    if (*p == u'.') {
        ++p;
        s.hasPrec = true;
        if (*p == u'*') {
            s.precStar = true;
            ++p;
        } else if (!ReadNumber(p, s.prec)) {
            return false;
        }
    }
    switch (*p) {
    case u'h':
        ++p;
        s.length = *p == u'h' ? (++p, Length::hh) : Length::h;
        break;
    case u'l':
        ++p;
        s.length = *p == u'l' ? (++p, Length::ll) : Length::l;
        break;
    case u'j':
        ++p;
        s.length = Length::j;
        break;
    case u'z':
        ++p;
        s.length = Length::z;
        break;
    case u't':
        ++p;
        s.length = Length::t;
        break;
    case u'L':
        ++p;
        s.length = Length::L;
        break;
    default:
        break;
    }
    s.conv = *p;
    if (!s.conv)
        return false;
    ++p;
    switch (s.conv) {
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        return true;
    case u'c':
    case u's':
        return s.length == Length::None || s.length == Length::l || s.length == Length::h;
    case u'C':
    case u'S':
        return s.length == Length::None || s.length == Length::h || s.length == Length::l;
    case u'p':
        return s.length == Length::None;
    case u'%':
        return true; // '%' whatever stands between, as the C library writes it
    default:
        return false;
    }
}

/// Writes the decimal digits of v >= 0 at out; returns the end.
char* PutDigits(int v, char* out) {
    char digits[10];
    int n = 0;
    do
        digits[n++] = static_cast<char>('0' + v % 10);
    while ((v /= 10) != 0);
    while (n)
        *out++ = digits[--n];
    return out;
}

/// Builds "%<flags><width>[.<prec>]<length><conv>" for snprintf, with the
/// width and precision written as the pattern wrote them: '*' where it took
/// them from the arguments, digits otherwise (a C library need not lay out
/// "%*p" as it lays out "%20p": mingw-w64's does not).
void BuildNarrowPattern(const Conversion& s, const char* length, char* out) {
    *out++ = '%';
    if (s.flags & kMinus)
        *out++ = '-';
    if (s.flags & kPlus)
        *out++ = '+';
    if (s.flags & kSpace)
        *out++ = ' ';
    if (s.flags & kHash)
        *out++ = '#';
    if (s.flags & kZero)
        *out++ = '0';
    if (s.flags & kGroup)
        *out++ = '\'';
    if (s.widthStar)
        *out++ = '*';
    else if (s.width > 0)
        out = PutDigits(s.width, out);
    if (s.hasPrec) {
        *out++ = '.';
        if (s.precStar)
            *out++ = '*';
        else
            out = PutDigits(s.prec, out);
    }
    while (*length)
        *out++ = *length++;
    *out++ = static_cast<char>(s.conv);
    *out = '\0';
}

/// snprintf of one number conversion, cut to the sink's room. Width and
/// precision go to it exactly as the pattern gave them.
template <class Value>
void PutNumber(WideSink& sink, const Conversion& s, int width, int prec, const char* length,
               Value value) {
    char narrow[40];
    BuildNarrowPattern(s, length, narrow);
    int stars[2];
    int nStars = 0;
    if (s.widthStar)
        stars[nStars++] = width;
    if (s.hasPrec && s.precStar)
        stars[nStars++] = prec;
    char text[kOvFormatLimit + 1];
    const std::size_t room = static_cast<std::size_t>(sink.Room()) + 1;
    int n;
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    if (nStars == 2)
        n = std::snprintf(text, room, narrow, stars[0], stars[1], value);
    else if (nStars == 1)
        n = std::snprintf(text, room, narrow, stars[0], value);
    else
        n = std::snprintf(text, room, narrow, value);
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif
    if (n > 0)
        sink.PutNarrow(text,
                       static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room - 1);
}

/// Padding of a text conversion, resolved from the width as printf does: a
/// negative width means left justification.
struct TextLayout {
    bool left;
    std::int64_t width;
    std::int64_t prec; // -1: none
};

TextLayout MakeLayout(const Conversion& s, int width, int prec) {
    TextLayout t{(s.flags & kMinus) != 0, width, s.hasPrec && prec >= 0 ? prec : -1};
    if (t.width < 0) {
        t.left = true;
        t.width = -t.width;
    }
    return t;
}

void PutPadded(WideSink& sink, const TextLayout& t, const char16_t* text, std::size_t n) {
    const std::int64_t pad = t.width - static_cast<std::int64_t>(n);
    if (!t.left)
        sink.Pad(pad);
    sink.Put(text, n);
    if (t.left)
        sink.Pad(pad);
}

std::size_t CutToPrecision(const TextLayout& t, std::size_t n) {
    return t.prec >= 0 && static_cast<std::size_t>(t.prec) < n ? static_cast<std::size_t>(t.prec)
                                                               : n;
}

void PutWideText(WideSink& sink, const TextLayout& t, const char16_t* text) {
    if (!text)
        text = u"(null)";
    // With a precision the text need not be terminated: read no further.
    std::size_t n = 0;
    const std::size_t limit = t.prec >= 0 ? static_cast<std::size_t>(t.prec) : ~std::size_t(0);
    while (n < limit && text[n])
        ++n;
    PutPadded(sink, t, text, n);
}

/// 8-bit text widened through the thread's code page, then cut by the
/// precision. A failed conversion contributes no units.
void PutNarrow(WideSink& sink, const TextLayout& t, const char* text, std::size_t n) {
    std::unique_ptr<char16_t[]> wide(new char16_t[n + 1]);
    std::ptrdiff_t units = OvWideFromNarrow(text, n, wide.get(), n + 1);
    if (units < 0)
        units = 0;
    PutPadded(sink, t, wide.get(), CutToPrecision(t, static_cast<std::size_t>(units)));
}

/// %hs reads the 8-bit text up to its terminator.
void PutNarrowText(WideSink& sink, const TextLayout& t, const char* text) {
    if (text)
        PutNarrow(sink, t, text, std::strlen(text));
    else
        PutWideText(sink, t, nullptr);
}

void PutNarrowChar(WideSink& sink, const TextLayout& t, char c) {
    if (c == '\0') {
        // Written as the zero unit, as %c writes it.
        const char16_t zero = u'\0';
        PutPadded(sink, t, &zero, 1);
        return;
    }
    PutNarrow(sink, t, &c, 1);
}

using SignedSize = std::make_signed<std::size_t>::type;
using UnsignedPtrdiff = std::make_unsigned<std::ptrdiff_t>::type;

long long ReadSigned(Length length, va_list& args) {
    switch (length) {
    case Length::hh:
        return static_cast<signed char>(va_arg(args, int));
    case Length::h:
        return static_cast<short>(va_arg(args, int));
    case Length::l:
        return va_arg(args, long);
    case Length::ll:
    case Length::L:
        return va_arg(args, long long);
    case Length::j:
        return va_arg(args, std::intmax_t);
    case Length::z:
        return va_arg(args, SignedSize);
    case Length::t:
        return va_arg(args, std::ptrdiff_t);
    default:
        return va_arg(args, int);
    }
}

unsigned long long ReadUnsigned(Length length, va_list& args) {
    switch (length) {
    case Length::hh:
        return static_cast<unsigned char>(va_arg(args, unsigned int));
    case Length::h:
        return static_cast<unsigned short>(va_arg(args, unsigned int));
    case Length::l:
        return va_arg(args, unsigned long);
    case Length::ll:
    case Length::L:
        return va_arg(args, unsigned long long);
    case Length::j:
        return va_arg(args, std::uintmax_t);
    case Length::z:
        return va_arg(args, std::size_t);
    case Length::t:
        return va_arg(args, UnsignedPtrdiff);
    default:
        return va_arg(args, unsigned int);
    }
}

bool TakesNarrow(const Conversion& s) {
    return s.length == Length::h ||
           (s.length == Length::None && (s.conv == u'S' || s.conv == u'C'));
}

void FormatOne(WideSink& sink, const Conversion& s, va_list& args) {
    const int width = s.widthStar ? va_arg(args, int) : s.width;
    const int prec = s.precStar ? va_arg(args, int) : s.prec;
    switch (s.conv) {
    case u'd':
    case u'i':
        // Every integer is widened to long long; its text does not change.
        PutNumber(sink, s, width, prec, "ll", ReadSigned(s.length, args));
        break;
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        PutNumber(sink, s, width, prec, "ll", ReadUnsigned(s.length, args));
        break;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        // As the C library here reads them: L and ll take a long double.
        if (s.length == Length::L || s.length == Length::ll)
            PutNumber(sink, s, width, prec, "L", va_arg(args, long double));
        else
            PutNumber(sink, s, width, prec, "", va_arg(args, double));
        break;
    case u'p':
        PutNumber(sink, s, width, prec, "", va_arg(args, void*));
        break;
    case u'c':
    case u'C':
        if (TakesNarrow(s)) {
            PutNarrowChar(sink, MakeLayout(s, width, -1), static_cast<char>(va_arg(args, int)));
        } else {
            const char16_t c = static_cast<char16_t>(va_arg(args, int));
            PutPadded(sink, MakeLayout(s, width, -1), &c, 1);
        }
        break;
    case u's':
    case u'S':
        if (TakesNarrow(s))
            PutNarrowText(sink, MakeLayout(s, width, prec), va_arg(args, const char*));
        else
            PutWideText(sink, MakeLayout(s, width, prec), va_arg(args, const char16_t*));
        break;
    default:
        break;
    }
}

} // namespace

std::int32_t OvFormatW(char16_t* out, const char16_t* pattern, va_list args) {
    WideSink sink(out);
    if (!pattern || OvPatternWritesCount(pattern))
        return sink.Finish();
    va_list ap;
    va_copy(ap, args);
    for (const char16_t* p = pattern; *p && !sink.IsFull();) {
        if (*p != u'%') {
            sink.Put(*p++);
            continue;
        }
        const char16_t* start = p++;
        Conversion c;
        if (!ParseConversion(p, c))
            // Copied as it stands; no argument is read for it.
            sink.Put(start, static_cast<std::size_t>(p - start));
        else if (c.conv == u'%')
            sink.Put(u'%');
        else
            FormatOne(sink, c, ap);
    }
    va_end(ap);
    return sink.Finish();
}

int OvTextToInt(const char16_t* s) {
    if (!s)
        return 0;
    while (*s == u' ' || (*s >= u'\t' && *s <= u'\r'))
        ++s;
    // The sign and digits, narrowed, go to the C library's own atoi, so that
    // both widths read beyond the range of int alike on every platform.
    const char16_t* end = s;
    if (*end == u'+' || *end == u'-')
        ++end;
    while (*end >= u'0' && *end <= u'9')
        ++end;
    char small[64];
    std::string large;
    const std::size_t n = static_cast<std::size_t>(end - s);
    char* narrow = small;
    if (n >= sizeof(small)) {
        large.resize(n + 1);
        narrow = &large[0];
    }
    for (std::size_t i = 0; i < n; ++i)
        narrow[i] = static_cast<char>(s[i]);
    narrow[n] = '\0';
    return std::atoi(narrow);
}

} // namespace ov_detail
