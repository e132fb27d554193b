// SPDX-License-Identifier: MIT
// The singly and doubly linked lists' own relinking operations (reverse,
// rotate), the order of the comparisons their insertion sorts make, the
// rule that lists combine only with lists of the same node kind, and
// constructors that throw half-way.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestElement.h"
#include "OvTestSequence.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;
using Calls = std::vector<std::pair<int, int>>;

template <class L>
class ListRelink : public ::testing::Test {};

using LinkedKinds = ::testing::Types<OvList<int>, OvDList<int>>;
TYPED_TEST_SUITE(ListRelink, LinkedKinds, OvListKindName);

TYPED_TEST(ListRelink, ReverseKeepsTheCursorOnItsElement) {
    TypeParam l;
    OvFill(l, {1, 2, 3, 4});
    // The cursor sits on element 2 at index 1. Reversing four elements takes index i to 3 - i, so
    // the cursor's index must become 2 while its element stays the same.
    l.MoveTo(1);
    l.ReverseList();
    EXPECT_EQ(OvItems(l), (Ints{4, 3, 2, 1}));
    EXPECT_EQ(l.GetCur(), 2);
    EXPECT_EQ(l.GetCurData(), 2);
    EXPECT_TRUE(OvCheckList(l));

    l.MoveTo(-1);
    l.ReverseList();
    EXPECT_EQ(OvItems(l), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
    // Appending uses the link to the last node. If the reversal had left that link on the old
    // tail, the new element would be hung in the wrong place and the list check would fail.
    l.Append(5);
    EXPECT_TRUE(OvCheckList(l));

    TypeParam one;
    OvFill(one, {7});
    one.ReverseList();
    EXPECT_EQ(one.GetCur(), 0);
    EXPECT_TRUE(OvCheckList(one));
}

// Not standard-layout (a virtual function), so no element converts to its node by a cast:
// the lists step back by the element's offset in its node, in constant time, and the
// iterators hold the nodes.
struct Virtual {
    int v = 0;
    Virtual() = default;
    Virtual(int x) : v(x) {}
    virtual ~Virtual() = default;
    virtual int Value() const { return v; }
};
static_assert(!std::is_standard_layout_v<OvListNode<Virtual>>);
static_assert(sizeof(OvListNode<int>) == 2 * sizeof(void*));
static_assert(sizeof(OvDListNode<int>) == 3 * sizeof(void*));

template <class L>
class ListOfVirtual : public ::testing::Test {};
using VirtualKinds = ::testing::Types<OvList<Virtual>, OvDList<Virtual>>;
TYPED_TEST_SUITE(ListOfVirtual, VirtualKinds, OvListKindName);

TYPED_TEST(ListOfVirtual, WalksElementsThatAreNotStandardLayout) {
    TypeParam l;
    for (int v : {1, 2, 3, 4})
        l.Append(Virtual(v));
    l.MoveTo(2);
    Ints forward, backward, iterated;
    for (const Virtual* p = l.GetFirst(); p; p = l.GetNext(p))
        forward.push_back(p->Value());
    for (const Virtual* p = l.GetLast(); p; p = l.GetPre(p))
        backward.push_back(p->Value());
    for (const Virtual& x : l)
        iterated.push_back(x.Value());
    EXPECT_EQ(forward, (Ints{1, 2, 3, 4}));
    EXPECT_EQ(backward, (Ints{4, 3, 2, 1}));
    EXPECT_EQ(iterated, forward);
    EXPECT_EQ(l.GetCur(), 2);

    // Back one step, then on: the iterator leaves the nodes for GetNext.
    auto it = l.begin();
    ++it;
    ++it;
    --it;
    EXPECT_EQ(it->Value(), 2);
    ++it;
    ++it;
    EXPECT_EQ(it->Value(), 4);
    ++it;
    EXPECT_TRUE(it == l.end());
    --it;
    EXPECT_EQ(it->Value(), 4);
}

TYPED_TEST(ListRelink, NextElementStepsThroughTheNodeAlone) {
    TypeParam l;
    OvFill(l, {1, 2, 3});
    l.MoveTo(1);
    Ints seen;
    const int* p = l.GetFirst();
    // NextElement gets an element address and no list, so it cannot tell where the list ends by
    // the list's own state. The loop therefore stops at GetLast, and the last element is added
    // after it.
    for (; p != l.GetLast(); p = TypeParam::NextElement(p)) {
        EXPECT_EQ(TypeParam::NextElement(p), l.GetNext(p));
        seen.push_back(*p);
    }
    seen.push_back(*p);
    EXPECT_EQ(seen, (Ints{1, 2, 3}));
    EXPECT_EQ(l.GetCur(), 1);
}

// The whole list turns by to - from places, wrapping round at the length. With five elements, 1 to
// 3 turns by 2 and gives 4 5 1 2 3, while 4 to 0 turns by -4, which equals 1, and gives 5 1 2 3 4.
TYPED_TEST(ListRelink, RotateMovesElementFromToIndexTo) {
    struct Case {
        int from, to;
        Ints expected;
    };
    const Case cases[] = {
        {1, 3, {4, 5, 1, 2, 3}}, {3, 1, {3, 4, 5, 1, 2}}, {4, 0, {5, 1, 2, 3, 4}},
        {0, 4, {2, 3, 4, 5, 1}}, {0, 1, {5, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TypeParam l;
        OvFill(l, {1, 2, 3, 4, 5});
        // The cursor starts away from both ends, so the 0 expected below shows that a rotation
        // puts it on the new first element instead of letting it follow element 3.
        l.MoveTo(2);
        l.Rotate(c.from, c.to);
        EXPECT_EQ(OvItems(l), c.expected) << c.from << "->" << c.to;
        EXPECT_EQ(l.GetCur(), 0);
        EXPECT_EQ(l.GetCurData(), c.expected[0]);
        EXPECT_TRUE(OvCheckList(l));
        l.Append(6);
        EXPECT_TRUE(OvCheckList(l));
    }

    // No change at all: the same index, an index outside, an empty list.
    const std::pair<int, int> refused[] = {{2, 2}, {5, 0}, {0, 5}, {-1, 2}, {1, -3}};
    for (auto [from, to] : refused) {
        TypeParam l;
        OvFill(l, {1, 2, 3, 4, 5});
        // Index 3 differs from the 0 that a real rotation leaves behind, so a refused call that
        // still touched the cursor would be noticed.
        l.MoveTo(3);
        l.Rotate(from, to);
        EXPECT_EQ(OvItems(l), (Ints{1, 2, 3, 4, 5})) << from << "->" << to;
        EXPECT_EQ(l.GetCur(), 3);
        EXPECT_TRUE(OvCheckList(l));
    }
    TypeParam empty;
    empty.Rotate(0, 0);
    empty.Rotate(0, 1);
    empty.Rotate(1, 0);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(OvCheckList(empty));
}

TEST(OvList, SortComparesFromTheFrontWalkedElementFirst) {
    OvList<int> l;
    OvFill(l, {2, 3, 1, 2});
    // The log is static and outlives each test, so it has to be emptied just before the sort whose
    // calls are compared. Each pair holds the listed element first and the key being inserted
    // second.
    OvCompareLog::calls.clear();
    l.Sort(OvCompareLog::Ascending<int>);
    EXPECT_EQ(OvItems(l), (Ints{1, 2, 2, 3}));
    // Key 3 walks past 2; key 1 stops at once before 2; key 2 walks 1, 2, 2 and stops at 3.
    EXPECT_EQ(OvCompareLog::calls, (Calls{{2, 3}, {2, 1}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
}

TEST(OvDList, SortComparesBackwardsFromTheKeysNeighbour) {
    OvDList<int> l;
    OvFill(l, {2, 3, 1, 2});
    OvCompareLog::calls.clear();
    l.Sort(OvCompareLog::Ascending<int>);
    EXPECT_EQ(OvItems(l), (Ints{1, 2, 2, 3}));
    // Key 3: in place. Key 1: 3 compared twice, then 2, then the front. Key 2: 3, 3 again, 2.
    EXPECT_EQ(OvCompareLog::calls, (Calls{{2, 3}, {3, 1}, {3, 1}, {2, 1}, {3, 2}, {3, 2}, {2, 2}}));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));
}

TEST(OvDList, SortIsStableWithEqualKeys) {
    OvDList<OvTestElement> l;
    // The tags 0 to 5 record the order of insertion: key 1 has tags 2 and 4, key 2 has 0 and 3,
    // key 3 has 1 and 5. Ascending order lists the groups in that sequence.
    const int keys[] = {2, 3, 1, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        l.Append(OvTestElement(keys[i], i));
    l.Sort(OvCompareLog::Ascending<OvTestElement>);
    Ints tags;
    for (const OvTestElement* p = l.GetFirst(); p; p = l.GetNext(p))
        tags.push_back(p->tag);
    EXPECT_EQ(tags, (Ints{2, 4, 0, 3, 1, 5}));
    // Sorting downwards reverses the order of the keys but not the order within a key: 3 still
    // comes as 1, 5 and not 5, 1. Reversing the ascending result would fail here.
    l.Sort(false);
    tags.clear();
    for (const OvTestElement* p = l.GetFirst(); p; p = l.GetNext(p))
        tags.push_back(p->tag);
    EXPECT_EQ(tags, (Ints{1, 5, 0, 3, 2, 4}));
    EXPECT_TRUE(OvCheckList(l));
}

TEST(OvDList, MoveToPreIsConstantAndCirculates) {
    OvDList<int> l;
    OvFill(l, {1, 2, 3});
    l.MoveTo(-1);
    // The position outside the list (-1) is part of the circle: stepping back from it reaches the
    // last element, and stepping back from the first element reaches -1 again.
    l.MoveToPre();
    EXPECT_EQ(l.GetCur(), 2);
    l.MoveToFirst();
    l.MoveToPre();
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(l));

    OvDList<int> empty;
    empty.MoveToPre();
    EXPECT_EQ(empty.GetCur(), -1);
    EXPECT_TRUE(OvCheckList(empty));
}

TEST(OvDList, ConbineGivesTheMovedNodesBackLinks) {
    OvDList<int> self, other;
    OvFill(self, {1, 2});
    OvFill(other, {3, 4, 5});
    // Conbine takes the nodes of the other list from index 1 on, here 4 and 5, and returns the new
    // length, 2 + 2. The other list keeps 3.
    EXPECT_EQ(self.Conbine(other, 1), 4);
    Ints backwards;
    // This walk uses the back links alone. A moved node whose back link still named its old
    // neighbour would lead from 4 to 3 instead of from 4 to 2.
    for (const int* p = self.GetLast(); p; p = self.GetPre(p))
        backwards.push_back(*p);
    EXPECT_EQ(backwards, (Ints{5, 4, 2, 1}));
    EXPECT_TRUE(OvCheckList(self));
    EXPECT_TRUE(OvCheckList(other));
}

TEST(OvList, ListsOfDifferentNodeKindsDoNotCombine) {
    OvList<int> single;
    OvDList<int> doubly;
    OvFill(single, {1, 2, 3});
    OvFill(doubly, {4, 5, 6});
    single.MoveTo(1);
    doubly.MoveTo(1);

    // A refused Conbine returns the unchanged length of the list it was called on, so 3 here means
    // that nothing was added.
    EXPECT_EQ(single.Conbine(doubly, 0), 3);
    EXPECT_EQ(doubly.Conbine(single, 0), 3);
    single.SplitAt(0, doubly);
    doubly.SplitAt(0, single);
    single.MoveToFirst();
    single.SplitAtCur(doubly);
    EXPECT_EQ(OvItems(single), (Ints{1, 2, 3}));
    EXPECT_EQ(OvItems(doubly), (Ints{4, 5, 6}));
    EXPECT_TRUE(OvCheckList(single));
    EXPECT_TRUE(OvCheckList(doubly));

    // Through the base interface a doubly linked list is still refused.
    OvList<int>& asList = doubly;
    // Both arguments now have the static type OvList<int>, so the refusal has to come from the
    // kind of the object itself and not from its declared type.
    EXPECT_EQ(single.Conbine(asList, 1), 3);
    EXPECT_EQ(OvItems(doubly), (Ints{4, 5, 6}));
}

TEST(OvList, GetPreWalksFromTheFrontExceptBehindTheCursor) {
    OvList<int> l;
    OvFill(l, {1, 2, 3, 4});
    l.MoveTo(1);
    EXPECT_EQ(l.GetPre(&l.GetAt(2)), &l.GetAt(1));
    EXPECT_EQ(l.GetPre(&l.GetAt(3)), &l.GetAt(2));
    // The value equals that of the third element, so a search by value would find a predecessor.
    // The null result shows that elements are told apart by address.
    const int stranger = 3;
    EXPECT_EQ(l.GetPre(&stranger), nullptr); // not an element: the bounded walk finds nothing
    EXPECT_EQ(l.GetCur(), 1);
}

/// Throws from its copy constructor once the shared budget of copies is spent.
struct CopyBudget {
    inline static int left = -1; // negative: no limit
    inline static int live = 0;
    int v = 0;
    CopyBudget(int x = 0) : v(x) { ++live; }
    CopyBudget(const CopyBudget& o) : v(o.v) {
        // The throw comes before live is raised. No destructor runs for an object whose
        // constructor threw, so counting it first would leave live one too high for good.
        if (left == 0)
            throw std::runtime_error("copy budget spent");
        if (left > 0)
            --left;
        ++live;
    }
    // Assignment spends no budget and changes no count, since it creates no object. The budget
    // therefore limits copy construction alone.
    CopyBudget& operator=(const CopyBudget& o) = default;
    ~CopyBudget() { --live; }
    bool operator==(const CopyBudget& o) const { return v == o.v; }
};

template <class L>
class ThrowingConstruction : public ::testing::Test {};
using AllKinds = ::testing::Types<OvList<CopyBudget>, OvDList<CopyBudget>, OvXList<CopyBudget>>;
TYPED_TEST_SUITE(ThrowingConstruction, AllKinds, OvListKindName);

// A copy that fails part-way must free the nodes made so far as the kind of
// node they are (the sanitizer build checks the sizes) and leak nothing.
TYPED_TEST(ThrowingConstruction, CopyThatThrowsFreesItsNodes) {
    const int live = CopyBudget::live;
    {
        TypeParam source;
        for (int i = 0; i < 30; ++i)
            source.Append(CopyBudget(i));
        OvDynArray<CopyBudget> array;
        array.Append(CopyBudget(1));
        array.Append(CopyBudget(2));
        for (int budget : {0, 1, 27}) {
            // The budget is set again on each pass because the throw leaves it at 0. A budget of 0
            // fails on the first copy, 1 on the second, and 27 after most of the 30 elements are
            // done.
            CopyBudget::left = budget;
            EXPECT_THROW(TypeParam copy(source), std::runtime_error) << budget;
        }
        // List kinds without a constructor from an array, or from a length further down, skip that
        // part at compile time. The array has two elements, so a budget of one copy fails
        // part-way.
        if constexpr (std::is_constructible_v<TypeParam, const OvDynArray<CopyBudget>&>) {
            CopyBudget::left = 1;
            EXPECT_THROW(TypeParam copy(array), std::runtime_error);
        }
        if constexpr (std::is_constructible_v<TypeParam, std::int32_t>) {
            CopyBudget::left = 2;
            EXPECT_THROW(TypeParam sized(5), std::runtime_error);
        }
        // The budget is shared by all uses of the type and stands at 0 after a throw. Without this
        // line the copy below would throw, and so would the appends of the next list kind's run.
        CopyBudget::left = -1;
        TypeParam copy(source); // still copyable afterwards
        EXPECT_EQ(copy.GetLength(), 30);
        EXPECT_TRUE(OvCheckList(copy));
    }
    EXPECT_EQ(CopyBudget::live, live);
}

// An assignment through the interface whose element copy throws after k copies
// leaves a whole list: its ring, index and length agree, and nothing leaks.
TYPED_TEST(ThrowingConstruction, AssignmentThroughTheBaseThatThrowsLeavesAWholeList) {
    const int live = CopyBudget::live;
    {
        OvDynArray<CopyBudget> source;
        for (int i = 0; i < 30; ++i)
            source.Append(CopyBudget(i));
        for (int k = 0;; ++k) {
            TypeParam target;
            target.Append(CopyBudget(7));
            OvDynArrayBase<CopyBudget>& base = target;
            CopyBudget::left = k;
            bool threw = false;
            try {
                base = source;
            } catch (const std::runtime_error&) {
                threw = true;
            }
            CopyBudget::left = -1;
            EXPECT_TRUE(OvCheckList(target)) << k;
            std::int32_t walked = 0;
            for (const CopyBudget* p = base.GetFirst(); p; p = base.GetNext(p))
                ++walked;
            EXPECT_EQ(walked, base.GetLength()) << k;
            if (!threw) {
                EXPECT_EQ(base.GetLength(), 30);
                EXPECT_EQ(base.GetAt(29).v, 29);
                EXPECT_GT(k, 0) << "no copy was made to fail";
                break;
            }
        }
    }
    EXPECT_EQ(CopyBudget::live, live);
}

} // namespace
