// SPDX-License-Identifier: MIT
// The sequence algorithms written on the interface, run on every list kind:
// the same results as on arrays, with the lists' only out value (-1) where
// an array would stand at its end position, and the ring intact afterwards.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestSequence.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Ints = std::vector<int>;

// Typed fixture that runs the searches, slices, reversals, moves and exchanges on three list
// kinds. The tests compare contents and cursor with literal values, then let OvCheckList inspect
// the list, since right contents alone do not prove right links.
template <class L>
class ListAlgorithms : public ::testing::Test {};

using Kinds = ::testing::Types<OvList<int>, OvDList<int>, OvXList<int>>;
TYPED_TEST_SUITE(ListAlgorithms, Kinds, OvListKindName);

TYPED_TEST(ListAlgorithms, LinearSearches) {
    TypeParam l;
    OvFill(l, {1, 2, 1, 1});
    l.MoveTo(1);
    EXPECT_EQ(l.Find(1, 1, -1), 2);
    EXPECT_EQ(l.Find(2, 0, -7), 1);
    EXPECT_EQ(l.Find(9, 0, -1), -1);
    EXPECT_EQ(l.GetCur(), 1);

    OvListQuene<std::int32_t> hits;
    EXPECT_EQ(l.Find(1, hits, 0, -1), 3);
    EXPECT_EQ(l.Find(1, hits, 0, -7), 3); // only -1 stands for the end here
    // Popping after both searches yields 0, 2, 3 just once, so the second call leaves no
    // duplicates in the queue.
    std::int32_t v = 0;
    Ints found;
    while (hits.Pop(v))
        found.push_back(v);
    EXPECT_EQ(found, (Ints{0, 2, 3}));

    // Index 4 is already past the last element, so the search fails and takes the cursor out.
    EXPECT_FALSE(l.FindTo(2, 4));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(l.FindTo(1, 1));
    EXPECT_EQ(l.GetCur(), 2);

    EXPECT_EQ(l.FindOrAppend(2), 1);
    EXPECT_EQ(l.FindOrAppend(5), 4);
    EXPECT_EQ(l.GetCur(), 4);
    l.FindOrInsertHead(0);
    // 5 is already in the list, so only the 0 before it was inserted.
    l.FindOrInsertHead(5);
    EXPECT_EQ(OvItems(l), (Ints{0, 1, 2, 1, 1, 5}));
    // Removes all three 1s, not just the first, and returns how many went.
    EXPECT_EQ(l.FindDel(1), 3);
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_EQ(OvItems(l), (Ints{0, 2, 5}));
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListAlgorithms, BinarySearchesEndOutBehindTheLastElement) {
    TypeParam l;
    EXPECT_FALSE(l.BFindTo(3, 0, -1));
    EXPECT_EQ(l.GetCur(), -1);
    OvFill(l, {1, 3, 5, 7});
    struct Probe {
        int x;
        bool found;
        int cursor;
    };
    // A failed search leaves the cursor where the value would be inserted: 4 belongs at index 2,
    // in front of 5. For 8 that place is behind the last element, which a list can only express as
    // -1.
    for (Probe p : {Probe{0, false, 0}, Probe{8, false, -1}, Probe{4, false, 2}, Probe{6, false, 3},
                    Probe{5, true, 2}}) {
        EXPECT_EQ(l.BFindTo(p.x, 0, -1), p.found) << p.x;
        EXPECT_EQ(l.GetCur(), p.cursor) << p.x;
    }
    for (int x : {0, 4, 8})
        EXPECT_EQ(l.BFind(x, 0, -1), -1);
    EXPECT_EQ(l.BFind(5, 0, -1), 2);
    // A range from 3 to 1 is empty, so the 5 at index 2 is not found.
    EXPECT_EQ(l.BFind(5, 3, 1), -1);

    // With false a value already present is refused, with true the duplicate goes in.
    EXPECT_FALSE(l.SortInto(3, false));
    EXPECT_TRUE(l.SortInto(3, true));
    EXPECT_EQ(l.GetCur(), 2);
    EXPECT_TRUE(l.SortInto(9, true));
    EXPECT_EQ(l.GetCur(), 5);
    EXPECT_EQ(OvItems(l), (Ints{1, 3, 3, 5, 7, 9}));
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListAlgorithms, SlicesReverseAndAppends) {
    TypeParam l, out;
    OvFill(l, {1, 2, 3, 4});
    // Filled beforehand to show that the slices replace the old contents instead of adding to
    // them.
    OvFill(out, {9, 9, 9, 9, 9});
    l.Mid(1, 2, out);
    EXPECT_EQ(OvItems(out), (Ints{2, 3}));
    l.Right(0, out);
    EXPECT_TRUE(out.IsEmpty());
    l.Left(4, out);
    EXPECT_EQ(OvItems(out), (Ints{1, 2, 3, 4}));
    EXPECT_TRUE(OvCheckList(out));

    OvFill(l, {5});
    l.MoveTo(0);
    l.Reverse(1, 1);
    EXPECT_EQ(l.GetCur(), 0);
    l.Reverse(0, -1);
    EXPECT_EQ(OvItems(l), (Ints{5, 4, 3, 2, 1}));
    EXPECT_EQ(l.GetCur(), 3);
    EXPECT_TRUE(OvCheckList(l));

    TypeParam x;
    OvFill(x, {7, 8});
    // The source grows while it is being read, so just its original two elements may be appended.
    x << x;
    EXPECT_EQ(OvItems(x), (Ints{7, 8, 7, 8}));
    EXPECT_EQ(x.GetCur(), -1);
    x.SetAll(6);
    EXPECT_EQ(OvItems(x), (Ints{6, 6, 6, 6}));
    x.DeepCopy(l);
    EXPECT_EQ(OvItems(x), OvItems(l));
    EXPECT_TRUE(x == l);
    EXPECT_FALSE(x != l);
    // Without its last element x is a proper prefix of l and compares as less.
    x.DelTail();
    EXPECT_TRUE(x < l);
    EXPECT_FALSE(x == l);
    EXPECT_TRUE(OvCheckList(x));

    Ints seen;
    for (int v : l)
        seen.push_back(v);
    EXPECT_EQ(seen, (Ints{5, 4, 3, 2, 1}));
}

TYPED_TEST(ListAlgorithms, MoveAndExchange) {
    struct Case {
        int from, to;
        bool moved;
        Ints expected;
        int cursor;
    };
    const Case cases[] = {
        {2, 3, false, {1, 2, 3, 4, 5}, 4}, {2, 2, false, {1, 2, 3, 4, 5}, 4},
        {4, 1, true, {1, 5, 2, 3, 4}, 1},  {1, 4, true, {1, 3, 4, 2, 5}, 3},
        {0, 5, true, {2, 3, 4, 5, 1}, 4},
    };
    for (const Case& c : cases) {
        TypeParam l;
        OvFill(l, {1, 2, 3, 4, 5});
        // Move puts the element in front of the one at index to. From 2 to 3 is therefore no move,
        // and from 1 to 4 ends at index 3. The length, 5, is a valid target and means the end.
        EXPECT_EQ(l.Move(c.from, c.to), c.moved);
        EXPECT_EQ(OvItems(l), c.expected);
        EXPECT_EQ(l.GetCur(), c.cursor);
        EXPECT_TRUE(OvCheckList(l));
    }
    TypeParam l;
    OvFill(l, {1, 2, 3});
    l.Exchange(0, 2);
    EXPECT_EQ(OvItems(l), (Ints{3, 2, 1}));
    EXPECT_EQ(l.GetCur(), 0);
    // Index 4 lies beyond the three elements, so the list grows to 5 and the new element's 0 is
    // exchanged with the 2.
    l.Exchange(1, 4);
    EXPECT_EQ(l.GetLength(), 5);
    EXPECT_EQ(l.GetAt(1), 0);
    EXPECT_EQ(l.GetAt(4), 2);
    EXPECT_TRUE(OvCheckList(l));
}

} // namespace
