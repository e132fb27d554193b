// SPDX-License-Identifier: MIT
// The cursor contract as every linked list keeps it: out is always -1 on the
// head node, insertion and deletion positions, the walkers, combining and
// splitting, resizing, copies, and the bad-input cases that must stay inside
// the list. Each case runs on every list kind and checks the ring after
// every relinking operation.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestElement.h"
#include "OvTestSequence.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using Ints = std::vector<int>;

/// The node type a list of kind L allocates.
template <class L>
struct NodeKind {
    using type = OvDListNode<int>;
};
// OvList is the one kind here with the plain node. FreeChain relies on this mapping to delete a
// node as the type it was allocated as.
template <>
struct NodeKind<OvList<int>> {
    using type = OvListNode<int>;
};

// Collects the values from first up to, but not including, stop. The chain must really lead to
// stop, because the loop has no null check.
Ints ChainValues(OvListNode<int>* first, OvListNode<int>* stop) {
    Ints v;
    for (OvListNode<int>* n = first; n != stop; n = n->m_pNext)
        v.push_back(n->m_Data);
    return v;
}

/// Frees a chain that a list detached; it ends where it links to stop.
template <class L>
void FreeChain(OvListNode<int>* first, OvListNode<int>* stop) {
    while (first != stop) {
        // The link has to be read before the delete, since the node is gone afterwards.
        OvListNode<int>* next = first->m_pNext;
        delete static_cast<typename NodeKind<L>::type*>(first);
        first = next;
    }
}

template <class L>
class ListContract : public ::testing::Test {
protected:
    // The tests call this as this->Fill, because the fixture is a base class that depends on the
    // type parameter.
    static void Fill(L& l, std::initializer_list<int> values) { OvFill(l, values); }
};

using ListKinds = ::testing::Types<OvList<int>, OvDList<int>, OvXList<int>>;
TYPED_TEST_SUITE(ListContract, ListKinds, OvListKindName);

TYPED_TEST(ListContract, EmptyListKeepsTheCursorOut) {
    TypeParam l;
    EXPECT_TRUE(OvCheckList(l));
    l.MoveToFirst();
    EXPECT_EQ(l.GetCur(), -1);
    l.MoveToLast();
    EXPECT_EQ(l.GetCur(), -1);
    l.MoveToNext();
    EXPECT_EQ(l.GetCur(), -1);
    l.MoveToPre();
    EXPECT_EQ(l.GetCur(), -1);
    // Index 0 does not exist in an empty list, so even this move leaves the cursor out.
    l.MoveTo(0);
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_EQ(l.GetFirst(), nullptr);
    EXPECT_EQ(l.GetLast(), nullptr);
    EXPECT_EQ(l.GetMaxIndex(), -1);
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListContract, CursorCirculatesThroughMinusOne) {
    TypeParam l;
    this->Fill(l, {10, 11, 12});
    EXPECT_EQ(l.GetCur(), 2);
    // The cursor runs in a circle: from the last element it goes out to -1, and the next step
    // enters at 0 again. MoveToPre takes the same way back, from 0 to -1 and then to 2.
    l.MoveToNext();
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_FALSE(l.IsEnd()); // lists never hold length as an out value
    EXPECT_TRUE(OvCheckList(l));
    l.MoveToNext();
    EXPECT_EQ(l.GetCur(), 0);
    EXPECT_EQ(l.GetCurData(), 10);
    l.MoveToPre();
    EXPECT_EQ(l.GetCur(), -1);
    l.MoveToPre();
    EXPECT_EQ(l.GetCur(), 2);
    EXPECT_EQ(l.GetCurData(), 12);

    for (int i : {3, -5, -1, 100}) {
        // Starts from a valid position each time, so that the -1 must come from the second move.
        // The 3 is the length, which is out as well.
        l.MoveTo(1);
        l.MoveTo(i);
        EXPECT_EQ(l.GetCur(), -1) << i;
        EXPECT_TRUE(OvCheckList(l));
    }
    // Covers moves forwards, backwards, in place and from outside. Checking the data next to the
    // index shows that the cursor's node and its number stay in step.
    for (int from : {-1, 0, 1, 2})
        for (int to : {0, 1, 2}) {
            l.MoveTo(from);
            l.MoveTo(to);
            EXPECT_EQ(l.GetCur(), to);
            EXPECT_EQ(l.GetCurData(), 10 + to);
            EXPECT_TRUE(OvCheckList(l));
        }
}

TYPED_TEST(ListContract, InsertionsLandWhereTheContractSays) {
    struct Case {
        const char* name;
        void (*op)(TypeParam&);
        Ints expected;
        int cursor;
    };
    // All cases start from {1, 2, 3} with the cursor on the last element, and the expected cursor
    // is always the index of the new element.
    const Case cases[] = {
        {"Insert beyond the end goes to the front",
         [](TypeParam& l) { l.Insert(5, 9); },
         {9, 1, 2, 3},
         0},
        {"Insert negative goes to the front",
         [](TypeParam& l) { l.Insert(-2, 9); },
         {9, 1, 2, 3},
         0},
        {"Insert at length appends", [](TypeParam& l) { l.Insert(3, 9); }, {1, 2, 3, 9}, 3},
        {"Insert in the middle", [](TypeParam& l) { l.Insert(1, 9); }, {1, 9, 2, 3}, 1},
        {"Insert at 0", [](TypeParam& l) { l.Insert(0, 9); }, {9, 1, 2, 3}, 0},
        {"InsertCur out appends",
         [](TypeParam& l) {
             // With the cursor out, InsertCur works in front of the head node, and in a ring that
             // is the tail. InsertAfterCur, further down, works behind the head node and so
             // reaches the front.
             l.MoveTo(-1);
             l.InsertCur(9);
         },
         {1, 2, 3, 9},
         3},
        {"InsertCur on 0",
         [](TypeParam& l) {
             l.MoveToFirst();
             l.InsertCur(9);
         },
         {9, 1, 2, 3},
         0},
        {"InsertCur on 2",
         [](TypeParam& l) {
             // InsertCur puts the new element in front of the current one: 9 takes index 2 and the
             // 3 moves up to index 3.
             l.MoveTo(2);
             l.InsertCur(9);
         },
         {1, 2, 9, 3},
         2},
        {"InsertHead", [](TypeParam& l) { l.InsertHead(9); }, {9, 1, 2, 3}, 0},
        {"InsertAfterCur out",
         [](TypeParam& l) {
             l.MoveTo(-1);
             l.InsertAfterCur(9);
         },
         {9, 1, 2, 3},
         0},
        {"InsertAfterCur on the last",
         [](TypeParam& l) {
             l.MoveToLast();
             l.InsertAfterCur(9);
         },
         {1, 2, 3, 9},
         3},
        {"InsertAfterCur in the middle",
         [](TypeParam& l) {
             l.MoveTo(1);
             l.InsertAfterCur(9);
         },
         {1, 2, 9, 3},
         2},
        {"insert a copy of one of its own elements",
         [](TypeParam& l) {
             l.MoveTo(1);
             // GetAt returns a reference into the list that is being changed, so the inserted
             // value must still be the 3 that stood at index 2 when the call was made.
             l.InsertCur(l.GetAt(2));
         },
         {1, 3, 2, 3},
         1},
    };
    for (const Case& c : cases) {
        TypeParam l;
        this->Fill(l, {1, 2, 3});
        c.op(l);
        EXPECT_EQ(OvItems(l), c.expected) << c.name;
        EXPECT_EQ(l.GetCur(), c.cursor) << c.name;
        EXPECT_TRUE(OvCheckList(l)) << c.name;
    }

    TypeParam l;
    // Append returns the index of the new element, which is also where the cursor ends up.
    EXPECT_EQ(l.Append(5), 0);
    EXPECT_EQ(l.Append(6), 1);
    EXPECT_EQ(l.Append(7), 2);
    EXPECT_EQ(l.GetCur(), 2);
    l << 8 << 9;
    EXPECT_EQ(OvItems(l), (Ints{5, 6, 7, 8, 9}));
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListContract, DelCurStepsBackAndKeepsTheRing) {
    TypeParam l;
    this->Fill(l, {1, 2, 3, 4});
    l.MoveToFirst();
    // Deleting steps the cursor back by one, here from 0 to -1. The following MoveToNext thus
    // lands on the element behind the deleted one, the 2.
    l.DelCur();
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
    l.MoveToNext();
    EXPECT_EQ(l.GetCurData(), 2);

    l.MoveToLast();
    l.DelCur();
    EXPECT_EQ(l.GetCur(), 1);
    EXPECT_EQ(*l.GetLast(), 3);
    // The last node links back to the head node, but the walker has to report null there, or loops
    // over GetNext would not end.
    EXPECT_EQ(l.GetNext(l.GetLast()), nullptr);
    EXPECT_TRUE(OvCheckList(l));
    // Appending right after the tail was deleted shows that the list knows its new last node: 5
    // must follow 3.
    l.Append(5);
    EXPECT_EQ(OvItems(l), (Ints{2, 3, 5}));

    l.MoveTo(1);
    l.DelCur();
    EXPECT_EQ(l.GetCur(), 0);
    EXPECT_EQ(OvItems(l), (Ints{2, 5}));
    EXPECT_TRUE(OvCheckList(l));

    l.DelHead();
    l.DelTail();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));

    // Deleting in a forward walk removes every match, adjacent ones included.
    TypeParam w;
    this->Fill(w, {7, 7, 1, 7, 2, 7, 7});
    // No index correction is needed after a deletion, because DelCur has already stepped back. The
    // first 7 goes, the cursor is -1, and MoveToNext brings the second 7 to index 0. IsOut() is
    // asked only after that step, so the passing -1 does not end the loop.
    for (w.MoveToFirst(); !w.IsOut(); w.MoveToNext())
        if (w.GetCurData() == 7)
            w.DelCur();
    EXPECT_EQ(OvItems(w), (Ints{1, 2}));
    EXPECT_TRUE(OvCheckList(w));
}

TYPED_TEST(ListContract, BrokenPreconditionsStayInsideTheList) {
    TypeParam l;
    this->Fill(l, {1, 2, 3});
    // The head node is fetched to prove that bad calls neither change its data nor hand out a
    // reference to it.
    OvListNode<int>* head = OvListPeek<int>::Head(l);
    const int headValue = head->m_Data;

    l.MoveTo(-1);
    l.DelCur(); // nothing to delete
    EXPECT_EQ(OvItems(l), (Ints{1, 2, 3}));
    EXPECT_TRUE(OvCheckList(l));
    l.GetCurData() = 99; // a scratch value, not the head node's element
    l.SetCurData(98);
    EXPECT_EQ(head->m_Data, headValue);
    EXPECT_EQ(OvItems(l), (Ints{1, 2, 3}));
    EXPECT_NE(&l.GetCurData(), &head->m_Data);

    // Below the range, exactly at the length, and far beyond it. GetAt must still return a usable
    // reference, while GetTo can say no with null.
    for (int i : {-1, 3, 1000}) {
        EXPECT_NE(&l.GetAt(i), &head->m_Data) << i;
        EXPECT_EQ(l.GetTo(i), nullptr) << i;
    }
    const int* p = &l[-1]; // a negative subscript does not grow the list
    EXPECT_NE(p, &head->m_Data);
    EXPECT_EQ(l.GetLength(), 3);

    l.SetLength(-4, true); // taken as 0
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_TRUE(OvCheckList(l));
    // MoveToFirst finds nothing in the emptied list, so DelCur runs with the cursor out and must
    // change nothing.
    l.MoveToFirst();
    l.DelCur();
    EXPECT_TRUE(OvCheckList(l));
    l.Append(4);
    EXPECT_EQ(OvItems(l), (Ints{4}));
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListContract, WalkersStopAtBothEndsAndNeverMoveTheCursor) {
    TypeParam l;
    this->Fill(l, {1, 2, 3, 4, 5});
    // Repeated with the cursor out, on the first, on a middle and on the last element, as the
    // walkers' results may not depend on it.
    for (int cur : {-1, 0, 2, 4}) {
        l.MoveTo(cur);
        // Null in gives null out, so a finished walk can be stepped again without harm.
        EXPECT_EQ(l.GetPre(nullptr), nullptr);
        EXPECT_EQ(l.GetNext(nullptr), nullptr);
        EXPECT_EQ(l.GetPre(l.GetFirst()), nullptr);
        EXPECT_EQ(l.GetNext(l.GetLast()), nullptr);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(l.GetAt(i), i + 1);
            if (i > 0) {
                // Compares addresses, so the walker must return the stored neighbour and not
                // merely an equal value.
                EXPECT_EQ(l.GetPre(&l.GetAt(i)), &l.GetAt(i - 1)) << cur << " " << i;
            }
            if (i < 4) {
                EXPECT_EQ(l.GetNext(&l.GetAt(i)), &l.GetAt(i + 1));
            }
        }
        EXPECT_EQ(l.GetCur(), cur);
        EXPECT_TRUE(OvCheckList(l));
    }
    std::vector<int> backwards;
    for (const int* p = l.GetLast(); p; p = l.GetPre(p))
        backwards.push_back(*p);
    EXPECT_EQ(backwards, (Ints{5, 4, 3, 2, 1}));
}

TYPED_TEST(ListContract, ConbineTakesOverTheTailOfAnotherList) {
    struct Case {
        int index;
        int result;
        Ints self, other;
        int otherCursor;
    };
    // The index is where the tail begins in the other list, and the result is the new length of
    // this one. With index 1, {4, 5} joins {1, 2} and the result is 4. The other list's cursor
    // starts on 2 and ends on its last remaining element, or at -1 when nothing is left.
    const Case cases[] = {
        {1, 4, {1, 2, 4, 5}, {3}, 0},
        {0, 5, {1, 2, 3, 4, 5}, {}, -1},
        {2, 3, {1, 2, 5}, {3, 4}, 1},
        {3, 2, {1, 2}, {3, 4, 5}, 2}, // invalid: nothing changes, cursors stay
        {-1, 2, {1, 2}, {3, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        TypeParam self, other;
        this->Fill(self, {1, 2});
        this->Fill(other, {3, 4, 5});
        self.MoveToFirst();
        EXPECT_EQ(self.Conbine(other, c.index), c.result) << c.index;
        EXPECT_EQ(OvItems(self), c.self) << c.index;
        EXPECT_EQ(OvItems(other), c.other) << c.index;
        EXPECT_EQ(self.GetCur(), 0) << c.index;
        EXPECT_EQ(other.GetCur(), c.otherCursor) << c.index;
        EXPECT_TRUE(OvCheckList(self));
        EXPECT_TRUE(OvCheckList(other));
        self.Append(6); // the moved nodes are this list's now
        other.Append(7);
        EXPECT_TRUE(OvCheckList(self));
        EXPECT_TRUE(OvCheckList(other));
    }

    // Into an empty list, and a list given itself.
    TypeParam empty, full;
    this->Fill(full, {1, 2});
    EXPECT_EQ(empty.Conbine(full, 0), 2);
    EXPECT_EQ(empty.GetCur(), OvIsIndexedList<TypeParam> ? 0 : -1); // indexed: on the new entry
    EXPECT_TRUE(OvCheckList(empty));
    EXPECT_TRUE(OvCheckList(full));
    // Giving a list its own tail changes nothing and returns the present length.
    EXPECT_EQ(empty.Conbine(empty, 1), 2);
    EXPECT_EQ(OvItems(empty), (Ints{1, 2}));
    EXPECT_TRUE(OvCheckList(empty));
}

TYPED_TEST(ListContract, SplitMovesTheTailToAnotherList) {
    TypeParam self, other;
    this->Fill(self, {1, 2, 3});
    this->Fill(other, {9});
    // The elements from index 1 on leave self and are appended behind what other already holds.
    self.SplitAt(1, other);
    EXPECT_EQ(OvItems(self), (Ints{1}));
    EXPECT_EQ(OvItems(other), (Ints{9, 2, 3}));
    EXPECT_TRUE(OvCheckList(self));
    EXPECT_TRUE(OvCheckList(other));

    // self has one element left, so index 1 is just past the end. This call and the two after it
    // must leave both lists as they are.
    self.SplitAt(1, other); // invalid index
    self.MoveTo(-1);
    self.SplitAtCur(other);  // cursor out
    other.SplitAt(0, other); // itself
    EXPECT_EQ(OvItems(self), (Ints{1}));
    EXPECT_EQ(OvItems(other), (Ints{9, 2, 3}));

    other.MoveToFirst();
    // With the cursor on the first element the whole list is handed over and other ends up empty.
    other.SplitAtCur(self);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(OvItems(self), (Ints{1, 9, 2, 3}));
    EXPECT_TRUE(OvCheckList(self));
    EXPECT_TRUE(OvCheckList(other));
}

TYPED_TEST(ListContract, DetachForgetsNodesWithoutFreeingThem) {
    TypeParam l;
    this->Fill(l, {1, 2, 3, 4});
    OvListNode<int>* head = OvListPeek<int>::Head(l);
    l.MoveTo(1);
    // The link must be saved before detaching, because the list cannot reach these nodes
    // afterwards and the test has to free them.
    OvListNode<int>* chain = l.GetCurPos()->m_pNext;
    l.DetachAfterCur();
    EXPECT_EQ(OvItems(l), (Ints{1, 2}));
    EXPECT_EQ(l.GetCur(), 1);
    EXPECT_TRUE(OvCheckList(l));
    EXPECT_EQ(ChainValues(chain, head), (Ints{3, 4})); // still ends at the head node
    FreeChain<TypeParam>(chain, head);

    // Saved for the same reason: Detach empties the list but leaves the nodes 1 and 2 allocated.
    OvListNode<int>* rest = head->m_pNext;
    l.Detach();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
    EXPECT_EQ(ChainValues(rest, head), (Ints{1, 2}));
    FreeChain<TypeParam>(rest, head);

    TypeParam m;
    this->Fill(m, {5, 6, 7});
    // A detached chain ends at the head node of the list it came from, so the stop for m's chains
    // must be m's own head.
    head = OvListPeek<int>::Head(m);
    m.MoveTo(0);
    chain = m.GetCurPos()->m_pNext;
    m.DetachAfter(0);
    EXPECT_EQ(OvItems(m), (Ints{5}));
    EXPECT_TRUE(OvCheckList(m));
    FreeChain<TypeParam>(chain, head);
    // Only the node holding 5 is left, and the invalid index below detaches it too, so it must be
    // in hand first.
    chain = head->m_pNext;
    m.DetachAfter(7); // invalid: keeps nothing
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_TRUE(OvCheckList(m));
    FreeChain<TypeParam>(chain, head);
}

TYPED_TEST(ListContract, SetLengthGrowsAtTheTailAndNeverShrinksThroughReAllocate) {
    TypeParam l;
    this->Fill(l, {1, 2, 3, 4});
    l.SetLength(2, false);
    EXPECT_EQ(OvItems(l), (Ints{1, 2}));
    EXPECT_TRUE(OvCheckList(l));
    l.MoveToFirst();
    // Growing keeps the cursor and the old elements, so the 2 is still at index 1 and the new
    // elements follow it.
    l.SetLength(5, false);
    EXPECT_EQ(l.GetLength(), 5);
    EXPECT_EQ(l.GetCur(), 0);
    EXPECT_EQ(l.GetAt(1), 2);
    EXPECT_TRUE(OvCheckList(l));
    // DecreaseSize leaves the length at 5, whereas IncreaseSize(2) below takes it to 7 without
    // bringing the cursor in.
    l.DecreaseSize(2);
    EXPECT_EQ(l.GetLength(), 5);
    l.MoveTo(-1);
    l.IncreaseSize(2);
    EXPECT_EQ(l.GetLength(), 7);
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));

    TypeParam g;
    // A subscript beyond the end of a list grows it: index 5 on an empty list makes six elements
    // and puts the cursor on the last.
    g[5] = 8;
    EXPECT_EQ(g.GetLength(), 6);
    EXPECT_EQ(g.GetCur(), 5);
    EXPECT_EQ(*g.GetLast(), 8);
    EXPECT_TRUE(OvCheckList(g));
}

// Copies and the sized constructor of the plain lists; the indexed list's copies
// rebuild the index, which moves the cursor (see OvXListTest.cpp).
template <class L>
class PlainListCopies : public ::testing::Test {};
using PlainKinds = ::testing::Types<OvList<int>, OvDList<int>>;
TYPED_TEST_SUITE(PlainListCopies, PlainKinds, OvListKindName);

TYPED_TEST(PlainListCopies, SizedConstructor) {
    TypeParam sized(3);
    EXPECT_EQ(sized.GetLength(), 3);
    EXPECT_EQ(sized.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(sized));
}

TYPED_TEST(PlainListCopies, CopiesAreIndependent) {
    OvDynArray<int> a;
    OvFill(a, {1, 2, 3});
    TypeParam fromArray(a);
    EXPECT_EQ(OvItems(fromArray), (Ints{1, 2, 3}));
    // Copying from a sequence leaves the cursor out, not on the last copied element as Append
    // would.
    EXPECT_EQ(fromArray.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(fromArray));

    // Created on the heap so that it can be destroyed before the copies are read. A copy that
    // shared its nodes would not survive that.
    auto* source = new TypeParam;
    OvFill(*source, {4, 5});
    source->MoveToFirst();
    TypeParam copy(*source);
    TypeParam assigned;
    // Longer than the source, so the assignment also has to drop two elements.
    OvFill(assigned, {7, 7, 7, 7});
    assigned = *source;
    EXPECT_EQ(source->GetCur(), 0);
    delete source;
    EXPECT_EQ(OvItems(copy), (Ints{4, 5}));
    EXPECT_EQ(OvItems(assigned), (Ints{4, 5}));
    // The cursor is not copied along: the source stood on 0, yet the assigned list is out.
    EXPECT_EQ(assigned.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(copy));
    EXPECT_TRUE(OvCheckList(assigned));

    assigned = a; // any sequence, growing
    EXPECT_EQ(OvItems(assigned), (Ints{1, 2, 3}));
    const TypeParam& same = assigned;
    // Assigning a list to itself must not clear the source before it has been read.
    assigned = same;
    EXPECT_EQ(OvItems(assigned), (Ints{1, 2, 3}));
    EXPECT_TRUE(OvCheckList(assigned));
}

// The contract through OvDynArrayBase<int>&: out is still -1, and an assignment
// through the interface relinks the list's own nodes (it used to copy the length
// alone, leaving a ring shorter than the length).
TYPED_TEST(ListContract, TheBaseReferenceKeepsTheContract) {
    TypeParam l;
    OvDynArrayBase<int>& b = l;
    this->Fill(l, {1, 2, 3});
    // All cursor moves from here on go through the interface, while the contents and links are
    // checked on the list itself.
    b.MoveToLast();
    b.MoveToNext();
    EXPECT_EQ(b.GetCur(), -1);
    b.MoveTo(1);
    b.DelCur();
    EXPECT_EQ(b.GetCur(), 0);
    b.MoveTo(7);
    EXPECT_EQ(b.GetCur(), -1);
    b.InsertCur(9); // out: appends
    EXPECT_EQ(OvItems(l), (Ints{1, 3, 9}));
    EXPECT_TRUE(OvCheckList(l));

    OvDynArray<int> longer;
    for (int i = 0; i < 40; ++i)
        longer.Append(i);
    // Grows the list from 3 to 40 elements out of an array, so there are no source nodes to take
    // over.
    b = longer;
    EXPECT_EQ(OvItems(l), OvItems(longer));
    EXPECT_EQ(b.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
    b.MoveTo(39);
    EXPECT_EQ(b.GetCurData(), 39);
    // An empty source must empty the list and still leave a valid ring.
    b = TypeParam();
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(ListContract, SortsAreStableAndLeaveTheCursorOut) {
    TypeParam l;
    this->Fill(l, {5, 3, 9, 1, 3, 0});
    l.Sort(true);
    EXPECT_EQ(OvItems(l), (Ints{0, 1, 3, 3, 5, 9}));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
    l.Sort(false);
    EXPECT_EQ(OvItems(l), (Ints{9, 5, 3, 3, 1, 0}));
    EXPECT_TRUE(OvCheckList(l));
    // Sorting by a comparison function has to give the same order as Sort(true) and likewise leave
    // the cursor out.
    l.Sort(OvCompareLog::Ascending<int>);
    EXPECT_EQ(OvItems(l), (Ints{0, 1, 3, 3, 5, 9}));
    EXPECT_EQ(l.GetCur(), -1);

    TypeParam one;
    this->Fill(one, {4});
    one.Sort(true);
    EXPECT_EQ(one.GetCur(), 0); // too short to sort: the cursor stays
}

TEST(OvListOwnership, AppendCopiesOnceAndEveryNodeIsFreed) {
    // Taken before the inner block and compared after it, when both lists and x have been
    // destroyed, so an element that was not freed shows as a difference.
    const int before = OvTestCounts::live;
    {
        OvList<OvTestElement> s;
        OvDList<OvTestElement> d;
        const OvTestElement x(1);
        // Reset once x and the lists exist, so that only the four insertions below are counted.
        OvTestCounts::Reset();
        s.Append(x);
        d.Append(x);
        s.InsertHead(x);
        d.InsertHead(x);
        EXPECT_EQ(OvTestCounts::copies, 4); // one copy per element, nothing else
        EXPECT_EQ(OvTestCounts::assignments, 0);
        s.Reset();
        d.DelTail();
        // Two elements from Reset and one from DelTail.
        EXPECT_EQ(OvTestCounts::destroyed, 3);
        // Leaves both lists with one element, so the destructors have something to free at the end
        // of the block.
        s.Append(x);
    }
    EXPECT_EQ(OvTestCounts::live, before);
}

TEST(OvListOwnership, SortByElementsWithOnlyALessThan) {
    // OvTestElement has < but no >; the sorts fall back to the < of the pair swapped.
    for (int kind = 0; kind < 2; ++kind) {
        OvList<OvTestElement> s;
        OvDList<OvTestElement> d;
        // Both arms are lvalues of the base type, so l names the chosen list itself. The second
        // round thus sorts an OvDList through an OvList reference.
        OvList<OvTestElement>& l = kind ? static_cast<OvList<OvTestElement>&>(d) : s;
        // The second argument is a tag with the order of appending. The two elements with value 1
        // carry tags 1 and 3, so a stable sort must give 1, 3, 2, 0.
        l.Append(OvTestElement(3, 0));
        l.Append(OvTestElement(1, 1));
        l.Append(OvTestElement(2, 2));
        l.Append(OvTestElement(1, 3));
        l.Sort(true);
        std::vector<int> tags;
        for (const OvTestElement* p = l.GetFirst(); p; p = l.GetNext(p))
            tags.push_back(p->tag);
        EXPECT_EQ(tags, (Ints{1, 3, 2, 0})) << kind;
        // The list is already in order, so this sort must not swap the two equal elements and the
        // tags stay the same.
        l.Sort(OvCompareLog::Ascending<OvTestElement>);
        tags.clear();
        for (const OvTestElement* p = l.GetFirst(); p; p = l.GetNext(p))
            tags.push_back(p->tag);
        EXPECT_EQ(tags, (Ints{1, 3, 2, 0})) << kind;
    }
}

} // namespace
