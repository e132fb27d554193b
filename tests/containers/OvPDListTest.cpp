// SPDX-License-Identifier: MIT
// The owning lists: every object deleted exactly once whichever way it
// leaves (release, delete, shrink, reset, destruction) and never when it is
// taken off or moved; empty entries; the object-level searches and sorts;
// deep copies. Each case runs on every owning list kind.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvTestElement.h"
#include "OvTestQueue.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using E = OvTestElement;
using Ints = std::vector<int>;
constexpr int kEmpty = -1; // key written for an empty entry

/// The same list kind for another element type.
template <class L, class U>
struct Rebind;
// Splits a list type into its template and its element type, so OvPDList<E> rebound to Directed
// gives OvPDList<Directed>. The primary template has no definition, so a type of another shape
// fails to compile.
template <template <class> class L, class T, class U>
struct Rebind<L<T>, U> {
    using type = L<U>;
};

// Steps by element pointers on a const list. Tests check GetCur() after calling this, so the walk
// must leave the cursor where it was.
template <class L>
Ints Keys(const L& l) {
    Ints keys;
    for (E* const* p = l.GetFirst(); p; p = l.GetNext(p))
        keys.push_back(*p ? (*p)->key : kEmpty);
    return keys;
}
// Tags tell apart objects with equal keys, which is how the tests see stability and identity.
template <class L>
Ints Tags(const L& l) {
    Ints tags;
    for (E* const* p = l.GetFirst(); p; p = l.GetNext(p))
        tags.push_back(*p ? (*p)->tag : kEmpty);
    return tags;
}

template <class L>
class OwningList : public ::testing::Test {
protected:
    void SetUp() override {
        live = OvTestCounts::live;
        OvTestCounts::Reset();
    }
    // An object taken off a list belongs to the test, which must delete it before this check or
    // the balance is off.
    void TearDown() override { EXPECT_EQ(OvTestCounts::live, live) << "leaked objects"; }
    /// Appends a new object per key (kEmpty for an empty entry); tags count from 0.
    static void Fill(L& l, std::initializer_list<int> keys) {
        int tag = 0;
        // The tag advances only when an object is made: keys {2, kEmpty, 3} give tags 0, none, 1.
        for (int k : keys)
            l.Append(k == kEmpty ? nullptr : new E(k, tag++));
    }
    int live = 0;
};

using OwningKinds = ::testing::Types<OvPDList<E>, OvPXList<E>>;
TYPED_TEST_SUITE(OwningList, OwningKinds, OvListKindName);

TYPED_TEST(OwningList, DestructionDeletesEachObjectOnce) {
    {
        TypeParam l;
        this->Fill(l, {1, 2, 3});
        // Append moves the cursor to the new entry, so after Fill it stands on the last one.
        // Several cursor values expected further down start from this.
        EXPECT_EQ(l.GetCurData()->key, 3);
    }
    EXPECT_EQ(OvTestCounts::destroyed, 3);

    E* kept[3];
    {
        TypeParam l;
        this->Fill(l, {4, 5, 6});
        for (E*& p : kept)
            p = l.TakeOffHead();
        EXPECT_TRUE(l.IsEmpty());
        EXPECT_TRUE(OvCheckList(l));
    }
    // Still the 3 from the first block: neither taking the objects off nor destroying the emptied
    // list deleted one.
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_EQ(kept[0]->key, 4);
    EXPECT_EQ(kept[2]->key, 6);
    for (E* p : kept)
        delete p;
}

TYPED_TEST(OwningList, EveryWayOutDeletesExactlyTheObjectsThatLeave) {
    // One operation on a list of keys 1 to 4 whose cursor starts at index 3, with the keys,
    // deletions and cursor expected afterwards. The operation is a plain function pointer, so its
    // lambda cannot capture anything.
    struct Case {
        const char* name;
        void (*op)(TypeParam&);
        Ints keys;
        int destroyed;
        int cursor;
    };
    // Releasing deletes the object but keeps its entry as null, while Del and TakeOff remove the
    // entry. The cursor then goes to the entry before the removed one: DelCur at 1 gives 0,
    // DelHead gives -1. In the TakeOff rows the one deletion is the test's own delete. Move takes
    // its target as a position before the removal, so Move(0, 3) puts key 1 in front of key 4, at
    // index 2.
    const Case cases[] = {
        {"ReleaseCur", [](TypeParam& l) { l.MoveTo(1), l.ReleaseCur(); }, {1, kEmpty, 3, 4}, 1, 1},
        {"ReleaseCur out", [](TypeParam& l) { l.MoveTo(-1), l.ReleaseCur(); }, {1, 2, 3, 4}, 0, -1},
        {"Release", [](TypeParam& l) { l.Release(3); }, {1, 2, 3, kEmpty}, 1, 3},
        {"ReleaseAll",
         [](TypeParam& l) { l.ReleaseAll(); },
         {kEmpty, kEmpty, kEmpty, kEmpty},
         4,
         -1},
        {"DelCur middle", [](TypeParam& l) { l.MoveTo(1), l.DelCur(); }, {1, 3, 4}, 1, 0},
        {"DelCur out", [](TypeParam& l) { l.MoveTo(-1), l.DelCur(); }, {1, 2, 3, 4}, 0, -1},
        {"DelHead", [](TypeParam& l) { l.DelHead(); }, {2, 3, 4}, 1, -1},
        {"DelTail", [](TypeParam& l) { l.DelTail(); }, {1, 2, 3}, 1, 2},
        {"Del", [](TypeParam& l) { l.Del(2); }, {1, 2, 4}, 1, 1},
        {"SetLength shrinks", [](TypeParam& l) { l.SetLength(1, true); }, {1}, 3, 0},
        {"SetLength grows",
         [](TypeParam& l) { l.MoveTo(1), l.SetLength(6, false); },
         {1, 2, 3, 4, kEmpty, kEmpty},
         0,
         1},
        {"SetLength negative", [](TypeParam& l) { l.SetLength(-2, true); }, {}, 4, -1},
        {"Reset", [](TypeParam& l) { l.Reset(); }, {}, 4, -1},
        {"TakeOffCur", [](TypeParam& l) { delete (l.MoveTo(2), l.TakeOffCur()); }, {1, 2, 4}, 1, 1},
        {"TakeOffTail", [](TypeParam& l) { delete l.TakeOffTail(); }, {1, 2, 3}, 1, 2},
        {"TakeOffHead", [](TypeParam& l) { delete l.TakeOffHead(); }, {2, 3, 4}, 1, -1},
        {"TakeOff invalid",
         [](TypeParam& l) { EXPECT_EQ(l.TakeOff(4), nullptr); },
         {1, 2, 3, 4},
         0,
         -1},
        {"TakeOff negative",
         [](TypeParam& l) { EXPECT_EQ(l.TakeOff(-3), nullptr); },
         {1, 2, 3, 4},
         0,
         -1},
        {"FindDel present",
         [](TypeParam& l) { EXPECT_EQ(l.FindDel(l.GetAt(1)), 1); },
         {1, 3, 4},
         1,
         0},
        {"FindDel absent",
         [](TypeParam& l) {
             // It has the same key as entry 1 but another address. FindDel compares pointers, so
             // it finds nothing.
             E stranger(2);
             EXPECT_EQ(l.FindDel(&stranger), 0);
         },
         {1, 2, 3, 4},
         1,
         -1}, // the one destroyed is the stranger on the stack
        {"Move deletes nothing",
         [](TypeParam& l) { EXPECT_TRUE(l.Move(0, 3)); },
         {2, 3, 1, 4},
         0,
         2},
        {"Move back", [](TypeParam& l) { EXPECT_TRUE(l.Move(3, 0)); }, {4, 1, 2, 3}, 0, 0},
        {"Move refused", [](TypeParam& l) { EXPECT_FALSE(l.Move(9, 0)); }, {1, 2, 3, 4}, 0, 3},
    };
    for (const Case& c : cases) {
        TypeParam l;
        this->Fill(l, {1, 2, 3, 4});
        // Clears the counts after filling, so that they cover the operation alone. They are read
        // before the list goes out of scope and deletes the rest.
        OvTestCounts::Reset();
        c.op(l);
        EXPECT_EQ(Keys(l), c.keys) << c.name;
        EXPECT_EQ(OvTestCounts::destroyed, c.destroyed) << c.name;
        EXPECT_EQ(l.GetCur(), c.cursor) << c.name;
        EXPECT_TRUE(OvCheckList(l)) << c.name;
    }
}

TYPED_TEST(OwningList, EmptyEntriesAndPlaceIn) {
    TypeParam l;
    this->Fill(l, {1, 2});
    l.MoveToFirst();
    // Deletes the object with key 1 but keeps its entry: the length stays 2 while GetDataNum drops
    // to 1.
    l.ReleaseCur();
    EXPECT_EQ(l.GetDataNum(), 1);
    EXPECT_TRUE(l.IsEmptyData(0));
    EXPECT_FALSE(l.IsEmptyData(1));
    // An index outside the list, past the end or negative, reads as empty.
    EXPECT_TRUE(l.IsEmptyData(2));
    EXPECT_TRUE(l.IsEmptyData(-1));
    EXPECT_TRUE(l.IsCurEmpty());
    // PlaceIn fills the first empty entry, here index 0. The second call finds none left and
    // appends at index 2, and the cursor follows.
    EXPECT_EQ(l.PlaceIn(new E(3)), 0);
    EXPECT_EQ(l.PlaceIn(new E(4)), 2);
    EXPECT_EQ(l.GetCur(), 2);
    EXPECT_EQ(Keys(l), (Ints{3, 2, 4}));
    EXPECT_EQ(l.GetDataNum(), 3);

    // With the cursor out the current entry reads as empty, and writes go nowhere.
    l.MoveTo(-1);
    EXPECT_TRUE(l.IsCurEmpty());
    EXPECT_EQ(l.GetCurData(), nullptr);
    // The head node is not an entry. Its data must stay null, because it is what a write with the
    // cursor out could reach.
    EXPECT_EQ(OvListPeek<E*>::Head(l)->m_Data, nullptr);
    // The list's own address is just a recognisable non-null value here; nothing reads through it.
    // Had it been stored, the next check would see it.
    l.SetCurData(reinterpret_cast<E*>(&l));
    EXPECT_EQ(OvListPeek<E*>::Head(l)->m_Data, nullptr);
    EXPECT_EQ(l.TakeOffCur(), nullptr);
    EXPECT_EQ(l.GetLength(), 3);

    // Not each list kind need have a constructor taking a length. In a template the branch is
    // discarded for a kind without one, so the test still compiles.
    if constexpr (std::is_constructible_v<TypeParam, int>) {
        TypeParam sized(3);
        EXPECT_EQ(Keys(sized), (Ints{kEmpty, kEmpty, kEmpty}));
        EXPECT_EQ(sized.GetDataNum(), 0);
    }
    TypeParam one;
    this->Fill(one, {5});
    one.MoveToFirst();
    // The argument is the number of entries to add, not the new length: 1 + 4 = 5. The cursor
    // stays at 0.
    one.IncreaseSize(4);
    EXPECT_EQ(Keys(one), (Ints{5, kEmpty, kEmpty, kEmpty, kEmpty}));
    EXPECT_EQ(one.GetCur(), 0);
    // Writing at index 6 of a list of length 5 grows it to 7 and leaves entry 5 empty.
    one[6] = new E(6);
    EXPECT_EQ(one.GetLength(), 7);
    // The call operator, GetPData and GetCurPData give the object itself, where the subscript
    // gives the stored pointer.
    EXPECT_EQ(one(6).key, 6);
    EXPECT_EQ(one.GetPData(0).key, 5);
    EXPECT_EQ(one.GetCurPData().key, 6);
    EXPECT_TRUE(OvCheckList(one));
}

TYPED_TEST(OwningList, SortByObjectsPutsEmptyEntriesLast) {
    struct Case {
        std::initializer_list<int> keys;
        bool ascending;
        Ints sorted;
        int cursor;
    };
    // Where empty entries had to go to the end, the cursor finishes on the last entry, as with 4
    // for five entries. Without empty entries a sort leaves it out at -1, and a single entry is
    // left alone with the cursor still at 0 from Fill.
    const Case cases[] = {
        {{kEmpty, 3, kEmpty, 1, 2}, true, {1, 2, 3, kEmpty, kEmpty}, 4},
        {{kEmpty, 3, kEmpty, 1, 2}, false, {3, 2, 1, kEmpty, kEmpty}, 4},
        {{kEmpty, kEmpty}, true, {kEmpty, kEmpty}, 1},
        {{3, 1, 2}, true, {1, 2, 3}, -1},
        {{2}, true, {2}, 0},
        {{2, 1, kEmpty, kEmpty, kEmpty}, true, {1, 2, kEmpty, kEmpty, kEmpty}, 4},
    };
    for (const Case& c : cases) {
        TypeParam l;
        this->Fill(l, c.keys);
        OvTestCounts::Reset();
        l.Sort(c.ascending);
        EXPECT_EQ(Keys(l), c.sorted);
        EXPECT_EQ(l.GetCur(), c.cursor);
        EXPECT_EQ(OvTestCounts::destroyed, 0);
        EXPECT_TRUE(OvCheckList(l));
    }

    // Stable among equal keys, in both directions.
    TypeParam l;
    this->Fill(l, {2, 1, 2, kEmpty, 1, 3});
    l.Sort(true);
    // Tags 0 to 4 belong to keys 2, 1, 2, 1, 3. Ascending, the keys 1 keep the order 1, 3 and the
    // keys 2 the order 0, 2.
    EXPECT_EQ(Tags(l), (Ints{1, 3, 0, 2, 4, kEmpty}));
    // Descending is not the ascending result reversed: tags 0, 2 and 1, 3 keep their order within
    // equal keys.
    l.Sort(false);
    EXPECT_EQ(Tags(l), (Ints{4, 0, 2, 1, 3, kEmpty}));
}

// Takes objects, so it can be called only for entries that hold one. The difference serves as a
// three-way result because the keys are small; keys far apart could overflow int.
int ByKey(const E& a, const E& b) { return a.key - b.key; }
// Takes the stored pointers, null included. std::less gives a total order even for pointers to
// unrelated objects, which the built-in < does not promise.
int ByAddressDescending(E* const& a, E* const& b) {
    return std::less<E*>()(a, b) ? 1 : std::less<E*>()(b, a) ? -1 : 0;
}

TYPED_TEST(OwningList, SortWithFunctionsMovesPointersOnly) {
    TypeParam l;
    this->Fill(l, {3, 1, kEmpty, 2, 1});
    // Index 2 is the empty entry and is skipped, so before[0] is the object with key 3.
    const std::vector<E*> before = {l.GetAt(0), l.GetAt(1), l.GetAt(3), l.GetAt(4)};
    OvTestCounts::Reset();
    l.Sort(ByKey);
    EXPECT_EQ(Keys(l), (Ints{1, 1, 2, 3, kEmpty}));
    EXPECT_EQ(Tags(l), (Ints{1, 3, 2, 0, kEmpty}));
    EXPECT_EQ(l.GetCur(), -1);
    EXPECT_EQ(l.GetAt(3), before[0]); // the very same object
    l.Sort(ByAddressDescending);
    // Strict order between neighbours is right because the four objects have distinct addresses
    // and only one entry is null.
    for (std::int32_t i = 0; i + 1 < l.GetLength(); ++i)
        EXPECT_TRUE(std::less<E*>()(l.GetAt(i + 1), l.GetAt(i)));
    EXPECT_EQ(l.GetAt(4), nullptr); // null is the lowest address
    EXPECT_EQ(OvTestCounts::destroyed, 0);
    // Neither sort may make even a temporary object.
    EXPECT_EQ(OvTestCounts::copies + OvTestCounts::constructed, 0);
    EXPECT_TRUE(OvCheckList(l));
}

TYPED_TEST(OwningList, FindByObjects) {
    TypeParam l;
    this->Fill(l, {5, 7, kEmpty, 7, 9});
    const E seven(7);
    // The arguments are the first and last index, both included. A start behind the end, as in 4
    // to 2, or past the list, as in 9, finds nothing, and the empty entry at index 2 matches no
    // key.
    EXPECT_EQ(l.FindData(seven, 0, -1), 1);
    EXPECT_EQ(l.FindData(seven, 2, -5), 3);
    EXPECT_EQ(l.FindData(seven, 2, 2), -1);
    EXPECT_EQ(l.FindData(seven, 4, 2), -1);
    EXPECT_EQ(l.FindData(seven, 9, -1), -1);
    EXPECT_EQ(l.FindData(E(8), 0, -1), -1);

    OvTestQueue<std::int32_t> hits;
    EXPECT_EQ(l.FindData(seven, hits, 0, -1), 2);
    EXPECT_EQ(hits.items, (std::vector<std::int32_t>{1, 3}));
    // The result is the length of the queue, not the hits of this call. The queue still holds 1
    // and 3, and the search from index 2 adds one more: 2 + 1 = 3.
    EXPECT_EQ(l.FindData(seven, hits, 2, -3), 3); // every negative to is the end
    OvListQuene<std::int32_t> listed;
    EXPECT_EQ(l.FindData(seven, listed, 0, 2), 1);

    // On success the cursor moves to the hit. On failure it goes to the index after the range
    // searched, or to -1 when the range ended at the last entry.
    EXPECT_TRUE(l.FindDataTo(seven, 2, -1));
    EXPECT_EQ(l.GetCur(), 3);
    EXPECT_FALSE(l.FindDataTo(seven, 0, 0));
    EXPECT_EQ(l.GetCur(), 1); // end + 1
    EXPECT_FALSE(l.FindDataTo(E(5), 1, -1));
    EXPECT_EQ(l.GetCur(), -1);

    // An object with an equal key exists at index 1, so that index is returned and nothing is
    // added.
    EXPECT_EQ(l.FindDataOrAppend(seven), 1);
    EXPECT_EQ(l.GetLength(), 5);
    OvTestCounts::Reset();
    EXPECT_EQ(l.FindDataOrAppend(E(8)), 5);
    EXPECT_EQ(OvTestCounts::copies, 1); // a new copy, owned by the list
    l.FindDataOrInsertHead(seven);
    EXPECT_EQ(l.GetLength(), 6);
    // The argument is a temporary that dies with this statement, so the list must hold a copy of
    // its own.
    l.FindDataOrInsertHead(E(4));
    EXPECT_EQ(Keys(l), (Ints{4, 5, 7, kEmpty, 7, 9, 8}));
    EXPECT_TRUE(OvCheckList(l));

    TypeParam empty;
    EXPECT_EQ(empty.FindData(seven, 0, -1), -1);
    EXPECT_EQ(empty.FindDataOrAppend(seven), 0);
    // Storing the address of the caller's local would make the list delete an object that was
    // never allocated with new.
    EXPECT_NE(empty.GetAt(0), &seven);
}

TYPED_TEST(OwningList, FindDataDelAcceptsOneOfItsOwnObjects) {
    TypeParam l;
    this->Fill(l, {7, 1, 7, 7, kEmpty, 7});
    OvTestCounts::Reset();
    // The result counts the deleted entries, at indexes 0, 2, 3 and 5. The empty entry matches
    // nothing and stays.
    EXPECT_EQ(l.FindDataDel(E(7)), 4);
    EXPECT_EQ(Keys(l), (Ints{1, kEmpty}));
    EXPECT_EQ(l.GetCur(), -1);

    TypeParam own;
    this->Fill(own, {7, 1, 7, 7});
    OvTestCounts::Reset();
    // The object referred to is deleted by the call, so x must not be used after it.
    const E& x = *own.GetAt(2); // compared against after its own entry is gone
    EXPECT_EQ(own.FindDataDel(x), 3);
    EXPECT_EQ(Keys(own), (Ints{1}));
    // Exactly the three matches: a temporary copy of the key would have raised this count when it
    // was destroyed.
    EXPECT_EQ(OvTestCounts::destroyed, 3);
    EXPECT_TRUE(OvCheckList(own));
}

TYPED_TEST(OwningList, BinarySearchAndOrderedInsertion) {
    TypeParam l;
    this->Fill(l, {1, 3, 5, 7});
    struct Probe {
        int key;
        bool found;
        int cursor;
        int bfind;
    };
    // On a miss the cursor stands on the first greater entry, where the key would be inserted: 4
    // among 1, 3, 5, 7 gives 2. A key beyond the last entry gives -1. BFindData reports any miss
    // as -1, so it cannot tell these cases apart.
    const Probe probes[] = {
        {0, false, 0, -1}, {8, false, -1, -1}, {4, false, 2, -1},
        {6, false, 3, -1}, {5, true, 2, 2},    {1, true, 0, 0},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(l.BFindDataTo(E(p.key), 0, -1), p.found) << p.key;
        EXPECT_EQ(l.GetCur(), p.cursor) << p.key;
        EXPECT_EQ(l.BFindData(E(p.key), 0, -1), p.bfind) << p.key;
    }
    // Key 5 is at index 2, but a range that starts behind its end is empty.
    EXPECT_EQ(l.BFindData(E(5), 3, 1), -1);
    EXPECT_TRUE(OvCheckList(l));

    TypeParam empty;
    EXPECT_FALSE(empty.BFindDataTo(E(1), 0, -1));
    EXPECT_EQ(empty.GetCur(), -1);
    // The failed search above left the cursor at -1, which also means that the key belongs at the
    // end, so the object becomes the only entry.
    EXPECT_TRUE(empty.SortInto(new E(4), false));
    EXPECT_EQ(Keys(empty), (Ints{4}));

    // With false an equal key refuses the object and ownership does not pass. That is why the same
    // pointer can be offered again with true, after which the list owns it.
    E* equal = new E(3, 10);
    EXPECT_FALSE(l.SortInto(equal, false)); // stays the caller's
    EXPECT_EQ(l.GetLength(), 4);
    EXPECT_TRUE(l.SortInto(equal, true));
    // A further equal key goes behind those already there: the keys 3 then carry tags 1, 10, 11,
    // and the new one sits at index 3.
    E* second = new E(3, 11);
    EXPECT_TRUE(l.SortInto(second, true));
    EXPECT_EQ(l.GetCurData(), second);
    EXPECT_EQ(l.GetCur(), 3);
    EXPECT_TRUE(l.SortInto(new E(9), true));
    EXPECT_TRUE(l.SortInto(new E(0), true));
    EXPECT_FALSE(l.SortInto(nullptr, true));
    EXPECT_EQ(Keys(l), (Ints{0, 1, 3, 3, 3, 5, 7, 9}));
    EXPECT_EQ(Tags(l), (Ints{0, 0, 1, 10, 11, 2, 3, 0}));
    EXPECT_TRUE(OvCheckList(l));

    // Empty entries order after every object, where Sort(bool) puts them.
    TypeParam holes;
    this->Fill(holes, {2, kEmpty, 4, kEmpty});
    // The binary search relies on sorted entries, so the holes must first move to the end: 2, 4,
    // empty, empty.
    holes.Sort(true);
    EXPECT_EQ(holes.BFindData(E(4), 0, -1), 1);
    EXPECT_FALSE(holes.BFindDataTo(E(5), 0, -1));
    // Key 5 is greater than every object, so its place is the first empty entry and not -1.
    EXPECT_EQ(holes.GetCur(), 2);
    EXPECT_TRUE(holes.SortInto(new E(3), true));
    EXPECT_EQ(Keys(holes), (Ints{2, 3, 4, kEmpty, kEmpty}));
}

/// An element whose < and > log the call as "key op argument"; its > may be switched
/// off, as a type that orders by < alone would have it.
struct Directed {
    explicit Directed(int k) : key(k) {}
    bool operator<(const Directed& o) const { return Log(o, " < ", key < o.key); }
    bool operator>(const Directed& o) const { return Log(o, " > ", greater && key > o.key); }
    bool operator==(const Directed& o) const { return key == o.key; }
    // Receives the comparison already evaluated and passes it through, so logging does not alter
    // the search. The operand whose operator was called is written first.
    bool Log(const Directed& o, const char* op, bool result) const {
        calls.push_back(std::to_string(key) + op + std::to_string(o.key));
        return result;
    }
    int key;
    // Shared by all instances and by the runs for each list kind, so the test sets it before use
    // and turns it back on at the end.
    inline static bool greater = true;
    inline static std::vector<std::string> calls;
};

TYPED_TEST(OwningList, BinarySearchAsksTheKeysOwnOperators) {
    using L = typename Rebind<TypeParam, Directed>::type;
    using Calls = std::vector<std::string>;
    L l;
    for (int k : {1, 3, 5, 7})
        l.Append(new Directed(k));
    Directed::greater = true;
    Directed::calls.clear();
    EXPECT_FALSE(l.BFindDataTo(Directed(6), 0, -1));
    EXPECT_EQ(l.GetCur(), 3);
    // The ends are asked first: not before 1, not after 7. Halving then meets 3, 5 and 7; 6 is
    // neither after 7 nor equal to it, so the cursor stays at index 3. The key is the left operand
    // each time.
    EXPECT_EQ(Directed::calls, (Calls{"6 < 1", "6 > 7", "6 > 3", "6 > 5", "6 > 7", "6 < 7"}));

    // Without a > that holds nothing lies after an object: 9 meets 3 as an equal.
    Directed::greater = false;
    Directed::calls.clear();
    // 9 is not less than 1, and > denies that it follows 7. The first middle entry is 3 at index
    // 1, and with both operators false it passes for equal.
    EXPECT_TRUE(l.BFindDataTo(Directed(9), 0, -1));
    EXPECT_EQ(l.GetCur(), 1);
    EXPECT_EQ(l.BFindData(Directed(9), 0, -1), 1);
    EXPECT_EQ(Directed::calls.front(), "9 < 1");
    Directed::greater = true;
    EXPECT_FALSE(l.BFindDataTo(Directed(9), 0, -1));
    EXPECT_EQ(l.GetCur(), -1);
}

TYPED_TEST(OwningList, CompareEntryByEntry) {
    TypeParam a, b, c, d;
    this->Fill(a, {1, kEmpty});
    this->Fill(b, {1, kEmpty});
    this->Fill(c, {kEmpty, 1});
    this->Fill(d, {1});
    // Two empty entries in the same position are equal. The same contents in another order, or a
    // different length, are not.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == d);
    EXPECT_TRUE(TypeParam() == TypeParam());
}

TYPED_TEST(OwningList, CopiesDuplicateTheObjects) {
    // Allocated with new so that it can be deleted midway, while the copies made from it are still
    // in use.
    auto* source = new TypeParam;
    this->Fill(*source, {1, kEmpty, 2});
    OvTestCounts::Reset();
    TypeParam copy(*source);
    // Two copies for three entries: an empty entry is carried over as null.
    EXPECT_EQ(OvTestCounts::copies, 2);
    EXPECT_TRUE(copy == *source);
    EXPECT_NE(copy.GetAt(0), source->GetAt(0));
    EXPECT_EQ(OvListPeek<E*>::Head(copy)->m_Data, nullptr);
    EXPECT_TRUE(OvCheckList(copy));

    TypeParam assigned;
    this->Fill(assigned, {7, 8, 9, 10});
    OvTestCounts::Reset();
    assigned = *source;
    // The four objects held before the assignment are deleted, not just overwritten.
    EXPECT_EQ(OvTestCounts::destroyed, 4);
    EXPECT_EQ(Keys(assigned), (Ints{1, kEmpty, 2}));
    const TypeParam& same = assigned;
    // Source and target are the same list here, so deleting the old objects first would destroy
    // what is to be copied.
    assigned = same;
    EXPECT_EQ(Keys(assigned), (Ints{1, kEmpty, 2}));
    delete source; // the copies are independent
    EXPECT_EQ(copy.GetAt(2)->key, 2);
    EXPECT_EQ(assigned.GetAt(0)->key, 1);

    // DeepCopy and << from another owner duplicate; from a plain list they adopt.
    TypeParam other;
    this->Fill(other, {5});
    other.DeepCopy(copy);
    EXPECT_EQ(Keys(other), (Ints{1, kEmpty, 2}));
    EXPECT_NE(other.GetAt(0), copy.GetAt(0));
    other << copy;
    EXPECT_EQ(Keys(other), (Ints{1, kEmpty, 2, 1, kEmpty, 2}));
    EXPECT_NE(other.GetAt(3), copy.GetAt(0));
    // A list of plain pointers deletes no objects, so after the adoption below the owning list
    // alone deletes this one, although both hold its address.
    OvDList<E*> plain;
    plain.Append(new E(6));
    other.ReleaseAll(); // overwriting an entry does not delete its object
    other.DeepCopy(plain);
    EXPECT_EQ(Keys(other), (Ints{6}));
    EXPECT_EQ(other.GetAt(0), plain.GetAt(0)); // adopted
    other << other;                            // doubles with duplicates
    EXPECT_EQ(Keys(other), (Ints{6, 6}));
    EXPECT_NE(other.GetAt(0), other.GetAt(1));

    TypeParam slice;
    // Takes the last two entries, the empty one included, and duplicates the object because the
    // target owns what it holds.
    copy.Right(2, slice);
    EXPECT_EQ(Keys(slice), (Ints{kEmpty, 2}));
    EXPECT_NE(slice.GetAt(1), copy.GetAt(2));
    copy.Left(1, copy); // itself: nothing happens
    EXPECT_EQ(Keys(copy), (Ints{1, kEmpty, 2}));
}

TYPED_TEST(OwningList, CopiesCloneWhenTheTypeCanClone) {
    using CL = typename Rebind<TypeParam, OvTestCloneable>::type;
    CL source;
    source.Append(new OvTestCloneable(1));
    source.Append(new OvTestCloneable(-1)); // its Clone() returns null
    OvTestCounts::Reset();
    CL copy(source);
    // Clone() is asked once for each object, and the null returned by the second becomes an empty
    // entry in the copy.
    EXPECT_EQ(OvTestCounts::clones, 2);
    EXPECT_NE(copy.GetAt(0), nullptr);
    EXPECT_EQ(copy.GetAt(1), nullptr);
    EXPECT_EQ(copy.GetAt(0)->key, 1);
}

TYPED_TEST(OwningList, ConbineMovesObjectsWithTheirNodes) {
    TypeParam a, b;
    this->Fill(a, {1, 2});
    this->Fill(b, {3, 4, 5});
    OvTestCounts::Reset();
    // Moves the entries of b from index 1 to its end behind those of a, and returns the new length
    // of a: 2 + 2 = 4.
    EXPECT_EQ(a.Conbine(b, 1), 4);
    EXPECT_EQ(Keys(a), (Ints{1, 2, 4, 5}));
    EXPECT_EQ(Keys(b), (Ints{3}));
    EXPECT_EQ(OvTestCounts::destroyed + OvTestCounts::copies, 0);
    // Moves the entries of a from index 0 on, so all of them, to the end of b, which keeps its own
    // key 3 in front.
    a.SplitAt(0, b);
    EXPECT_EQ(Keys(b), (Ints{3, 1, 2, 4, 5}));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(OvCheckList(a));
    EXPECT_TRUE(OvCheckList(b));
}

TEST(OvPDListQuene, PopHandsTheObjectOver) {
    const int live = OvTestCounts::live;
    OvTestCounts::Reset();
    {
        OvPDListQuene<E> q;
        E* a = new E(1);
        E* b = new E(2);
        EXPECT_TRUE(q.Push(a));
        EXPECT_TRUE(q.Push(b));
        E* out = nullptr;
        EXPECT_TRUE(q.PeekHead(out));
        EXPECT_EQ(out, a);
        EXPECT_TRUE(q.PeekTail(out));
        EXPECT_EQ(out, b);
        EXPECT_EQ(q.GetLength(), 2);
        EXPECT_TRUE(q.Pop(out));
        EXPECT_EQ(out, a);
        // Pop removes the entry without deleting its object, which would otherwise be gone before
        // the caller could read it.
        EXPECT_EQ(OvTestCounts::destroyed, 0);
        EXPECT_EQ(a->key, 1); // alive, the caller's now
        delete a;
        q.Push(new E(3));
        q.Reset(); // deletes b and 3
        // One deletion by the caller, for a, and two by Reset.
        EXPECT_EQ(OvTestCounts::destroyed, 3);
        // A non-null marker that is compared but never read through: it shows that the failing
        // calls leave the out-parameter alone, where null would hide a reset to null.
        out = reinterpret_cast<E*>(&q);
        EXPECT_FALSE(q.Pop(out));
        EXPECT_FALSE(q.PeekHead(out));
        EXPECT_FALSE(q.PeekTail(out));
        EXPECT_EQ(out, reinterpret_cast<E*>(&q));
        q.Push(new E(4)); // still queued at destruction
        q.Push(new E(5));
    }
    // The queue's destructor adds the two objects still queued to the earlier 3.
    EXPECT_EQ(OvTestCounts::destroyed, 5);
    EXPECT_EQ(OvTestCounts::live, live);
}

TEST(OvPDListQuene, FullQueueLeavesTheObjectWithTheCaller) {
    const int live = OvTestCounts::live;
    {
        OvPDListQuene<E> q(1);
        EXPECT_TRUE(q.Push(new E(1)));
        E* refused = new E(2);
        // A refused Push does not take ownership, so the caller still has to delete the object.
        EXPECT_FALSE(q.Push(refused));
        EXPECT_EQ(q.GetLength(), 1);
        EXPECT_EQ(refused->key, 2);
        delete refused;

        OvPDListQuene<E> none(0);
        E* also = new E(3);
        EXPECT_FALSE(none.Push(also));
        delete also;

        // The limit of 1 binds Push only: the subscript takes the length to 3 regardless.
        q[2] = new E(4); // grows with empty entries
        EXPECT_EQ(q.GetLength(), 3);
        EXPECT_EQ(q[1], nullptr);
        EXPECT_EQ(q[-1], nullptr); // scratch, outside the queue
        // The write goes to a scratch value and is lost. Kept as an entry, it would be deleted by
        // the queue although it is no object of its own.
        q[-1] = reinterpret_cast<E*>(&q);
        EXPECT_EQ(q.GetLength(), 3);

        OvPDListQuene<E> copy(q); // duplicates, so both may delete theirs
        E* out = nullptr;
        EXPECT_TRUE(copy.Pop(out));
        EXPECT_NE(out, nullptr);
        EXPECT_EQ(out->key, 1);
        // Popped from the copy, so it is the caller's to delete, while q still deletes its own
        // object with key 1.
        delete out;
    }
    EXPECT_EQ(OvTestCounts::live, live);
}

} // namespace
