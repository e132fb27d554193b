// SPDX-License-Identifier: MIT
// Pattern search, replace and delete, run on both string widths.

#include "text/internal/OvStringSearch.h"

#include "OvContainers.h"
#include "OvGuardedPage.h"
#include "OvTwinText.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the fall-back table, Find, Replace and Del on both string widths, then the raw search
// functions beneath plain unit pointers. Expected results come from tables of cases or from a
// simple search written in the test, which shares no code with the one under test. Random texts
// use few letters and fixed seeds, so partial matches are frequent and a failing round comes back
// on the next run. Ranges are given as from and to, both inclusive, with -1 as to for the end of
// the text.
template <class S>
class StringSearch : public ::testing::Test {};
using Twins = ::testing::Types<OvStringA, OvStringW>;
TYPED_TEST_SUITE(StringSearch, Twins, OvTwinName);

// Pops until Pop reports that nothing is left, so the queue is empty afterwards and the result has
// the order of the pops.
std::vector<std::int32_t> Drain(OvListQuene<std::int32_t>& q) {
    std::vector<std::int32_t> out;
    for (std::int32_t p; q.Pop(p);)
        out.push_back(p);
    return out;
}

TYPED_TEST(StringSearch, NextTableFollowsTheFallBackRules) {
    // After the leading -1, an entry is the length of the longest start of the pattern that also
    // ends just before that position. If the unit behind that start equals the unit at the
    // position, a shorter start is used, since the same comparison would fail again. In "abcabd"
    // entry 5 is 2, because "ab" precedes the d and c differs from d; entry 4 would be 1, but both
    // units are b, so it is 0.
    const struct {
        const char* pattern;
        std::vector<std::int32_t> table;
    } cases[] = {
        {"abab", {-1, 0, 0, 0}},
        {"aaaa", {-1, 0, 0, 0}},
        {"aab", {-1, 0, 1}},
        {"abcabd", {-1, 0, 0, 0, 0, 2}},
        {"a", {-1}},
        {"ab", {-1, 0}},
        {"abaabab", {-1, 0, 0, 1, 0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The extra last cell keeps its 99 unless the table is written beyond the pattern's
        // length.
        std::vector<std::int32_t> table(c.table.size() + 1, 99);
        OvTwinMake<TypeParam>(c.pattern).CreateNextTable(table.data());
        EXPECT_EQ(table.back(), 99) << "wrote past the pattern";
        table.pop_back();
        EXPECT_EQ(table, c.table);
    }
    std::int32_t untouched = 99;
    // An empty pattern has no entries, so not even the leading -1 is written.
    TypeParam().CreateNextTable(&untouched);
    EXPECT_EQ(untouched, 99);
}

TYPED_TEST(StringSearch, FindsTheFirstOccurrenceWhollyInTheRange) {
    // An occurrence must end at or before to, not merely start there. Only -1 stands for the end
    // of the text: -2 leaves an empty range, so "a" is not found in "abc". An empty pattern is
    // never found, even in an empty text.
    const struct {
        const char *text, *pattern;
        std::int32_t from, to, expected;
    } cases[] = {
        {"xxabababa", "aba", 0, -1, 2},
        {"abcabc", "bc", 0, 1, -1}, // the occurrence ends at 2, beyond to
        {"abcabc", "bc", 0, 2, 1},
        {"aabaab", "aab", 1, -1, 3},
        {"ab", "abc", 0, -1, -1},
        {"", "", 0, -1, -1},
        {"abc", "", 0, -1, -1},
        {"abc", "abc", 0, -1, 0},
        {"abc", "c", 1, 1, -1},
        // Out-of-range bounds are clamped to the text.
        {"abcabc", "bc", -5, 100, 1},
        {"abcabc", "c", 3, 99, 5},
        {"abc", "a", 0, -2, -1},
        {"abc", "c", 5, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.text << " / " << c.pattern << " " << c.from << ".." << c.to);
        const TypeParam text = OvTwinMake<TypeParam>(c.text);
        EXPECT_EQ(text.Find(OvTwinMake<TypeParam>(c.pattern), c.from, c.to), c.expected);
    }
}

TYPED_TEST(StringSearch, FindAllPushesNonOverlappingOccurrences) {
    // After a match the search goes on behind it. In "abababa" the match at 0 covers 0 to 2, so
    // the one at 2 is passed over and the next is at 4.
    const struct {
        const char *text, *pattern;
        std::int32_t from, to;
        std::vector<std::int32_t> found;
    } cases[] = {
        {"abababa", "aba", 0, -1, {0, 4}}, {"aaaa", "aa", 0, -1, {0, 2}},
        {"aaaaa", "aa", 1, -1, {1, 3}},    {"abcabc", "bc", 0, 3, {1}},
        {"abcabc", "bc", 0, 1, {}},        {"ab", "abc", 0, -1, {}},
        {"xaxa", "a", -1, 10, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " / " << c.pattern);
        OvListQuene<std::int32_t> q;
        EXPECT_EQ(
            OvTwinMake<TypeParam>(c.text).Find(OvTwinMake<TypeParam>(c.pattern), q, c.from, c.to),
            static_cast<std::int32_t>(c.found.size()));
        EXPECT_EQ(Drain(q), c.found);
    }

    // The queue is not emptied first; an empty pattern leaves it alone.
    const TypeParam text = OvTwinMake<TypeParam>("abcabc");
    OvListQuene<std::int32_t> q;
    q.Push(42);
    // The result is the queue's length after the call: the 42 already there and two finds make 3.
    // It equals the number of occurrences only if the queue starts empty, as in the loop above.
    EXPECT_EQ(text.Find(OvTwinMake<TypeParam>("bc"), q, 0, -1), 3);
    EXPECT_EQ(text.Find(TypeParam(), q, 0, -1), -1);
    EXPECT_EQ(Drain(q), (std::vector<std::int32_t>{42, 1, 4}));
}

TYPED_TEST(StringSearch, AgreesWithANaiveSearch) {
    // Small alphabets give many partial matches, where fall-back tables go wrong.
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        const int length = static_cast<int>(rng() % 14), m = 1 + static_cast<int>(rng() % 5);
        const int alphabet = 1 + static_cast<int>(rng() % 3);
        std::string t, p;
        for (int i = 0; i < length; ++i)
            t.push_back(static_cast<char>('a' + rng() % alphabet));
        for (int i = 0; i < m; ++i)
            p.push_back(static_cast<char>('a' + rng() % alphabet));
        const std::int32_t from = static_cast<std::int32_t>(rng() % (length + 1));
        // This gives -1 up to length, so both the end marker and a bound one past the last index
        // occur.
        const std::int32_t to = static_cast<std::int32_t>(rng() % (length + 2)) - 1;

        const std::int32_t last = to == -1 ? length - 1 : to;
        std::int32_t first = -1;
        std::vector<std::int32_t> all;
        for (std::int32_t s = from; s + m - 1 <= last;) {
            // When to equals length, the last start tried can have fewer than m units left.
            // compare then sees a shorter piece and reports a difference, so no false match is
            // recorded.
            if (t.compare(std::size_t(s), std::size_t(m), p) == 0) {
                if (first < 0)
                    first = s;
                all.push_back(s);
                // Stepping over the whole occurrence keeps the list free of overlaps. The first
                // hit does not depend on this step, so one loop gives the expected result for both
                // forms of Find.
                s += m;
            } else {
                ++s;
            }
        }

        const TypeParam text = OvTwinMake<TypeParam>(t.c_str());
        const TypeParam pattern = OvTwinMake<TypeParam>(p.c_str());
        OvListQuene<std::int32_t> q;
        ASSERT_EQ(text.Find(pattern, from, to), first)
            << t << " / " << p << " " << from << ".." << to;
        ASSERT_EQ(text.Find(pattern, q, from, to), static_cast<std::int32_t>(all.size()));
        ASSERT_EQ(Drain(q), all) << t << " / " << p << " " << from << ".." << to;
    }
}

TYPED_TEST(StringSearch, ReplaceBuildsTheExactlySizedText) {
    // The count is the number of replacements, and the new length follows from it: "abcabc" with
    // two b turned into "xy" has 6 + 2 * (2 - 1) = 8 units, so 9 cells.
    const struct {
        const char *text, *oldText, *newText;
        std::int32_t from, to;
        const char* result;
        std::int32_t count;
    } cases[] = {
        {"abcabc", "b", "xy", 0, -1, "axycaxyc", 2},
        {"abcabc", "b", "X", 2, -1, "abcaXc", 1},
        {"abcabc", "b", "", 0, -1, "acac", 2},
        {"aa", "a", "aa", 0, -1, "aaaa", 2}, // the replaced text is not searched again
        {"abcabc", "abcabc", "", 0, -1, "", 1},
        {"abcabc", "b", "X", -3, 99, "aXcaXc", 2}, // clamped range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << ": " << c.oldText << " -> " << c.newText);
        TypeParam s = OvTwinMake<TypeParam>(c.text);
        EXPECT_EQ(s.Replace(OvTwinMake<TypeParam>(c.oldText), OvTwinMake<TypeParam>(c.newText),
                            c.from, c.to),
                  c.count);
        EXPECT_EQ(OvTwinText(s), c.result);
        EXPECT_EQ(s.GetLength(), s.Length() + 1) << "capacity";
        EXPECT_EQ(s.GetDataBuffer()[s.Length()], 0);
    }
}

TYPED_TEST(StringSearch, ReplaceWithoutMatchOrPatternChangesNothing) {
    // Zero means that nothing matched, which includes a range whose from lies behind its to, and
    // -1 means that the pattern was empty.
    const struct {
        const char *oldText, *newText;
        std::int32_t from, to, count;
    } cases[] = {
        {"bc", "Y", 0, 1, 0}, // does not fit before to
        {"z", "Y", 0, -1, 0},
        {"", "Y", 0, -1, -1},
        {"b", "Y", 4, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldText);
        TypeParam s = OvTwinMake<TypeParam>("abcabc");
        s.ReAllocate(20, true); // spare cells show that the storage stays
        const auto* before = s.GetDataBuffer();
        EXPECT_EQ(s.Replace(OvTwinMake<TypeParam>(c.oldText), OvTwinMake<TypeParam>(c.newText),
                            c.from, c.to),
                  c.count);
        EXPECT_EQ(OvTwinText(s), "abcabc");
        EXPECT_EQ(s.GetDataBuffer(), before);
        // The 20 units asked for and the terminator make 21 cells. A rebuilt text would have been
        // sized to 7.
        EXPECT_EQ(s.GetLength(), 21);
    }
}

TYPED_TEST(StringSearch, ReplaceReadsItselfAsTheTextBeforeTheCall) {
    TypeParam s = OvTwinMake<TypeParam>("abab");
    // The new text is the string itself, so each b becomes the old "abab": a, abab, a, abab.
    // Reading the string while it changes would make the second insertion differ from the first.
    EXPECT_EQ(s.Replace(OvTwinMake<TypeParam>("b"), s, 0, -1), 2);
    EXPECT_EQ(OvTwinText(s), "aababaabab");

    s = OvTwinMake<TypeParam>("abc");
    EXPECT_EQ(s.Replace(s, s, 0, -1), 1);
    EXPECT_EQ(OvTwinText(s), "abc");
    // The pattern is the string itself and covers all of it, so it must stay readable until the
    // search and the new text are done.
    EXPECT_EQ(s.Replace(s, OvTwinMake<TypeParam>("x"), 0, -1), 1);
    EXPECT_EQ(OvTwinText(s), "x");
    EXPECT_EQ(s.Del(s), 1);
    EXPECT_EQ(OvTwinText(s), "");
    // Only the terminator's cell is left once the whole text is deleted.
    EXPECT_EQ(s.GetLength(), 1);
}

TYPED_TEST(StringSearch, DelRemovesEveryOccurrenceLeftmostFirst) {
    // In "aaa" the match at 0 is removed and the single a behind it stays. As with Replace, an
    // empty pattern gives -1 and leaves the text alone.
    const struct {
        const char *text, *sub, *result;
        std::int32_t count;
    } cases[] = {
        {"a-b-c", "-", "abc", 2}, {"aaa", "aa", "a", 1},  {"aaaa", "aa", "", 2},
        {"abc", "x", "abc", 0},   {"abc", "", "abc", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " - " << c.sub);
        TypeParam s = OvTwinMake<TypeParam>(c.text);
        EXPECT_EQ(s.Del(OvTwinMake<TypeParam>(c.sub)), c.count);
        EXPECT_EQ(OvTwinText(s), c.result);
    }
}

} // namespace

namespace {

/// The positions pushed by a find-all, for the search on raw units.
struct Positions {
    // Keeping the positions in a vector lets a test compare them directly, without draining a
    // queue.
    std::vector<std::int32_t> at;
    void Push(std::int32_t p) { at.push_back(p); }
    std::int32_t GetLength() const { return std::int32_t(at.size()); }
};

/// Every non-overlapping occurrence in text[from .. last], leftmost first.
template <class Unit>
std::vector<std::int32_t> NaiveAll(const std::basic_string<Unit>& text,
                                   const std::basic_string<Unit>& p, std::size_t from) {
    std::vector<std::int32_t> out;
    // The pattern must not be empty: it would match everywhere and add 0 to i, so the loop would
    // never end. The caller draws lengths of at least 1.
    for (std::size_t i = from; i + p.size() <= text.size();)
        if (text.compare(i, p.size(), p) == 0) {
            out.push_back(std::int32_t(i));
            i += p.size();
        } else {
            ++i;
        }
    return out;
}

// The search looks at 16 start positions at a time while they fit the range:
// texts of every length from 0 to 64 that end at an unreadable page, with
// patterns near and at their end, find what a plain search finds.
template <class Unit>
void SearchStaysInsideTheRange() {
    OvGuardedPage<Unit> page;
    std::mt19937 rng(9);
    for (std::size_t n = 0; n <= 64; ++n)
        for (int round = 0; round < 20; ++round) {
            std::basic_string<Unit> text;
            // Two letters give many partial and full matches, five give long stretches without
            // any, so both kinds of text occur at every length.
            const unsigned alphabet = round < 10 ? 2 : 5;
            for (std::size_t k = 0; k < n; ++k)
                text += Unit('a' + rng() % alphabet);
            // Pattern lengths run from 1 to 18, on both sides of the 16 positions handled at once.
            // A pattern longer than the text is drawn at random and must not be found.
            const std::size_t m = 1 + rng() % 18;
            std::basic_string<Unit> p;
            if (m <= n && round % 3 == 0)
                p = text.substr(n - m); // one ends with the text
            else
                for (std::size_t k = 0; k < m; ++k)
                    p += Unit('a' + rng() % alphabet);
            // A start of 0 to 2 shifts where the groups of 16 begin. For the shortest texts it can
            // lie beyond the end, and then nothing may be found.
            const std::int32_t from = std::int32_t(rng() % 3);
            // The text ends where the unreadable page starts, so reading even one unit too many
            // stops the test instead of going unnoticed.
            const Unit* t = page.Place(text.data(), n);
            Positions all;
            const std::int32_t count = ov_detail::OvSearchAll(t, std::int32_t(n), p.data(),
                                                              std::int32_t(m), from, -1, all);
            const std::vector<std::int32_t> want = NaiveAll(text, p, std::size_t(from));
            EXPECT_EQ(all.at, want) << "length " << n << ", pattern length " << m;
            EXPECT_EQ(count, std::int32_t(want.size()));
            EXPECT_EQ(
                ov_detail::OvSearchFirst(t, std::int32_t(n), p.data(), std::int32_t(m), from, -1),
                want.empty() ? -1 : want.front());
        }
}

TEST(StringSearchRaw, SixteenPositionsAtATimeStayInsideTheRange) {
    SearchStaysInsideTheRange<char>();
    SearchStaysInsideTheRange<char16_t>();
}

// A filter on the first and last units passes every start here, and each
// full comparison fails late: the search hands over to its linear scan and
// still finds the one occurrence at the end.
TEST(StringSearchRaw, ManyNearMatchesStillFindTheLastOne) {
    std::string text(5000, 'a');
    // The only b of the text is at 5020 and the pattern's b is at 20, so only start 5000 brings
    // them together. Any earlier start matches 20 units before it fails, about 100000 comparisons
    // if each were done in full.
    const std::string p = std::string(20, 'a') + "b" + std::string(20, 'a');
    text += p;
    Positions all;
    ov_detail::OvSearchAll(text.data(), std::int32_t(text.size()), p.data(), std::int32_t(p.size()),
                           0, -1, all);
    EXPECT_EQ(all.at, std::vector<std::int32_t>{5000});
}

} // namespace
