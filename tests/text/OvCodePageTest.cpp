// SPDX-License-Identifier: MIT
// The conversions between OvStringA and OvStringW through the thread's code
// page. Each test restores 1252 on its thread.

#include "OvGuardedPage.h"
#include "OvScopedCodePage.h"
#include "OvText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Bytes(const OvStringA& s) { return std::string(s, std::size_t(s.Length())); }
std::u16string Units(const OvStringW& s) { return std::u16string(s, std::size_t(s.Length())); }

// A cross toolchain's C library may ship no iconv modules; its emulator then
// sets OV_TEST_NO_ICONV, and the tests that need a page from iconv skip.
#define OV_SKIP_WITHOUT_ICONV_MODULES()                                                            \
    if (std::getenv("OV_TEST_NO_ICONV"))                                                           \
    GTEST_SKIP() << "the C library here has no iconv modules (a cross toolchain's sysroot)"

using CodePage = OvScopedCodePage;

// Heap copies sized exactly to the text and its terminator, so that the
// sanitizer sees any read past the terminator.
std::unique_ptr<char[]> HeapBytes(const std::string& s) {
    std::unique_ptr<char[]> p(new char[s.size() + 1]);
    std::memcpy(p.get(), s.c_str(), s.size() + 1);
    return p;
}
std::unique_ptr<char16_t[]> HeapUnits(const std::u16string& s) {
    std::unique_ptr<char16_t[]> p(new char16_t[s.size() + 1]);
    std::memcpy(p.get(), s.c_str(), 2 * (s.size() + 1));
    return p;
}

} // namespace

TEST(OvThreadCodePage, EveryThreadStartsWith1252AndKeepsItsOwn) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    EXPECT_EQ(OvGetThreadCodePage(), 1252u);
    CodePage utf8(65001);
    ASSERT_TRUE(utf8.ok());
    EXPECT_EQ(OvGetThreadCodePage(), 65001u);

    std::uint32_t seen = 0;
    std::string sjis;
    std::thread other([&] {
        seen = OvGetThreadCodePage();
        if (OvSetThreadCodePage(932))
            sjis = Bytes(OvStringA(u"\u3042"));
    });
    other.join();
    EXPECT_EQ(seen, 1252u);
    EXPECT_EQ(sjis, "\x82\xA0");
    EXPECT_EQ(OvGetThreadCodePage(), 65001u); // untouched by the other thread
}

// Threads that set pages for the first time at once all get the same
// tables: each converts every byte and a row of pairs of every page.
TEST(OvThreadCodePage, ThreadsThatBuildTablesAtOnceAgree) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    static const std::uint32_t kPages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                           1253, 1254, 1255, 1256, 1257, 1258};
    constexpr std::size_t kThreads = 6;
    std::string text;
    for (int b = 1; b < 256; ++b)
        text.push_back(static_cast<char>(b));
    for (int t = 0x40; t < 0x100; ++t)
        text += std::string{'\x88', static_cast<char>(t)};
    std::vector<std::vector<std::u16string>> seen(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < kThreads; ++k)
        threads.emplace_back([k, &text, &seen] {
            for (std::size_t p = 0; p < sizeof kPages / sizeof kPages[0]; ++p) {
                const std::uint32_t cp = kPages[(p + k) % (sizeof kPages / sizeof kPages[0])];
                seen[k].push_back(OvSetThreadCodePage(cp) ? Units(OvStringW(text.c_str()))
                                                          : std::u16string());
            }
        });
    for (std::thread& t : threads)
        t.join();
    const std::size_t pages = sizeof kPages / sizeof kPages[0];
    for (std::size_t p = 0; p < pages; ++p) {
        CodePage page(kPages[p]);
        ASSERT_TRUE(page.ok()) << kPages[p];
        const std::u16string want = Units(OvStringW(text.c_str()));
        for (std::size_t k = 0; k < kThreads; ++k)
            EXPECT_EQ(seen[k][(p + pages - k % pages) % pages], want) << kPages[p];
    }
}

TEST(OvThreadCodePage, UnknownCodePagesAreRefusedAndTheCurrentOneKept) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    CodePage utf8(65001);
    for (std::uint32_t cp : {0u, 1u, 3u, 1200u, 1259u, 12345u, 65000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(OvSetThreadCodePage(cp)) << cp;
        EXPECT_EQ(OvGetThreadCodePage(), 65001u);
    }
    EXPECT_TRUE(OvSetThreadCodePage(65001)); // setting the current one again
    for (std::uint32_t cp : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1253u, 1254u, 1255u, 1256u,
                             1257u, 1258u, 28591u, 28605u, 1252u}) {
        EXPECT_TRUE(OvSetThreadCodePage(cp)) << cp;
        EXPECT_EQ(OvGetThreadCodePage(), cp);
    }
}

TEST(OvThreadCodePage, NullAndEmptyConvertToEmptyStrings) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    for (std::uint32_t cp : {1252u, 65001u, 932u}) {
        CodePage page(cp);
        ASSERT_TRUE(page.ok());
        const OvStringA fromNull(static_cast<const char16_t*>(nullptr));
        const OvStringA fromEmpty(u"");
        const OvStringW wideNull(static_cast<const char*>(nullptr));
        const OvStringW wideEmpty("");
        for (const OvArray<char>* s : {&fromNull, &fromEmpty}) {
            EXPECT_EQ(s->GetLength(), 1);
            EXPECT_EQ(s->GetAt(0), 0);
        }
        for (const OvArray<char16_t>* s : {&wideNull, &wideEmpty}) {
            EXPECT_EQ(s->GetLength(), 1);
            EXPECT_EQ(s->GetAt(0), 0);
        }
    }
}

TEST(OvThreadCodePage, Western1252) {
    const OvStringA a(u"A\u00e9");
    EXPECT_EQ(Bytes(a), "\x41\xE9");
    EXPECT_EQ(a.GetLength(), 3); // exact size, not the conversion buffer's
    EXPECT_EQ(Units(OvStringW(a)), u"A\u00e9");

    // Every byte round-trips, the five unassigned ones through U+0081 etc.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const OvStringW wide(all.c_str());
    EXPECT_EQ(wide.Length(), 255);
    EXPECT_EQ(wide.GetLength(), 256);
    EXPECT_EQ(Bytes(OvStringA(wide)), all);
    struct Pair {
        unsigned char byte;
        char16_t unit;
    } pairs[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                 {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0x8C, 0x0152}, {0x99, 0x2122}};
    for (const Pair& p : pairs)
        EXPECT_EQ(wide[p.byte - 1], p.unit) << int(p.byte);

    // Not representable: one '?' per character, a surrogate pair being one.
    struct Case {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"x\u0100y", "x?y"},
        {u"\u0080", "?"},
        {u"\u4e00\u20ac", "?\x80"},
        {u"\U0001F600!", "?!"},
        {u"a\xD800"
         "b",
         "a?b"},
        {u"\xDC00\xD800", "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(OvStringA(c.in)), c.out);
}

TEST(OvThreadCodePage, Utf8RoundTripAndSizing) {
    CodePage utf8(65001);
    ASSERT_TRUE(utf8.ok());
    const std::u16string text = u"A\u00e9\u20ac\U0001F600z";
    const OvStringA a(text.c_str());
    EXPECT_EQ(Bytes(a), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(a.GetLength(), 12);
    EXPECT_EQ(Units(OvStringW(a)), text);
    EXPECT_EQ(OvStringW(a).GetLength(), 7); // exact, not the 13 units of the buffer

    // Three bytes per unit: more than 2 (n + 1), nothing cut.
    const std::u16string euros(50, u'\u20ac');
    EXPECT_EQ(OvStringA(euros.c_str()).Length(), 150);
    EXPECT_EQ(Units(OvStringW(OvStringA(euros.c_str()))), euros);

    // Lone surrogates become U+FFFD.
    EXPECT_EQ(Bytes(OvStringA(u"a\xD800")), "a\xEF\xBF\xBD");
    EXPECT_EQ(Bytes(OvStringA(u"\xDC00z\xD83D")), "\xEF\xBF\xBDz\xEF\xBF\xBD");
}

TEST(OvThreadCodePage, Utf8InputThatDoesNotDecode) {
    CodePage utf8(65001);
    ASSERT_TRUE(utf8.ok());
    const char16_t bad = 0xFFFD;
    struct Case {
        const char* in;
        std::u16string out;
    } cases[] = {
        {"\x80", {bad}},
        {"a\xC3", {u'a', bad}}, // cut by the terminator
        {"\xE2\x82", {bad}},    // one maximal part
        {"a\xE2\x82z", {u'a', bad, u'z'}},
        {"\xC0\x80", {bad, bad}},                   // overlong
        {"\xED\xA0\x80", {bad, bad, bad}},          // an encoded surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}}, // beyond U+10FFFF
        {"\xF0\x9F\x98", {bad}},
        {"\xF8\x88\x80\x80\x80", {bad, bad, bad, bad, bad}},
        {"\xC3\xA9\xFF\xC3\xA9", {0xE9, bad, 0xE9}},
    };
    for (const Case& c : cases) {
        auto heap = HeapBytes(c.in);
        EXPECT_EQ(Units(OvStringW(heap.get())), c.out) << c.in;
    }
}

TEST(OvThreadCodePage, DoubleByteShiftJis) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    CodePage sjis(932);
    ASSERT_TRUE(sjis.ok());
    const std::u16string text = u"A\u3042\u6f22\uff71\\z"; // ASCII, kana, kanji, half-width kana
    const OvStringA a(text.c_str());
    EXPECT_EQ(Bytes(a), "A\x82\xA0\x8A\xBF\xB1\\z");
    EXPECT_EQ(a.GetLength(), 9);
    EXPECT_EQ(Units(OvStringW(a)), text);

    // Not representable in 932, and bytes that do not decode.
    EXPECT_EQ(Bytes(OvStringA(u"x\u00e9\U0001F600y")), "x??y");
    EXPECT_EQ(Bytes(OvStringA(u"\xD800"
                              "a")),
              "?a");
    auto cut = HeapBytes("a\x82"); // a lead byte cut by the terminator
    EXPECT_EQ(Units(OvStringW(cut.get())), (std::u16string{u'a', 0xFFFD}));
}

TEST(OvThreadCodePage, OtherIconvCodePages) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    struct Case {
        std::uint32_t cp;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {1251, u"\u041f\u0440\u0438", "\xCF\xF0\xE8"},
        {936, u"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
        {949, u"\ud55c", "\xC7\xD1"},
        {950, u"\u4e2d", "\xA4\xA4"},
        {28591, u"\u00e9\u0080", "\xE9\x80"},
        {1253, u"\u03a9", "\xD9"},
    };
    for (const Case& c : cases) {
        CodePage page(c.cp);
        ASSERT_TRUE(page.ok()) << c.cp;
        auto units = HeapUnits(c.text);
        EXPECT_EQ(Bytes(OvStringA(units.get())), c.bytes) << c.cp;
        auto bytes = HeapBytes(c.bytes);
        EXPECT_EQ(Units(OvStringW(bytes.get())), c.text) << c.cp;
    }
}

// Pages whose characters can take three or four bytes for one unit: a text
// made only of those converts whole, not to an empty string.
TEST(OvThreadCodePage, LongFormsAreNeverCut) {
    struct Case {
        std::uint32_t cp;
        char16_t unit;
        std::string bytes;
    } cases[] = {
        {51932, 0x4E02, "\x8F\xB0\xA1"},     // JIS X 0212 in EUC-JP
        {54936, 0x0080, "\x81\x30\x81\x30"}, // GB18030's four-byte form
        {1255, 0xFB2C, "?"},                 // no form of its own: never decomposed
        {65001, 0x20AC, "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        CodePage page(c.cp);
        if (!page.ok())
            continue; // a code page this C library does not provide
        for (std::size_t n : {1u, 2u, 3u, 100u}) {
            std::string bytes;
            for (std::size_t k = 0; k < n; ++k)
                bytes += c.bytes;
            auto units = HeapUnits(std::u16string(n, c.unit));
            EXPECT_EQ(Bytes(OvStringA(units.get())), bytes) << c.cp << " x" << n;
        }
    }
}

TEST(OvThreadCodePage, ConversionsNeverReadPastTheTerminator) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    for (std::uint32_t cp : {1252u, 65001u, 932u, 1258u}) {
        CodePage page(cp);
        ASSERT_TRUE(page.ok()) << cp;
        for (const char* in : {"\xE2", "\x82", "\xF0\x9F", "ab\xC3", "\xFF"}) {
            auto heap = HeapBytes(in);
            const OvStringW w(heap.get());
            EXPECT_GE(w.Length(), 1) << cp; // every byte gives something
        }
        for (const std::u16string& in :
             {std::u16string(1, char16_t(0xD800)), std::u16string(u"a\U0001F600")}) {
            auto heap = HeapUnits(in);
            EXPECT_GE(OvStringA(heap.get()).Length(), 1) << cp;
        }
    }
}

// Every pair a lead byte can start, as the last text before an unreadable
// page: nothing is read past the terminator, and an ASCII character behind
// a pair survives whatever the pair decodes to. In the Windows pages a lead
// byte always takes the byte behind it, so any character behind survives;
// through iconv a refused lead byte may leave its second byte to take the
// character behind as its own trail.
TEST(OvThreadCodePage, EveryPairOfTheMultiBytePagesStaysInsideTheText) {
    OvGuardedPage<char> page;
    for (std::uint32_t cp : {932u, 936u, 949u, 950u, 1361u, 51932u, 51949u, 54936u}) {
        const bool windows = cp < 1000;
        CodePage set(cp);
        if (!set.ok())
            continue; // a code page this C library does not provide
        int lost = 0;
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            const char single[2] = {char(lead), 0};
            const bool isLead = Units(OvStringW(page.Place(single, 2))) == u"\xFFFD";
            for (int trail = 1; trail <= 0xFF; ++trail) {
                const char alone[3] = {char(lead), char(trail), 0};
                EXPECT_GE(OvStringW(page.Place(alone, 3)).Length(), 1) << cp;
                const char marked[4] = {char(lead), char(trail), 'Z', 0};
                const OvStringW w(page.Place(marked, 4));
                if (((windows && isLead) || trail < 0x80) &&
                    (w.Length() < 2 || w[w.Length() - 1] != u'Z'))
                    ++lost;
            }
        }
        EXPECT_EQ(lost, 0) << cp;
    }
}

// UHC steps over A2 E8 before it refuses it: one U+FFFD, and the rest kept.
TEST(OvThreadCodePage, RefusedPairsKeepWhatFollows) {
    OV_SKIP_WITHOUT_ICONV_MODULES();
    CodePage uhc(949);
    ASSERT_TRUE(uhc.ok());
    auto mid = HeapBytes("\xA2\xE8\x41\x42");
    EXPECT_EQ(Units(OvStringW(mid.get())), (std::u16string{0xFFFD, u'A', u'B'}));
    auto end = HeapBytes("x\xA2\xE8");
    EXPECT_EQ(Units(OvStringW(end.get())), (std::u16string{u'x', 0xFFFD}));
}

// Every converter, both directions, with each input the last text before an
// unreadable page: every byte, the starts of longer sequences, and a spread
// of units with every surrogate edge, alone and with a marker behind. The
// marker survives behind every complete input (one whose conversion does
// not end in U+FFFD) and behind every 16-bit input.
TEST(OvThreadCodePage, EveryConverterStaysInsideItsInput) {
    OvGuardedPage<char> bytePage;
    OvGuardedPage<char16_t> unitPage;
    std::vector<std::string> bytes;
    for (int b = 1; b < 256; ++b)
        bytes.push_back(std::string(1, char(b)));
    for (const char* s : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\x81\x30", "\x81\x30\x81",
                          "\x8F\xB0", "\x82\xA0", "\xA4\xA4", "\xF0\x9F\x98\x80"})
        bytes.push_back(s);
    std::vector<std::u16string> units;
    for (unsigned u = 1; u < 0x10000; u += (u < 0x300 ? 1 : 97))
        units.push_back(std::u16string(1, char16_t(u)));
    for (char16_t u : {0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF})
        units.push_back(std::u16string(1, u));
    units.push_back(u"\U0001F600");
    units.push_back(u"a\xDC00\xD800");

    for (std::uint32_t cp : {1252u, 874u, 1250u, 1255u, 1258u, 932u, 936u, 949u, 950u, 65001u, 437u,
                             28591u, 1361u, 51932u, 51949u, 54936u}) {
        CodePage set(cp);
        if (!set.ok())
            continue; // a code page this C library does not provide
        int lost = 0;
        for (const std::string& in : bytes) {
            const std::string marked = in + 'Z';
            const OvStringW alone(bytePage.Place(in.c_str(), in.size() + 1));
            const std::u16string first = Units(alone);
            const OvStringW w(bytePage.Place(marked.c_str(), marked.size() + 1));
            if (!first.empty() && first.back() != 0xFFFD && Units(w) != first + u'Z')
                ++lost;
        }
        for (const std::u16string& in : units) {
            const std::u16string marked = in + u'Z';
            const std::string first = Bytes(OvStringA(unitPage.Place(in.c_str(), in.size() + 1)));
            const OvStringA a(unitPage.Place(marked.c_str(), marked.size() + 1));
            if (first.empty() || Bytes(a) != first + 'Z')
                ++lost;
        }
        EXPECT_EQ(lost, 0) << cp;
    }
}

// The single-byte pages and UTF-8 convert 16 bytes or units at a time where
// they can: every length from 0 to 64 (so every start alignment), ending at
// an unreadable page, gives what the characters give one by one.
TEST(OvThreadCodePage, GroupedConversionsStayInsideTheirInputAtEveryLength) {
    OvGuardedPage<char> bytePage;
    OvGuardedPage<char16_t> unitPage;
    std::mt19937 rng(5);
    for (std::uint32_t cp :
         {1252u, 874u, 1250u, 1251u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 65001u}) {
        CodePage set(cp);
        if (!set.ok())
            continue; // a page this C library does not provide
        SCOPED_TRACE(cp);
        // Each byte and a spread of units alone, as the reference.
        std::u16string wideOf[256];
        for (int b = 1; b < 256; ++b)
            wideOf[b] = Units(OvStringW(std::string(1, char(b)).c_str()));
        std::vector<char16_t> pool;
        for (int b = 1; b < 256; ++b)
            if (cp != 65001 && wideOf[b].size() == 1)
                pool.push_back(wideOf[b][0]); // units the page has
        for (char16_t u : {0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xE9, 0xFF, 0x100, 0x20AC, 0x3042, 0xFFFD})
            pool.push_back(u);
        for (int mix = 0; mix < 4; ++mix) {
            // Mostly ASCII, half ASCII, and no ASCII at all.
            const unsigned asciiShare[] = {15, 8, 0, 12};
            for (std::size_t n = 0; n <= 64; ++n) {
                std::string bytes;
                std::u16string units;
                std::u16string wantWide;
                std::string wantNarrow;
                for (std::size_t k = 0; k < n; ++k) {
                    const bool ascii = rng() % 16 < asciiShare[mix];
                    const char b = char(ascii ? 0x20 + rng() % 0x5F : 0x80 + rng() % 0x80);
                    if (cp != 65001) {
                        bytes += b;
                        wantWide += wideOf[static_cast<unsigned char>(b)];
                    }
                    const char16_t u = ascii ? char16_t(b) : pool[rng() % pool.size()];
                    units += u;
                    wantNarrow += Bytes(OvStringA(std::u16string(1, u).c_str()));
                }
                if (cp != 65001) {
                    const OvStringW w(bytePage.Place(bytes.c_str(), n + 1));
                    EXPECT_EQ(Units(w), wantWide) << "length " << n << ", mix " << mix;
                }
                const OvStringA a(unitPage.Place(units.c_str(), n + 1));
                EXPECT_EQ(Bytes(a), wantNarrow) << "length " << n << ", mix " << mix;
                EXPECT_EQ(Units(OvStringW(unitPage.Place(units.c_str(), n + 1))), units);
            }
        }
    }
}
