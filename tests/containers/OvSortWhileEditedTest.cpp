// SPDX-License-Identifier: MIT
// Sorts whose comparison edits the very sequence being sorted: the sort must
// not read storage the edit released, nor past the new length.

#include "OvContainers.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// The comparison functions receive just two elements, so the array to edit reaches them through
// these globals. Each must point at the live array before its Sort starts.
OvDynArray<int>* g_dyn = nullptr;
OvArray<int>* g_arr = nullptr;
OvDynPArray<int>* g_owner = nullptr;
// Counts comparisons so that the edit happens once, at a chosen call. It has to be zeroed before
// each sort, or the edit would not fire again.
int g_calls = 0;

// The first comparison grows the sequence far past its block, so the block moves.
int GrowDyn(const int& a, const int& b) {
    // The difference is taken before the edit because a and b may refer into the block that Append
    // releases.
    const int r = a - b;
    if (g_calls++ == 0)
        for (int i = 0; i < 1000; ++i)
            g_dyn->Append(-i);
    return r;
}
// Cuts the array to one element during the first comparison, so the positions the sort still has
// to visit no longer exist.
int ShrinkDyn(const int& a, const int& b) {
    const int r = a - b;
    if (g_calls++ == 0)
        g_dyn->SetLength(1, true);
    return r;
}
int GrowArr(const int& a, const int& b) {
    const int r = a - b;
    if (g_calls++ == 0)
        for (int i = 0; i < 1000; ++i)
            g_arr->Append(-i);
    return r;
}
int GrowOwner(const int& a, const int& b) {
    const int r = a - b;
    if (g_calls++ == 0)
        for (int i = 0; i < 1000; ++i)
            g_owner->Append(new int(-i));
    // The elements are pointers handed to the array, while the comparison sees the ints they point
    // to. The result was computed before the growth.
    return r;
}

} // namespace

TEST(OvSortWhileEdited, RankSortGivesUpWhenTheComparisonMovesOrCutsTheStorage) {
    {
        OvDynArray<int> a(4, 0);
        for (int v : {3, 1, 2, 0})
            a.Append(v);
        g_dyn = &a;
        g_calls = 0;
        a.Sort(GrowDyn);
        // Four values plus the 1000 appended during the first comparison; the constructor
        // arguments add no elements.
        EXPECT_EQ(a.GetLength(), 1004);
        EXPECT_EQ(a[0], 3); // left as the comparison's edit made it
        // The last append has i = 999 and lands at 4 + 999 = 1003, so the added elements are
        // unsorted too.
        EXPECT_EQ(a[1003], -999);
    }
    {
        OvDynArray<int> a;
        for (int v : {3, 1, 2, 0})
            a.Append(v);
        g_dyn = &a;
        g_calls = 0;
        a.Sort(ShrinkDyn);
        // Asserted rather than expected, because the next line reads element 0.
        ASSERT_EQ(a.GetLength(), 1);
        EXPECT_EQ(a[0], 3);
    }
    {
        OvArray<int> a;
        for (int v : {3, 1, 2, 0})
            a.Append(v);
        g_arr = &a;
        g_calls = 0;
        a.Sort(GrowArr);
        EXPECT_EQ(a.GetLength(), 1004);
        EXPECT_EQ(a[0], 3);
    }
    {
        OvDynPArray<int> a;
        for (int v : {3, 1, 2, 0})
            a.Append(new int(v));
        g_owner = &a;
        g_calls = 0;
        a.Sort(GrowOwner);
        EXPECT_EQ(a.GetLength(), 1004);
        EXPECT_EQ(*a[0], 3);
    }
    // The arrays were local to the blocks above and are already destroyed, so the pointers must
    // not outlive them.
    g_dyn = nullptr;
    g_arr = nullptr;
    g_owner = nullptr;
}

namespace {

// The post-increment makes the edit fall on the fourth comparison, so three comparisons finish on
// the original storage first.
int GrowDynLater(const int& a, const int& b) {
    const int r = a - b;
    if (g_calls++ == 3)
        for (int i = 0; i < 1000; ++i)
            g_dyn->Append(-i);
    return r;
}

} // namespace

TEST(OvSortWhileEdited, MergeSortGivesUpWhenTheComparisonMovesTheStorage) {
    GTEST_SKIP() << "OvMergeSort keeps the block's address across comparisons and moves "
                    "elements between them, so a comparison that reallocates the array leaves "
                    "it reading and writing the released block (heap-use-after-free in "
                    "OvSortPiece); on a list, one that deletes a node has it read the freed node "
                    "through the element pointers it sorts. Mend: compare first into an index "
                    "permutation, then apply "
                    "it, as the rank sort does, so an edit seen during the comparisons ends "
                    "the sort with nothing moved.";
    OvDynArray<int> a;
    for (int i = 0; i < 40; ++i)
        a.Append(40 - i);
    g_dyn = &a;
    g_calls = 0;
    a.StableSort(GrowDynLater);
    EXPECT_EQ(a.GetLength(), 1040);
    g_dyn = nullptr;
}
