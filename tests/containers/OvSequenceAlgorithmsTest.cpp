// SPDX-License-Identifier: MIT
// The generic sequence algorithms of OvDynArrayBase, run on the array.

#include "OvContainers.h"
#include "OvTestElement.h"
#include "OvTestQueue.h"
#include "OvTestSequence.h"
#include "OvText.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;
using Positions = std::vector<std::int32_t>;

// Builds the array one Append at a time, which leaves the cursor on the last element; tests that
// check GetCur without a MoveTo count on that.
OvDynArray<char> Chars(const std::string& s) {
    OvDynArray<char> a;
    for (char c : s)
        a.Append(c);
    return a;
}

// Walks by element pointer until GetNext returns null, so it reads a const sequence and leaves the
// cursor where the test put it. An empty sequence gives an empty string.
std::string Str(const OvDynArrayBase<char>& s) {
    std::string out;
    for (const char* p = s.GetFirst(); p; p = s.GetNext(p))
        out += *p;
    return out;
}

OvDynArray<int> Make(std::initializer_list<int> values) {
    OvDynArray<int> a;
    OvFill(a, values);
    return a;
}

TEST(OvSequenceAlgorithms, FindRanges) {
    const OvDynArray<char> a = Chars("abcab");
    struct Case {
        char x;
        int from, to, found;
    };
    // In "abcab", b sits at 1 and 4. Both ends are inclusive: 2..3 covers "ca" and misses, 2..-1
    // runs to the end and finds 4. A to of 99 is tolerated, while a from of 5 (the length) or -2
    // finds nothing.
    const Case cases[] = {
        {'b', 0, -1, 1},  {'b', 0, -7, 1}, {'b', 2, -1, 4},  {'b', 2, 3, -1},   {'b', 0, 99, 1},
        {'z', 0, -1, -1}, {'a', 3, 2, -1}, {'a', 5, -1, -1}, {'a', -2, -1, -1}, // from outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.from << ".." << c.to);
        EXPECT_EQ(a.Find(c.x, c.from, c.to), c.found);
    }
    EXPECT_EQ(a.GetCur(), 4); // where the last Append left it
}

TEST(OvSequenceAlgorithms, FindAllPushesBehindWhatTheQueueHolds) {
    const OvDynArray<char> a = Chars("abaa");
    OvTestQueue<std::int32_t> q;
    EXPECT_EQ(a.Find('a', q, 0, -1), 3);
    EXPECT_EQ(q.items, (Positions{0, 2, 3}));

    OvTestQueue<std::int32_t> held;
    held.Push(7);
    held.Push(8);
    // The result is the queue's size after the search, not the number of hits: 2 held plus 3 found
    // gives 5. A search that finds nothing therefore still returns 5 below.
    EXPECT_EQ(a.Find('a', held, 0, -1), 5);
    EXPECT_EQ(held.items, (Positions{7, 8, 0, 2, 3}));

    // Only -1 means the end; any other negative to is an empty range.
    EXPECT_EQ(a.Find('a', held, 0, -7), 5);
    EXPECT_EQ(a.Find('a', held, -3, -1), 5); // from outside finds nothing
    OvTestQueue<std::int32_t> part;
    // Positions count from the start of the array, not of the range: 1..2 covers "ba", and its a
    // is reported as 2.
    EXPECT_EQ(a.Find('a', part, 1, 2), 1);
    EXPECT_EQ(part.items, (Positions{2}));
}

TEST(OvSequenceAlgorithms, FindToMovesTheCursor) {
    OvDynArray<char> a = Chars("abcb");
    EXPECT_TRUE(a.FindTo('b', 2));
    EXPECT_EQ(a.GetCur(), 3);
    // A miss does not keep the old cursor: it was on 3 and is now out.
    EXPECT_FALSE(a.FindTo('a', 1));
    EXPECT_TRUE(a.IsOut());
    EXPECT_FALSE(a.FindTo('a', a.GetLength()));
    EXPECT_FALSE(a.FindTo('a', -1));
}

TEST(OvSequenceAlgorithms, FindOrAppendAndFindOrInsertHead) {
    OvDynArray<char> a = Chars("ab");
    a.MoveTo(0);
    // A hit returns the position but leaves the cursor at 0; an actual append, as with 'c' next,
    // moves the cursor to the new element.
    EXPECT_EQ(a.FindOrAppend('b'), 1);
    EXPECT_EQ(a.GetCur(), 0);
    EXPECT_EQ(a.FindOrAppend('c'), 2);
    EXPECT_EQ(a.GetCur(), 2);
    a.FindOrInsertHead('c');
    EXPECT_EQ(Str(a), "abc");
    EXPECT_EQ(a.GetCur(), 2);
    // 'z' is absent, so it goes in front and the cursor follows it to 0. The 'c' above was
    // present, so neither the contents nor the cursor changed.
    a.FindOrInsertHead('z');
    EXPECT_EQ(Str(a), "zabc");
    EXPECT_EQ(a.GetCur(), 0);
}

TEST(OvSequenceAlgorithms, FindDel) {
    OvDynArray<char> a = Chars("aaba");
    EXPECT_EQ(a.FindDel('a'), 3);
    EXPECT_EQ(Str(a), "b");
    EXPECT_TRUE(a.IsOut());
    EXPECT_EQ(a.FindDel('z'), 0);

    // x may be one of the sequence's own elements, which the deletions shift.
    OvDynArray<int> b = Make({1, 2, 1, 1, 3, 1});
    // Deleting the first 1 shifts 2 into slot 0. A search that reread x from there would go on to
    // delete 2s, so the count of 4 shows that the original value is used throughout.
    EXPECT_EQ(b.FindDel(b.GetAt(0)), 4);
    EXPECT_EQ(OvItems(b), (Ints{2, 3}));
}

TEST(OvSequenceAlgorithms, BFind) {
    const OvDynArray<int> a = Make({1, 3, 5, 7});
    struct Case {
        int x, from, to, found;
    };
    // The range rules match Find: to is inclusive and may pass the end (7 in 0..99 is found at 3),
    // an empty range such as 2..1 gives -1, and so does a from of -3, 4 or 9. 5 in 0..1 fails
    // because its position 2 lies outside.
    const Case cases[] = {
        {0, 0, -1, -1}, {4, 0, -1, -1},  {8, 0, -1, -1}, {5, 0, -1, 2},
        {1, 0, -1, 0},  {7, 0, 99, 3},   {5, 2, 1, -1},  {5, 0, 1, -1},
        {3, 1, 2, 1},   {5, -3, -1, -1}, {5, 4, -1, -1}, {5, 9, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " in " << c.from << ".." << c.to);
        EXPECT_EQ(a.BFind(c.x, c.from, c.to), c.found);
    }
    // Among duplicates the hit is neither the first (1) nor the last (3) but 2, the midpoint of
    // 0..4. Callers must not take the result for the start of a run.
    EXPECT_EQ(Make({1, 3, 3, 3, 9}).BFind(3, 0, -1), 2);
    EXPECT_EQ(OvDynArray<int>().BFind(3, 0, -1), -1);
}

TEST(OvSequenceAlgorithms, BFindToLeavesTheInsertionPoint) {
    OvDynArray<int> empty;
    EXPECT_FALSE(empty.BFindTo(3, 0, -1));
    EXPECT_EQ(empty.GetCur(), 0);

    OvDynArray<int> a = Make({1, 3, 5, 7});
    struct Case {
        int x;
        bool found;
        int cursor;
    };
    // On a miss the cursor stops at the first larger element: 4 stops at 2, where 5 is. For 8
    // nothing is larger, so the cursor is 4, equal to the length and one past the last element.
    const Case cases[] = {{0, false, 0}, {8, false, 4}, {4, false, 2},
                          {6, false, 3}, {5, true, 2},  {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(a.BFindTo(c.x, 0, -1), c.found);
        EXPECT_EQ(a.GetCur(), c.cursor);
    }
    EXPECT_FALSE(a.BFindTo(5, 7, -1)); // from outside
    // With from outside there is no insertion point, so the cursor is -1 and not a position that
    // InsertCur could use.
    EXPECT_EQ(a.GetCur(), -1);
}

TEST(OvSequenceAlgorithms, BFindToPositionKeepsEveryRunSorted) {
    // For every value around every sorted run of up to 7 elements with duplicates,
    // inserting at the cursor keeps the run ascending, and found means present.
    for (int n = 0; n <= 7; ++n)
        for (int x = -1; x <= 2 * n + 1; ++x) {
            OvDynArray<int> a;
            // Integer division pairs the values up, so odd numbers are present and even ones fall
            // in the gaps. The range of x also covers values below and above the whole run.
            for (int i = 0; i < n; ++i)
                a.Append(2 * (i / 2) + 1); // 1 1 3 3 5 ...
            SCOPED_TRACE(testing::Message() << "n=" << n << " x=" << x);
            const bool found = a.BFindTo(x, 0, -1);
            // The linear Find serves as the reference answer. It leaves the cursor alone, so the
            // position set by BFindTo is still there for the checks below.
            EXPECT_EQ(found, a.Find(x, 0, -1) != -1);
            if (found) {
                EXPECT_EQ(a.GetCurData(), x);
                continue;
            }
            // The cursor may equal the length here, as with n=0 or an x above the run, so this
            // also covers inserting at the end. Afterwards the cursor is on the new element.
            a.InsertCur(x);
            EXPECT_EQ(a.GetCurData(), x);
            const Ints v = OvItems(a);
            EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        }
}

TEST(OvSequenceAlgorithms, SortInto) {
    OvDynArray<int> a = Make({1, 3, 5});
    // With false a duplicate is refused, and the cursor goes to the equal element already there,
    // at 1. With true the second 3 is inserted behind it, at 2.
    EXPECT_FALSE(a.SortInto(3, false));
    EXPECT_EQ(OvItems(a), (Ints{1, 3, 5}));
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_TRUE(a.SortInto(3, true));
    EXPECT_EQ(OvItems(a), (Ints{1, 3, 3, 5}));
    EXPECT_EQ(a.GetCur(), 2);
    EXPECT_TRUE(a.SortInto(9, false));
    EXPECT_EQ(a.GetCur(), 4);
    EXPECT_TRUE(a.SortInto(0, false));
    EXPECT_EQ(OvItems(a), (Ints{0, 1, 3, 3, 5, 9}));

    // Equal elements go behind every element equal to them.
    OvDynArray<OvTestElement> e;
    // The sort values are 0, 1, 0, 1 for tags 0 to 3. Each later element lands behind its equal,
    // which gives tags 0, 2 and then 1, 3.
    for (int tag = 0; tag < 4; ++tag)
        e.SortInto(OvTestElement(tag % 2, tag), true);
    std::vector<int> tags;
    for (const OvTestElement& x : OvItems(e))
        tags.push_back(x.tag);
    EXPECT_EQ(tags, (Ints{0, 2, 1, 3}));
}

TEST(OvSequenceAlgorithms, Slices) {
    const OvDynArray<char> a = Chars("abcd");
    // The target starts non-empty and is reused from case to case, so every expected string also
    // shows that old contents are replaced, not extended.
    OvDynArray<char> out = Chars("xyz");
    struct Case {
        int kind; // 0 Left(n), 1 Right(n), 2 Mid(from, to)
        int p, q;
        const char* result;
    };
    // Unlike Find, Mid clamps a from below zero: -2..1 becomes 0..1 and gives "ab". A from of 5 is
    // past the last element, so 5..9 gives an empty result.
    const Case cases[] = {
        {2, 1, 2, "bc"},
        {2, 2, 1, ""},
        {2, 0, 3, "abcd"},
        {1, 0, 0, ""},
        {1, 2, 0, "cd"},
        {0, 4, 0, "abcd"},
        {0, 1, 0, "a"},
        // Outside the source: clamped, nothing read beyond it.
        {0, 9, 0, "abcd"},
        {0, -1, 0, ""},
        {1, 9, 0, "abcd"},
        {2, -2, 1, "ab"},
        {2, 2, 9, "cd"},
        {2, 5, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.p << " " << c.q);
        if (c.kind == 0)
            a.Left(c.p, out);
        else if (c.kind == 1)
            a.Right(c.p, out);
        else
            a.Mid(c.p, c.q, out);
        EXPECT_EQ(Str(out), c.result);
        EXPECT_TRUE(out.IsOut());
    }
    EXPECT_EQ(a.GetCur(), 3);

    OvDynArray<char> self = Chars("abcd");
    self.Left(2, self); // out must not be the source: nothing happens
    self.Mid(1, 2, self);
    EXPECT_EQ(Str(self), "abcd");
}

TEST(OvSequenceAlgorithms, Reverse) {
    OvDynArray<char> a = Chars("abcde");
    a.Reverse(0, -1);
    EXPECT_EQ(Str(a), "edcba");
    // The cursor does not stay at 4. It ends at 3, the right-hand index of the innermost swapped
    // pair (1 and 3); reversing 1..4 below also ends on 3, from the pair 2 and 3.
    EXPECT_EQ(a.GetCur(), 3);

    a.MoveTo(4);
    a.Reverse(1, 1);
    EXPECT_EQ(Str(a), "edcba");
    EXPECT_EQ(a.GetCur(), 4);

    a.Reverse(1, 4);
    EXPECT_EQ(Str(a), "eabcd");
    EXPECT_EQ(a.GetCur(), 3);

    // Empty, or reaching outside: nothing happens.
    for (auto [from, to] : {std::pair{0, -2}, {3, 1}, {-1, 3}, {2, 5}, {0, 40}}) {
        SCOPED_TRACE(testing::Message() << from << ".." << to);
        // The cursor is set again for each range so that any movement would show. Ranges reaching
        // outside are refused whole, not clamped as in the slices: 2..5 fails because the last
        // index is 4.
        a.MoveTo(2);
        a.Reverse(from, to);
        EXPECT_EQ(Str(a), "eabcd");
        EXPECT_EQ(a.GetLength(), 5);
        EXPECT_EQ(a.GetCur(), 2);
    }
}

TEST(OvSequenceAlgorithms, DeepCopyAndSetAll) {
    OvDynArray<char> source = Chars("abc");
    source.MoveTo(1);
    OvDynArray<char> a = Chars("xy");
    // The target loses its own cursor and does not take over the source's, which stays at 1.
    a.DeepCopy(source);
    EXPECT_EQ(Str(a), "abc");
    EXPECT_TRUE(a.IsOut());
    EXPECT_EQ(source.GetCur(), 1);

    // From itself: unchanged, cursor included.
    a.MoveTo(1);
    a.DeepCopy(a);
    EXPECT_EQ(Str(a), "abc");
    EXPECT_EQ(a.GetCur(), 1);

    a.SetAll('q');
    EXPECT_EQ(Str(a), "qqq");
    EXPECT_TRUE(a.IsOut());
    a.SetAll(a.GetAt(0)); // x is an element; assigning it to itself is harmless
    EXPECT_EQ(Str(a), "qqq");
}

TEST(OvSequenceAlgorithms, AppendSequence) {
    OvDynArray<char> a = Chars("xy");
    // The source grows while it is being read, so its length has to be settled before the copy;
    // following the live end would not terminate.
    a << a;
    EXPECT_EQ(Str(a), "xyxy");
    EXPECT_TRUE(a.IsOut());
    OvDynArray<char> b = Chars("q");
    a << b << Chars("rs");
    EXPECT_EQ(Str(a), "xyxyqrs");
    a << OvDynArray<char>();
    EXPECT_EQ(Str(a), "xyxyqrs");
    EXPECT_EQ(a.GetSpaceSize(), 7); // the append reallocates exactly
}

TEST(OvSequenceAlgorithms, CopyAndAppendFromAPlainArray) {
    OvArray<char> plain;
    plain.Append('p');
    plain.Append('q');
    OvDynArray<char> a = Chars("xyz");
    a.MoveTo(1);
    a.DeepCopy(plain);
    EXPECT_EQ(Str(a), "pq");
    EXPECT_TRUE(a.IsOut());
    a << plain;
    EXPECT_EQ(Str(a), "pqpq");
    EXPECT_TRUE(a.IsOut());
    a << OvArray<char>();
    // Copying an empty source empties the target, whereas appending one just before changed
    // nothing.
    a.DeepCopy(OvArray<char>());
    EXPECT_EQ(a.GetLength(), 0);
}

TEST(OvSequenceAlgorithms, Comparisons) {
    struct Case {
        const char *a, *b;
        bool eq, lt, gt;
    };
    // Less and greater follow the length, not the characters: "z" is less than "ab" because it is
    // shorter. "ba" and "ab" are neither less, greater nor equal, so the absence of both orders
    // must not be read as equality.
    const Case cases[] = {
        {"ab", "ab", true, false, false}, {"ab", "abc", false, true, false},
        {"z", "ab", false, true, false},  {"ba", "ab", false, false, false},
        {"", "", true, false, false},     {"abc", "a", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        const OvDynArray<char> a = Chars(c.a), b = Chars(c.b);
        EXPECT_EQ(a == b, c.eq);
        EXPECT_EQ(a != b, !c.eq);
        EXPECT_EQ(a < b, c.lt);
        EXPECT_EQ(a > b, c.gt);
    }
}

} // namespace
