// SPDX-License-Identifier: MIT
// Standard iteration (range-for and the standard algorithms) on every
// sequence family, plain arrays and strings; iterating never moves a cursor.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Walks the containers with range-for and standard algorithms, then watches which operations
// replace list nodes. The typed tests run one body per sequence kind, and the tests after them
// cover a derived list, owning containers, arrays and strings. The second half works by snapshots:
// fill a list with distinct values, map every value to the address of its element, run the
// operation, map again and compare. A changed address means a new node, and so an iterator to that
// element that no longer holds.
template <class Seq>
class OvSequenceIteration : public ::testing::Test {};

using SequenceTypes = ::testing::Types<OvDynArray<int>, OvList<int>, OvDList<int>, OvXList<int>>;
struct SequenceName {
    template <class Seq>
    static std::string GetName(int i) {
        // The order must match SequenceTypes, because googletest passes the position of the type
        // in that list as i. A type added there needs its name at the same position here, or
        // names[i] reads past the array.
        const char* names[] = {"DynArray", "List", "DList", "XList"};
        return names[i];
    }
};
TYPED_TEST_SUITE(OvSequenceIteration, SequenceTypes, SequenceName);

TYPED_TEST(OvSequenceIteration, WalksInOrderWithoutMovingTheCursor) {
    TypeParam seq;
    for (int v : {4, 8, 15, 16, 23})
        seq.Append(v);
    // Parks the cursor on a middle element, so that the GetCur() check after the walks would show
    // a walk that moved it.
    seq.MoveTo(2);

    std::vector<int> seen;
    for (int v : seq)
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{4, 8, 15, 16, 23}));
    EXPECT_EQ(std::accumulate(seq.begin(), seq.end(), 0), 66);
    EXPECT_EQ(std::distance(seq.begin(), seq.end()), 5);
    auto it = std::find_if(seq.begin(), seq.end(), [](int v) { return v > 10; });
    ASSERT_NE(it, seq.end());
    EXPECT_EQ(*it, 15);
    EXPECT_EQ(seq.GetCur(), 2);

    // Iterators of a non-const sequence refer to the stored elements, so the doubling must reach
    // the container: 23 becomes 46.
    for (int& v : seq)
        v *= 2;
    EXPECT_EQ(seq.GetAt(4), 46);

    const TypeParam& view = seq;
    // The doubled values are 8, 16, 30, 32 and 46, of which 8, 16 and 32 divide by 4.
    EXPECT_EQ(std::count_if(view.begin(), view.end(), [](int v) { return v % 4 == 0; }), 3);
}

// Range-for through the interface after an assignment through it walks exactly
// the copied elements (it used to walk past a one-element block).
TYPED_TEST(OvSequenceIteration, WalksAfterAssignmentThroughTheBase) {
    TypeParam seq;
    seq.Append(1);
    OvDList<int> source;
    for (int v = 0; v < 30; ++v)
        source.Append(v);
    // Goes through a base reference so that the interface's assignment and iterators are used,
    // growing the target from 1 element to 30.
    OvDynArrayBase<int>& base = seq;
    base = source;
    std::vector<int> seen(base.begin(), base.end());
    std::vector<int> want(30);
    std::iota(want.begin(), want.end(), 0);
    EXPECT_EQ(seen, want);
    // The iterator steps and the stored length are separate counts, and both must have followed
    // the assignment.
    EXPECT_EQ(std::distance(base.begin(), base.end()), base.GetLength());
}

TYPED_TEST(OvSequenceIteration, EmptySequenceHasNoElements) {
    TypeParam seq;
    EXPECT_EQ(seq.begin(), seq.end());
    EXPECT_EQ(std::distance(seq.begin(), seq.end()), 0);
}

TEST(OvSequenceIteration, GenericIteratorGoesBackwardsFromTheEnd) {
    OvDList<int> list;
    for (int v : {1, 2, 3})
        list.Append(v);
    const OvDynArrayBase<int>& seq = list;
    // A reverse iterator reads the element before its position, so end() itself must be able to
    // step back onto the 3.
    std::vector<int> back(std::make_reverse_iterator(seq.end()),
                          std::make_reverse_iterator(seq.begin()));
    EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
}

// A list that hides its odd elements from the walk: its own GetNext is called.
class EvenWalk : public OvDList<int> {
public:
    // Filters the steps only: an odd first element is not skipped here, which is why the test list
    // starts with 0.
    const int* GetNext(const int* p) const override {
        p = OvDList<int>::GetNext(p);
        // The null test must come first, as p is null once the walk has passed the last element.
        // From 0 the base step gives 1, and the loop goes on to 2.
        while (p && *p % 2 != 0)
            p = OvDList<int>::GetNext(p);
        return p;
    }
};

TEST(OvSequenceIteration, ADerivedListsOwnGetNextIsCalled) {
    EvenWalk list;
    for (int v : {0, 1, 2, 3, 4})
        list.Append(v);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 2, 4}));
    // Seen as a plain OvDList the object must still walk by the override, so iteration may not
    // rely on the static type.
    const OvDList<int>& base = list;
    EXPECT_EQ(std::vector<int>(base.begin(), base.end()), (std::vector<int>{0, 2, 4}));

    OvDList<int> plain;
    for (int v : {0, 1, 2, 3, 4})
        plain.Append(v);
    EXPECT_EQ(std::vector<int>(plain.begin(), plain.end()), (std::vector<int>{0, 1, 2, 3, 4}));
    auto last = plain.end();
    --last; // the direct walk still goes back from the end
    EXPECT_EQ(*last, 4);
    EXPECT_EQ(++last, plain.end());
}

TEST(OvSequenceIteration, OwningContainersYieldTheStoredPointers) {
    OvDynPArray<int> owned;
    owned.Append(new int(7));
    // A null pointer is an element like the others and counts towards the size of 3.
    owned.Append(nullptr);
    owned.Append(new int(9));
    std::vector<int*> ptrs(owned.begin(), owned.end());
    ASSERT_EQ(ptrs.size(), 3u);
    EXPECT_EQ(*ptrs[0], 7);
    EXPECT_EQ(ptrs[1], nullptr);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), nullptr), 1);

    OvPDList<int> list;
    list.Append(new int(1));
    list.Append(new int(2));
    int sum = 0;
    for (int* p : list)
        sum += *p;
    EXPECT_EQ(sum, 3);

    OvPXList<int> indexed;
    for (int i = 0; i < 60; ++i)
        indexed.Append(new int(i));
    sum = 0;
    // The cast selects the const begin() and end(), which must yield the same pointers.
    for (int* p : static_cast<const OvPXList<int>&>(indexed))
        sum += *p;
    EXPECT_EQ(sum, 59 * 60 / 2);
}

TEST(OvSequenceIteration, PlainArrayAndStrings) {
    OvArray<int> a;
    for (int v : {3, 1, 2})
        a.Append(v);
    EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0), 6);
    EXPECT_EQ(*std::min_element(a.begin(), a.end()), 1);

    // Strings walk their text only: no terminator, no spare cells.
    OvStringA s("banana");
    s.ReAllocate(20, true);
    EXPECT_EQ(std::distance(s.begin(), s.end()), 6);
    EXPECT_EQ(std::count(s.begin(), s.end(), 'a'), 3);
    for (char& c : s)
        c = c == 'a' ? 'o' : c;
    // The comparison reads up to the terminator, so it also shows that writing through the
    // iterators left the terminator in place.
    EXPECT_STREQ(static_cast<const char*>(s), "bonono");

    OvStringW w(u"héllo");
    EXPECT_EQ(std::distance(w.begin(), w.end()), 5);
    EXPECT_NE(std::find(w.begin(), w.end(), u'é'), w.end());

    OvStringA empty;
    EXPECT_EQ(empty.begin(), empty.end());
}

} // namespace

// What invalidates list iterators: Move and the sorts give each element they move a
// new node (the old one is freed), on every list kind; insertions and relinking keep
// every node. Addresses are compared, never dereferenced once stale.
template <class L>
class ListNodeLifetime : public ::testing::Test {};
using ListKinds =
    ::testing::Types<OvList<int>, OvDList<int>, OvXList<int>, OvPDList<int>, OvPXList<int>>;
TYPED_TEST_SUITE(ListNodeLifetime, ListKinds, OvListKindName);

// Tells the helpers below whether the list stores int* or int.
template <class L>
constexpr bool kOwns = std::is_base_of_v<OvOwnerTag, L>;

template <class L>
void Fill(L& l, std::initializer_list<int> values) {
    for (int v : values) {
        if constexpr (kOwns<L>)
            l.Append(new int(v));
        else
            l.Append(v);
    }
}
// Takes the address of the stored element. In an owning list that element is itself a pointer,
// hence the second dereference.
template <class L>
int ValueAt(const void* element) {
    if constexpr (kOwns<L>)
        return **static_cast<int* const*>(element);
    else
        return *static_cast<const int*>(element);
}
/// Element address by value (values are distinct).
template <class L>
std::map<int, const void*> Addresses(const L& l) {
    std::map<int, const void*> at;
    // For owning lists p is the address of the stored pointer, not of the int, so it changes with
    // the node even though the int stays put.
    for (auto p = l.GetFirst(); p; p = l.GetNext(p))
        at[ValueAt<L>(p)] = p;
    return at;
}
template <class L>
std::vector<int> Values(const L& l) {
    std::vector<int> out;
    for (auto p = l.GetFirst(); p; p = l.GetNext(p))
        out.push_back(ValueAt<L>(p));
    return out;
}

TYPED_TEST(ListNodeLifetime, SortGivesMovedElementsNewNodes) {
    TypeParam l;
    Fill(l, {3, 1, 2, 5, 4});
    const auto before = Addresses(l);
    auto three = l.begin(); // element 3, which no sort step moves
    l.Sort(true);
    ASSERT_EQ(Values(l), (std::vector<int>{1, 2, 3, 4, 5}));
    const auto after = Addresses(l);
    EXPECT_EQ(after.at(3), before.at(3));
    EXPECT_EQ(after.at(5), before.at(5));
    // 1 and 2 go in front of 3, and 4 goes in front of 5, so these three get new nodes while 3 and
    // 5 keep theirs.
    for (int moved : {1, 2, 4})
        EXPECT_NE(after.at(moved), before.at(moved)) << moved;
    EXPECT_EQ(ValueAt<TypeParam>(&*three), 3); // still valid

    // The sort by a comparison function moves the same way.
    TypeParam m;
    Fill(m, {2, 1});
    const auto was = Addresses(m);
    // The comparison function receives stored elements, so for owning lists it must look through
    // the pointers. A negative result puts a first.
    if constexpr (kOwns<TypeParam>)
        m.Sort([](int* const& a, int* const& b) { return *a - *b; });
    else
        m.Sort([](const int& a, const int& b) { return a - b; });
    EXPECT_EQ(Values(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(Addresses(m).at(2), was.at(2));
    EXPECT_NE(Addresses(m).at(1), was.at(1));
}

TYPED_TEST(ListNodeLifetime, MoveGivesTheMovedElementANewNode) {
    TypeParam l;
    Fill(l, {1, 2, 3, 4});
    const auto before = Addresses(l);
    // The target index counts before the removal: 1 lands in front of the 4 at index 3, which
    // makes its final index 2.
    ASSERT_TRUE(l.Move(0, 3));
    EXPECT_EQ(Values(l), (std::vector<int>{2, 3, 1, 4}));
    const auto after = Addresses(l);
    EXPECT_NE(after.at(1), before.at(1));
    for (int kept : {2, 3, 4})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
}

TYPED_TEST(ListNodeLifetime, InsertionAndRelinkingKeepEveryNode) {
    TypeParam l;
    Fill(l, {1, 2, 3, 4});
    const auto before = Addresses(l);
    l.ReverseList();
    l.Rotate(0, 2);
    Fill(l, {9});
    // The map is keyed by value, so the new order does not matter, only that 1 to 4 keep their
    // addresses. The 9 has no earlier address and is taken out.
    auto after = Addresses(l);
    after.erase(9);
    EXPECT_EQ(after, before);
}
