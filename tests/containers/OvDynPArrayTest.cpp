// SPDX-License-Identifier: MIT
// The owning pointer array: every object is deleted exactly once, by
// whichever path removes it, and copies never share an object.

#include "OvContainers.h"
#include "OvTestElement.h"
#include "OvTestQueue.h"
#include "OvTestSequence.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using E = OvTestElement;
using Ints = std::vector<int>;
using Positions = std::vector<std::int32_t>;
// Doubles as input and output marker: Fill turns it into a null slot and Keys turns a null slot
// back into it, so no object in these tests may carry the key -99.
constexpr int kEmpty = -99;

/// Keys of the objects, kEmpty for an empty slot.
template <class T>
Ints Keys(const OvDynPArray<T>& a) {
    Ints out;
    // p points at a slot, not at an object, so a null object inside the array does not end the
    // walk; only a null slot pointer from GetFirst or GetNext does.
    for (T* const* p = a.GetFirst(); p; p = a.GetNext(p))
        out.push_back(*p ? (*p)->key : kEmpty);
    return out;
}

// Appends to whatever the array already holds. Tags count objects only and restart at 0 on each
// call: {1, kEmpty, 2} gives key 1 the tag 0 and key 2 the tag 1, which lets the sort tests tell
// equal keys apart.
template <class T = E>
void Fill(OvDynPArray<T>& a, std::initializer_list<int> keys) {
    int tag = 0;
    for (int k : keys)
        a.Append(k == kEmpty ? nullptr : new T(k, tag++));
}

// Every test must end with no instrumented object alive.
class OvDynPArrayTest : public testing::Test {
protected:
    void SetUp() override {
        // The baseline is taken before the counters are reset. Several tests also call Reset while
        // their objects are alive, so this check relies on Reset leaving the live count alone.
        live = OvTestCounts::live;
        OvTestCounts::Reset();
    }
    // Runs after the locals of the test body are gone, so the destructors of the arrays have
    // already been counted here.
    void TearDown() override { EXPECT_EQ(OvTestCounts::live, live) << "leaked or deleted twice"; }
    int live = 0;
};

TEST_F(OvDynPArrayTest, DestructionDeletesEachObjectOnce) {
    {
        OvDynPArray<E> a;
        Fill(a, {1, 2, 3});
        EXPECT_EQ(OvTestCounts::live, live + 3);
    }
    EXPECT_EQ(OvTestCounts::destroyed, 3);

    E* kept[3];
    {
        OvDynPArray<E> a;
        Fill(a, {1, 2, 3});
        // TakeOff passes ownership to the caller and leaves null behind. The length stays 3 with
        // no objects, and the destructor then has nothing to delete: destroyed is still 3 from the
        // first block.
        for (int i = 0; i < 3; ++i)
            kept[i] = a.TakeOff(i);
        EXPECT_EQ(a.GetLength(), 3);
        EXPECT_EQ(a.GetDataNum(), 0);
    }
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    for (E* p : kept)
        delete p;

    // Through the base: the virtual destructor and slots of the owning array run.
    OvDynArrayBase<E*>* seq = new OvDynPArray<E>();
    seq->Append(new E(1));
    seq->Append(new E(2));
    seq->DelHead();
    // Three from the first block, three from the kept pointers, one from DelHead. The object left
    // in seq goes with the delete below, which only the live count in TearDown verifies.
    EXPECT_EQ(OvTestCounts::destroyed, 3 + 3 + 1);
    delete seq;
}

TEST_F(OvDynPArrayTest, TakeOffLeavesAnEmptySlotThatPlaceInReuses) {
    OvDynPArray<E> a;
    Fill(a, {1, 2});
    E* head = a.TakeOffHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->key, 1);
    delete head;
    EXPECT_EQ(Keys(a), (Ints{kEmpty, 2}));
    EXPECT_EQ(a.GetDataNum(), 1);
    EXPECT_TRUE(a.IsCurEmpty());
    EXPECT_TRUE(a.IsEmptyData(0));
    EXPECT_FALSE(a.IsEmptyData(1));
    // Positions outside the array, here 2 and -1 with a length of 2, count as empty instead of
    // failing.
    EXPECT_TRUE(a.IsEmptyData(2));
    EXPECT_TRUE(a.IsEmptyData(-1));

    // PlaceIn takes the first empty slot, here 0. With none left, the next call appends at 2. Both
    // times the cursor goes to the slot that was filled.
    EXPECT_EQ(a.PlaceIn(new E(3)), 0);
    EXPECT_EQ(a.GetCur(), 0);
    EXPECT_EQ(a.PlaceIn(new E(4)), 2);
    EXPECT_EQ(a.GetCur(), 2);
    EXPECT_EQ(Keys(a), (Ints{3, 2, 4}));

    E* tail = a.TakeOffTail();
    EXPECT_EQ(tail->key, 4);
    delete tail;
    // Taking off does not shorten the array, so the tail is still slot 2, now null.
    EXPECT_EQ(a.TakeOffTail(), nullptr); // already empty
    a.MoveTo(3);
    EXPECT_EQ(a.TakeOffCur(), nullptr);
    EXPECT_TRUE(a.IsCurEmpty());
    EXPECT_EQ(Keys(a), (Ints{3, 2, kEmpty}));
    EXPECT_EQ(OvDynPArray<E>().GetDataNum(), 0);
}

TEST_F(OvDynPArrayTest, ReleaseDeletesButKeepsTheSlot) {
    OvDynPArray<E> a;
    Fill(a, {1, 2, 3});
    a.Release(1);
    EXPECT_EQ(OvTestCounts::destroyed, 1);
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_EQ(Keys(a), (Ints{1, kEmpty, 3}));
    a.ReleaseCur(); // empty slot: nothing
    a.MoveTo(-1);
    a.ReleaseCur(); // cursor out: nothing
    EXPECT_EQ(OvTestCounts::destroyed, 1);
    // Only 1 and 3 are left to delete, so the count goes from 1 to 3; the slot released earlier
    // adds nothing.
    a.ReleaseAll();
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_TRUE(a.IsOut());
    EXPECT_EQ(a.GetDataNum(), 0);
}

TEST_F(OvDynPArrayTest, DelCurKeepsTheObjectThatMovesDown) {
    struct Case {
        int at;
        Ints result;
        int cursor;
    };
    // The cursor steps back to the slot before the removed one: deleting at 2 leaves 1, and
    // deleting at 0 leaves -1, before the first slot.
    const Case cases[] = {{1, {1, 3}, 0}, {0, {2, 3}, -1}, {2, {1, 2}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The array of the previous pass deleted its two remaining objects on leaving the loop
        // body, so the count must start again from zero.
        OvTestCounts::Reset();
        OvDynPArray<E> a;
        Fill(a, {1, 2, 3});
        a.MoveTo(c.at);
        a.DelCur();
        EXPECT_EQ(OvTestCounts::destroyed, 1);
        EXPECT_EQ(Keys(a), c.result);
        EXPECT_EQ(a.GetCur(), c.cursor);
    }

    // The last slot empty, or the removed slot empty: nothing else is deleted.
    OvTestCounts::Reset();
    OvDynPArray<E> b;
    Fill(b, {1, kEmpty, 2, kEmpty});
    // Slot 1 is null, so this only closes the gap: {1, empty, 2, empty} becomes {1, 2, empty}. The
    // next Del removes the object 1, the single deletion counted below.
    b.Del(1);
    b.Del(0);
    EXPECT_EQ(OvTestCounts::destroyed, 1);
    EXPECT_EQ(Keys(b), (Ints{2, kEmpty}));
    b.MoveTo(5);
    b.DelCur(); // cursor out: nothing
    EXPECT_EQ(b.GetLength(), 2);
}

TEST_F(OvDynPArrayTest, ShrinkingDeletesAndGrowingAddsEmptySlots) {
    OvDynPArray<E> a;
    Fill(a, {1, 2, 3});
    a.ReAllocate(1);
    EXPECT_EQ(OvTestCounts::destroyed, 2);
    EXPECT_EQ(Keys(a), (Ints{1}));
    // The storage kept the old slots; growing again must not bring their pointers back.
    a.ReAllocate(4);
    EXPECT_EQ(Keys(a), (Ints{1, kEmpty, kEmpty, kEmpty}));
    // Writing past the end grows the array: index 6 on a length of 4 gives length 7, with slots 4
    // and 5 null rather than uninitialised.
    a[6] = new E(7);
    EXPECT_EQ(Keys(a), (Ints{1, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, 7}));
    // The argument is the number of slots to drop, not the new length: 7 - 6 leaves 1. Five of the
    // dropped slots are null, so only the object 7 is deleted.
    a.DecreaseSize(6);
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    a.IncreaseSize(1);
    EXPECT_EQ(Keys(a), (Ints{1, kEmpty}));
    // A negative length acts as zero, which deletes the last object, key 1, and brings the count
    // to 4.
    a.ReAllocate(-1);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(OvTestCounts::destroyed, 4);
}

TEST_F(OvDynPArrayTest, SetLength) {
    OvDynPArray<E> a;
    Fill(a, {1, 2, 3});
    // Without keep every object goes, even those in slots that would still fit the new length, so
    // three are deleted and not one.
    a.SetLength(2, false);
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_EQ(Keys(a), (Ints{kEmpty, kEmpty}));
    EXPECT_EQ(a.GetSpaceSize(), 2);

    // Without keep at the space size itself: no reallocation, still every slot empty.
    OvDynPArray<E> b;
    Fill(b, {1, 2});
    // The first append to an empty array made room for 1 + 10 = 11 slots, so 11 fits the existing
    // block. The slots that held 1 and 2 must still be cleared, or their deleted objects would be
    // reachable again.
    b.SetLength(11, false);
    EXPECT_EQ(b.GetDataNum(), 0);
    EXPECT_EQ(b.GetLength(), 11);

    OvDynPArray<E> c;
    Fill(c, {1, 2, 3});
    c.SetLength(5, true);
    EXPECT_EQ(Keys(c), (Ints{1, 2, 3, kEmpty, kEmpty}));
    EXPECT_EQ(c.GetSpaceSize(), 5);
    c.SetLength(1, true);
    EXPECT_EQ(Keys(c), (Ints{1}));
    EXPECT_EQ(c.GetSpaceSize(), 1);

    OvDynPArray<E> d;
    Fill(d, {1, 2});
    d.SetLength(2, true); // equal to the length: nothing, not even a reallocation
    EXPECT_EQ(d.GetSpaceSize(), 11);
    // A request equal to the length reports success but leaves the space at 11, whereas 4, above
    // the length of 2, is applied exactly. The two appends below then fill that space.
    EXPECT_TRUE(d.SetSpaceSize(2));
    EXPECT_EQ(d.GetSpaceSize(), 11);
    EXPECT_TRUE(d.SetSpaceSize(4));
    EXPECT_EQ(d.GetSpaceSize(), 4);
    EXPECT_EQ(Keys(d), (Ints{1, 2}));
    d.Append(new E(3));
    d.Append(new E(4));
    EXPECT_EQ(Keys(d), (Ints{1, 2, 3, 4}));
}

TEST_F(OvDynPArrayTest, ResetDeletesEverythingAndKeepsTheStorage) {
    OvDynPArray<E> a;
    Fill(a, {1, kEmpty, 2});
    a.Reset();
    EXPECT_EQ(OvTestCounts::destroyed, 2);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetCur(), -1);
    EXPECT_EQ(a.GetSpaceSize(), 11);
    // Grows inside the storage that Reset kept. If the old pointers showed up again, the
    // destructor would delete 1 and 2 a second time.
    a.ReAllocate(3);
    EXPECT_EQ(a.GetDataNum(), 0);
}

TEST_F(OvDynPArrayTest, MoveDeletesNothing) {
    struct Case {
        int from, to;
        Ints result;
        int cursor;
    };
    // The target is a gap counted before the object is taken out, so a forward move lands one
    // lower: 0 to 3 ends at slot 2, 0 to 2 at slot 1. A backward move lands on the target itself.
    // The cursor follows the moved object.
    const Case cases[] = {{0, 3, {2, 3, 1}, 2}, {2, 0, {3, 1, 2}, 0}, {0, 2, {2, 1, 3}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        OvTestCounts::Reset();
        OvDynPArray<E> a;
        Fill(a, {1, 2, 3});
        EXPECT_TRUE(a.Move(c.from, c.to));
        EXPECT_EQ(Keys(a), c.result);
        EXPECT_EQ(a.GetCur(), c.cursor);
        EXPECT_EQ(OvTestCounts::destroyed, 0);
    }
    OvTestCounts::Reset();
    OvDynPArray<E> a;
    Fill(a, {1, 2});
    // Moving slot 1 to the gap right behind it would change nothing and is reported as false. So
    // is a source outside the array, as 3 is here.
    EXPECT_FALSE(a.Move(1, 2));
    EXPECT_FALSE(a.Move(3, 0));

    // Exchange and Reverse only swap pointers.
    Fill(a, {3, 4});
    // The second Fill appended, so the array is {1, 2, 3, 4}. The exchange gives {4, 2, 3, 1}, and
    // reversing the whole range gives {1, 3, 2, 4}.
    a.Exchange(0, 3);
    a.Reverse(0, -1);
    EXPECT_EQ(Keys(a), (Ints{1, 3, 2, 4}));
    EXPECT_EQ(OvTestCounts::destroyed, 0);
}

TEST_F(OvDynPArrayTest, FindDataByTheObjects) {
    OvDynPArray<E> a;
    Fill(a, {5, kEmpty, 7, 5, kEmpty});
    EXPECT_EQ(a.FindData(E(5), 0, -1), 0);
    EXPECT_EQ(a.FindData(E(5), 1, -1), 3);
    // Both ends of the range are included: slots 1 to 2 hold an empty slot and 7, so there is no
    // match. An end past the array is cut to the last slot, but a negative start finds nothing.
    EXPECT_EQ(a.FindData(E(5), 1, 2), -1);
    EXPECT_EQ(a.FindData(E(5), 1, 99), 3);
    EXPECT_EQ(a.FindData(E(5), 4, 2), -1);
    EXPECT_EQ(a.FindData(E(5), -1, -1), -1);
    EXPECT_EQ(a.FindData(E(9), 0, -1), -1);

    OvTestQueue<std::int32_t> q;
    q.Push(40);
    // Positions are added behind what the queue already holds, and the result is the number of
    // items in the queue, not of matches: 40 plus two hits makes 3. The search from 9 adds none
    // and still returns 3.
    EXPECT_EQ(a.FindData(E(5), q, 0, -5), 3); // every negative to means the end
    EXPECT_EQ(q.items, (Positions{40, 0, 3}));
    EXPECT_EQ(a.FindData(E(5), q, 9, -1), 3);
}

TEST_F(OvDynPArrayTest, FindDataDel) {
    OvDynPArray<E> a;
    Fill(a, {5, kEmpty, 5, 7, 5});
    EXPECT_EQ(a.FindDataDel(E(5)), 3);
    EXPECT_EQ(Keys(a), (Ints{kEmpty, 7}));
    EXPECT_TRUE(a.IsOut());
    // The temporary E(5) dies at the end of the call's full expression, so it is counted as well.
    // The second half passes an object of the array and makes no temporary, which is why it
    // expects 3.
    EXPECT_EQ(OvTestCounts::destroyed, 3 + 1); // and the temporary key

    // x is one of the array's own objects: it goes too, after every comparison.
    OvTestCounts::Reset();
    OvDynPArray<E> b;
    Fill(b, {5, 5, 7, 5});
    EXPECT_EQ(b.FindDataDel(b.GetPData(1)), 3);
    EXPECT_EQ(Keys(b), (Ints{7}));
    EXPECT_EQ(OvTestCounts::destroyed, 3);
}

TEST_F(OvDynPArrayTest, FindDelOfAPointer) {
    OvDynPArray<E> a;
    Fill(a, {1, 2, 3});
    E outsider(2);
    // FindDel compares addresses, not keys: outsider equals the second object by key but is not in
    // the array, so nothing is deleted. That matters because outsider lives on the stack.
    EXPECT_EQ(a.FindDel(&outsider), 0);
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    EXPECT_EQ(a.FindDel(const_cast<E*>(&a.GetPData(1))), 1);
    EXPECT_EQ(OvTestCounts::destroyed, 1);
    EXPECT_EQ(Keys(a), (Ints{1, 3}));
}

TEST_F(OvDynPArrayTest, BinarySearchByTheObjects) {
    OvDynPArray<E> a;
    Fill(a, {1, 3, 5, 7});
    EXPECT_EQ(a.BFindData(E(5), 0, -1), 2);
    EXPECT_EQ(a.BFindData(E(4), 0, -1), -1);
    EXPECT_EQ(a.BFindData(E(5), 3, 1), -1);
    EXPECT_EQ(a.BFindData(E(5), -2, -1), -1);
    struct Case {
        int x;
        bool found;
        int cursor;
    };
    // On a miss the cursor is left where x would have to be inserted to keep the order: 4 belongs
    // at 2, between 3 and 5, and 8 belongs at 4, which is the length and so lies past the last
    // slot.
    for (const Case& c : {Case{0, false, 0}, Case{8, false, 4}, Case{4, false, 2},
                          Case{6, false, 3}, Case{5, true, 2}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(a.BFindDataTo(E(c.x), 0, -1), c.found);
        EXPECT_EQ(a.GetCur(), c.cursor);
    }

    // Empty slots sort last and count as lying after every object.
    OvDynPArray<E> b;
    Fill(b, {kEmpty, 3, kEmpty, 1});
    b.SortEx(true);
    EXPECT_EQ(b.BFindData(E(3), 0, -1), 1);
    EXPECT_EQ(b.BFindData(E(9), 0, -1), -1);
    EXPECT_FALSE(b.BFindDataTo(E(9), 0, -1));
    // Sorted, b is {1, 3, empty, empty}, so 9 belongs at 2, before the empty slots and not behind
    // them.
    EXPECT_EQ(b.GetCur(), 2);

    OvDynPArray<E> empty;
    EXPECT_FALSE(empty.BFindDataTo(E(1), 0, -1));
    EXPECT_EQ(empty.GetCur(), 0);
}

TEST_F(OvDynPArrayTest, SortInto) {
    OvDynPArray<E> a;
    for (int k : {5, 1, 3})
        EXPECT_TRUE(a.SortInto(new E(k, 0), false));
    EXPECT_EQ(Keys(a), (Ints{1, 3, 5}));

    E* dup = new E(3, 1);
    // A refused object stays with the caller and is neither stored nor deleted, so the same
    // pointer can be offered again below; a caller that drops it would leak it.
    EXPECT_FALSE(a.SortInto(dup, false));
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    EXPECT_TRUE(a.SortInto(dup, true)); // now the array's
    // An equal key goes behind those already there: the 3 with tag 1 lands at slot 2, the one with
    // tag 2 at slot 3, so tags 0, 1, 2 keep the order of insertion.
    EXPECT_EQ(a.GetCur(), 2);
    EXPECT_TRUE(a.SortInto(new E(3, 2), true));
    EXPECT_EQ(a.GetCur(), 3);
    EXPECT_EQ(a.GetPData(1).tag, 0);
    EXPECT_EQ(a.GetPData(2).tag, 1);
    EXPECT_EQ(a.GetPData(3).tag, 2);
    EXPECT_TRUE(a.SortInto(new E(9), false));
    EXPECT_EQ(Keys(a), (Ints{1, 3, 3, 3, 5, 9}));
    // Null is refused even when duplicates are allowed, since it has no key to place it by.
    EXPECT_FALSE(a.SortInto(nullptr, true));
    EXPECT_EQ(a.GetLength(), 6);
}

TEST_F(OvDynPArrayTest, SortsByTheObjects) {
    OvDynPArray<E> a;
    Fill(a, {2, 1, 2, 0});
    a.MoveTo(1);
    a.Sort(true);
    EXPECT_EQ(Keys(a), (Ints{0, 1, 2, 2}));
    EXPECT_EQ(a.GetPData(2).tag, 0); // stable
    EXPECT_EQ(a.GetCur(), 1);
    a.Sort(false);
    EXPECT_EQ(Keys(a), (Ints{2, 2, 1, 0}));
    // Descending order is stable too. Merely reversing the ascending result would have put the 2
    // with tag 2 first.
    EXPECT_EQ(a.GetPData(0).tag, 0);

    OvCompareLog::calls.clear();
    a.Sort(OvCompareLog::Ascending<E>); // slot 27: by the objects
    // Each pair of the four objects is compared once: 4 * 3 / 2 = 6.
    EXPECT_EQ(OvCompareLog::calls.size(), 6u);
    EXPECT_EQ(OvCompareLog::calls.front(), std::make_pair(0, 2));
    EXPECT_EQ(Keys(a), (Ints{0, 1, 2, 2}));

    // Slot 22 stays reachable: a function of two pointers.
    a.Sort([](E* const& x, E* const& y) { return y->key - x->key; });
    EXPECT_EQ(Keys(a), (Ints{2, 2, 1, 0}));
    EXPECT_EQ(OvTestCounts::destroyed, 0);
}

TEST_F(OvDynPArrayTest, SortExPutsEmptySlotsLast) {
    OvDynPArray<E> a;
    Fill(a, {kEmpty, 3, kEmpty, 1});
    a.SortEx(true);
    EXPECT_EQ(Keys(a), (Ints{1, 3, kEmpty, kEmpty}));
    // Only the objects change order; the empty slots stay behind them in both directions.
    a.SortEx(false);
    EXPECT_EQ(Keys(a), (Ints{3, 1, kEmpty, kEmpty}));

    // The plain sorts tolerate empty slots the same way.
    OvDynPArray<E> b;
    Fill(b, {kEmpty, 3, kEmpty, 1});
    b.Sort(false);
    EXPECT_EQ(Keys(b), (Ints{3, 1, kEmpty, kEmpty}));
    OvDynPArray<E> c;
    Fill(c, {kEmpty, 3, kEmpty, 1});
    OvCompareLog::calls.clear();
    c.Sort(OvCompareLog::Ascending<E>);
    // Two objects make one pair. The comparison function takes objects, so a null slot must never
    // be passed to it.
    EXPECT_EQ(OvCompareLog::calls.size(), 1u); // only the pair of objects
    EXPECT_EQ(Keys(c), (Ints{1, 3, kEmpty, kEmpty}));
}

TEST_F(OvDynPArrayTest, EqualityByTheObjects) {
    OvDynPArray<E> a, b, c, d;
    Fill(a, {1, kEmpty});
    Fill(b, {1, kEmpty});
    Fill(c, {kEmpty, 1});
    Fill(d, {1});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    // Slots are compared by position, so the same contents with the empty slot elsewhere differ,
    // as does an array of another length.
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a != c);
    EXPECT_FALSE(a == d);
    EXPECT_TRUE(OvDynPArray<E>() == OvDynPArray<E>());
    b.MoveToFirst();
    b.GetCurPData().key = 2;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b(0).key, 2);
    EXPECT_EQ(b.GetCur(), 0);
}

TEST_F(OvDynPArrayTest, CopiesDuplicateWithCloneOrTheCopyConstructor) {
    OvDynPArray<OvTestCloneable> a;
    Fill<OvTestCloneable>(a, {1, kEmpty, -1, 2}); // -1 refuses to be cloned
    a.MoveTo(1);
    OvDynPArray<OvTestCloneable> copy(a);
    // The refused clone of -1 is still counted as an attempt, and its slot in the copy is null.
    // The slot that was empty from the start causes no call.
    EXPECT_EQ(OvTestCounts::clones, 3);
    EXPECT_EQ(Keys(copy), (Ints{1, kEmpty, kEmpty, 2}));
    EXPECT_NE(copy.GetAt(0), a.GetAt(0));
    // A copy gets space for exactly its 4 slots but inherits the allocation unit. Its cursor
    // starts at the length, that is outside, whatever the cursor of the source was.
    EXPECT_EQ(copy.GetSpaceSize(), 4);
    EXPECT_EQ(copy.GetAllocUnit(), 10);
    EXPECT_EQ(copy.GetCur(), 4);
    EXPECT_EQ(a.GetCur(), 1);

    OvDynPArray<E> plain;
    Fill(plain, {1, 2});
    OvTestCounts::Reset();
    OvDynPArray<E> plainCopy(plain);
    EXPECT_EQ(OvTestCounts::copies, 2);
    EXPECT_TRUE(plainCopy == plain);

    OvTestCounts::Reset();
    OvDynPArray<E> target;
    Fill(target, {7, 8, 9});
    OvTestCounts::Reset();
    target = plain;
    // The three old objects of the target are deleted and two new ones are made; sharing pointers
    // instead would have both arrays delete them.
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_EQ(OvTestCounts::copies, 2);
    EXPECT_EQ(Keys(target), (Ints{1, 2}));
    EXPECT_NE(target.GetAt(0), plain.GetAt(0));

    OvDynPArray<E>& self = target;
    target.MoveTo(1);
    // Assigning to itself must change nothing, not even the cursor. Deleting the old objects first
    // would destroy the source before it is read.
    target = self;
    EXPECT_EQ(Keys(target), (Ints{1, 2}));
    EXPECT_EQ(target.GetCur(), 1);
    target.DeepCopy(self);
    EXPECT_EQ(Keys(target), (Ints{1, 2}));
}

TEST_F(OvDynPArrayTest, DeepCopyAndAppendFromOwnersDuplicate) {
    OvDynPArray<E> owner;
    Fill(owner, {1, 2});
    OvDynPArray<E> a;
    Fill(a, {9});
    const OvDynArrayBase<E*>& asSequence = owner; // recognised as an owner all the same
    // The static type is a plain sequence of pointers, yet the objects are duplicated; taking over
    // the pointers would give them two owners.
    a.DeepCopy(asSequence);
    EXPECT_EQ(Keys(a), (Ints{1, 2}));
    EXPECT_NE(a.GetAt(0), owner.GetAt(0));
    EXPECT_TRUE(a.IsOut());

    a << owner;
    EXPECT_EQ(Keys(a), (Ints{1, 2, 1, 2}));
    EXPECT_NE(a.GetAt(2), owner.GetAt(0));
    // The source grows while it is read, so only the four slots present at the start are appended,
    // each as a new object.
    a << a;
    EXPECT_EQ(Keys(a), (Ints{1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_NE(a.GetAt(4), a.GetAt(0));
    a = asSequence;
    EXPECT_EQ(Keys(a), (Ints{1, 2}));

    // From a sequence that does not own its pointers: the objects are handed over.
    OvDynArray<E*> loose;
    loose << new E(5) << nullptr;
    a.DeepCopy(loose);
    EXPECT_EQ(a.GetAt(0), loose.GetAt(0));
    // The duplicates of 1 and 2 that a held were deleted. The pointer to 5 now sits in both arrays
    // but only a deletes it, so a loose sequence may be handed to one owner only.
    EXPECT_EQ(OvTestCounts::live, live + 1 + 2); // owner's two and the handed-over one
    OvDynArray<E*> more;
    more << new E(7);
    a << new E(6) << more; // a owns them now
    EXPECT_EQ(Keys(a), (Ints{5, kEmpty, 6, 7}));
    EXPECT_EQ(a.GetAt(3), more.GetAt(0));
}

TEST_F(OvDynPArrayTest, SlicesIntoAnOwnerDuplicate) {
    OvDynPArray<E> a;
    Fill(a, {1, 2, 3});
    OvDynPArray<E> out;
    Fill(out, {8});
    a.Mid(1, 2, out);
    EXPECT_EQ(Keys(out), (Ints{2, 3}));
    EXPECT_NE(out.GetAt(0), a.GetAt(1));
    a.Left(1, out);
    // Each slice replaces the contents of the destination: Left leaves {1}, then Right leaves {2,
    // 3}.
    a.Right(2, out);
    EXPECT_EQ(Keys(out), (Ints{2, 3}));
    // With the array as its own destination the call does nothing; it does not cut the array down
    // to two.
    a.Left(2, a);
    EXPECT_EQ(Keys(a), (Ints{1, 2, 3}));

    // Into a plain pointer array the pointers are only borrowed.
    OvDynArray<E*> view;
    // view never deletes what it holds, so its pointers are valid only as long as a keeps the
    // objects.
    a.Right(1, view);
    EXPECT_EQ(view.GetAt(0), a.GetAt(2));
}

TEST_F(OvDynPArrayTest, AttachAndDetachHandObjectsOver) {
    OvDynPArray<E> a;
    Fill(a, {1, 2});
    a.MoveTo(1);
    E** block = new E* [2] { new E(3), nullptr };
    // The array takes over the block and the object in it, so the block must come from new[]. The
    // old objects 1 and 2 are deleted, while the cursor stays at 1.
    a.Attach(2, block);
    EXPECT_EQ(OvTestCounts::destroyed, 2);
    EXPECT_EQ(Keys(a), (Ints{3, kEmpty}));
    EXPECT_EQ(a.GetCur(), 1);
    // Even the smaller length is ignored. Handling this as a new block would delete the array's
    // own objects and then keep pointing at them.
    a.Attach(1, block); // its own block: nothing
    EXPECT_EQ(a.GetLength(), 2);

    // After Detach the caller owns both levels: the objects first, then the block with delete[].
    // mine[1] is null and needs no delete.
    E** mine = a.Detach();
    EXPECT_EQ(a.GetLength(), 0);
    delete mine[0];
    delete[] mine;
}

} // namespace
