// SPDX-License-Identifier: MIT
// The shared cursor interface and its default bodies, run on the array, and
// the main operations, copies and assignments through the interface on every
// sequence kind.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestSequence.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Ints = std::vector<int>;

// Returning the array may copy it, and a copy has its cursor at the length, so a test that depends
// on the cursor has to place it first.
OvDynArray<int> Make(std::initializer_list<int> values) {
    OvDynArray<int> a;
    OvFill(a, values);
    return a;
}

TEST(OvDynArrayBase, EmptySequence) {
    OvDynArray<int> a;
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetMaxIndex(), -1);
    EXPECT_EQ(a.GetFirst(), nullptr);
    EXPECT_EQ(a.GetLast(), nullptr);
    a.MoveToFirst();
    EXPECT_TRUE(a.IsOut());
    // On an empty sequence the last index is 0 - 1 = -1, so the cursor lands before the start and
    // counts as out.
    a.MoveToLast();
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_TRUE(a.IsOut());
}

TEST(OvDynArrayBase, CursorMovesAreIndexArithmetic) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.MoveToLast();
    EXPECT_EQ(a.GetCurData(), 3);
    // Moves are not clamped: one step past the last of three elements gives 3, which is both end
    // and out.
    a.MoveToNext();
    EXPECT_EQ(a.GetCur(), 3);
    EXPECT_TRUE(a.IsEnd());
    EXPECT_FALSE(a.IsBegin());
    EXPECT_TRUE(a.IsOut());

    a.MoveToFirst();
    a.MoveToPre();
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_TRUE(a.IsBegin());
    // From -1 the next step reaches index 0. Deleting the first element during a walk relies on
    // this.
    a.MoveToNext();
    EXPECT_EQ(a.GetCurData(), 1);

    // Any target is accepted, here 3 + 5 = 8; the Is functions are what tell the caller that no
    // element is there.
    a.MoveTo(a.GetLength() + 5);
    EXPECT_EQ(a.GetCur(), 8);
    EXPECT_TRUE(a.IsOut());
    EXPECT_TRUE(a.IsEnd());
    EXPECT_FALSE(a.IsValidIndex(3));
    EXPECT_TRUE(a.IsValidIndex(2));
    EXPECT_FALSE(a.IsValidIndex(-1));
}

TEST(OvDynArrayBase, InsertionsLeaveTheCursorOnTheNewElement) {
    OvDynArray<int> a = Make({1, 2, 3});
    EXPECT_EQ(a.Append(4), 3);
    EXPECT_EQ(a.GetCur(), 3);
    a.Insert(1, 9);
    EXPECT_EQ(a.GetCur(), 1);
    a.InsertHead(0);
    EXPECT_EQ(a.GetCur(), 0);
    EXPECT_EQ(OvItems(a), (Ints{0, 1, 9, 2, 3, 4}));
    // Each operator appends one element and returns the sequence, so the chain fills the indices 6
    // and 7 and the cursor ends on the second.
    a << 5 << 6;
    EXPECT_EQ(a.GetCur(), 7);
    EXPECT_EQ(OvItems(a), (Ints{0, 1, 9, 2, 3, 4, 5, 6}));
}

TEST(OvDynArrayBase, DeletionsStepTheCursorBack) {
    OvDynArray<int> a = Make({1, 2, 3, 4, 5});
    a.MoveToFirst();
    // Deleting index 0 puts the cursor at -1, so the following MoveToNext lands on the element
    // that moved up, the 2.
    a.DelCur();
    EXPECT_EQ(a.GetCur(), -1);
    a.MoveToNext();
    EXPECT_EQ(a.GetCurData(), 2);

    a.DelHead();
    EXPECT_EQ(a.GetCur(), -1);
    // DelTail removes index 2 of {3, 4, 5} and steps back to 1, wherever the cursor stood before.
    a.DelTail();
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_EQ(a.GetCurData(), 4);
    a.Append(6);
    // The array is {3, 4, 6} here; removing the 4 at index 1 leaves the cursor at 0.
    a.Del(1);
    EXPECT_EQ(a.GetCur(), 0);
    EXPECT_EQ(OvItems(a), (Ints{3, 6}));
}

TEST(OvDynArrayBase, DeleteWalkRemovesAdjacentMatches) {
    OvDynArray<int> a = Make({7, 7, 1, 7, 7, 7, 2, 7});
    // The step back in DelCur and the MoveToNext cancel out, so the element that slid into the gap
    // is looked at next. Without the step back, every second 7 of a run would be skipped.
    for (a.MoveToFirst(); !a.IsOut(); a.MoveToNext())
        if (a.GetCurData() == 7)
            a.DelCur();
    EXPECT_EQ(OvItems(a), (Ints{1, 2}));
}

TEST(OvDynArrayBase, Move) {
    // The target counts as a gap in the sequence before the move, from 0 to the length. Move(1, 4)
    // puts the 2 in front of the 5, and since its old place closes up it ends at index 3. Moving
    // to the gap on either side of the element, as 2 to 2 or 2 to 3, changes nothing and returns
    // false.
    struct Case {
        int from, to;
        bool moved;
        Ints result;
        int cursor;
    };
    const Case cases[] = {
        {2, 3, false, {1, 2, 3, 4, 5}, 1},
        {2, 2, false, {1, 2, 3, 4, 5}, 1},
        {4, 1, true, {1, 5, 2, 3, 4}, 1},
        {1, 4, true, {1, 3, 4, 2, 5}, 3},
        {0, 5, true, {2, 3, 4, 5, 1}, 4},
        {4, 0, true, {5, 1, 2, 3, 4}, 0},
        // Out of range: refused, nothing read or changed.
        {5, 0, false, {1, 2, 3, 4, 5}, 1},
        {-1, 3, false, {1, 2, 3, 4, 5}, 1},
        {1, 6, false, {1, 2, 3, 4, 5}, 1},
        {3, -1, false, {1, 2, 3, 4, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Move(" << c.from << ", " << c.to << ")");
        OvDynArray<int> a = Make({1, 2, 3, 4, 5});
        // The refused cases expect this 1 back, which shows that they do not touch the cursor
        // either.
        a.MoveTo(1);
        EXPECT_EQ(a.Move(c.from, c.to), c.moved);
        EXPECT_EQ(OvItems(a), c.result);
        EXPECT_EQ(a.GetCur(), c.cursor);
    }
}

TEST(OvDynArrayBase, SubscriptGrowsAndMovesTheCursor) {
    OvDynArray<int> a;
    // Writing through the subscript of an empty array makes it long enough for the index, so the
    // length becomes 5 + 1 = 6.
    a[5] = 1;
    EXPECT_EQ(a.GetLength(), 6);
    EXPECT_EQ(a.GetCur(), 5);

    // The const form neither grows nor moves.
    const OvDynArrayBase<int>& c = a;
    a.MoveTo(2);
    // The const reference selects the const overload; the same expression on a would move the
    // cursor from 2 to 5.
    EXPECT_EQ(c[5], 1);
    EXPECT_EQ(a.GetCur(), 2);
}

TEST(OvDynArrayBase, SubscriptWithNegativeIndexTouchesNoElement) {
    OvDynArray<int> a = Make({1, 2});
    // The subscript must still return a reference, so the 9 goes to a place that is no element,
    // and the cursor is left out of range.
    a[-1] = 9;
    EXPECT_TRUE(a.IsOut());
    EXPECT_EQ(OvItems(a), (Ints{1, 2}));
}

TEST(OvDynArrayBase, Exchange) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.Exchange(0, 2);
    EXPECT_EQ(OvItems(a), (Ints{3, 2, 1}));
    EXPECT_EQ(a.GetCur(), 0);

    // Beyond the end: grows to cover both indices before taking references.
    a.Exchange(1, 40);
    EXPECT_EQ(a.GetLength(), 41);
    // The 2 from index 1 has moved to index 40, and the length is 40 + 1 = 41. The cursor ends on
    // the first index given.
    EXPECT_EQ(a.GetAt(40), 2);
    EXPECT_EQ(a.GetCur(), 1);

    // A negative index on either side refuses the whole exchange, so the 3 at index 0 stays.
    a.Exchange(-1, 0);
    EXPECT_EQ(a.GetLength(), 41);
    EXPECT_EQ(a.GetAt(0), 3);
}

TEST(OvDynArrayBase, GetToTestsTheIndex) {
    OvDynArray<int> a = Make({1, 2});
    EXPECT_EQ(a.GetTo(-1), nullptr);
    EXPECT_EQ(a.GetTo(2), nullptr);
    // The assertion ends the test on null, so the next line never dereferences a missing element.
    ASSERT_NE(a.GetTo(1), nullptr);
    EXPECT_EQ(*a.GetTo(1), 2);
}

TEST(OvDynArrayBase, IncreaseAndDecreaseSize) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.IncreaseSize(2);
    EXPECT_EQ(a.GetLength(), 5);
    a.DecreaseSize(4);
    EXPECT_EQ(OvItems(a), (Ints{1}));
    a.DecreaseSize(3); // below zero: empty, never negative
    EXPECT_EQ(a.GetLength(), 0);
}

// A sequence that keeps the interface's own Reset, which empties through DelTail.
class DefaultResetArray : public OvDynArray<int> {
public:
    // The qualified call bypasses the array's own Reset and runs the interface's body, which still
    // reaches the override of DelCur below through virtual calls.
    void Reset() override { OvDynArrayBase<int>::Reset(); }
    void DelCur() override {
        ++dels;
        OvDynArray<int>::DelCur();
    }
    int dels = 0;
};

TEST(OvDynArrayBase, DefaultResetDeletesFromTheTail) {
    DefaultResetArray a;
    OvFill(a, {1, 2, 3});
    a.MoveTo(1);
    a.Reset();
    // One DelCur for each of the three elements; removing index 0 last is what leaves the cursor
    // at -1.
    EXPECT_EQ(a.dels, 3);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetCur(), -1);
}

// Every sequence kind, reached only through OvDynArrayBase<int>&.
template <class S>
class ThroughTheBase : public ::testing::Test {};

using Kinds = ::testing::Types<OvDynArray<int>, OvList<int>, OvDList<int>, OvXList<int>>;
struct KindName {
    template <class S>
    static std::string GetName(int i) {
        // The index i is the position of the type in Kinds, so the names must keep the same order
        // and number.
        const char* names[] = {"DynArray", "List", "DList", "XList"};
        return names[i];
    }
};
TYPED_TEST_SUITE(ThroughTheBase, Kinds, KindName);

/// The length, the element walk, the cursor walk, range-for and MoveTo all agree
/// with want; a list's ring and index are checked too.
template <class S>
void ExpectWhole(S& s, const Ints& want) {
    // The checks below move the cursor of s, so a caller that cares about the cursor must test it
    // before calling this.
    OvDynArrayBase<int>& b = s;
    EXPECT_EQ(b.GetLength(), std::int32_t(want.size()));
    EXPECT_EQ(OvItems(b), want);
    Ints walked, ranged;
    for (b.MoveToFirst(); !b.IsOut(); b.MoveToNext())
        walked.push_back(b.GetCurData());
    EXPECT_EQ(walked, want);
    for (int v : b)
        ranged.push_back(v);
    EXPECT_EQ(ranged, want);
    for (std::int32_t i = 0; i < b.GetLength(); ++i) {
        b.MoveTo(i);
        EXPECT_EQ(b.GetCurData(), want[std::size_t(i)]) << "at " << i;
    }
    // The list check is compiled only for the list kinds, so it need not accept an array.
    if constexpr (!std::is_same_v<S, OvDynArray<int>>) {
        EXPECT_TRUE(OvCheckList(s));
    }
}

Ints Range(int n) {
    Ints v(std::size_t(n), 0);
    // Values start at 100 so that they cannot be mistaken for the 1 a target held before or the 7
    // appended later; Range(2) is {100, 101}.
    std::iota(v.begin(), v.end(), 100);
    return v;
}

TYPED_TEST(ThroughTheBase, MainOperations) {
    TypeParam s;
    OvDynArrayBase<int>& b = s;
    for (int v : {5, 3, 9}) {
        const std::int32_t at = b.Append(v);
        EXPECT_EQ(at, b.GetLength() - 1);
    }
    // {5, 3, 9} becomes {5, 7, 3, 9}, and the head insertion then puts the 1 in front.
    b.Insert(1, 7);
    b.InsertHead(1);
    ExpectWhole(s, {1, 5, 7, 3, 9});
    b.Del(2);
    EXPECT_TRUE(b.Move(0, 4));
    ExpectWhole(s, {5, 3, 9, 1});
    b.Sort(true);
    ExpectWhole(s, {1, 3, 5, 9});
    EXPECT_EQ(b.Find(5), 2);
    // The binary search depends on the ascending sort just done.
    EXPECT_EQ(b.BFind(9), 3);
    b[5] = 4; // grows by two
    EXPECT_EQ(b.GetLength(), 6);
    // The two deletions take off the 4 and the filler at index 4, so the exchange works on {1, 3,
    // 5, 9} again.
    b.DelTail();
    b.DelTail();
    b.Exchange(0, 3);
    ExpectWhole(s, {9, 3, 5, 1});
    b.Reset();
    EXPECT_EQ(b.GetCur(), -1);
    ExpectWhole(s, {});
}

// The interface's assignment copies the elements into the target's own storage,
// from a longer, a shorter and an empty sequence of every kind; it used to copy
// the length and cursor alone, so the target's figures ran past its storage.
TYPED_TEST(ThroughTheBase, AssignmentCopiesTheElements) {
    OvDynArray<int> array;
    OvList<int> list;
    OvDList<int> dlist;
    OvXList<int> xlist;
    OvDynArrayBase<int>* sources[] = {&array, &list, &dlist, &xlist};
    for (OvDynArrayBase<int>* from : sources) {
        for (int n : {60, 2, 0}) {
            from->Reset();
            for (int v : Range(n))
                from->Append(v);
            // A cursor in the middle, 30 for 60 elements, would reveal an assignment that walks
            // the source with its cursor and leaves it elsewhere.
            from->MoveTo(n / 2);
            const std::int32_t cur = from->GetCur();
            TypeParam s;
            // The target starts with an element of its own, so leftovers of the old content would
            // show, most clearly when the source is empty.
            OvFill(s, {1});
            OvDynArrayBase<int>& b = s;
            EXPECT_EQ(&(b = *from), &b);
            ExpectWhole(s, Range(n));
            EXPECT_EQ(OvItems(*from), Range(n)); // the source is left alone
            EXPECT_EQ(from->GetCur(), cur);
            // Growing the target afterwards shows that its length and storage agree after the
            // copy.
            b.Append(7); // grows from the copied storage
            Ints more = Range(n);
            more.push_back(7);
            ExpectWhole(s, more);
        }
    }
    TypeParam s;
    OvFill(s, {1, 2});
    OvDynArrayBase<int>& b = s;
    const OvDynArrayBase<int>& itself = s;
    b = itself; // unchanged
    ExpectWhole(s, {1, 2});
}

TYPED_TEST(ThroughTheBase, CopiesThroughTheBase) {
    TypeParam s;
    OvFill(s, {4, 5, 6});
    const OvDynArrayBase<int>& b = s;
    OvDynArray<int> array(b);
    ExpectWhole(array, {4, 5, 6});
    // The copy allocates exactly the three slots it needs, where appending to an empty array would
    // have made 11.
    EXPECT_EQ(array.GetSpaceSize(), 3);
    OvDList<int> dlist(b);
    ExpectWhole(dlist, {4, 5, 6});
    // The test is made at compile time, so a kind without a constructor from the interface skips
    // this part and still compiles.
    if constexpr (std::is_constructible_v<TypeParam, const OvDynArrayBase<int>&>) {
        TypeParam copy(b);
        ExpectWhole(copy, {4, 5, 6});
    }
    ExpectWhole(s, {4, 5, 6});
}

} // namespace
