// SPDX-License-Identifier: MIT
// Number text, the number tests and Format, on both string widths.

#include "OvTwinText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

// Runs number text, the number tests and Format through typed tests on the 8-bit and 16-bit
// strings, then pins each width's formatter by itself. A typed test builds its string with
// OvTwinMake, acts on it and reads it back with OvTwinText, so one expected text serves both
// widths. The 8-bit Format is held against std::snprintf through CLibraryText, and the 16-bit
// Format against the 8-bit one through ExpectSameNumbers, so 16-bit numbers are tied to the C
// library in two steps. Tests that change the thread code page, which is shared state of the
// thread, save it first and put it back at their end.
template <class S>
class StringNumber : public ::testing::Test {};
using Twins = ::testing::Types<OvStringA, OvStringW>;
TYPED_TEST_SUITE(StringNumber, Twins, OvTwinName);

/// The pattern in S's unit type ("%f" as u"%f" for OvStringW).
template <class S>
struct Pattern {
    // The units are a member so that the pointer handed out below stays good as long as the
    // Pattern does. A Pattern made inside a call's argument list lives until the full expression
    // ends, which covers the whole Format call.
    explicit Pattern(const char* ascii) : units(OvTwinUnits<S>(ascii)) {}
    operator const typename OvTwinUnit<S>::C *() const { return units.c_str(); }
    std::basic_string<typename OvTwinUnit<S>::C> units;
};

TYPED_TEST(StringNumber, AppendsIntegersInDecimal) {
    TypeParam s = OvTwinMake<TypeParam>("x");
    s << 42;
    EXPECT_EQ(OvTwinText(s), "x42");
    s << -7;
    EXPECT_EQ(OvTwinText(s), "x42-7");
    s << 0;
    EXPECT_EQ(OvTwinText(s), "x42-70");
    // GetLength counts cells, the terminating zero included: the 6 units of "x42-70" and the zero
    // make 7.
    EXPECT_EQ(s.GetLength(), 7) << "no spare cells";

    using C = typename OvTwinUnit<TypeParam>::C;
    TypeParam limits;
    // INT_MIN has no positive counterpart in int, so digits taken after a plain negation would go
    // wrong here.
    limits << INT_MIN << C(' ') << INT_MAX;
    EXPECT_EQ(OvTwinText(limits), "-2147483648 2147483647");
}

TYPED_TEST(StringNumber, AppendsDoublesWithTrailingZerosStripped) {
    // The value is written with six decimals, then trailing zeros go, but one digit stays after
    // the point. 2.0 / 3 gives 0.666667, 3 goes from 3.000000 to 3.0, and 0.00000001 rounds to
    // 0.000000 and ends as 0.0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.25, "1.25"},
        {-0.5, "-0.5"},
        {123456.7, "123456.7"},
        {1e20, "100000000000000000000.0"},
        {3, "3.0"},
        {2.5, "2.5"},
        {100, "100.0"},
        {2.0 / 3, "0.666667"},
        {0.00000001, "0.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.000001, "0.000001"},
        {10.01, "10.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TypeParam s = OvTwinMake<TypeParam>("v=");
        s << c.value;
        EXPECT_EQ(OvTwinText(s), std::string("v=") + c.text);
        // Stripping moves the end of the text back, so the terminator must stand at the new end
        // and not behind the dropped zeros.
        EXPECT_EQ(s.GetDataBuffer()[s.Length()], 0);
    }
    // Zeros before the number's own digits stay: the rule stops at the first non-zero.
    TypeParam s = OvTwinMake<TypeParam>("10");
    s << 5.0;
    EXPECT_EQ(OvTwinText(s), "105.0");
}

TYPED_TEST(StringNumber, InfiniteAndNanAppendTheCLibraryText) {
    using C = typename OvTwinUnit<TypeParam>::C;
    TypeParam s;
    // These texts have neither a point nor zeros, so the stripping used for other doubles must
    // leave them whole.
    s << std::numeric_limits<double>::infinity() << C(' ')
      << -std::numeric_limits<double>::infinity() << C(' ')
      << std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(OvTwinText(s), "inf -inf nan");
}

TYPED_TEST(StringNumber, IsIntNumber) {
    // The answer is yes when the leading integer, read as atoi reads it, is not zero, or when the
    // text is exactly "0". Text behind the digits is ignored: "12abc" reads as 12 and "3.7" as 3.
    for (const char* yes : {"0", "12abc", " 7", "+5", "-3", "3.7", "\t9"}) {
        SCOPED_TRACE(yes);
        EXPECT_TRUE(OvTwinMake<TypeParam>(yes).IsIntNumber());
    }
    // A reading of 0 looks the same as no number, so other spellings of zero such as "00" and "-0"
    // are refused. "0.5" stops at the point and reads 0, and "- 1" stops at the space behind the
    // sign.
    for (const char* no : {"", "abc", "00", "-0", " 0", "0.5", "+", "- 1"}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(OvTwinMake<TypeParam>(no).IsIntNumber());
    }
    // Beyond 32 bits both widths read as atoi does here, whatever the value it gives.
    for (const char* big :
         {"2147483648", "4294967296", "4294967297", "99999999999999999999", "-99999999999999999999",
          "-9223372036854775808", "9223372036854775807", "-2147483649"}) {
        SCOPED_TRACE(big);
        // The expected answer is computed because it depends on the C library. 4294967296 is 2 to
        // the power 32: it becomes 0 where a 64-bit reading is cut to int, but stays non-zero
        // where it is clamped.
        EXPECT_EQ(OvTwinMake<TypeParam>(big).IsIntNumber(), std::atoi(big) != 0);
    }
    // 63 digits and more: the 16-bit reading narrows the digits into a buffer of 64 that
    // the longer texts outgrow.
    for (std::size_t n : {63u, 64u, 65u, 300u}) {
        // A sign takes a unit of its own, so 63 digits need 63 or 64 units before any terminator.
        // The sizes thus fall on both sides of the buffer's end.
        for (const char* lead : {"", "-", "+"}) {
            for (char digit : {'0', '1', '9'}) {
                const std::string text = lead + std::string(n, digit);
                SCOPED_TRACE(text);
                EXPECT_EQ(OvTwinMake<TypeParam>(text.c_str()).IsIntNumber(),
                          std::atoi(text.c_str()) != 0);
            }
        }
    }
}

TYPED_TEST(StringNumber, IsFloatNumber) {
    // Three spellings of zero, "0.0", "0." and ".0", count as numbers; otherwise the value read
    // must differ from zero. That holds for nan, which is unequal to everything, and for 1e999,
    // which overflows to infinity.
    for (const char* yes : {"0.0", "0.", ".0", "1", "1e3", "-2.5x", " .5", "nan", "1e999"}) {
        SCOPED_TRACE(yes);
        EXPECT_TRUE(OvTwinMake<TypeParam>(yes).IsFloatNumber());
    }
    // "0" is refused here although IsIntNumber accepts it. "1e-999" underflows to 0 and is refused
    // like "0.00".
    for (const char* no : {"", "abc", "0", "0.00", "-0.0", "1e-999"}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(OvTwinMake<TypeParam>(no).IsFloatNumber());
    }
}

TYPED_TEST(StringNumber, FormatReplacesTheTextInExactly1025Cells) {
    TypeParam s = OvTwinMake<TypeParam>("old text");
    s.Format(Pattern<TypeParam>("%f"), 2.5);
    EXPECT_EQ(OvTwinText(s), "2.500000");
    EXPECT_EQ(s.Length(), 8);
    // The storage is 1024 units and the terminator whatever the text needs, here 8 units.
    EXPECT_EQ(s.GetLength(), 1025);

    // Already 1025 cells: the storage stays.
    const auto* block = s.GetDataBuffer();
    // The argument for %s has to be a plain pointer to the string's own unit type, so it is
    // spelled out. The temporary that owns the units lives until the statement ends.
    s.Format(Pattern<TypeParam>("%d-%s"), 7, Pattern<TypeParam>("x").units.c_str());
    EXPECT_EQ(OvTwinText(s), "7-x");
    EXPECT_EQ(s.GetDataBuffer(), block);

    s.FreeExtra();
    // "7-x" has 3 units, and the terminator takes the fourth cell.
    EXPECT_EQ(s.GetLength(), 4);

    // A zero character ends the text.
    s.Format(Pattern<TypeParam>("a%cb"), 0);
    EXPECT_EQ(s.Length(), 1);
}

TYPED_TEST(StringNumber, FormatCutsLongTextAt1024) {
    const std::basic_string<typename OvTwinUnit<TypeParam>::C> wide(3000, 'w');
    TypeParam s;
    s.Format(Pattern<TypeParam>("<%s>"), wide.c_str());
    EXPECT_EQ(s.Length(), 1024);
    EXPECT_EQ(s.GetLength(), 1025);
    // The '<' uses one of the 1024 units, leaving room for 1023 of the 3000 'w'; the closing '>'
    // falls beyond the cut.
    EXPECT_EQ(OvTwinText(s), "<" + std::string(1023, 'w'));

    s.Format(Pattern<TypeParam>("%-1500d|"), 5);
    EXPECT_EQ(OvTwinText(s), "5" + std::string(1023, ' '));
    s.Format(Pattern<TypeParam>("%.2000f"), 1.0);
    EXPECT_EQ(OvTwinText(s), "1." + std::string(1022, '0'));
}

TYPED_TEST(StringNumber, FormatRefusesCountConversions) {
    // The list varies what may stand between the '%' and the 'n': width, length modifiers, a
    // position and flags. One such conversion refuses the whole pattern, so neither the "ab"
    // before it nor the old "keep" remains.
    for (const char* pattern : {"ab%nc", "%d%n", "%5n", "%hhn", "%ln", "%1$n", "%-+ #0n"}) {
        SCOPED_TRACE(pattern);
        int written = 77;
        TypeParam s = OvTwinMake<TypeParam>("keep");
        // Two pointers are passed so that a count conversion would find a valid target whichever
        // argument it reached. In "%d%n" that is the second one. The 77 shows whether anything was
        // stored.
        s.Format(Pattern<TypeParam>(pattern), &written, &written);
        EXPECT_EQ(written, 77);
        EXPECT_EQ(OvTwinText(s), "");
        EXPECT_EQ(s.GetLength(), 1025);
    }
    TypeParam s = OvTwinMake<TypeParam>("x");
    s.Format(nullptr);
    EXPECT_EQ(OvTwinText(s), "");
    // A plain 'n' and "%%n" are text.
    s.Format(Pattern<TypeParam>("n%%n"));
    EXPECT_EQ(OvTwinText(s), "n%n");
}

TYPED_TEST(StringNumber, FormatReadsArgumentsThatPointIntoTheString) {
    TypeParam s = OvTwinMake<TypeParam>("abc");
    // Both arguments point into the text that Format replaces. The output has to be complete
    // before the old units are overwritten or released, or the second %s would read changed text.
    s.Format(Pattern<TypeParam>("%s-%s"), s.GetDataBuffer(), s.GetDataBuffer());
    EXPECT_EQ(OvTwinText(s), "abc-abc");
    s = OvTwinMake<TypeParam>("x%dy");
    // Here the pattern itself lies in the string being replaced, so it too must stay readable
    // until formatting ends.
    s.Format(s.GetDataBuffer(), 5);
    EXPECT_EQ(OvTwinText(s), "x5y");
}

TYPED_TEST(StringNumber, FormatSurvivesMalformedPatterns) {
    // Whatever the text, it stays inside the storage and reads only the arguments given.
    for (const char* pattern : {"abc%", "%y%d", "%5", "%.", "%-", "%ll", "%99999999999d", "%*",
                                "%.*", "%hhhd", "%Lc", "%#"}) {
        SCOPED_TRACE(pattern);
        TypeParam s;
        s.Format(Pattern<TypeParam>(pattern), 1, 2);
        // Only the bounds are checked, because C does not define what a malformed conversion
        // prints.
        EXPECT_LE(s.Length(), 1024);
        EXPECT_EQ(s.GetLength(), 1025);
    }
}

/// The C library's own, unbounded formatting, cut to 1024 characters.
template <class... Args>
std::string CLibraryText(const char* pattern, Args... args) {
    // With a null buffer and size 0, snprintf writes nothing and returns the length the full text
    // would have.
    const int n = std::snprintf(nullptr, 0, pattern, args...);
    // A negative result means the library could not format at all, for instance a text longer than
    // INT_MAX. Format is expected to give the empty text then.
    if (n < 0)
        return "";
    // snprintf also writes a terminator, hence the extra cell. The resize below drops it and
    // applies the limit: n = 5001 leaves 1024 characters, n = 3 leaves 3.
    std::string out(std::size_t(n) + 1, '\0');
    std::snprintf(&out[0], out.size(), pattern, args...);
    out.resize(std::size_t(std::min(n, 1024)));
    return out;
}

// Gives the same pattern and arguments to Format and to the C library. The arguments must fit the
// pattern in type and number as for printf, since the library really reads them.
template <class... Args>
void ExpectAsTheCLibrary(const char* pattern, Args... args) {
    SCOPED_TRACE(pattern);
    OvStringA a;
    a.Format(pattern, args...);
    // The text is taken by Length and not up to the terminator, so a wrong length fails as well.
    EXPECT_EQ(std::string(a.GetDataBuffer(), std::size_t(a.Length())),
              CLibraryText(pattern, args...));
}

// Widths and precisions beyond the output limit are bounded before anything
// is formatted; what shows stays what the unbounded C library writes.
TEST(StringFormatA, LargeWidthsAndPrecisionsShowWhatTheCLibraryWrites) {
    const std::string text1020(1020, 't'), text2800(2800, 'u');
    ExpectAsTheCLibrary("%5000d|", 42);
    ExpectAsTheCLibrary("%-5000d|", 42);
    ExpectAsTheCLibrary("%05000d", -42);
    ExpectAsTheCLibrary("%+.5000d", 7);
    ExpectAsTheCLibrary("%#.3000x", 255u);
    ExpectAsTheCLibrary("%*d|%d", 3000, 5, 6);
    ExpectAsTheCLibrary("%*d|", -3000, 5);
    ExpectAsTheCLibrary("%.*lld", 4000, 5LL);
    ExpectAsTheCLibrary("%3000.1500f", 1.0 / 3);
    // The number has 1202 characters, so 298 spaces come first and 726 characters of it still
    // show. Neither the width nor the precision can be cut to 1024 by itself without moving that
    // border.
    ExpectAsTheCLibrary("%1500.1200f", 2.5);
    ExpectAsTheCLibrary("%.20000f", 1e300);
    // The full number has 20002 characters, which leaves 998 spaces and then 26 characters of the
    // number within the limit. A precision cut to 1024 would give far more spaces.
    ExpectAsTheCLibrary("%21000.20000f", 1.5); // the padding depends on the full precision
    ExpectAsTheCLibrary("%-21000.20000f|", 1.5);
    // The number has 20003 characters with its sign, so 97 zeros are put between the '-' and the
    // 1.
    ExpectAsTheCLibrary("%020100.20000f", -1.5);
    ExpectAsTheCLibrary("%.20000Le", 1e-4000L);
    ExpectAsTheCLibrary("%#.20000g|%.20000g", 0.1, 0.1);
    ExpectAsTheCLibrary("%.20000a", 1.0);
    ExpectAsTheCLibrary("%3000s|", "abc");
    ExpectAsTheCLibrary("%-3000s|", "abc");
    // The width passes the limit, yet the text still shows: 10 spaces, then 1014 of the 1020
    // characters.
    ExpectAsTheCLibrary("%1030s", text1020.c_str());
    ExpectAsTheCLibrary("%3000.2500s", text2800.c_str());
    ExpectAsTheCLibrary("%2000c|%-*c|", 'x', 2000, 'y');
    ExpectAsTheCLibrary("%3000p", static_cast<const void*>(&text1020));
    ExpectAsTheCLibrary("%*d%1$d", 3000, 5); // positional: formatted by the C library whole
    // The 5 and the 6 go to the stars of the two percent fields, %d shows 7, and the last field
    // gets width 2000 and value 8.
    ExpectAsTheCLibrary("%*%|%.*%|%d|%*d", 5, 6, 7, 2000, 8); // "%*%" takes its '*' too
}

// Patterns with a '*' are formatted field by field: every flag, width and
// precision gives the text the C library gives for the whole pattern.
TEST(StringFormatA, FieldByFieldFormattingMatchesTheCLibrary) {
    const char* flagSets[] = {"", "-", "+", " ", "#", "0", "-+", "+0", " #", "-#0", "+ #0"};
    // A negative width taken from a '*' means its absolute value with left alignment, so -30 acts
    // as the '-' flag and 30.
    const int widths[] = {-30, -1, 0, 1, 7, 1500};
    // A negative precision taken from a '*' counts as none given, which differs from 0. The 1100
    // here and the 1500 among the widths pass the output limit.
    const int precisions[] = {-1, 0, 3, 1100};
    [[maybe_unused]] int x = 0;
    for (const char* flags : flagSets)
        for (int w : widths)
            for (int p : precisions)
                for (bool withPrecision : {false, true}) {
                    // The flags "-" with a precision give "<%-*.*", and pattern adds the
                    // conversion and ">". The brackets make leading and trailing padding visible.
                    const std::string head =
                        std::string("<%") + flags + (withPrecision ? "*.*" : "*");
                    const auto pattern = [&](const char* conv) { return head + conv + ">"; };
                    // The arguments follow printf's order: width, then precision if the pattern
                    // has a second '*', then the value.
                    const auto check = [&](const char* conv, auto value) {
                        if (withPrecision)
                            ExpectAsTheCLibrary(pattern(conv).c_str(), w, p, value);
                        else
                            ExpectAsTheCLibrary(pattern(conv).c_str(), w, value);
                    };
                    check("d", -42);
                    check("i", 0);
                    check("u", 42u);
                    check("x", 0xBEEFu);
                    check("X", 0u);
                    check("o", 8u);
                    check("ld", -7L);
                    check("llu", ULLONG_MAX);
                    // 300 does not fit a signed char; hh narrows it to 300 - 256 = 44.
                    check("hhd", 300);
                    check("f", -1.5);
                    check("e", 12345.678);
                    check("g", 0.0001);
                    check("a", 1.0);
                    check("Lf", 2.5L);
                    check("c", 'q');
                    check("s", "hello");
                    check("ls", L"wide");
#ifndef _WIN32
                    // mingw-w64's printf pads %p's digits by how the width was
                    // given, which a field-by-field layout cannot follow.
                    check("p", static_cast<const void*>(&x));
#endif
                }
}

// These took the C library seconds per call to produce and then cut; the
// text stays what it would write, and the empty text where it fails
// (a text longer than INT_MAX characters).
TEST(StringFormatA, ExtremeWidthsAndPrecisions) {
    // The limit is on the full length. Width 2147483647 is just INT_MAX characters and works, the
    // same with a '|' behind it is one too many and gives the empty text, and width 2147483646
    // with the '|' fits again.
    const struct {
        const char* pattern;
        std::string expected;
    } cases[] = {
        {"%2147483647d", std::string(1024, ' ')},  {"%-2147483647d", "5" + std::string(1023, ' ')},
        {"%.2147483647d", std::string(1024, '0')}, {"%2147483647d|", ""},
        {"%2147483646d|", std::string(1024, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        OvStringA a;
        a.Format(c.pattern, 5);
        EXPECT_EQ(std::string(a), c.expected);
    }
    OvStringA a;
    a.Format("%.2147483640f", 1.5);
    EXPECT_EQ(std::string(a), "1.5" + std::string(1021, '0'));
    a.Format("%.2147483646f", 1.5); // "1." and the digits: one more than INT_MAX
    EXPECT_EQ(std::string(a), "");
    // 1e300 has 301 digits before the point, so the same precision that worked for 1.5 now passes
    // INT_MAX.
    a.Format("%.2147483640f", 1e300);
    EXPECT_EQ(std::string(a), "");
    // INT_MIN cannot be negated in int, so it has no usable left-aligned width. The whole text is
    // empty, the 'x' included.
    a.Format("x%*d", INT_MIN, 5);
    EXPECT_EQ(std::string(a), "");
    a.Format("%2147483647s", "abc");
    EXPECT_EQ(std::string(a), std::string(1024, ' '));

    OvStringW w;
    // The total would pass INT_MAX, which empties the 8-bit text, but the 16-bit form still shows
    // the first 1024 units.
    w.Format(u"%2147483647d|%.2147483647f", 5, 1.5);
    EXPECT_EQ(OvTwinText(w), std::string(1024, ' '));
    w.Format(u"%-2147483647hs|%2147483647.2147483647s", "ab", u"cd");
    EXPECT_EQ(OvTwinText(w), "ab" + std::string(1022, ' '));
    w.Format(u"%.2147483640f|%.*s", 1.5, INT_MAX, u"ab");
    EXPECT_EQ(OvTwinText(w), "1.5" + std::string(1021, '0'));
    w.Format(u"%.2147483646f|%.*s", 1.5, INT_MAX, u"ab"); // a field the C library fails on
    // The failed field adds nothing but still uses up its 1.5, so the '*' behind it reads INT_MAX
    // and %s reads "ab".
    EXPECT_EQ(OvTwinText(w), "|ab");
}

// --- the 16-bit formatter ---------------------------------------------------

std::string Narrow(const OvStringW& w) { return OvTwinText(w); }

// Gives one argument list to both widths. It suits conversions whose arguments have the same type
// in both; %s does not, as it reads 16-bit units in OvStringW.
template <class... Args>
void ExpectSameNumbers(const char* pattern, Args... args) {
    SCOPED_TRACE(pattern);
    OvStringA a;
    a.Format(pattern, args...);
    OvStringW w;
    w.Format(OvTwinUnits<OvStringW>(pattern).c_str(), args...);
    EXPECT_EQ(Narrow(w), std::string(a));
    EXPECT_EQ(w.Length(), a.Length());
}

TEST(StringFormatW, NumbersReadExactlyAsTheEightBitForm) {
    ExpectSameNumbers("%d|%i|%5d|%-5d|%05d|%+d|% d|%.3d|%*d|%-*d|%.*d", 42, -42, 7, 7, -7, 7, 7, 7,
                      6, 9, -6, 9, 4, 3);
    ExpectSameNumbers("%hhd %hd %ld %lld %jd %zd %td", 300, 70000, LONG_MIN, LLONG_MAX,
                      static_cast<std::intmax_t>(-5), static_cast<std::ptrdiff_t>(-3),
                      static_cast<std::ptrdiff_t>(9));
    ExpectSameNumbers("%u %o %x %X %#x %#o %hhu %hu %lu %llu %zu", 4000000000u, 8u, 255u, 255u,
                      255u, 8u, 511u, 70000u, ULONG_MAX, ULLONG_MAX, static_cast<std::size_t>(12));
    ExpectSameNumbers("%f %F %e %E %g %G %a %A", 2.5, -1e300, 12345.678, 1e-10, 0.0001, 1e20, 1.0,
                      -0.1);
    ExpectSameNumbers("%.0f %.10f %10.3f %-10.3f| %+.2e %#g %#.0f %010.2f", 2.5, 1.0 / 3, 3.14159,
                      3.14159, 123.0, 1.0, 3.0, -2.5);
    ExpectSameNumbers("%Lf %Le %Lg", 1.5L, 2.5L, 3.25L);
    ExpectSameNumbers("%f %f %F", HUGE_VAL, -HUGE_VAL, std::nan(""));
    ExpectSameNumbers("%p %20p %-20p| %p", reinterpret_cast<void*>(0x1234),
                      reinterpret_cast<void*>(0x1234), reinterpret_cast<void*>(0x1234),
                      static_cast<void*>(nullptr));
    // The precision -1 counts as none, so 2.5 shows as 2.500000; the width -5 puts the 3 to the
    // left with four spaces behind it.
    ExpectSameNumbers("100%% %5.1f%% %.*f|%*d|", 99.5, -1, 2.5, -5, 3);
    ExpectSameNumbers("%*%|%-*.*%|%d", 5, 6, 7, 8);
    // With precision 0 the value 0 has no digits, but '#' with %o still forces one 0.
    ExpectSameNumbers("%.0d|%.0x|%#.0o|%2000d", 0, 0u, 0u, 5);
    ExpectSameNumbers("%5000d|%-*d|%.*f", 1, 3000, 2, 20000, 0.1);
    ExpectSameNumbers("%21000.20000f|%.20000Le", 1.5, 1e-4000L);
}

TEST(StringFormatW, TextConversionsTakeSixteenBitUnits) {
    const struct {
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        {u"%s|%ls|%5s|%-5s|%.2s|%*.*s|%-*s|", "ab|cd|   ef|gh   |ij|   x|y  |"},
    };
    for (const auto& c : cases) {
        OvStringW w;
        // 4 and 1 go to "%*.*s" and give three spaces and the x of "xyz". The -3 asks for left
        // alignment, which the '-' flag already does, so y is followed by two spaces.
        w.Format(c.pattern, u"ab", u"cd", u"ef", u"gh", u"ijk", 4, 1, u"xyz", -3, u"y");
        EXPECT_EQ(Narrow(w), c.expected);
    }
    OvStringW w;
    w.Format(u"%c%lc%3c%-3c|", u'a', u'b', u'c', u'\u00e9');
    EXPECT_EQ(w, u"ab  c\u00e9  |");
    w.Format(u"%s %hs", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr));
    EXPECT_EQ(Narrow(w), "(null) (null)");
    w.Format(u"%s", u"\U0001F600"); // a surrogate pair is two units
    EXPECT_EQ(w.Length(), 2);

    // With a precision the text need not be terminated.
    const char16_t unterminated[3] = {u'a', u'b', u'c'};
    w.Format(u"%.3s|%.2s", unterminated, unterminated);
    EXPECT_EQ(Narrow(w), "abc|ab");
}

TEST(StringFormatW, EightBitArgumentsWidenThroughTheThreadCodePage) {
    const std::uint32_t saved = OvGetThreadCodePage();
    ASSERT_TRUE(OvSetThreadCodePage(1252));
    OvStringW w;
    // In code page 1252 the byte 0x80 is the euro sign U+20AC and 0xE9 is U+00E9, so one byte
    // becomes one unit.
    w.Format(u"%hs|%S|%hc%C|%4hs|%.1S", "n\x80", "\xE9", 'x', '\x80', "z", "qr");
    EXPECT_EQ(w, u"n\u20ac|\u00e9|x\u20ac|   z|q");

    ASSERT_TRUE(OvSetThreadCodePage(65001));
    // 65001 is UTF-8, where 0xC3 0xA9 is the single character U+00E9. "%.1hs" therefore uses two
    // bytes for its one unit and leaves out the z.
    w.Format(u"[%3hs][%-3S][%.1hs]", "\xC3\xA9", "\xC3\xA9", "\xC3\xA9z");
    EXPECT_EQ(w, u"[  \u00e9][\u00e9  ][\u00e9]"); // widths count 16-bit units
    w.Format(u"[%hc]", '\xC3');                    // a lone lead byte does not decode
    EXPECT_EQ(w, u"[\ufffd]");
    ASSERT_TRUE(OvSetThreadCodePage(saved));
}

// With a precision the 8-bit text need not be terminated: it is read only
// as far as the bytes of the units shown.
TEST(StringFormatW, EightBitTextWithAPrecisionIsReadNoFurther) {
    const std::uint32_t saved = OvGetThreadCodePage();
    ASSERT_TRUE(OvSetThreadCodePage(1252));
    // The array holds exactly the three bytes and no zero, so a read of a fourth byte leaves the
    // allocation, where a memory checker can report it.
    const std::unique_ptr<char[]> field(new char[3]{'a', 'b', 'c'});
    OvStringW w;
    w.Format(u"%.3hs|%.2S|%5.3hs|%-4.1hs|", field.get(), field.get(), field.get(), field.get());
    EXPECT_EQ(w, u"abc|ab|  abc|a   |");

    ASSERT_TRUE(OvSetThreadCodePage(65001));
    const std::unique_ptr<char[]> two(new char[4]{'\xC3', '\xA9', '\xC3', '\xA9'});
    w.Format(u"[%.2hs][%.1hs][%4.2S]", two.get(), two.get(), two.get());
    EXPECT_EQ(w, u"[\u00e9\u00e9][\u00e9][  \u00e9\u00e9]");
    const std::unique_ptr<char[]> euros(
        new char[6]{'\xE2', '\x82', '\xAC', '\xE2', '\x82', '\xAC'});
    // Each euro sign takes three bytes but one unit, so a precision of 2 reads all six bytes and 1
    // reads the first three.
    w.Format(u"[%.2hs][%.1hs]", euros.get(), euros.get());
    EXPECT_EQ(w, u"[\u20ac\u20ac][\u20ac]");
    const std::unique_ptr<char[]> pair(new char[4]{'\xF0', '\x9F', '\x98', '\x80'});
    w.Format(u"[%.2hs]", pair.get()); // one character of two units
    EXPECT_EQ(w, u"[\U0001F600]");
    ASSERT_TRUE(OvSetThreadCodePage(saved));
}

// Text fields are read only as far as the output limit and the width can
// show; what shows is what the whole field gives.
TEST(StringFormatW, LargeTextFieldsShowWhatTheWholeFieldGives) {
    const std::u16string wide1020(1020, u't'), wide2800(2800, u'u');
    const std::string narrow2800(2800, 'n');
    OvStringW w;
    w.Format(u"%3000s|", u"abc");
    EXPECT_EQ(OvTwinText(w), std::string(1024, ' '));
    w.Format(u"%-3000s|", u"abc");
    EXPECT_EQ(OvTwinText(w), "abc" + std::string(1021, ' '));
    w.Format(u"%1030s", wide1020.c_str());
    EXPECT_EQ(OvTwinText(w), std::string(10, ' ') + std::string(1014, 't'));
    w.Format(u"%3000.2500s", wide2800.c_str());
    EXPECT_EQ(OvTwinText(w), std::string(500, ' ') + std::string(524, 'u'));
    w.Format(u"%3000.2500hs", narrow2800.c_str());
    EXPECT_EQ(OvTwinText(w), std::string(500, ' ') + std::string(524, 'n'));
    // The text is longer than the width, so no padding is due. Finding that out takes more than
    // the 1024 units shown: the field has to be followed up to 1500.
    w.Format(u"%1500hs", narrow2800.c_str());
    EXPECT_EQ(OvTwinText(w), std::string(1024, 'n'));
}

TEST(StringFormatW, MalformedConversionsAreKeptAndReadNoArgument) {
    const struct {
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        {u"a%yb|%d", "a%yb|1"}, {u"abc%", "abc%"},      {u"%5", "%5"},
        {u"%1$d|%d", "%1$d|1"}, {u"%lls|%d", "%lls|1"}, {u"%99999999999d|%d", "%99999999999d|1"},
        {u"%hhs|%d", "%hhs|1"}, {u"%5%|%d", "%|1"},     {u"%-*y|%d", "%-*y|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        OvStringW w;
        // The single argument has to reach the final %d where there is one, so a malformed
        // conversion before it must take nothing, not even for the '*' in "%-*y".
        w.Format(c.pattern, 1);
        EXPECT_EQ(Narrow(w), c.expected);
    }
}

TEST(StringFormatW, DoubleTextMatchesTheEightBitForm) {
    for (double x : {3.0, 1.25, -0.5, 1e20, 2.0 / 3, 1e-8, 123456.7}) {
        OvStringA a;
        a << x;
        OvStringW w;
        w << x;
        EXPECT_EQ(Narrow(w), std::string(a));
    }
}

} // namespace
