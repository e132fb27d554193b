// SPDX-License-Identifier: MIT
// The growable array: storage policy, exact reallocation, hand-over of the
// block, the stable sorts and copies.

#include "OvContainers.h"
#include "OvTestElement.h"
#include "OvTestSequence.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;
using Calls = std::vector<std::pair<int, int>>;

// With the default unit the first element already makes 1 + 10 = 11 slots. A unit of 0 gives an
// array that is full after every append.
OvDynArray<int> Make(std::initializer_list<int> values, int unit = 10) {
    OvDynArray<int> a(0, unit);
    OvFill(a, values);
    return a;
}

TEST(OvDynArray, ConstructorSizesTheStorage) {
    OvDynArray<int> none;
    EXPECT_EQ(none.GetSpaceSize(), 0);
    EXPECT_EQ(none.GetAllocUnit(), 10);
    EXPECT_EQ(none.GetCur(), -1);

    // The first argument reserves slots only; the length stays 0 until elements are added.
    OvDynArray<int> some(7, 3);
    EXPECT_EQ(some.GetSpaceSize(), 7);
    EXPECT_EQ(some.GetLength(), 0);
    EXPECT_EQ(some.GetAllocUnit(), 3);

    // Negative sizes and units are stored as 0, not as given.
    OvDynArray<int> negative(-4, -2);
    EXPECT_EQ(negative.GetSpaceSize(), 0);
    EXPECT_EQ(negative.GetAllocUnit(), 0);
}

TEST(OvDynArray, GrowthIsLinearInAllocUnits) {
    OvDynArray<int> a;
    std::vector<int> sizes;
    for (int i = 0; i < 23; ++i) {
        a.Append(i);
        sizes.push_back(a.GetSpaceSize());
    }
    // A full array grows to the needed length plus the unit: 1 + 10 = 11, then 12 + 10 = 22 at the
    // twelfth append and 23 + 10 = 33 at the next overflow.
    EXPECT_EQ(sizes[0], 11);
    EXPECT_EQ(sizes[10], 11);
    EXPECT_EQ(sizes[11], 22);
    EXPECT_EQ(sizes[21], 22);
    EXPECT_EQ(sizes[22], 33);

    // With a unit of 0 there is never a spare slot, so each append reallocates to exactly the new
    // length.
    OvDynArray<int> exact(0, 0);
    for (int i = 1; i <= 4; ++i) {
        exact.Append(i);
        EXPECT_EQ(exact.GetSpaceSize(), i);
    }

    // Beyond the end through the subscript: n + unit.
    OvDynArray<int> far;
    // Index 30 needs 31 slots, and the unit adds 10.
    far[30] = 1;
    EXPECT_EQ(far.GetSpaceSize(), 41);
}

/// Counts the slots that Append is made of; being derived, it takes the general path.
template <class T>
struct SlotCountingArray : OvDynArray<T> {
    using OvDynArray<T>::OvDynArray;
    // Each override counts and then forwards to the array's own version, so the derived array
    // behaves the same and only the path becomes visible.
    void MoveTo(std::int32_t i) override {
        ++moves;
        OvDynArray<T>::MoveTo(i);
    }
    void InsertCur(const T& x) override {
        ++inserts;
        OvDynArray<T>::InsertCur(x);
    }
    // This counts calls, not actual reallocations: Append asks for the new length even when the
    // storage already suffices.
    void ReAllocate(std::int32_t n) override {
        ++grows;
        OvDynArray<T>::ReAllocate(n);
    }
    int moves = 0, inserts = 0, grows = 0;
};

TEST(OvDynArray, AppendLeavesTheFiguresTheSlotsLeave) {
    // The array's own Append against a derived one, which goes through its slots: the same
    // index, cursor, length and space size after every append, from every starting state.
    struct Case {
        // The fields describe how to reach a starting state. A presize of -1 skips that step,
        // because 0 would be a real size to ask for.
        const char* name;
        std::int32_t space, unit, presize, filled;
        bool reset, detach;
    };
    const Case cases[] = {
        {"empty", 0, 10, -1, 0, false, false},
        {"no alloc unit", 0, 0, -1, 0, false, false},
        {"unit 1", 0, 1, -1, 0, false, false},
        {"sized by constructor", 5, 3, -1, 0, false, false},
        {"presized", 0, 10, 40, 0, false, false},
        {"shrunk to its length", 0, 10, 7, 7, false, false},
        {"reset", 0, 10, -1, 25, true, false},
        {"detached", 0, 10, -1, 25, false, true},
    };
    for (const Case& c : cases) {
        OvDynArray<std::int32_t> plain(c.space, c.unit);
        SlotCountingArray<std::int32_t> derived(c.space, c.unit);
        // The casts give both pointers one common type, which the braced list needs. MoveTo,
        // InsertCur and ReAllocate are virtual, so the counting overrides still run.
        for (OvDynArray<std::int32_t>* a : {static_cast<OvDynArray<std::int32_t>*>(&plain),
                                            static_cast<OvDynArray<std::int32_t>*>(&derived)}) {
            for (std::int32_t i = 0; i < c.filled; ++i)
                a->Append(i);
            // Presizing follows the filling, so 7 elements with a presize of 7 leave no spare slot
            // and the very next append has to grow.
            if (c.presize >= 0)
                a->SetSpaceSize(c.presize);
            if (c.reset)
                a->Reset();
            // Detach hands the block to the caller, who must delete it.
            if (c.detach)
                delete[] a->Detach();
        }
        // The setup went through the same slots, so the counters restart here to cover the 60
        // appends alone.
        derived.moves = derived.inserts = derived.grows = 0;
        for (std::int32_t i = 0; i < 60; ++i) {
            OvDynArrayBase<std::int32_t>& viaBase = plain;
            // Even rounds call plain directly and odd rounds through the interface, so both ways
            // to reach Append must give the same index. An assertion ends the test at the first
            // difference, as later rounds would only repeat it.
            ASSERT_EQ(i % 2 ? viaBase.Append(i) : plain.Append(i), derived.Append(i)) << c.name;
            ASSERT_EQ(plain.GetCur(), derived.GetCur()) << c.name << " " << i;
            ASSERT_EQ(plain.GetLength(), derived.GetLength()) << c.name << " " << i;
            ASSERT_EQ(plain.GetSpaceSize(), derived.GetSpaceSize()) << c.name << " " << i;
            ASSERT_EQ(plain.GetLast() ? *plain.GetLast() : -1, i) << c.name;
        }
        EXPECT_EQ(derived.moves, 60) << c.name;
        EXPECT_EQ(derived.inserts, 60) << c.name;
        // One request per append, 60 in all, although with a unit of 10 only a few of them
        // allocate.
        EXPECT_EQ(derived.grows, 60) << c.name;
        EXPECT_EQ(Ints(plain.begin(), plain.end()), Ints(derived.begin(), derived.end()));
    }
}

TEST(OvDynArray, GrowingMovesElementsByAssignmentOnly) {
    OvDynArray<OvTestElement> a;
    // Eleven elements fill the first block exactly, since 1 + 10 = 11, so the next append has to
    // reallocate.
    for (int i = 0; i < 11; ++i)
        a.Append(i);
    OvTestCounts::Reset();
    a.Append(11); // full: a block of 22, the 11 elements assigned over, then the new one
    EXPECT_EQ(OvTestCounts::copies, 0);
    EXPECT_EQ(OvTestCounts::assignments, 12);
    EXPECT_EQ(OvTestCounts::constructed, 22 + 1); // new slots + the temporary from 11
    EXPECT_EQ(OvTestCounts::destroyed, 11 + 1);   // old block + the temporary

    OvTestCounts::Reset();
    // Building x after the reset does not disturb the figures below, which look at copies and
    // assignments only.
    const OvTestElement x(5);
    a.Insert(10, x); // room left: two later elements shift, x written once
    EXPECT_EQ(OvTestCounts::copies, 0);
    EXPECT_EQ(OvTestCounts::assignments, 3);
}

TEST(OvDynArray, ReAllocateNeverShrinksTheStorage) {
    OvDynArray<int> a = Make({1, 2, 3, 4});
    // The length drops to 2 but all 11 slots stay, ready for reuse.
    a.ReAllocate(2);
    EXPECT_EQ(a.GetLength(), 2);
    EXPECT_EQ(a.GetSpaceSize(), 11);
    a.MoveTo(1);
    a.ReAllocate(30);
    // Growth through ReAllocate adds the unit, 30 + 10 = 40, and keeps both cursor and elements.
    EXPECT_EQ(a.GetSpaceSize(), 40);
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_EQ(a.GetAt(1), 2);
}

TEST(OvDynArray, SetLengthReallocatesExactly) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.MoveTo(1);
    a.SetLength(5, true);
    // Unlike ReAllocate, SetLength allocates just the 5 slots asked for, and below it gives
    // storage back when shrinking to 2.
    EXPECT_EQ(a.GetSpaceSize(), 5);
    EXPECT_EQ(a.GetLength(), 5);
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_EQ(a.GetAt(2), 3);
    a.SetLength(2, true);
    EXPECT_EQ(OvItems(a), (Ints{1, 2}));
    EXPECT_EQ(a.GetSpaceSize(), 2);

    // Equal to the space size: only the length changes, the block stays.
    OvDynArray<int> b = Make({1, 2, 3});
    const int* block = b.GetFirst();
    // The array already has 1 + 10 = 11 slots, so nothing is reallocated and the elements survive
    // even though the second argument is false.
    b.SetLength(11, false);
    EXPECT_EQ(b.GetLength(), 11);
    EXPECT_EQ(b.GetFirst(), block);
    EXPECT_EQ(b.GetAt(2), 3);

    // Length 0 releases the storage, so Detach afterwards has no block to hand over.
    b.SetLength(0, false);
    EXPECT_EQ(b.GetSpaceSize(), 0);
    EXPECT_EQ(b.Detach(), nullptr);
}

TEST(OvDynArray, SetSpaceSize) {
    OvDynArray<int> a = Make({1, 2, 3});
    // Two slots cannot hold three elements, so the request is refused and the storage stays at 11.
    EXPECT_FALSE(a.SetSpaceSize(2));
    EXPECT_EQ(a.GetSpaceSize(), 11);
    EXPECT_TRUE(a.SetSpaceSize(3));
    EXPECT_EQ(a.GetSpaceSize(), 3);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
    EXPECT_TRUE(a.SetSpaceSize(50));
    EXPECT_EQ(a.GetSpaceSize(), 50);
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
}

TEST(OvDynArray, DeletingAndResettingKeepTheStorage) {
    OvDynArray<int> a = Make({1});
    a.MoveToFirst();
    // Deleting the only element empties the array but keeps its 11 slots; the refill below
    // therefore fits without growing.
    a.DelCur();
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_EQ(a.GetSpaceSize(), 11);

    OvFill(a, {1, 2, 3});
    a.Reset();
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_EQ(a.GetSpaceSize(), 11);
}

TEST(OvDynArray, DetachAndAttachHandOverTheBlock) {
    OvDynArray<int> a = Make({1, 2, 3});
    // From here on the test owns the block, until Attach passes it on further down.
    int* block = a.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[2], 3);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetSpaceSize(), 0);
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_EQ(a.GetFirst(), nullptr);
    // The emptied array allocates afresh on its next append and has no tie to the detached block.
    a.Append(9);
    EXPECT_EQ(a.GetSpaceSize(), 11);

    a.MoveTo(0);
    // The count given becomes both length and space size, so the array claims 3 slots and not the
    // 11 it had before. The cursor keeps its place.
    a.Attach(3, block); // the old storage is released, block is owned now
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_EQ(a.GetSpaceSize(), 3);
    EXPECT_EQ(a.GetCur(), 0);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
}

TEST(OvDynArray, AttachOfItsOwnBlockOnlyChangesTheLength) {
    OvDynArray<int> a = Make({1, 2, 3});
    int* own = const_cast<int*>(a.GetFirst());
    a.Attach(100, own); // must neither release the block nor claim 100 slots
    // The count is cut to the real space size, min(100, 11) = 11. Releasing the old storage first,
    // as for a foreign block, would leave the array with freed memory.
    EXPECT_EQ(a.GetLength(), 11);
    EXPECT_EQ(a.GetSpaceSize(), 11);
    // A smaller count shortens the length only; the slots remain.
    a.Attach(2, own);
    EXPECT_EQ(OvItems(a), (Ints{1, 2}));
    EXPECT_EQ(a.GetSpaceSize(), 11);

    a.Attach(5, nullptr); // no block: empty
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetSpaceSize(), 0);
}

TEST(OvDynArray, ElementPointerWalk) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.MoveTo(1);
    EXPECT_EQ(a.GetNext(a.GetLast()), nullptr);
    EXPECT_EQ(a.GetPre(a.GetFirst()), nullptr);
    EXPECT_EQ(a.GetNext(nullptr), nullptr);
    EXPECT_EQ(a.GetPre(nullptr), nullptr);
    EXPECT_EQ(*a.GetPre(a.GetLast()), 2);
    // A pointer past the shortened end is not an element.
    const int* third = a.GetLast();
    // Removing the tail keeps the storage, so the old pointer still points into the block. Index 2
    // is no longer below the length of 2, and both walk functions return null for it.
    a.DelTail();
    EXPECT_EQ(a.GetNext(third), nullptr);
    EXPECT_EQ(a.GetPre(third), nullptr);
}

TEST(OvDynArray, BrokenCursorPreconditionsTouchNothingOutside) {
    OvDynArray<int> a = Make({1, 2, 3});
    // One position before the start, the position just behind the last element and one far
    // outside.
    for (int cur : {-1, 3, 9}) {
        SCOPED_TRACE(cur);
        a.MoveTo(cur);
        a.SetCurData(7);
        // GetCurData has to return a reference even without a current element; the 8 written
        // through it must not reach the array.
        a.GetCurData() = 8; // a scratch value, not an element
        a.DelCur();
        EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
        // A refused DelCur does not step back either, so the cursor stays where MoveTo left it.
        EXPECT_EQ(a.GetCur(), cur);
    }
    // InsertCur needs 0 <= cursor <= length; length itself appends.
    a.MoveTo(-1);
    a.InsertCur(5);
    // 4 is one past the length of 3, which even an insertion does not accept.
    a.MoveTo(4);
    a.InsertCur(5);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
    a.MoveTo(3);
    a.InsertCur(4);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3, 4}));

    // Outside the array GetAt yields the value 0 for int, which looks like a real element; GetTo
    // returns null and can tell the two apart.
    EXPECT_EQ(a.GetAt(-1), 0);
    EXPECT_EQ(a.GetAt(4), 0);
    EXPECT_EQ(a.GetAt(1000000), 0);
}

TEST(OvDynArray, NegativeLengthsCountAsZero) {
    OvDynArray<int> a = Make({1, 2, 3});
    a.ReAllocate(-3);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetSpaceSize(), 11);
    OvFill(a, {1, 2});
    // SetLength gives up the storage as well, whereas ReAllocate with a negative length kept all
    // 11 slots above.
    a.SetLength(-1, true);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetSpaceSize(), 0);

    a.SetAllocUnit(-5);
    EXPECT_EQ(a.GetAllocUnit(), 0);
    a.Append(1);
    a.Append(2);
    // The storage was gone and the unit is now 0, so two appends make exactly two slots.
    EXPECT_EQ(a.GetSpaceSize(), 2);
    EXPECT_LE(a.GetLength(), a.GetSpaceSize());
}

TEST(OvDynArray, InsertingOneOfItsOwnElements) {
    // Full array: the insertion reallocates before it writes.
    OvDynArray<int> full = Make({1, 2, 3}, 0);
    // The argument refers into the block that growing replaces, so its value has to be saved
    // before the old block goes.
    full.Insert(0, full.GetAt(2));
    EXPECT_EQ(OvItems(full), (Ints{3, 1, 2, 3}));
    // Length and space are both 4 now, so this insertion reallocates too.
    full.Append(*full.GetFirst());
    EXPECT_EQ(OvItems(full), (Ints{3, 1, 2, 3, 3}));

    // Room left: the insertion shifts the referenced element.
    OvDynArray<int> room = Make({1, 2, 3});
    room.InsertHead(room.GetAt(0));
    // The array is {1, 1, 2, 3} and the reference points at slot 3. Shifting the tail first would
    // put the 2 there, so the value must be taken before the shift.
    room.Insert(1, room[3]);
    EXPECT_EQ(OvItems(room), (Ints{1, 3, 1, 2, 3}));
}

TEST(OvDynArray, InsertingOneOfItsOwnClassElementsWhileTheStorageGrows) {
    // Heap-held strings: the element must be copied before the old storage goes.
    OvDynArray<std::string> a(0, 1);
    a.Append(std::string(40, 'a'));
    a.Append(std::string(40, 'b'));
    // The first append made 1 + 1 = 2 slots and the second filled them. Only a full array makes
    // the insertion below reallocate.
    ASSERT_EQ(a.GetLength(), a.GetSpaceSize());
    a.MoveTo(0);
    a.InsertCur(a.GetAt(1));
    // With {b, a, b} the cursor at 3 equals the length, so InsertCur appends. The last growth left
    // 3 + 1 = 4 slots, so there is room this time.
    a.MoveTo(3);
    a.InsertCur(a.GetAt(0));
    ASSERT_EQ(a.GetLength(), 4);
    const std::string b(40, 'b'), aa(40, 'a');
    EXPECT_EQ(a.GetAt(0), b);
    EXPECT_EQ(a.GetAt(1), aa);
    EXPECT_EQ(a.GetAt(2), b);
    EXPECT_EQ(a.GetAt(3), b);
}

// Ordered by key; == also compares the tag, so it is finer than <.
struct Tagged {
    int key = 0, tag = 0;
    friend bool operator<(const Tagged& a, const Tagged& b) { return a.key < b.key; }
    friend bool operator==(const Tagged& a, const Tagged& b) {
        return a.key == b.key && a.tag == b.tag;
    }
};

TEST(OvDynArray, SortIntoWithAnEqualityFinerThanTheOrder) {
    // The walk past equal elements stops at the first that is not ==; the array stays
    // sorted by key and the new element lands inside the run of its key.
    OvDynArray<Tagged> a;
    // Three different elements share the key 3, so none of them is == to the others or to
    // Tagged{3, 9}.
    for (Tagged t : {Tagged{1, 0}, Tagged{3, 0}, Tagged{3, 1}, Tagged{3, 2}, Tagged{5, 0}})
        a.Append(t);
    // With false an element of the same order is enough for a refusal: nothing in the array is ==
    // to {3, 9}, yet the key 3 is taken.
    EXPECT_FALSE(a.SortInto(Tagged{3, 9}, false));
    EXPECT_EQ(a.GetLength(), 5);
    EXPECT_TRUE(a.SortInto(Tagged{3, 9}, true));
    ASSERT_EQ(a.GetLength(), 6);
    // After a successful insertion the cursor stands on the new element, which gives its index.
    const std::int32_t at = a.GetCur();
    EXPECT_EQ(a.GetAt(at).tag, 9);
    // The 3s fill the indices 1 to 3, so 1 to 4 are the places that keep the array sorted. Which
    // of them is used depends on where the search meets the run.
    EXPECT_GE(at, 1);
    EXPECT_LE(at, 4);
    for (std::int32_t i = 1; i < a.GetLength(); ++i)
        EXPECT_FALSE(a.GetAt(i) < a.GetAt(i - 1)) << i;
    // Elements == x are walked past, so x goes behind them.
    OvDynArray<Tagged> same;
    same.Append(Tagged{3, 9});
    same.Append(Tagged{3, 9});
    same.Append(Tagged{4, 0});
    EXPECT_TRUE(same.SortInto(Tagged{3, 9}, true));
    // Both copies of {3, 9} are passed and {4, 0} is greater, so the new element takes index 2.
    EXPECT_EQ(same.GetCur(), 2);
}

TEST(OvDynArray, SortByFunctionIsStableAndCountsEveryPairOnce) {
    OvDynArray<OvTestElement> a;
    const int keys[] = {2, 1, 2, 0, 1};
    // The tag records the starting index, so it tells the two 2s and the two 1s apart and
    // identifies the logged pairs.
    for (int i = 0; i < 5; ++i)
        a.Append(OvTestElement(keys[i], i));
    a.MoveTo(3);
    OvCompareLog::calls.clear();
    a.Sort(OvCompareLog::Ascending<OvTestElement>);
    // Five elements make 5 * 4 / 2 = 10 pairs. The first four calls pair element 0 with the
    // others, so entry 4 is (1, 2). The pairs name starting places, so the comparisons must not
    // see a half-sorted array.
    EXPECT_EQ(OvCompareLog::calls.size(), 10u);
    EXPECT_EQ(OvCompareLog::calls[0], std::make_pair(0, 1));
    EXPECT_EQ(OvCompareLog::calls[4], std::make_pair(1, 2));
    EXPECT_EQ(OvCompareLog::calls[9], std::make_pair(3, 4));
    std::vector<int> tags;
    for (const OvTestElement& e : OvItems(a))
        tags.push_back(e.tag);
    EXPECT_EQ(tags, (Ints{3, 1, 4, 0, 2}));
    // The cursor keeps its index, not its element: position 3 now holds tag 0.
    EXPECT_EQ(a.GetCur(), 3);
}

TEST(OvDynArray, SortCallCounts) {
    for (int n : {0, 1, 2, 4}) {
        SCOPED_TRACE(n);
        OvDynArray<int> a;
        // The values fall from n to 1, so for 4 every pair is out of order and the log still lists
        // the pairs of the starting sequence.
        for (int i = 0; i < n; ++i)
            a.Append(n - i);
        OvCompareLog::calls.clear();
        a.Sort(OvCompareLog::Ascending<int>);
        // This gives 0, 0, 1 and 6 calls for the four sizes.
        EXPECT_EQ(OvCompareLog::calls.size(), size_t(n * (n - 1) / 2));
        if (n == 4) {
            EXPECT_EQ(OvCompareLog::calls, (Calls{{4, 3}, {4, 2}, {4, 1}, {3, 2}, {3, 1}, {2, 1}}));
        }
    }
}

TEST(OvDynArray, SortByOwnOrdering) {
    OvDynArray<int> a = Make({3, 1, 2});
    a.Sort(true);
    EXPECT_EQ(OvItems(a), (Ints{1, 2, 3}));
    a.Sort(false);
    EXPECT_EQ(OvItems(a), (Ints{3, 2, 1}));

    // Equal keys keep their order in both directions.
    OvDynArray<OvTestElement> e;
    e << OvTestElement(1, 0) << OvTestElement(2, 1) << OvTestElement(1, 2) << OvTestElement(2, 3);
    e.Sort(false);
    std::vector<int> tags;
    for (const OvTestElement& x : OvItems(e))
        tags.push_back(x.tag);
    // The elements with key 2 come first as tags 1 and 3, then those with key 1 as 0 and 2; each
    // pair keeps its order of insertion.
    EXPECT_EQ(tags, (Ints{1, 3, 0, 2}));

    // char is a signed byte: 0xFF is -1 and comes before 'A'.
    OvDynArray<char> c;
    c << 'A' << char(0xFF) << 'B';
    c.Sort(true);
    EXPECT_EQ(OvItems(c), (std::vector<char>{char(0xFF), 'A', 'B'}));

    // Pointers by address.
    int block[3];
    // All pointers go into one array, so comparing them with < is well defined and follows the
    // index.
    OvDynArray<int*> p;
    p << &block[2] << &block[0] << &block[1];
    p.Sort(true);
    EXPECT_EQ(OvItems(p), (std::vector<int*>{&block[0], &block[1], &block[2]}));
}

TEST(OvDynArray, InconsistentFunctionEndsAndLeavesTheOrder) {
    OvDynArray<int> a = Make({1, 0, 2});
    OvCompareLog::calls.clear();
    a.Sort(OvCompareLog::Cyclic<int>);
    // The number of comparisons is fixed at 3 * 2 / 2 = 3, so the sort ends even when the answers
    // fit no order.
    EXPECT_EQ(OvCompareLog::calls.size(), 3u);
    EXPECT_EQ(OvItems(a), (Ints{1, 0, 2}));
}

TEST(OvDynArray, CopyConstruction) {
    OvDynArray<int> source = Make({1, 2, 3, 4}, 3);
    source.MoveTo(1);
    OvDynArray<int> copy(source);
    EXPECT_EQ(OvItems(copy), (Ints{1, 2, 3, 4}));
    // A copy takes only the elements: its storage is exactly 4 slots, its unit is the default 10
    // and not the source's 3, and its cursor stands one past the last element.
    EXPECT_EQ(copy.GetSpaceSize(), 4);
    EXPECT_EQ(copy.GetAllocUnit(), 10);
    EXPECT_EQ(copy.GetCur(), 4);
    EXPECT_EQ(source.GetCur(), 1);

    // From any sequence.
    const OvDynArrayBase<int>& seq = source;
    // The reference to the interface selects the constructor that takes any sequence; the results
    // match those of the copy constructor.
    OvDynArray<int> fromSeq(seq);
    EXPECT_EQ(OvItems(fromSeq), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(fromSeq.GetSpaceSize(), 4);
    EXPECT_EQ(fromSeq.GetCur(), 4);

    OvDynArray<int> empty;
    OvDynArray<int> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetSpaceSize(), 0);
    // The cursor at the length gives 0 for an empty copy, where a default-built array has -1.
    EXPECT_EQ(emptyCopy.GetCur(), 0);
}

TEST(OvDynArray, Assignment) {
    OvDynArray<int> source = Make({1, 2, 3});
    OvDynArray<int> target(0, 4);
    OvFill(target, {9, 9, 9, 9, 9});
    target = source;
    EXPECT_EQ(OvItems(target), (Ints{1, 2, 3}));
    EXPECT_EQ(target.GetSpaceSize(), 3);
    // Assignment keeps the target's own unit of 4, while copy construction sets the default.
    // Storage and cursor follow the source's length, 3 in both cases.
    EXPECT_EQ(target.GetAllocUnit(), 4);
    EXPECT_EQ(target.GetCur(), 3);

    // Binding the temporary to a const reference keeps it alive to the end of the test.
    const OvDynArrayBase<int>& seq = Make({5, 6});
    target = seq;
    EXPECT_EQ(OvItems(target), (Ints{5, 6}));

    target.MoveTo(0);
    OvDynArray<int>& self = target;
    target = self;
    EXPECT_EQ(OvItems(target), (Ints{5, 6}));
    // The cursor is still 0. A real copy would have left it at the length, 2, so self-assignment
    // does nothing at all.
    EXPECT_EQ(target.GetCur(), 0);
    target = static_cast<const OvDynArrayBase<int>&>(target);
    EXPECT_EQ(OvItems(target), (Ints{5, 6}));
}

TEST(OvDynArray, ElementsAreDestroyedWithTheArray) {
    const int before = OvTestCounts::live;
    {
        OvDynArray<OvTestElement> a;
        for (int i = 0; i < 15; ++i)
            a.Append(i);
        OvDynArray<OvTestElement> b(a);
        b = a;
        // Fifteen appends grew the storage to 22 slots, each holding a constructed element. The
        // block passes to b, whose old storage is released, and all 22 must be destroyed once when
        // the scope ends.
        OvTestElement* block = a.Detach();
        b.Attach(15, block);
    }
    EXPECT_EQ(OvTestCounts::live, before);
}

// The type has no operator<, yet Sort(bool) must compile for it, because it is a virtual member of
// the array.
struct Unordered {
    int v = 0;
};

TEST(OvDynArray, SortByOwnOrderingWithoutLessKeepsTheOrder) {
    OvDynArray<Unordered> a;
    a << Unordered{2} << Unordered{1};
    a.Sort(true);
    // Without an ordering the sort leaves the elements as they are, so 2 still stands before 1.
    EXPECT_EQ(a.GetAt(0).v, 2);
    EXPECT_EQ(a.GetAt(1).v, 1);
}

} // namespace
