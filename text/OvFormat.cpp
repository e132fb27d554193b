// SPDX-License-Identifier: MIT
// The bounded formatters and the integer text helpers.
//
// The 16-bit formatter parses each conversion itself and only then reads its
// arguments, so a malformed conversion never consumes one. Number
// conversions are rebuilt as an 8-bit conversion with the same flags, width
// and precision, formatted by snprintf and widened, which makes their text
// identical to the 8-bit form's.

#include "text/internal/OvFormat.h"

#include "base/OvCompiler.h"
#include "text/internal/OvCodePageConv.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace ov_detail {

namespace {

/// The output of one formatting: never more than kOvFormatLimit units.
template <class Unit>
class Sink {
public:
    explicit Sink(Unit* out) : m_pOut(out) {}

    std::int32_t Room() const { return kOvFormatLimit - m_nLength; }
    bool IsFull() const { return m_nLength >= kOvFormatLimit; }
    void Put(Unit c) {
        if (m_nLength < kOvFormatLimit)
            m_pOut[m_nLength++] = c;
    }
    void Put(const Unit* s, std::size_t n) {
        for (std::size_t i = 0; i < n && m_nLength < kOvFormatLimit; ++i)
            m_pOut[m_nLength++] = s[i];
    }
    void Pad(std::int64_t n) {
        for (; n > 0 && m_nLength < kOvFormatLimit; --n)
            m_pOut[m_nLength++] = Unit(' ');
    }
    /// snprintf's text; for 16 bits it is ASCII and each byte becomes the
    /// unit of the same value.
    void PutNarrow(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n && m_nLength < kOvFormatLimit; ++i)
            m_pOut[m_nLength++] = static_cast<Unit>(static_cast<unsigned char>(s[i]));
    }
    std::int32_t Finish() {
        m_pOut[m_nLength] = Unit(0);
        return m_nLength;
    }

private:
    Unit* m_pOut;
    std::int32_t m_nLength = 0;
};
using WideSink = Sink<char16_t>;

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

bool IsIntegerConversion(char16_t c) {
    return c == u'd' || c == u'i' || c == u'u' || c == u'o' || c == u'x' || c == u'X';
}
bool IsFloatConversion(char16_t c) {
    switch (c) {
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        return true;
    default:
        return false;
    }
}
bool IsTextConversion(char16_t c) { return c == u'c' || c == u's' || c == u'C' || c == u'S'; }

/// Digits of a width or precision; false when they exceed int (the C library
/// here then writes the conversion as text, and so does this one).
template <class Unit>
bool ReadNumber(const Unit*& p, int& value) {
    long long v = 0;
    for (; *p >= Unit('0') && *p <= Unit('9'); ++p) {
        v = v * 10 + (*p - Unit('0'));
        if (v > 0x7FFFFFFF)
            return false;
    }
    value = static_cast<int>(v);
    return true;
}

/// Parses the conversion behind a '%'; p ends behind the last unit examined.
template <class Unit>
bool ParseConversion(const Unit*& p, Conversion& s) {
    for (;; ++p) {
        switch (static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(*p))) {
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
    if (*p == Unit('*')) {
        s.widthStar = true;
        ++p;
    } else if (*p >= Unit('1') && *p <= Unit('9')) {
        if (!ReadNumber(p, s.width))
            return false;
    }
    if (*p == Unit('.')) {
        ++p;
        s.hasPrec = true;
        if (*p == Unit('*')) {
            s.precStar = true;
            ++p;
        } else if (!ReadNumber(p, s.prec)) {
            return false;
        }
    }
    switch (static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(*p))) {
    case u'h':
        ++p;
        s.length = *p == Unit('h') ? (++p, Length::hh) : Length::h;
        break;
    case u'l':
        ++p;
        s.length = *p == Unit('l') ? (++p, Length::ll) : Length::l;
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
    s.conv = static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(*p));
    if (!s.conv)
        return false;
    ++p;
    if (IsIntegerConversion(s.conv) || IsFloatConversion(s.conv))
        return true;
    switch (s.conv) {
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
char* PutDigits(std::int64_t v, char* out) {
    char digits[20];
    int n = 0;
    do
        digits[n++] = static_cast<char>('0' + v % 10);
    while ((v /= 10) != 0);
    while (n)
        *out++ = digits[--n];
    return out;
}

/// Builds "%<flags><width>[.<prec>]<length><conv>" for snprintf, with the
/// resolved width and precision written as digits rather than passed through
/// '*' (a C library need not lay out "%*p" as it lays out "%20p": mingw-w64's
/// does not). A negative width left-justifies and a negative precision is
/// none, as printf reads them from '*'.
void BuildNarrowPattern(const Conversion& s, bool hasPrec, int width, int prec, const char* length,
                        char* out) {
    *out++ = '%';
    if ((s.flags & kMinus) || width < 0)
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
    if (width != 0)
        out = PutDigits(width < 0 ? -std::int64_t(width) : width, out);
    if (hasPrec && prec >= 0) {
        *out++ = '.';
        out = PutDigits(prec, out);
    }
    while (*length)
        *out++ = *length++;
    *out++ = static_cast<char>(s.conv);
    *out = '\0';
}

/// snprintf of one conversion at the given width and precision.
template <class Value>
int FormatNarrow(char* out, std::size_t size, const Conversion& s, const char* length, bool hasPrec,
                 int width, int prec, Value value) {
    char narrow[64];
    BuildNarrowPattern(s, hasPrec, width, prec, length, narrow);
    OV_DIAGNOSTIC_PUSH
    OV_DIAGNOSTIC_IGNORE("-Wformat-nonliteral")
    return std::snprintf(out, size, narrow, value);
    OV_DIAGNOSTIC_POP
}

// The output stops at kOvFormatLimit units, so a width or precision beyond
// it changes nothing that shows; bounding them keeps the C library from
// producing (and the text conversions from reading) millions of units only
// to have them cut. Each bound below keeps the first kOvFormatLimit units
// exactly as the unbounded field gives them.

/// Fraction digits beyond which every binary floating-point value, long
/// double included (2^-16445 has 16445), has only zeros: no rounding there.
constexpr int kExactDigits = 16500;

std::int64_t Magnitude(int width) { return width < 0 ? -std::int64_t(width) : width; }

/// Units of a text conversion worth reading: the output shows at most
/// kOvFormatLimit of them, and the padding only depends on counts up to the width.
std::int64_t TextReadLimit(std::int64_t width) {
    return (width > kOvFormatLimit ? width : kOvFormatLimit) + 1;
}

/// A precision that shows the same: integers beyond the limit and fractions
/// beyond kExactDigits are zeros. Text keeps its precision (the C library
/// reads only what the text holds).
int BoundedPrecision(char16_t conv, int prec) {
    if (IsTextConversion(conv))
        return prec;
    // Beyond the digits and prefix of any integer.
    const int bound = IsFloatConversion(conv) ? kExactDigits : kOvFormatLimit + 32;
    return prec > bound ? bound : prec;
}

/// The zeros that bounding the precision leaves out (%g drops them anyway
/// unless '#' keeps them).
std::int64_t LeftOutZeros(const Conversion& s, int prec, int bounded) {
    if (prec <= bounded || ((s.conv == u'g' || s.conv == u'G') && !(s.flags & kHash)))
        return 0;
    return std::int64_t(prec) - bounded;
}

/// snprintf of one conversion into the sink, cut to its room; adds the
/// field's full length (as the C library counts it) to *total. False when
/// the C library fails on the field, or its full length exceeds INT_MAX,
/// where the C library fails too.
///
/// A width or precision that would give more than the output shows is
/// bounded first: the left-out zeros of a bounded precision lie behind the
/// first kOvFormatLimit characters (the bounds exceed it), so the width
/// shrinks by as many, and padding of more than kOvFormatLimit past the bare
/// field (the field at width 0) never shows.
template <class Unit, class Value>
bool PutField(Sink<Unit>& sink, const Conversion& s, int width, int prec, const char* length,
              Value value, std::int64_t* total = nullptr) {
    const int bounded = s.hasPrec ? BoundedPrecision(s.conv, prec) : prec;
    const std::int64_t leftOut = s.hasPrec ? LeftOutZeros(s, prec, bounded) : 0;
    const std::int64_t w = Magnitude(width);
    int shownWidth = width;
    std::int64_t full = -1;
    if (w > kOvFormatLimit || leftOut > 0) {
        const int bare = FormatNarrow(nullptr, 0, s, length, s.hasPrec, 0, bounded, value);
        if (bare < 0)
            return false;
        full = std::max(w, bare + leftOut);
        if (full > std::numeric_limits<int>::max())
            return false;
        const std::int64_t shown =
            std::min(std::max(w - leftOut, std::int64_t(0)), kOvFormatLimit + std::int64_t(bare));
        shownWidth = static_cast<int>(width < 0 ? -shown : shown);
    }
    char text[kOvFormatLimit + 1];
    const std::size_t room = static_cast<std::size_t>(sink.Room()) + 1;
    const int n = FormatNarrow(text, room, s, length, s.hasPrec, shownWidth, bounded, value);
    if (n < 0)
        return false;
    sink.PutNarrow(text,
                   static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room - 1);
    if (total)
        *total += full < 0 ? n : full;
    return true;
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

/// Bytes before text's first zero, looking at text[0 .. max) only.
std::size_t BoundedLength(const char* text, std::size_t max) {
    std::size_t n = 0;
    while (n < max && text[n])
        ++n;
    return n;
}

/// Units of a text conversion to read: up to the precision (the text need
/// not be terminated then) and never more than the output can show.
std::size_t TextUnitsWanted(const TextLayout& t) {
    const std::int64_t limit = TextReadLimit(t.width);
    return static_cast<std::size_t>(t.prec >= 0 && t.prec < limit ? t.prec : limit);
}

void PutWideText(WideSink& sink, const TextLayout& t, const char16_t* text) {
    if (!text)
        text = u"(null)";
    std::size_t n = 0;
    for (const std::size_t wanted = TextUnitsWanted(t); n < wanted && text[n];)
        ++n;
    PutPadded(sink, t, text, n);
}

/// 8-bit text widened through the thread's code page. A failed conversion
/// contributes no units.
void PutNarrow(WideSink& sink, const TextLayout& t, const char* text, std::size_t n) {
    std::unique_ptr<char16_t[]> wide(new char16_t[n + 1]);
    std::ptrdiff_t units = OvWideFromNarrow(text, n, wide.get(), n + 1);
    if (units < 0)
        units = 0;
    PutPadded(sink, t, wide.get(), CutToPrecision(t, static_cast<std::size_t>(units)));
}

/// %hs and %S: the 8-bit text is read up to its terminator or to the bytes
/// that give the units wanted, whichever comes first. Every byte gives at
/// most one unit, so a step never reads more bytes than units are missing;
/// a U+FFFD in the last wanted place may be a character still short of
/// bytes, so one more byte is read to settle it.
void PutNarrowText(WideSink& sink, const TextLayout& t, const char* text) {
    if (!text) {
        PutWideText(sink, t, nullptr);
        return;
    }
    const std::size_t wanted = TextUnitsWanted(t);
    std::size_t n = BoundedLength(text, wanted);
    bool terminated = n < wanted;
    std::unique_ptr<char16_t[]> wide;
    std::size_t units = 0;
    for (;;) {
        wide.reset(new char16_t[n + 1]);
        const std::ptrdiff_t converted = OvWideFromNarrow(text, n, wide.get(), n + 1);
        units = converted > 0 ? static_cast<std::size_t>(converted) : 0;
        if (terminated || units > wanted || converted < 0)
            break;
        std::size_t more = wanted - units;
        if (more == 0) {
            if (units == 0 || wide[units - 1] != u'\ufffd')
                break;
            more = 1;
        }
        const std::size_t got = BoundedLength(text + n, more);
        terminated = got < more;
        n += got;
    }
    if (units > wanted)
        units = wanted;
    PutPadded(sink, t, wide.get(), units);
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

/// "%*%" writes '%' but still takes the '*' arguments, as the C library does.
void SkipStarArguments(const Conversion& s, va_list& args) {
    if (s.widthStar)
        (void)va_arg(args, int);
    if (s.precStar)
        (void)va_arg(args, int);
}

enum class Field { NotNumber, Done, Failed };

/// The number conversions, the same in both widths.
template <class Unit>
Field PutNumber(Sink<Unit>& sink, const Conversion& s, int width, int prec, va_list& args,
                std::int64_t* total = nullptr) {
    bool ok;
    if (s.conv == u'd' || s.conv == u'i')
        // Every integer is widened to long long; its text does not change.
        ok = PutField(sink, s, width, prec, "ll", ReadSigned(s.length, args), total);
    else if (IsIntegerConversion(s.conv))
        ok = PutField(sink, s, width, prec, "ll", ReadUnsigned(s.length, args), total);
    else if (IsFloatConversion(s.conv) && (s.length == Length::L || s.length == Length::ll))
        // As the C library here reads them: L and ll take a long double.
        ok = PutField(sink, s, width, prec, "L", va_arg(args, long double), total);
    else if (IsFloatConversion(s.conv))
        ok = PutField(sink, s, width, prec, "", va_arg(args, double), total);
    else if (s.conv == u'p')
        ok = PutField(sink, s, width, prec, "", va_arg(args, void*), total);
    else
        return Field::NotNumber;
    return ok ? Field::Done : Field::Failed;
}

void FormatOne(WideSink& sink, const Conversion& s, va_list& args) {
    const int width = s.widthStar ? va_arg(args, int) : s.width;
    const int prec = s.precStar ? va_arg(args, int) : s.prec;
    if (PutNumber(sink, s, width, prec, args) != Field::NotNumber)
        return;
    switch (s.conv) {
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

// --- the 8-bit formatter ------------------------------------------------------

/// wint_t as it is passed through "...": promoted to int where it is narrower
/// (Windows' is 16 bits).
using WintArg = decltype(+std::wint_t{});

/// True when a conversion of the pattern takes its width or precision from
/// the arguments or writes one beyond the output limit: only such patterns
/// are formatted field by field, every other goes to vsnprintf whole.
bool HasLargeFields(const char* p) {
    while (*p) {
        if (*p++ != '%')
            continue;
        std::int64_t number = 0;
        for (; *p && std::strchr("-+ #0'I$.0123456789*", *p); ++p) {
            if (*p == '*')
                return true;
            if (*p >= '0' && *p <= '9') {
                number = number * 10 + (*p - '0');
                if (number > kOvFormatLimit)
                    return true;
            } else {
                number = 0;
            }
        }
        if (*p)
            ++p; // the conversion letter, or the second '%' of "%%"
    }
    return false;
}

/// The 8-bit text conversions this formatter hands to snprintf one by one;
/// any other form makes vsnprintf format the whole pattern.
bool IsNarrowText(const Conversion& s) {
    switch (s.conv) {
    case u'c':
    case u's':
        return s.length == Length::None || s.length == Length::l;
    case u'C':
    case u'S':
        return s.length == Length::None;
    default:
        return false;
    }
}

enum class Outcome { Done, Unparsed, Failed };

/// The pattern field by field, every field bounded as PutField does. Stops
/// with Unparsed, before reading any argument of it, at a conversion it does
/// not take, and with Failed where the C library fails on a field.
Outcome FormatFields(Sink<char>& sink, const char* pattern, va_list& args) {
    // The full text's length, as vsnprintf counts it: beyond INT_MAX it fails.
    std::int64_t total = 0;
    for (const char* p = pattern; *p;) {
        if (total > std::numeric_limits<int>::max())
            return Outcome::Failed;
        if (*p != '%') {
            sink.Put(*p++);
            ++total;
            continue;
        }
        ++p;
        Conversion c;
        if (!ParseConversion(p, c))
            // A width or precision beyond int fails, as in glibc; mingw-w64's
            // printf would build a field of that size on the stack.
            return *p >= '0' && *p <= '9' ? Outcome::Failed : Outcome::Unparsed;
        if (c.conv == u'%') {
            SkipStarArguments(c, args);
            sink.Put('%');
            ++total;
            continue;
        }
        const bool text = IsNarrowText(c);
        if (!text && IsTextConversion(c.conv))
            return Outcome::Unparsed;
        const int width = c.widthStar ? va_arg(args, int) : c.width;
        const int prec = c.precStar ? va_arg(args, int) : c.prec;
        Field field;
        if (!text) {
            field = PutNumber(sink, c, width, prec, args, &total);
        } else {
            const bool wide = c.length == Length::l || c.conv == u'C' || c.conv == u'S';
            const char* length = c.length == Length::l ? "l" : "";
            bool ok;
            if (c.conv == u'c' || c.conv == u'C')
                ok = wide ? PutField(sink, c, width, prec, length, va_arg(args, WintArg), &total)
                          : PutField(sink, c, width, prec, length, va_arg(args, int), &total);
            else
                ok = wide ? PutField(sink, c, width, prec, length, va_arg(args, const wchar_t*),
                                     &total)
                          : PutField(sink, c, width, prec, length, va_arg(args, const char*),
                                     &total);
            field = ok ? Field::Done : Field::Failed;
        }
        if (field == Field::Failed)
            return Outcome::Failed;
    }
    return total > std::numeric_limits<int>::max() ? Outcome::Failed : Outcome::Done;
}

} // namespace

std::int32_t OvFormatA(char* out, const char* pattern, va_list args) {
    out[0] = '\0';
    out[kOvFormatLimit] = '\0';
    if (!pattern || OvPatternWritesCount(pattern))
        return 0;
    if (HasLargeFields(pattern)) {
        Sink<char> sink(out);
        va_list ap;
        va_copy(ap, args);
        const Outcome outcome = FormatFields(sink, pattern, ap);
        va_end(ap);
        if (outcome == Outcome::Done)
            return sink.Finish();
        if (outcome == Outcome::Failed) {
            out[0] = '\0';
            return 0;
        }
        // Unparsed: the C library formats the pattern as it stands.
    }
    const int n = std::vsnprintf(out, kOvFormatLimit + 1, pattern, args);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    return n < kOvFormatLimit ? n : kOvFormatLimit;
}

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
        if (!ParseConversion(p, c)) {
            // Copied as it stands; no argument is read for it.
            sink.Put(start, static_cast<std::size_t>(p - start));
        } else if (c.conv == u'%') {
            SkipStarArguments(c, ap);
            sink.Put(u'%');
        } else {
            FormatOne(sink, c, ap);
        }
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
