// SPDX-License-Identifier: MIT
// Copies into and out of the owning containers, whatever static type the call
// goes through: no object ever gets two owners, and no object an entry still
// names is deleted. Each case runs on the owning array and both owning lists.

#include "OvContainers.h"
#include "OvTestElement.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using E = OvTestElement;
using Seq = OvDynArrayBase<E*>;
using Ints = std::vector<int>;
constexpr int kEmpty = -1;

Ints Keys(const Seq& s) {
    Ints keys;
    for (E* const* p = s.GetFirst(); p; p = s.GetNext(p))
        keys.push_back(*p ? (*p)->key : kEmpty);
    return keys;
}
std::vector<E*> Pointers(const Seq& s) { return std::vector<E*>(s.begin(), s.end()); }
void Fill(Seq& s, std::initializer_list<int> keys) {
    for (int k : keys)
        s.Append(k == kEmpty ? nullptr : new E(k));
}
/// True when no object appears in both sequences.
bool Disjoint(const Seq& a, const Seq& b) {
    for (E* p : Pointers(a))
        for (E* q : Pointers(b))
            if (p && p == q)
                return false;
    return true;
}

template <class Owner>
class OwnerCopy : public testing::Test {
protected:
    void SetUp() override {
        live = OvTestCounts::live;
        OvTestCounts::Reset();
    }
    // Under the sanitizer build a second delete or a use of a deleted object fails
    // on its own; this catches the leak and the object deleted too early.
    void TearDown() override { EXPECT_EQ(OvTestCounts::live, live) << "leaked or deleted twice"; }
    int live = 0;
};

using Owners = testing::Types<OvDynPArray<E>, OvPDList<E>, OvPXList<E>>;
struct OwnerName {
    template <class Owner>
    static std::string GetName(int i) {
        const char* names[] = {"Array", "List", "IndexedList"};
        return names[i];
    }
};
TYPED_TEST_SUITE(OwnerCopy, Owners, OwnerName);

TYPED_TEST(OwnerCopy, DeepCopyThroughTheBaseDuplicates) {
    TypeParam source, target;
    Fill(source, {1, kEmpty, 2});
    Fill(target, {7, 8});
    Seq& base = target;
    const Seq& from = source;
    OvTestCounts::Reset();
    base.DeepCopy(from);
    EXPECT_EQ(OvTestCounts::destroyed, 2); // 7 and 8
    EXPECT_EQ(OvTestCounts::copies, 2);
    EXPECT_EQ(Keys(target), (Ints{1, kEmpty, 2}));
    EXPECT_TRUE(Disjoint(source, target));
    EXPECT_TRUE(base.IsOut());

    // Assignment of the array kind's base, which runs DeepCopy.
    TypeParam third;
    Fill(third, {9});
    if constexpr (std::is_base_of_v<OvDynArray<E*>, TypeParam>) {
        OvDynArray<E*>& array = third;
        array = source;
    } else {
        OvDList<E*>& list = third;
        list = from;
    }
    EXPECT_EQ(Keys(third), (Ints{1, kEmpty, 2}));
    EXPECT_TRUE(Disjoint(source, third));

    base.DeepCopy(base); // itself: unchanged
    EXPECT_EQ(Keys(target), (Ints{1, kEmpty, 2}));
}

// The interface's own assignment used to copy the length and cursor alone: the
// owner then deleted pointers it never held.
TYPED_TEST(OwnerCopy, AssignmentThroughTheBaseDuplicates) {
    using Other =
        std::conditional_t<std::is_same_v<TypeParam, OvDynPArray<E>>, OvPDList<E>, OvDynPArray<E>>;
    TypeParam same;
    Other other;
    Fill(same, {1, kEmpty, 2, 3});
    Fill(other, {4, 5});
    for (const Seq* from : {static_cast<const Seq*>(&same), static_cast<const Seq*>(&other)}) {
        TypeParam target;
        Fill(target, {7});
        Seq& base = target;
        const int live = OvTestCounts::live;
        base = *from;
        EXPECT_EQ(Keys(target), Keys(*from));
        EXPECT_EQ(std::int32_t(Keys(target).size()), base.GetLength());
        EXPECT_TRUE(Disjoint(*from, target));
        EXPECT_TRUE(base.IsOut());
        EXPECT_EQ(OvTestCounts::live, live - 1 + target.GetDataNum()); // 7 went
        base.Append(new E(8));
        EXPECT_EQ(Keys(target).back(), 8);
        const Seq& itself = target;
        base = itself; // unchanged
        EXPECT_EQ(Keys(target).size(), Keys(*from).size() + 1);
    }
    EXPECT_EQ(Keys(same), (Ints{1, kEmpty, 2, 3}));
    EXPECT_EQ(Keys(other), (Ints{4, 5}));
}

TYPED_TEST(OwnerCopy, AppendingThroughTheBaseDuplicatesOnEveryStep) {
    TypeParam a, b, target;
    Fill(a, {1});
    Fill(b, {2, 3});
    target << a << b; // the second step runs through the base reference
    EXPECT_EQ(Keys(target), (Ints{1, 2, 3}));
    EXPECT_TRUE(Disjoint(target, a));
    EXPECT_TRUE(Disjoint(target, b));

    Seq& base = target;
    base << base; // doubles with duplicates
    EXPECT_EQ(Keys(target), (Ints{1, 2, 3, 1, 2, 3}));
    const std::vector<E*> p = Pointers(target);
    EXPECT_NE(p[0], p[3]);
    EXPECT_NE(p[2], p[5]);

    // A plain array and a view hand their pointers over: nothing is duplicated.
    OvArray<E*> block(1);
    block[0] = new E(4);
    OvDynArray<E*> view;
    view.Append(new E(5));
    OvTestCounts::Reset();
    base << block << view;
    EXPECT_EQ(OvTestCounts::copies, 0);
    EXPECT_EQ(Pointers(target).back(), view.GetAt(0));
    EXPECT_EQ(Keys(target), (Ints{1, 2, 3, 1, 2, 3, 4, 5}));
}

TYPED_TEST(OwnerCopy, SlicesThroughTheBaseDuplicatesIntoAnOwner) {
    TypeParam source, out;
    Fill(source, {1, 2, 3, 4});
    Fill(out, {8, 9, 10});
    const Seq& from = source;
    Seq& into = out;
    OvTestCounts::Reset();
    from.Mid(1, 2, into);
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_EQ(Keys(out), (Ints{2, 3}));
    EXPECT_TRUE(Disjoint(source, out));
    from.Left(3, into);
    EXPECT_EQ(Keys(out), (Ints{1, 2, 3}));
    from.Right(1, into);
    EXPECT_EQ(Keys(out), (Ints{4}));
    EXPECT_TRUE(Disjoint(source, out));

    // Into the other owner kind, and into a plain view, which only points.
    OvPDList<E> list;
    OvDynPArray<E> array;
    Seq& other = std::is_same_v<TypeParam, OvDynPArray<E>> ? static_cast<Seq&>(list) : array;
    from.Right(2, other);
    EXPECT_EQ(Keys(other), (Ints{3, 4}));
    EXPECT_TRUE(Disjoint(source, other));
    OvDynArray<E*> view;
    from.Left(2, view);
    EXPECT_EQ(view.GetAt(1), source.GetAt(1));
}

TYPED_TEST(OwnerCopy, ReorderingThroughAViewOfItsOwnPointersDeletesNothing) {
    TypeParam owner;
    Fill(owner, {1, 2, 3});
    const std::vector<E*> p = Pointers(owner);

    OvDynArray<E*> view;
    for (auto it = p.rbegin(); it != p.rend(); ++it)
        view.Append(*it);
    OvTestCounts::Reset();
    owner = view;
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    EXPECT_EQ(Pointers(owner), (std::vector<E*>{p[2], p[1], p[0]}));

    OvArray<E*> block(3);
    block[0] = p[1];
    block[1] = p[0];
    block[2] = p[2];
    owner.DeepCopy(block);
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    EXPECT_EQ(Keys(owner), (Ints{2, 1, 3}));

    OvList<E*> plain;
    plain.Append(p[2]);
    plain.Append(p[1]);
    plain.Append(p[0]);
    Seq& base = owner;
    base.DeepCopy(plain);
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    EXPECT_EQ(Keys(owner), (Ints{3, 2, 1}));
    // Each object is deleted once, by the owner's destructor (checked in TearDown).
}

// An owner given pointers it does not own deletes the objects it held that the source does
// not name. The lists used to overwrite those entries without deleting, losing the objects.
TYPED_TEST(OwnerCopy, AViewThatDropsAnObjectDeletesIt) {
    TypeParam owner;
    Fill(owner, {1, 2, 3});
    const std::vector<E*> p = Pointers(owner);
    OvDynArray<E*> view;
    view.Append(p[2]);
    view.Append(p[0]);
    OvTestCounts::Reset();
    Seq& base = owner;
    base = view;
    EXPECT_EQ(Keys(owner), (Ints{3, 1}));
    EXPECT_EQ(OvTestCounts::destroyed, 1); // 2, which nobody holds any more

    // Pointers the owner never held: every object it had goes.
    OvList<E*> fresh;
    fresh.Append(new E(8));
    fresh.Append(nullptr);
    fresh.Append(new E(9));
    OvTestCounts::Reset();
    base.DeepCopy(fresh);
    EXPECT_EQ(Keys(owner), (Ints{8, kEmpty, 9}));
    EXPECT_EQ(OvTestCounts::destroyed, 2);
    OvArray<E*> block(1);
    block[0] = new E(4);
    OvTestCounts::Reset();
    owner.DeepCopy(block);
    EXPECT_EQ(Keys(owner), (Ints{4}));
    EXPECT_EQ(OvTestCounts::destroyed, 2);
}

} // namespace
