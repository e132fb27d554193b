// SPDX-License-Identifier: MIT
// The indexed lists: the node index kept exact through every insertion,
// removal and relinking, MoveTo bounded to 24 steps after the jump, the
// cursor after a rebuild, copies with their own index, and the owning
// variant used as a long sorted list.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestElement.h"
#include "OvTestSequence.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;

// Appends the n consecutive values first, first + 1, ... and returns the same values as a vector
// to compare with. On a list that starts empty with first = 0, each element equals its position,
// which lets the tests read a position off the data.
template <class L>
Ints Range(L& l, int n, int first = 0) {
    Ints v;
    for (int i = 0; i < n; ++i) {
        l.Append(first + i);
        v.push_back(first + i);
    }
    return v;
}

// Number of positions the node index records. One node in 25 has an entry, so 25 elements need one
// entry and 26 need two.
template <class T>
std::int32_t Entries(const OvXList<T>& l) {
    return OvXListPeek<T>::Index(l).GetLength();
}
// The node recorded as entry j, which must be the node at position 25 * j; entry 2 stands for
// position 50.
template <class T>
OvListNode<T>* Entry(const OvXList<T>& l, std::int32_t j) {
    return OvXListPeek<T>::Index(l).GetAt(j);
}

/// Counts the node steps that MoveTo takes, by the cursor moves it makes.
template <class L>
struct Counting : L {
    // MoveToNext and MoveToPre are virtual, so the steps that MoveTo takes through them land in
    // these overrides. A jump to an indexed node or to an end of the list calls neither and stays
    // uncounted.
    int next = 0, pre = 0;
    void MoveToNext() override {
        ++next;
        L::MoveToNext();
    }
    void MoveToPre() override {
        ++pre;
        L::MoveToPre();
    }
    // Called after the cursor has been placed, so that the counters hold just the steps of the
    // MoveTo that follows.
    void Clear() { next = pre = 0; }
};

// Follows the entry count across the block border in both directions. The entries must also point
// at the right nodes, since removing or inserting at the head shifts every later position by one.
TEST(OvXList, IndexGrowsAndShrinksByBlocksOf25) {
    OvXList<int> l;
    EXPECT_EQ(Entries(l), 0);
    EXPECT_EQ(OvXListPeek<int>::Index(l).GetAllocUnit(), 100);
    l.Append(0);
    EXPECT_EQ(Entries(l), 1);
    // Positions 0 to 24 are filled now, exactly one block; the next append opens the second.
    Range(l, 24, 1);
    EXPECT_EQ(Entries(l), 1);
    l.Append(25);
    EXPECT_EQ(Entries(l), 2);
    EXPECT_EQ(Entry(l, 1)->m_Data, 25);
    EXPECT_TRUE(OvCheckList(l));

    l.DelHead(); // 26 -> 25: the second block goes, entry 0 moves on
    EXPECT_EQ(Entries(l), 1);
    EXPECT_EQ(Entry(l, 0)->m_Data, 1);
    EXPECT_TRUE(OvCheckList(l));

    OvXList<int> m;
    Range(m, 30);
    m.InsertHead(-1);
    EXPECT_EQ(Entry(m, 1)->m_Data, 24); // the node that was at 24 is at 25 now
    EXPECT_TRUE(OvCheckList(m));
    // Emptying the list has to drop the entries too, or they would point at nodes that are gone.
    m.Reset();
    EXPECT_EQ(Entries(m), 0);
    EXPECT_TRUE(OvCheckList(m));
}

// A walk starts at the indexed node at or before the target and goes forward. The farthest target
// in a block is 24 nodes on, for example 49 from the node at 25.
TEST(OvXList, MoveToJumpsAndWalksAtMost24Steps) {
    Counting<OvXList<int>> l;
    Range(l, 70);
    l.MoveTo(3);
    l.Clear();
    // 60 / 25 gives entry 2, the node at 50, and ten steps forward remain. Walking from the cursor
    // at 3 would have taken 57.
    l.MoveTo(60);
    EXPECT_EQ(l.GetCur(), 60);
    EXPECT_EQ(l.GetCurData(), 60);
    EXPECT_EQ(l.next, 10); // from the node at 50
    EXPECT_EQ(l.pre, 0);
    // 70 equals the length, so it is the first position past the end. Every position outside 0 to
    // 69 puts the cursor out, which reads as -1.
    for (int i : {70, -1, -30, 1000}) {
        l.MoveTo(i);
        EXPECT_EQ(l.GetCur(), -1) << i;
    }
    // Starting at -1 covers a cursor that is out. Going from 13 to 12 still takes no backward
    // step: the walk sets out from the node at 0 and goes twelve forward.
    for (int from : {-1, 0, 13, 49, 69})
        for (int to = 0; to < 70; ++to) {
            l.MoveTo(from);
            l.Clear();
            l.MoveTo(to);
            ASSERT_EQ(l.GetCurData(), to);
            EXPECT_LE(l.next, 24) << from << "->" << to;
            EXPECT_EQ(l.pre, 0);
        }
}

// The list without an index, for contrast: it steps from the cursor in either direction, so 3 to 1
// is two steps back and 1 to 3 two forward, while the first and last element are reached with no
// step.
TEST(OvDList, MoveToWalksFromTheCursorOrJumpsToTheEnds) {
    Counting<OvDList<int>> l;
    OvFill(l, {1, 2, 3, 4, 5});
    l.MoveTo(3);
    l.Clear();
    l.MoveTo(1);
    EXPECT_EQ(l.pre, 2);
    EXPECT_EQ(l.next, 0);
    l.MoveTo(3);
    l.Clear();
    l.MoveTo(0);
    l.MoveTo(4);
    EXPECT_EQ(l.pre + l.next, 0);
    EXPECT_EQ(l.GetCur(), 4);
    l.MoveTo(1);
    l.Clear();
    l.MoveTo(3);
    EXPECT_EQ(l.next, 2);
}

// Cutting behind position 29 leaves 30 elements, so the entries for 0 and 25 stay and the one for
// 50 must go, because its node is in the part cut off.
TEST(OvXList, DetachCutsTheIndex) {
    OvXList<int> l;
    Range(l, 60);
    l.MoveTo(29);
    // Both pointers are taken before the cut: afterwards the list no longer leads to node 30, the
    // first of the detached chain.
    OvListNode<int>* chain = l.GetCurPos()->m_pNext;
    OvListNode<int>* head = OvListPeek<int>::Head(l);
    l.DetachAfterCur();
    EXPECT_EQ(l.GetLength(), 30);
    EXPECT_EQ(Entries(l), 2);
    EXPECT_TRUE(OvCheckList(l));
    // The detached nodes belong to the caller now. The last of them still links to the list's head
    // node, which ends the loop and must not be deleted. The successor is read before its node
    // goes.
    while (chain != head) {
        OvListNode<int>* next = chain->m_pNext;
        delete static_cast<OvDListNode<int>*>(chain);
        chain = next;
    }
    // Appending links behind the new last node, so the check that follows also covers the ring
    // closed by the cut.
    l.Append(30);
    EXPECT_TRUE(OvCheckList(l));
}

// Reversing and rotating change which node stands at each position, so the index is made anew and
// the cursor ends on the last entry. For 60 elements the entries are 0, 25 and 50, hence 50,
// wherever the cursor was before.
TEST(OvXList, RebuildsLeaveTheCursorOnTheLastRecordedPosition) {
    OvXList<int> l;
    Ints v = Range(l, 60);
    l.MoveTo(7);
    l.ReverseList();
    EXPECT_EQ(l.GetCur(), 50);
    // Reversed, position i holds 59 - i: 9 at 50, 34 at 25 and 59 at 0.
    EXPECT_EQ(l.GetCurData(), 9);
    EXPECT_EQ(Entry(l, 0)->m_Data, 59);
    EXPECT_EQ(Entry(l, 1)->m_Data, 34);
    EXPECT_EQ(Entry(l, 2)->m_Data, 9);
    EXPECT_TRUE(OvCheckList(l));

    // A second reversal restores 0 to 59, so the numbers after the rotation can be read directly:
    // every element moves ten places on, and the last ten, from 50 up, wrap round to the front.
    l.ReverseList();
    l.Rotate(0, 10); // element 0 to index 10
    EXPECT_EQ(l.GetCur(), 50);
    EXPECT_EQ(l.GetAt(10), 0);
    EXPECT_EQ(l.GetAt(0), 50);
    EXPECT_TRUE(OvCheckList(l));

    l.MoveTo(3);
    l.Rotate(0, 60); // invalid: nothing at all
    l.Rotate(-1, 2);
    // The cursor still at 3 shows that no rebuild took place; a rebuild would have left it at 50.
    EXPECT_EQ(l.GetCur(), 3);
    EXPECT_EQ(l.GetAt(0), 50);
    EXPECT_TRUE(OvCheckList(l));

    // An empty list has no recorded position to stop on, so the cursor stays out.
    OvXList<int> empty;
    empty.Rotate(0, 0);
    empty.ReverseList();
    EXPECT_EQ(empty.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(empty));
}

// Conbine moves the nodes of the other list from the given position on to the end of this one and
// returns the new length: 30 + (30 - 5) = 55. The giver keeps its first five.
TEST(OvXList, ConbineExtendsTheIndex) {
    OvXList<int> l, other;
    Range(l, 30);
    Range(other, 30, 100);
    l.MoveTo(4);
    EXPECT_EQ(l.Conbine(other, 5), 55);
    EXPECT_EQ(Entries(l), 3);
    // Position 30 received 105, the giver's element at 5, so position 50 holds 105 + 20 = 125.
    EXPECT_EQ(Entry(l, 2)->m_Data, 125);
    EXPECT_EQ(l.GetCur(), 50); // on the entry added for 50
    EXPECT_EQ(other.GetLength(), 5);
    EXPECT_TRUE(OvCheckList(l));
    EXPECT_TRUE(OvCheckList(other)); // the giving list's index is cut as well

    l.MoveTo(8);
    EXPECT_EQ(l.Conbine(other, 4), 56); // no new block: the cursor stays
    EXPECT_EQ(l.GetCur(), 8);
    EXPECT_TRUE(OvCheckList(l));

    // Giving from position 0 hands over all three nodes and leaves the giver empty: 56 + 3 = 59.
    OvDList<int> plain; // any doubly linked list gives its nodes
    Range(plain, 3, 200);
    EXPECT_EQ(l.Conbine(plain, 0), 59);
    OvList<int> single;
    Range(single, 3);
    EXPECT_EQ(l.Conbine(single, 0), 59); // refused: no back links
    // Joining a list to itself changes nothing either and returns the present length.
    EXPECT_EQ(l.Conbine(l, 0), 59);
    EXPECT_TRUE(OvCheckList(l));
    // The list given away above serves as the receiver. It was empty, so it ends with exactly the
    // 59 - 26 = 33 nodes from position 26 on.
    l.SplitAt(26, plain);
    EXPECT_EQ(l.GetLength(), 26);
    EXPECT_EQ(plain.GetLength(), 33);
    EXPECT_TRUE(OvCheckList(l));
    EXPECT_TRUE(OvCheckList(plain));
}

// A copied index must refer to the copy's nodes. Entries that still pointed into the source would
// pass a plain comparison of contents, so the source is deleted before the copies are checked and
// walked.
TEST(OvXList, CopiesIndexTheirOwnNodes) {
    auto* source = new OvXList<int>;
    Ints v = Range(*source, 60);
    source->MoveTo(5);
    OvXList<int> copy(*source);
    EXPECT_EQ(OvItems(copy), v);
    EXPECT_EQ(copy.GetCur(), 50);
    EXPECT_EQ(OvXListPeek<int>::Index(copy).GetAllocUnit(), 10);
    // Copying reads the source without moving its cursor, whereas the copy's own cursor ends on
    // its last entry, 50.
    EXPECT_EQ(source->GetCur(), 5);
    OvXList<int> assigned;
    // The target starts longer than the source, with four entries against three, so the assignment
    // also has to get rid of a surplus one.
    Range(assigned, 80, 1000);
    assigned = *source;
    EXPECT_EQ(assigned.GetCur(), 50);
    delete source;
    EXPECT_TRUE(OvCheckList(copy));
    EXPECT_TRUE(OvCheckList(assigned));
    copy.MoveTo(37);
    EXPECT_EQ(copy.GetCurData(), 37);
    assigned.MoveTo(59);
    EXPECT_EQ(assigned.GetCurData(), 59);

    OvXList<int> empty, emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetCur(), -1);
    assigned = empty;
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_TRUE(OvCheckList(assigned));
}

// 90 draws from 40 values are certain to contain equal keys. Each way of sorting, by flag and by
// comparison function, must leave the entries on the nodes at their positions.
TEST(OvXList, SortsKeepTheIndex) {
    OvXList<int> l;
    std::mt19937 rng(7);
    for (int i = 0; i < 90; ++i)
        l.Append(int(rng() % 40));
    l.Sort(true);
    EXPECT_TRUE(OvCheckList(l));
    Ints v = OvItems(l);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    l.Sort(OvCompareLog::Ascending<int>);
    l.Sort(false);
    v = OvItems(l);
    // Sorted when read from the back means descending when read from the front.
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
    EXPECT_TRUE(OvCheckList(l));
    // Moving one element over a long distance shifts those in between by one, so the entries on
    // the way have to follow.
    EXPECT_TRUE(l.Move(80, 3));
    EXPECT_TRUE(OvCheckList(l));
}

// Random edits against a plain vector: contents, ring, back links and index
// must agree after every operation.
TEST(OvXList, RandomEditsKeepEveryInvariant) {
    // The generator has a fixed seed, so a failing step number can be reproduced.
    std::mt19937 rng(2024);
    OvXList<int> l;
    Ints model;
    // Each inserted value is new, so two elements that changed places cannot look alike in the
    // comparison with the model.
    int next = 0;
    // Gives 0 for an empty range, which keeps the modulo from dividing by zero.
    auto pick = [&](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    for (int step = 0; step < 3000; ++step) {
        const int n = int(model.size());
        // Four of the nine cases insert and one deletes a single element, so the list tends to
        // grow until case 6 cuts it.
        switch (rng() % 9) {
        case 0:
        case 1: {
            const int i = pick(n + 1);
            l.Insert(i, next);
            model.insert(model.begin() + i, next++);
            break;
        }
        case 2:
            l.Append(next);
            model.push_back(next++);
            break;
        case 3:
            if (n > 0) {
                const int i = pick(n);
                l.Del(i);
                model.erase(model.begin() + i);
            }
            break;
        case 4: {
            const int i = pick(n + 1) - 1; // -1 inserts at the front through the out cursor
            l.MoveTo(i);
            l.InsertAfterCur(next);
            model.insert(model.begin() + (i + 1), next++);
            break;
        }
        case 5:
            if (n > 1 && rng() % 4 == 0) {
                const int from = pick(n), to = pick(n);
                l.Rotate(from, to);
                // Moving the element at from to index to turns the ring by to - from places, and
                // std::rotate wants the index that becomes the front. With n = 5, from = 0 and to
                // = 2, d is 3 and 0 1 2 3 4 becomes 3 4 0 1 2.
                const int d = (n + from - to) % n;
                std::rotate(model.begin(), model.begin() + d, model.end());
            }
            break;
        case 6:
            if (n > 120) { // split off a tail and give part of it back
                OvXList<int> other;
                const int i = pick(n);
                l.SplitAt(i, other);
                Ints tail(model.begin() + i, model.end());
                model.resize(std::size_t(i));
                // The first back elements of the tail stay in the other list and go with it at the
                // end of the case, so the model takes up only what follows them.
                const int back = pick(int(tail.size()));
                l.Conbine(other, back);
                model.insert(model.end(), tail.begin() + back, tail.end());
                ASSERT_TRUE(OvCheckList(other));
            }
            break;
        case 7:
            if (rng() % 8 == 0) {
                l.ReverseList();
                std::reverse(model.begin(), model.end());
            }
            break;
        case 8: {
            const int i = pick(n);
            l.MoveTo(i);
            if (n > 0) {
                ASSERT_EQ(l.GetCurData(), model[std::size_t(i)]);
            }
            break;
        }
        }
        ASSERT_TRUE(OvCheckList(l)) << "step " << step;
        ASSERT_EQ(OvItems(l), model) << "step " << step;
    }
    // Guards the test itself: with more than 100 elements the index has at least five entries, so
    // the edits did work across several blocks.
    EXPECT_GT(l.GetLength(), 100);
}

/// A list that keeps its positions in the block index, next to one with the node index.
struct BlockIndexed : OvXList<int> {
    // The kind of index is chosen in the constructor, while the list is still empty.
    BlockIndexed() { UseBlockIndex(); }
};

TEST(OvXList, BlockIndexGivesTheSameElementsCursorsAndResults) {
    // The same random edits on both lists: elements, cursor and current element agree
    // after every step, through growth, chunk splits, removals down to empty, rebuilds,
    // copies and assignment.
    std::mt19937 rng(77);
    OvXList<int> plain;
    BlockIndexed blocks;
    int next = 0;
    auto pick = [&](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    for (int step = 0; step < 6000; ++step) {
        const int n = plain.GetLength();
        const unsigned op = rng() % 12;
        // Runs one edit on both lists through the same base type. Random arguments are drawn
        // before the call and captured; drawing inside f would give the two lists different edits.
        auto both = [&](auto f) {
            f(plain);
            f(static_cast<OvXList<int>&>(blocks));
        };
        switch (op) {
        case 0:
        case 1:
        case 2: {
            const int i = pick(n + 1);
            both([&](OvXList<int>& l) { l.Insert(i, next); });
            // Advanced after both lists have taken the value, not inside the edit, or they would
            // receive different ones.
            ++next;
            break;
        }
        case 3:
            both([&](OvXList<int>& l) { l.InsertHead(next); });
            ++next;
            break;
        case 4:
        case 5: {
            // On an empty list this is Del(0), which has to come out alike for both kinds.
            const int i = pick(n);
            both([&](OvXList<int>& l) { l.Del(i); });
            break;
        }
        case 6: {
            // Runs from -1 to n, so the positions just outside either end are tried as well.
            const int i = pick(n + 2) - 1;
            both([&](OvXList<int>& l) { l.MoveTo(i); });
            break;
        }
        case 7:
            if (rng() % 16 == 0) {
                const int from = pick(n), to = pick(n);
                both([&](OvXList<int>& l) { l.Rotate(from, to); });
            }
            break;
        case 8:
            if (n > 40 && rng() % 8 == 0) {
                const int i = pick(n);
                const int back = pick(n - i);
                both([&](OvXList<int>& l) {
                    // Each list gets its own receiver with the ordinary index, so the block list
                    // also hands nodes to, and takes them from, a list of the other kind.
                    OvXList<int> other;
                    l.SplitAt(i, other);
                    l.Conbine(other, back);
                });
            }
            break;
        case 9:
            if (rng() % 32 == 0)
                both([&](OvXList<int>& l) { l.ReverseList(); });
            break;
        case 10:
            if (rng() % 64 == 0) { // sort, and now and then shrink or empty the lists
                const bool ascending = rng() % 2 == 0;
                both([&](OvXList<int>& l) { l.Sort(ascending); });
                // One time in four the lists are emptied, so the following steps build up from
                // nothing.
                const int keep = rng() % 4 == 0 ? 0 : pick(n + 1);
                both([&](OvXList<int>& l) { l.SetLength(keep, true); });
            }
            break;
        case 11:
            if (rng() % 64 == 0) { // assigned from a copy: the block list keeps its kind
                const OvXList<int> copy(plain);
                plain = copy;
                static_cast<OvXList<int>&>(blocks) = copy;
                ASSERT_TRUE(OvCheckList(copy));
            }
            break;
        }
        ASSERT_EQ(OvItems(blocks), OvItems(plain)) << "step " << step;
        ASSERT_EQ(blocks.GetCur(), plain.GetCur()) << "step " << step;
        // The current element is read only while the cursor stands on one; the two cursors were
        // compared just above, so asking one list is enough.
        if (!plain.IsOut()) {
            ASSERT_EQ(blocks.GetCurData(), plain.GetCurData()) << "step " << step;
        }
        ASSERT_TRUE(OvCheckList(plain)) << "step " << step;
        ASSERT_TRUE(OvCheckList(blocks)) << "step " << step;
    }
    // A copy of the block list has the ordinary index again.
    const OvXList<int> copy(blocks);
    EXPECT_TRUE(OvCheckList(copy));
    EXPECT_EQ(OvItems(copy), OvItems(plain));
}

TEST(OvXList, BlockIndexKeepsItsCountsThroughSplitsAndMerges) {
    // Long enough for several inner levels: random insertions, then cuts, a reversal and
    // removals down to empty, against a vector of the same values.
    std::mt19937 rng(3);
    BlockIndexed l;
    std::vector<int> model;
    // Compares the whole contents and then up to 50 random positions, because MoveTo finds its
    // node through the counts in the blocks while reading in sequence does not need them. An
    // ASSERT that fails in here ends this call only.
    auto check = [&](const char* when) {
        ASSERT_TRUE(OvCheckList(l)) << when;
        ASSERT_EQ(OvItems(l), model) << when;
        for (int probe = 0; probe < 50 && !model.empty(); ++probe) {
            const int i = int(rng() % model.size());
            l.MoveTo(i);
            ASSERT_EQ(l.GetCurData(), model[std::size_t(i)]) << when;
        }
    };
    for (int k = 0; k < 60000; ++k) {
        // Runs of appends at one place fill leaves from their end, as ordered filing does.
        const int at = k % 7 == 0 ? int(model.size()) : int(rng() % (model.size() + 1));
        l.Insert(at, k);
        model.insert(model.begin() + at, k);
        // Comparing everything is costly at this length, so it is done at k = 0, 20000 and 40000
        // and once more after the loop.
        if (k % 20000 == 0)
            check("growing");
    }
    check("grown");
    {
        BlockIndexed rest; // the cut goes through DetachAfterCur, the join through Conbine
        // Leaves 41235 elements here and moves 18765 to the other list.
        l.SplitAt(41235, rest);
        ASSERT_TRUE(OvCheckList(rest));
        EXPECT_EQ(OvItems(rest), std::vector<int>(model.begin() + 41235, model.end()));
        model.resize(41235);
        check("cut");
        // Taken before the split, which leaves only the first seven in place. The other 18758 go
        // to the end of the list that already holds 41235, making 59993.
        const std::vector<int> moved = OvItems(rest);
        rest.SplitAt(7, l);
        model.insert(model.end(), moved.begin() + 7, moved.end());
        check("joined");
        ASSERT_TRUE(OvCheckList(rest));
    }
    l.ReverseList();
    std::reverse(model.begin(), model.end());
    check("reversed");
    while (!model.empty()) {
        const int at = int(rng() % model.size());
        l.Del(at);
        model.erase(model.begin() + at);
        // Checks at 50035, 40028 and so on down to 10007, and at 0, which is a multiple as well.
        if (model.size() % 10007 == 0)
            check("shrinking");
    }
    check("empty");
    l.ReverseList(); // nothing to reorder
    check("empty, reversed");
    // The first insertion after the index has shrunk to nothing must build it up again.
    l.Append(1);
    model.push_back(1);
    check("again");
}

TEST(OvXList, BlockIndexSearchesSeeElementsWrittenInPlace) {
    // The blocks keep copies of the elements for the searches; writes that bypass them
    // (operator[], SetCurData, a reference kept) must still be what the searches compare.
    BlockIndexed l;
    OvXList<int> plain;
    for (int k = 0; k < 3000; ++k) {
        l.Append(2 * k);
        plain.Append(2 * k);
    }
    // An odd value 2 * k + 1 still lies between its neighbours 2 * k - 2 and 2 * k + 2, so the
    // order that binary search relies on holds. The search must now miss 0 and find 1.
    for (int k = 0; k < 3000; k += 3) { // still ascending: every third becomes odd
        l[k] = 2 * k + 1;
        plain[k] = 2 * k + 1;
    }
    l.MoveTo(1500);
    int& kept = l.GetCurData();
    kept = 3001;
    plain.MoveTo(1500);
    plain.SetCurData(3001);
    // Covers values below the first element, above the last (5998) and every hit and gap between.
    // The cursor is compared on a miss too.
    for (int x = -1; x < 6002; ++x) {
        ASSERT_EQ(l.BFindTo(x), plain.BFindTo(x)) << x;
        ASSERT_EQ(l.GetCur(), plain.GetCur()) << x;
    }
    // 3003 falls between 3002 at position 1501 and 3004 at 1502 and is not in the list yet, so it
    // is accepted although duplicates are refused.
    EXPECT_TRUE(l.SortInto(3003, false));
    EXPECT_TRUE(plain.SortInto(3003, false));
    EXPECT_EQ(OvItems(l), OvItems(plain));
    EXPECT_TRUE(OvCheckList(l));
}

/// Throws from its copy or its comparison once a shared countdown reaches zero.
struct Touchy {
    // Set to k, it lets k copies or comparisons pass and makes the next one throw. It stays at 0
    // then, so later ones throw as well until it is set back to a negative value.
    inline static int left = -1; // negative: never
    int v = 0;
    static void Tick() {
        if (left == 0)
            throw std::runtime_error("touchy");
        if (left > 0)
            --left;
    }
    Touchy(int x = 0) : v(x) {}
    Touchy(const Touchy& o) : v(o.v) { Tick(); }
    // Assignment and equality do not count down; only the copy constructor and operator< can
    // throw.
    Touchy& operator=(const Touchy& o) = default;
    bool operator==(const Touchy& o) const { return v == o.v; }
    bool operator<(const Touchy& o) const {
        Tick();
        return v < o.v;
    }
};

TEST(OvXList, BlockIndexSurvivesThrowingCopiesAndComparisons) {
    // At every k, the k-th copy or comparison of an edit throws: the list is as it was
    // or as the edit left it, its blocks right, and it goes on working.
    struct Blocks : OvXList<Touchy> {
        Blocks() { UseBlockIndex(); }
    };
    // Copies elements on its way, so it may run only while the countdown is off.
    auto values = [](const OvXList<Touchy>& l) {
        std::vector<int> out;
        for (const Touchy& t : OvItems(l))
            out.push_back(t.v);
        return out;
    };
    const struct {
        const char* name;
        void (*edit)(OvXList<Touchy>&);
    } edits[] = {
        {"sort into", [](OvXList<Touchy>& l) { l.SortInto(Touchy(1001), true); }},
        {"insert", [](OvXList<Touchy>& l) { l.Insert(700, Touchy(5)); }},
        {"sort", [](OvXList<Touchy>& l) { l.Sort(false); }},
    };
    for (const auto& e : edits) {
        // Every k at first, then doubling: the sort makes millions of comparisons.
        for (int k = 0;; k = k < 64 ? k + 1 : 2 * k) {
            // A fresh list for each k, so that one interrupted edit cannot influence the next. It
            // holds the even numbers 0 to 4094, and 1001 belongs between two of them.
            Blocks l;
            for (int i = 0; i < 2048; ++i)
                l.Append(Touchy(2 * i));
            const std::vector<int> before = values(l);
            Touchy::left = k;
            bool threw = false;
            try {
                e.edit(l);
            } catch (const std::runtime_error&) {
                threw = true;
            }
            // Switched off before anything is checked, since reading the elements and appending
            // below make copies themselves.
            Touchy::left = -1;
            ASSERT_TRUE(OvCheckList(l)) << e.name << " k=" << k;
            std::vector<int> now = values(l);
            // A filing or insertion that threw must have changed nothing. A sort may stop with the
            // elements partly reordered, so for it only the soundness of the list is asked.
            if (threw && std::string(e.name) != "sort") {
                EXPECT_EQ(now, before) << e.name << " k=" << k;
            }
            l.Append(Touchy(-1)); // still usable
            ASSERT_TRUE(OvCheckList(l)) << e.name << " k=" << k;
            // The edit ran to its end within k copies and comparisons, so a larger k would meet no
            // further throw.
            if (!threw)
                break;
        }
    }
}

// Keys come from 1000 values and duplicates are refused, so later filings are often turned down.
// Both kinds of index must give the same answer and the same cursor for filings and searches.
TEST(OvPXList, BlockIndexFilesAndFindsAsTheIndex) {
    struct Owned : OvPXList<int> {
        explicit Owned(bool blocks) {
            if (blocks)
                UseBlockIndex();
        }
    };
    Owned plain(false), blocks(true);
    std::mt19937 rng(5);
    for (int i = 0; i < 4000; ++i) {
        const int key = int(rng() % 1000);
        if (rng() % 5 == 0 && plain.GetLength() > 0) {
            const int at = int(rng() % unsigned(plain.GetLength()));
            // TakeOff hands the object over without deleting it. Each list owns separate objects,
            // so both are deleted here.
            delete plain.TakeOff(at);
            delete blocks.TakeOff(at);
        } else {
            auto* mine = new int(key);
            auto* theirs = new int(key);
            const bool filed = plain.SortInto(mine, false);
            EXPECT_EQ(blocks.SortInto(theirs, false), filed);
            if (!filed) { // refused: still ours
                delete mine;
                delete theirs;
            }
            EXPECT_EQ(plain.GetCur(), blocks.GetCur());
        }
        const int probe = int(rng() % 1000);
        ASSERT_EQ(plain.BFindDataTo(probe), blocks.BFindDataTo(probe));
        ASSERT_EQ(plain.GetCur(), blocks.GetCur());
    }
    EXPECT_EQ(plain.GetLength(), blocks.GetLength());
    for (std::int32_t i = 0; i < plain.GetLength(); ++i)
        ASSERT_EQ(*plain.GetAt(i), *blocks.GetAt(i));
}

// The lists live in an inner block, so their destructors have run when the live objects are
// counted again; an object lost or deleted twice would change the balance.
TEST(OvPXList, AssignmentDuplicatesAndRebuildsTheIndex) {
    const int live = OvTestCounts::live;
    {
        OvPXList<OvTestElement> source, assigned;
        for (int i = 0; i < 60; ++i)
            source.Append(new OvTestElement(i));
        for (int i = 0; i < 5; ++i)
            assigned.Append(new OvTestElement(100 + i));
        assigned = source;
        EXPECT_EQ(assigned.GetCur(), 50); // as after the copy constructor
        EXPECT_EQ(assigned.GetPData(50).key, 50);
        // Different pointers at the same position: the assignment duplicated the object, so each
        // list can delete its own.
        EXPECT_NE(assigned.GetAt(50), source.GetAt(50));
        EXPECT_TRUE(OvCheckList(assigned));
        // Assigns the list to itself through a reference. The 60 objects must survive, though the
        // cursor goes from 3 to the last entry as after any other assignment.
        const OvPXList<OvTestElement>& same = assigned;
        assigned.MoveTo(3);
        assigned = same;
        EXPECT_EQ(assigned.GetLength(), 60);
        EXPECT_EQ(assigned.GetCur(), 50);
        EXPECT_TRUE(OvCheckList(assigned));
        assigned = OvPXList<OvTestElement>();
        EXPECT_TRUE(assigned.IsEmpty());
        EXPECT_EQ(assigned.GetCur(), -1);
        EXPECT_TRUE(OvCheckList(assigned));
    }
    EXPECT_EQ(OvTestCounts::live, live);
}

TEST(OvPXList, LongSortedListOfOwnedObjects) {
    const int live = OvTestCounts::live;
    {
        OvPXList<OvTestElement> l;
        // The head node is no element; in a list of pointers its data is null, so it owns nothing.
        EXPECT_EQ(OvListPeek<OvTestElement*>::Head(l)->m_Data, nullptr);
        std::mt19937 rng(11);
        Ints keys;
        for (int i = 0; i < 200; ++i) {
            // 200 draws from 150 keys mean at least 50 duplicates. SortInto refuses those, and the
            // object then remains the caller's to delete.
            OvTestElement* p = new OvTestElement(int(rng() % 150), i);
            if (l.SortInto(p, false))
                keys.push_back(p->key);
            else
                delete p;
            ASSERT_TRUE(OvCheckList(l));
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(l.GetPData(std::int32_t(i)).key, keys[i]);
        for (int k = 0; k < 150; k += 7) {
            // The range 0 to -1 covers the whole list, as the comparison with a binary search over
            // all the keys shows.
            const bool found = l.BFindDataTo(OvTestElement(k), 0, -1);
            EXPECT_EQ(found, std::binary_search(keys.begin(), keys.end(), k));
            if (found) {
                // A successful search leaves the cursor on the element found, which is the one
                // taken off. Keys are unique, so lower_bound removes exactly its counterpart.
                delete l.TakeOffCur();
                keys.erase(std::lower_bound(keys.begin(), keys.end(), k));
                ASSERT_TRUE(OvCheckList(l));
            }
        }
        EXPECT_EQ(l.GetLength(), std::int32_t(keys.size()));
        l.Release(30);
        l.Release(70);
        // Empty entries go behind the objects in descending order as well, and the cursor ends on
        // the last element.
        l.Sort(false);
        EXPECT_TRUE(l.IsEmptyData(l.GetLength() - 1));
        EXPECT_EQ(l.GetCur(), l.GetLength() - 1);
        EXPECT_TRUE(OvCheckList(l));
        OvPXList<OvTestElement> copy(l);
        EXPECT_TRUE(copy == l);
        EXPECT_TRUE(OvCheckList(copy));
        // Reversing brings the empty entries to the front, so the change of length works on a list
        // that starts with null pointers.
        l.ReverseList();
        l.SetLength(60, true);
        EXPECT_TRUE(OvCheckList(l));
    }
    EXPECT_EQ(OvTestCounts::live, live);
}

} // namespace
