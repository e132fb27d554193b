// SPDX-License-Identifier: MIT
// Allocation failure: every scenario runs its operation with the 1st, 2nd,
// 3rd, ... allocation failing until the operation completes. After each
// failure the object must hold its invariants, be destructible, and, where
// the operation gave up before changing anything, be unchanged; once it is
// destroyed nothing may be left allocated.

#include "../ga/GaHookFixtures.h"
#include "OvContainers.h"
#include "OvEvent.h"
#include "OvFailingNew.h"
#include "OvGraph.h"
#include "OvListCheck.h"
#include "OvStream.h"
#include "OvTestElement.h"
#include "OvTestPlatform.h"
#include "OvTestSequence.h"
#include "OvText.h"
#include "bits/OvBit2dArray.h"
#include "bits/OvBitArray.h"
#include "containers/OvPDList.h"
#include "containers/OvPDListQuene.h"
#include "containers/OvPXList.h"
#include "containers/OvXList.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

/// Number of assertion reports of the running test so far.
int Reports() {
    // Passing EXPECT and ASSERT checks record no part in gtest, so this number moves when a check
    // fails. ForEachFailure compares it before and after a run to learn whether its callbacks
    // reported anything. It needs a running test, since current_test_info() is null outside one.
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// Runs op(*make()) with the k-th allocation failing, for k = 1, 2, ... until op
/// completes; check(object, failed) runs on what op left each time. Returns the
/// number of runs, so that a scenario can prove that it failed at all.
template <class Make, class Op, class Check>
int ForEachFailure(Make make, Op op, Check check) {
    // Every turn works on a fresh object, so the effects of one failure do not pile up on those of
    // the last. The bound only ends the loop for an operation that fails at every k; that ends in
    // the ADD_FAILURE after the loop.
    for (int k = 1; k < 100000; ++k) {
        const int reports = Reports();
        // The baselines are taken before make(), so all that the object and op allocate has to be
        // given back by the end of the inner block for the counts to agree again.
        const long blocks = OvFailingNew::Live();
        const int elements = OvTestCounts::live;
        bool failed = false;
        {
            // The object lives in this inner block so that its destructor has run before the live
            // counts are compared. That makes destruction after a failure part of every scenario.
            auto object = make();
            // Armed after make() has returned, so that k counts the allocations of op alone and
            // the setup cannot be hit.
            OvFailingNew::FailAt(k);
            try {
                // Only bad_alloc marks the run as failed. An op that absorbs the failure itself
                // counts as completed, and its check then runs with failed == false.
                op(*object);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            // This has to come before check, which allocates its own vectors and strings. If op
            // made fewer than k allocations, the pending failure would otherwise strike there.
            OvFailingNew::Disarm();
            check(*object, failed);
        }
        // The leak comparison is skipped here because the report's own memory would be counted as
        // a leak. The 0 returned also fails the callers' EXPECT_GT(runs, 1).
        if (Reports() != reports) { // a failed check; its report has allocated memory
            ADD_FAILURE() << "when allocation " << k << " failed";
            return 0;
        }
        EXPECT_EQ(OvFailingNew::Live(), blocks)
            << "blocks leaked when allocation " << k << " failed";
        EXPECT_EQ(OvTestCounts::live, elements)
            << "elements leaked when allocation " << k << " failed";
        // An op that makes n allocations and passes each failure on returns n + 1: runs 1 to n
        // fail and run n + 1 completes. A result above 1 therefore proves that at least one
        // allocation failed, while 1 means that nothing did.
        if (!failed || Reports() != reports)
            return Reports() != reports ? 0 : k;
    }
    ADD_FAILURE() << "the operation never completed";
    return 0;
}

std::vector<int> Keys(const OvDynArrayBase<OvTestElement>& s) {
    // Walks the container through the sequence interface, so one function serves arrays and lists.
    // The vector it fills allocates, so a call inside an op is itself exposed to the failures.
    std::vector<int> out;
    for (const OvTestElement& e : OvItems(s))
        out.push_back(e.key);
    return out;
}
/// The keys of an owning container's objects, -1 for an empty entry.
template <class P>
std::vector<int> OwnedKeys(const P& s) {
    // -1 can stand for an empty entry because the objects that the tests mix with empty entries
    // have keys of zero or more.
    const int empty = -1;
    std::vector<int> out;
    for (auto* p : OvItems(s))
        out.push_back(p ? p->key : empty);
    return out;
}

// Gives a braced list the type std::vector<int>, so that it can be a branch of a conditional
// expression or an argument of EXPECT_EQ, where a bare list has no type. The parentheses of the
// call also keep its commas from splitting the macro's arguments.
std::vector<int> V(std::initializer_list<int> keys) { return std::vector<int>(keys); }

template <class C>
std::unique_ptr<C> Filled(std::initializer_list<int> keys) {
    auto c = std::make_unique<C>();
    for (int k : keys)
        c->Append(OvTestElement(k));
    return c;
}
template <class C>
std::unique_ptr<C> FilledOwner(std::initializer_list<int> keys) {
    auto c = std::make_unique<C>();
    // The raw pointer goes straight to the container, which owns it from then on. The tests use
    // this for their setup, outside the stretch in which allocations fail.
    for (int k : keys)
        c->Append(new OvTestCloneable(k));
    return c;
}

std::string Text(const OvStringA& s) {
    return std::string(static_cast<const char*>(s), std::size_t(s.Length()));
}
std::u16string Text(const OvStringW& s) {
    return std::u16string(static_cast<const char16_t*>(s), std::size_t(s.Length()));
}

// --- arrays -------------------------------------------------------------------

TEST(AllocFailure, ArrayGrowthLeavesTheElementsAndStorage) {
    using A = OvDynArray<OvTestElement>;
    const int runs = ForEachFailure(
        [] {
            // The three appends fill the room of 3, so the Insert under test has to allocate. When
            // it succeeds, the array holds 4 elements in a space of 6; when it fails, the old
            // block of 3 is still the one in use.
            auto a = std::make_unique<A>(3, 2);
            for (int k : {1, 2, 3})
                a->Append(OvTestElement(k));
            return a;
        },
        [](A& a) { a.Insert(1, OvTestElement(9)); },
        [](A& a, bool failed) {
            if (failed) {
                EXPECT_EQ(Keys(a), (V({1, 2, 3})));
                EXPECT_EQ(a.GetSpaceSize(), 3);
            } else {
                EXPECT_EQ(Keys(a), (V({1, 9, 2, 3})));
                EXPECT_EQ(a.GetSpaceSize(), 6);
            }
        });
    EXPECT_GT(runs, 1);
}

TEST(AllocFailure, ArrayAppendsOfPlainValues) {
    // Appends inside the block's room take the inline path and allocate nothing; the one
    // that outgrows the room takes the slots. Either way a failure leaves the figures whole.
    using A = OvDynArray<std::int32_t>;
    // The 20 values are appended before the failures start. The operation then appends 20 to 99,
    // so a failure can come at any growth between those lengths, and the value at each position
    // equals the position.
    auto make = [] {
        auto a = std::make_unique<A>();
        for (std::int32_t i = 0; i < 20; ++i)
            a->Append(i);
        return a;
    };
    EXPECT_GT(ForEachFailure(
                  make,
                  [](A& a) {
                      for (std::int32_t i = 20; i < 100; ++i)
                          a.Append(i);
                  },
                  [](A& a, bool failed) {
                      // An ASSERT, because the loop below reads every position up to the length
                      // and must not run past the room. It returns from this lambda only;
                      // ForEachFailure notices the report and stops the scenario.
                      ASSERT_LE(a.GetLength(), a.GetSpaceSize());
                      // A completed append leaves the position on the new last element, which is
                      // 99 for 100 elements. A failed one leaves it one past the end, so GetCur
                      // equals GetLength.
                      EXPECT_EQ(a.GetCur(), a.GetLength() - (failed ? 0 : 1));
                      for (std::int32_t i = 0; i < a.GetLength(); ++i)
                          ASSERT_EQ(a.GetAt(i), i);
                      if (!failed) {
                          EXPECT_EQ(a.GetSpaceSize(), 110);
                      }
                  }),
              1);
}

TEST(AllocFailure, ArrayCopyAndAssignment) {
    using A = OvDynArray<OvTestElement>;
    auto source = Filled<A>({4, 5, 6, 7});
    // Copy construction has no earlier object to examine, so make supplies an int that op ignores
    // and the copy lives inside op. Here the proof lies in the leak counts that ForEachFailure
    // compares.
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) {
                       A copy(*source);
                       // Keys allocates while the failures are still armed, so some runs throw
                       // here, when the copy is already complete. Unwinding then has to destroy it
                       // without a leak.
                       EXPECT_EQ(Keys(copy), Keys(*source));
                   },
                   [](int&, bool) {});
    // Assignment reallocates before it copies: a failure changes nothing.
    const int runs = ForEachFailure(
        [] {
            return Filled<A>({1, 2});
        },
        [&](A& a) { a = *source; },
        [&](A& a, bool failed) {
            EXPECT_EQ(Keys(a), failed ? V({1, 2}) : Keys(*source));
        });
    EXPECT_GT(runs, 1);
}

/// Elements whose copy allocates: a failure can come in the middle of copying.
TEST(AllocFailure, ArrayOfStringsStaysValid) {
    // The allocations that matter here are those of the strings themselves. Where the library's
    // operator new cannot be replaced they would not be made to fail, so the test is skipped.
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    using A = OvDynArray<OvStringA>;
    auto make = [] {
        auto a = std::make_unique<A>(0, 0);
        for (const char* s : {"alpha", "beta", "gamma"})
            a->Append(OvStringA(s));
        return a;
    };
    // Looks at the invariants alone and not at which strings remain, since copying an element can
    // fail when others have been handled already.
    auto valid = [](A& a, bool) {
        EXPECT_LE(a.GetLength(), a.GetSpaceSize());
        for (const OvStringA& s : OvItems(a))
            EXPECT_LT(s.Length(), s.GetLength());
    };
    EXPECT_GT(ForEachFailure(
                  make, [](A& a) { a.Insert(0, OvStringA("delta")); }, valid),
              1);
    EXPECT_GT(ForEachFailure(
                  make, [](A& a) { A copy(a); }, valid),
              1);
    auto other = make();
    EXPECT_GT(
        ForEachFailure([] { return std::make_unique<A>(); }, [&](A& a) { a = *other; }, valid), 1);
}

TEST(AllocFailure, OwningArrayCopiesGiveNoObjectTwoOwners) {
    using P = OvDynPArray<OvTestCloneable>;
    auto source = FilledOwner<P>({1, 2, 3});
    // Kept so that the last check of the test can prove that none of the copies, assignments and
    // slices altered the source.
    const std::vector<int> keys = OwnedKeys(*source);
    // Empty entries are allowed, because a copy that stops halfway may leave some. A pointer found
    // in both owners is not: the destructors of both would delete the same object.
    auto ownedOnce = [&](P& p, bool) {
        for (OvTestCloneable* o : OvItems(p))
            for (OvTestCloneable* s : OvItems(*source))
                EXPECT_TRUE(o == nullptr || o != s);
    };
    ForEachFailure([] { return std::make_unique<int>(0); }, [&](int&) { P copy(*source); },
                   [](int&, bool) {});
    EXPECT_GT(
        ForEachFailure([] { return FilledOwner<P>({7}); }, [&](P& p) { p = *source; }, ownedOnce),
        1);
    EXPECT_GT(
        ForEachFailure([] { return FilledOwner<P>({7}); }, [&](P& p) { p << *source; }, ownedOnce),
        1);
    // A slice into another owner: its objects go first, then it gets duplicates.
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<OvPDList<OvTestCloneable>>({8, 9});
                  },
                  [&](OvPDList<OvTestCloneable>& out) { source->Mid(0, 1, out); },
                  [&](OvPDList<OvTestCloneable>& out, bool failed) {
                      EXPECT_TRUE(OvCheckList(out));
                      for (OvTestCloneable* o : OvItems(out))
                          for (OvTestCloneable* s : OvItems(*source))
                              EXPECT_TRUE(o == nullptr || o != s);
                      if (!failed) {
                          // Mid(0, 1, out) gives two objects, those at positions 0 and 1, so the
                          // second argument is the last position taken and not a count. The former
                          // objects 8 and 9 are gone.
                          EXPECT_EQ(OwnedKeys(out), (V({1, 2})));
                      }
                  }),
              1);
    EXPECT_EQ(OwnedKeys(*source), keys);
}

TEST(AllocFailure, OwningArrayGrowthKeepsTheObjects) {
    using P = OvDynPArray<OvTestCloneable>;
    auto make = [] {
        // The two objects fill the room of 2, so both placing a third and lengthening the array
        // have to allocate.
        auto p = std::make_unique<P>(2, 0);
        p->Append(new OvTestCloneable(1));
        p->Append(new OvTestCloneable(2));
        return p;
    };
    EXPECT_GT(ForEachFailure(
                  make,
                  [](P& p) {
                      // The unique_ptr keeps the object until PlaceIn has returned. If PlaceIn
                      // throws, the object is deleted here, so the array must not hold it as well;
                      // releasing it before the call would leak it on a failure.
                      std::unique_ptr<OvTestCloneable> o(new OvTestCloneable(3));
                      p.PlaceIn(o.get());
                      o.release(); // the array owns it now
                  },
                  [](P& p, bool failed) {
                      EXPECT_EQ(OwnedKeys(p), failed ? V({1, 2}) : V({1, 2, 3}));
                  }),
              1);
    EXPECT_GT(ForEachFailure(
                  make, [](P& p) { p.SetLength(6, true); },
                  [](P& p, bool failed) {
                      // Lengthening from 2 to 6 adds four empty entries, shown as -1. A failure
                      // adds none of them, so a length that was raised before the allocation
                      // succeeded would show up here.
                      EXPECT_EQ(OwnedKeys(p), failed ? V({1, 2}) : V({1, 2, -1, -1, -1, -1}));
                  }),
              1);
}

// --- lists --------------------------------------------------------------------

template <class L>
class ListAllocFailure : public ::testing::Test {};
using ListKinds =
    ::testing::Types<OvList<OvTestElement>, OvDList<OvTestElement>, OvXList<OvTestElement>>;
// The comma at the end passes an empty variadic argument, the place of gtest's optional name
// generator. Without it, pedantic builds warn about a variadic macro called with too few
// arguments.
TYPED_TEST_SUITE(ListAllocFailure, ListKinds, );

TYPED_TEST(ListAllocFailure, InsertionLeavesTheListAsItWas) {
    using L = TypeParam;
    // 25 elements: the next one starts a new block of an indexed list.
    auto make = [] {
        auto l = std::make_unique<L>();
        for (int k = 0; k < 25; ++k)
            l->Append(OvTestElement(k));
        return l;
    };
    const std::vector<int> before = Keys(*make());
    // The head, the middle and the end: with 25 elements, position 25 is the one after the last,
    // so that insertion is an append.
    for (std::int32_t at : {0, 12, 25}) {
        ForEachFailure(
            make, [at](L& l) { l.Insert(at, OvTestElement(99)); },
            [&](L& l, bool failed) {
                EXPECT_TRUE(OvCheckList(l));
                if (failed) {
                    EXPECT_EQ(Keys(l), before);
                } else {
                    std::vector<int> want = before;
                    // The expected order comes from the same insertion into a std::vector: for at
                    // = 12, the 99 stands between 11 and 12.
                    want.insert(want.begin() + at, 99);
                    EXPECT_EQ(Keys(l), want);
                }
            });
    }
    // A fresh indexed list has no index storage yet: its first Append allocates two blocks.
    EXPECT_GT(ForEachFailure([] { return std::make_unique<L>(); },
                             [](L& l) { l.Append(OvTestElement(1)); },
                             [](L& l, bool failed) {
                                 EXPECT_TRUE(OvCheckList(l));
                                 EXPECT_EQ(l.GetLength(), failed ? 0 : 1);
                             }),
              1);
}

TYPED_TEST(ListAllocFailure, CopiesAndGrowthStayValid) {
    using L = TypeParam;
    auto source = std::make_unique<L>();
    for (int k = 0; k < 60; ++k)
        source->Append(OvTestElement(k));
    // Only the structure is checked. How many elements a half-finished assignment, lengthening or
    // join leaves is not laid down here, but the links and the index must agree with whatever is
    // there.
    auto valid = [](L& l, bool) { EXPECT_TRUE(OvCheckList(l)); };
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) {
                       L copy(*source);
                       EXPECT_EQ(Keys(copy), Keys(*source));
                   },
                   [](int&, bool) {});
    EXPECT_GT(ForEachFailure(
                  [] {
                      return Filled<L>({1, 2, 3});
                  },
                  [&](L& l) { l = *source; }, valid),
              1);
    EXPECT_GT(ForEachFailure(
                  [] {
                      return Filled<L>({1, 2, 3});
                  },
                  [](L& l) { l.SetLength(40, true); }, valid),
              1);
    EXPECT_GT(ForEachFailure([] { return Filled<L>({1}); }, [&](L& l) { l << *source; }, valid), 1);
}

TYPED_TEST(ListAllocFailure, SortLosesNoElement) {
    using L = TypeParam;
    const int runs = ForEachFailure(
        [] {
            // The 3 occurs twice, so a sort that loses or doubles an element cannot pass by luck.
            return Filled<L>({5, 3, 9, 1, 3, 7, 2});
        },
        [](L& l) { l.Sort(true); },
        [](L& l, bool failed) {
            EXPECT_TRUE(OvCheckList(l));
            std::vector<int> keys = Keys(l);
            if (!failed) {
                EXPECT_EQ(keys, (V({1, 2, 3, 3, 5, 7, 9})));
            }
            // After a failure the order may be anything, so the keys are sorted here and compared
            // as a set with repeats: all seven elements must still be in the list.
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(keys, (V({1, 2, 3, 3, 5, 7, 9})));
        });
    EXPECT_GT(runs, 1);
}

TEST(AllocFailure, IndexedListConbineKeepsItsIndex) {
    using L = OvXList<OvTestElement>;
    struct Pair {
        L a, b;
    };
    // a has no index storage yet: recording the moved nodes allocates it.
    EXPECT_GT(ForEachFailure(
                  [] {
                      auto p = std::make_unique<Pair>();
                      for (int k = 0; k < 60; ++k)
                          p->b.Append(OvTestElement(k));
                      return p;
                  },
                  [](Pair& p) { p.a.Conbine(p.b, 10); },
                  [](Pair& p, bool failed) {
                      EXPECT_TRUE(OvCheckList(p.a));
                      EXPECT_TRUE(OvCheckList(p.b));
                      // Conbine(b, 10) moves the elements of b from position 10 on, 60 - 10 = 50
                      // of them, and b keeps the first 10. On a failure both lists keep their old
                      // lengths, so no node may have changed lists by then.
                      EXPECT_EQ(p.a.GetLength(), failed ? 0 : 50);
                      EXPECT_EQ(p.b.GetLength(), failed ? 60 : 10);
                  }),
              1);
}

// --- block-indexed lists -----------------------------------------------------------

/// Lists that keep their positions in a block index from the start.
struct BlockXList : OvXList<OvTestElement> {
    // Called while the list is still empty, so that every element appended later is recorded in
    // the block index and none has to be converted.
    BlockXList() { UseBlockIndex(); }
};
struct BlockPXList : OvPXList<OvTestCloneable> {
    BlockPXList() { UseBlockIndex(); }
};

/// 2048 appended elements: 32 full leaves under a full root, so that an insertion in
/// the middle splits a leaf, the root, and grows a new root.
template <class L, class Add>
std::unique_ptr<L> FullBlocks(Add add) {
    // 2048 elements in 32 leaves make 64 a leaf, so position 1000 lies in leaf 15, which covers
    // 960 to 1023. The caller's add decides whether a value or a new object goes in, which lets
    // plain and owning lists share this function.
    auto l = std::make_unique<L>();
    for (int k = 0; k < 2048; ++k)
        add(*l, k);
    return l;
}

TEST(AllocFailure, BlockIndexedListEditsCompleteOrLeaveTheListAsItWas) {
    using Edit = void (*)(OvXList<OvTestElement>&);
    // The lambdas capture nothing, so they convert to the plain function pointer. Rows that leave
    // out the third member get whole == true from its default; a new edit that may lose elements
    // on failure has to say false.
    const struct {
        const char* name;
        Edit edit;
        bool whole = true; ///< a failure leaves the elements as they were
    } edits[] = {
        {"insert in the middle", [](OvXList<OvTestElement>& l) { l.Insert(1000, 99); }},
        {"insert at the head", [](OvXList<OvTestElement>& l) { l.InsertHead(99); }},
        {"append", [](OvXList<OvTestElement>& l) { l.Append(99); }},
        {"delete", [](OvXList<OvTestElement>& l) { l.Del(700); }},
        {"cut", [](OvXList<OvTestElement>& l) { l.SetLength(1500, true); }},
        {"reverse", [](OvXList<OvTestElement>& l) { l.ReverseList(); }},
        {"rotate", [](OvXList<OvTestElement>& l) { l.Rotate(5, 1700); }},
        {"move", [](OvXList<OvTestElement>& l) { l.Move(3, 2000); }},
        {"join",
         [](OvXList<OvTestElement>& l) {
             OvXList<OvTestElement> other;
             other.Append(7);
             other.Append(8);
             // Start position 0 takes all of other, giving 2050 elements. The list other is built
             // inside the edit, so the failures reach its two appends too, and it is then
             // destroyed on unwinding with l untouched.
             l.Conbine(other, 0);
         }},
        {"split off",
         [](OvXList<OvTestElement>& l) {
             // The part split off belongs to other and is freed with it at the end of the edit, so
             // the leak check covers nodes that have moved from one list to another.
             BlockXList other;
             l.SplitAt(1024, other);
         }},
        {"assign",
         [](OvXList<OvTestElement>& l) {
             // Assignment replaces the contents, and a failure may come after the old elements
             // have gone. The false that ends this row limits the check of a failed run to the
             // structure of the list.
             OvXList<OvTestElement> small;
             small.Append(1);
             l = small;
         },
         false},
    };
    auto make = [] {
        return FullBlocks<BlockXList>([](BlockXList& l, int k) { l.Append(OvTestElement(k)); });
    };
    const std::vector<int> before = Keys(*make());
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        // A list with the ordinary index serves as the model. The same edit is run on it with no
        // failure armed, and its result is what the block-indexed list must reach when the edit
        // completes.
        OvXList<OvTestElement> plain;
        for (int k = 0; k < 2048; ++k)
            plain.Append(OvTestElement(k));
        e.edit(plain);
        const std::vector<int> after = Keys(plain);
        // The number of runs is not checked, because this loop covers every edit alike and an edit
        // that needs no memory completes in the first run.
        ForEachFailure(
            make, [&](BlockXList& l) { e.edit(l); },
            [&](BlockXList& l, bool failed) {
                EXPECT_TRUE(OvCheckList(l)) << e.name;
                if (!failed || e.whole) {
                    EXPECT_EQ(Keys(l), failed ? before : after) << e.name;
                }
            });
    }
    // The first element of an empty list needs the first leaf.
    EXPECT_GT(ForEachFailure([] { return std::make_unique<BlockXList>(); },
                             [](BlockXList& l) { l.Append(OvTestElement(1)); },
                             [](BlockXList& l, bool failed) {
                                 EXPECT_TRUE(OvCheckList(l));
                                 EXPECT_EQ(l.GetLength(), failed ? 0 : 1);
                             }),
              1);
    // Taking up the block index builds it aside: a failure keeps the ordinary one.
    EXPECT_GT(ForEachFailure(
                  [] {
                      auto l = std::make_unique<OvXList<OvTestElement>>();
                      for (int k = 0; k < 200; ++k)
                          l->Append(OvTestElement(k));
                      return l;
                  },
                  [](OvXList<OvTestElement>& l) { l.UseBlockIndex(); },
                  [](OvXList<OvTestElement>& l, bool failed) {
                      EXPECT_TRUE(OvCheckList(l));
                      // The list has the new index exactly when building it completed. After a
                      // failure it must still work with the old one, which OvCheckList has just
                      // confirmed against its 200 elements.
                      EXPECT_EQ(l.HasBlockIndex(), !failed);
                      EXPECT_EQ(l.GetLength(), 200);
                  }),
              1);
}

TEST(AllocFailure, BlockIndexedOwningListNeverFreesWhatItHolds) {
    // A failed filing leaves the object with the caller, who deletes it: the list must
    // not hold it as well. Into an empty list, a full one, and by every other edit.
    for (int size : {0, 1, 2048}) {
        ForEachFailure(
            [size] {
                auto l = std::make_unique<BlockPXList>();
                // The keys are even and the object filed below has the key 1001, so it equals none
                // of those present and is not turned away as a duplicate.
                for (int k = 0; k < size; ++k)
                    l->Append(new OvTestCloneable(2 * k));
                return l;
            },
            [](BlockPXList& l) {
                std::unique_ptr<OvTestCloneable> o(new OvTestCloneable(1001));
                // Ownership passes only when SortInto returns true. If it throws or returns false,
                // the unique_ptr still has the object and deletes it, so a list that had kept the
                // pointer would free it a second time.
                if (l.SortInto(o.get(), false))
                    o.release();
            },
            [size](BlockPXList& l, bool failed) {
                EXPECT_TRUE(OvCheckList(l));
                EXPECT_EQ(l.GetLength(), failed ? size : size + 1);
            });
    }
    auto make = [] {
        return FullBlocks<BlockPXList>(
            [](BlockPXList& l, int k) { l.Append(new OvTestCloneable(k)); });
    };
    // The objects were appended with the keys 0 to 2047, so this vector is already in ascending
    // order and can be compared with the sorted keys of a failed run.
    const std::vector<int> all = OwnedKeys(*make());
    const struct {
        const char* name;
        void (*edit)(BlockPXList&);
        bool whole = true; ///< a failure leaves every object in the list
    } edits[] = {
        {"delete", [](BlockPXList& l) { l.Del(1000); }},
        {"take off", [](BlockPXList& l) { delete l.TakeOff(5); }},
        {"place in",
         [](BlockPXList& l) {
             // The same order as elsewhere: own the object, insert it, then release it. After a
             // failed Insert the key -5 must not be in the list, which the comparison with the
             // 2048 original keys shows.
             std::unique_ptr<OvTestCloneable> o(new OvTestCloneable(-5));
             l.Insert(1000, o.get());
             o.release();
         }},
        {"sort", [](BlockPXList& l) { l.Sort(false); }},
        {"assign",
         [](BlockPXList& l) {
             BlockPXList small;
             std::unique_ptr<OvTestCloneable> o(new OvTestCloneable(3));
             small.Append(o.get());
             o.release();
             l = small;
         },
         false},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ForEachFailure(
            make, [&](BlockPXList& l) { e.edit(l); },
            [&](BlockPXList& l, bool failed) {
                EXPECT_TRUE(OvCheckList(l)) << e.name;
                if (failed && e.whole) {
                    // Sorted first, because a failed sort may leave the objects in another order.
                    // What is required is that each of the 2048 is still there once; a completed
                    // edit is judged by the structure and the leak counts.
                    std::vector<int> keys = OwnedKeys(l);
                    std::sort(keys.begin(), keys.end());
                    EXPECT_EQ(keys, all) << e.name;
                }
            });
    }
}

/// Nodes and arcs by key, counted, without allocating as they compare.
struct CountedNode : OvGraphNode {
    explicit CountedNode(int k) : key(k) { ++live; }
    ~CountedNode() override { --live; }
    int CmpNode(const OvGraphNode& o) const override {
        // The cast relies on every node put into these graphs being a CountedNode. A node of
        // another class in the same graph would be read as one.
        const int ok = static_cast<const CountedNode&>(o).key;
        return key < ok ? -1 : (key > ok ? 1 : 0);
    }
    int key;
    inline static int live = 0;
};
struct CountedArc : OvGraphArc {
    // The keys are copied from the ends when the arc is made, so comparing arcs does not look at
    // the nodes. Despite their names, lo and hi are the first and second end as given and are not
    // put in order.
    CountedArc(CountedNode* a, CountedNode* b) : OvGraphArc(a, b), lo(a->key), hi(b->key) {
        ++live;
    }
    ~CountedArc() override { --live; }
    int CmpArc(const OvGraphArc& o) const override {
        const CountedArc& y = static_cast<const CountedArc&>(o);
        // Orders by the first key and then by the second: (5, 6000) comes before (6000, 6001), and
        // a second arc (7, 1007) compares equal to the first. Comparing instead of subtracting
        // cannot overflow.
        return lo != y.lo ? (lo < y.lo ? -1 : 1) : (hi < y.hi ? -1 : (hi > y.hi ? 1 : 0));
    }
    int lo, hi;
    inline static int live = 0;
};

/// Every filed arc is listed by both its ends, and they are filed nodes.
bool Connected(OvGraph& g) {
    for (std::int32_t i = 0; i < g.GetArcNum(); ++i) {
        OvGraphArc* a = g(i);
        for (int end : {0, 1}) {
            OvGraphNode* n = a->GetNode(end);
            // Find goes by CmpNode, so this asks whether a node with that key is filed in the
            // graph. An arc whose end is missing or was dropped from the graph fails the check.
            if (!n || g.Find(*n) < 0)
                return false;
            bool listed = false;
            // Compares addresses and not keys: the node has to list this very arc. An equal arc
            // that was handed over as a duplicate would not do.
            for (std::int32_t j = 0; j < n->GetArcNum() && !listed; ++j)
                listed = n->GetArc(j) == a;
            if (!listed)
                return false;
        }
    }
    return true;
}

TEST(AllocFailure, GraphFilingKeepsEveryObjectOnceOwned) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    // Create hands the graph an arc and two new nodes; when it throws, what it did not
    // file is gone, and what it filed is connected. Nothing may be freed twice or lost.
    const int nodes = CountedNode::live, arcs = CountedArc::live;
    auto make = [] {
        auto g = std::make_unique<OvGraph>();
        // The second keys, 1000 to 3999, are all different, so 3000 different arcs are handed
        // over. The first keys repeat from k = 97 on, so Create is often given a node whose key it
        // already has.
        for (int k = 0; k < 3000; ++k) // enough arcs for full leaves in the block index
            g->Create(new CountedArc(new CountedNode(k % 97), new CountedNode(1000 + k)));
        return g;
    };
    // The four cases: one end known and one new, both ends new, an arc that is filed already, and
    // two separate node objects with the same key as the ends of one arc.
    for (auto ends : {std::make_pair(5, 6000), std::make_pair(6000, 6001), std::make_pair(7, 1007),
                      std::make_pair(8, 8)}) {
        SCOPED_TRACE(ends.first);
        const std::int32_t before = make()->GetArcNum();
        ForEachFailure(
            make,
            [&](OvGraph& g) {
                // Made so that nothing leaks before Create has it.
                auto a = std::make_unique<CountedNode>(ends.first);
                auto b = std::make_unique<CountedNode>(ends.second);
                auto arc = std::make_unique<CountedArc>(a.get(), b.get());
                // All three objects exist by now, and nothing from the first release to the call
                // of Create can throw. The nodes are let go as well because the arc carries them:
                // Create receives one pointer and answers for all three.
                a.release();
                b.release();
                g.Create(arc.release());
            },
            [&](OvGraph& g, bool failed) {
                EXPECT_TRUE(Connected(g));
                const bool fresh = ends.first != 7; // 7-1007 is filed already
                // A failure adds no arc in any of the four cases, and the completed run adds one
                // except for 7-1007. The pair 8-8 counts as a new arc.
                EXPECT_EQ(g.GetArcNum(), before + (fresh && !failed ? 1 : 0));
            });
    }
    // ForEachFailure watches the blocks and the OvTestElement counts; these two counters cover the
    // nodes and arcs over the whole test, including the graphs built only to be counted.
    EXPECT_EQ(CountedNode::live, nodes);
    EXPECT_EQ(CountedArc::live, arcs);
}

template <class L>
class OwningListAllocFailure : public ::testing::Test {};
using OwningListKinds = ::testing::Types<OvPDList<OvTestCloneable>, OvPXList<OvTestCloneable>>;
TYPED_TEST_SUITE(OwningListAllocFailure, OwningListKinds, );

TYPED_TEST(OwningListAllocFailure, ObjectsAreNeverLostOrShared) {
    using L = TypeParam;
    auto source = FilledOwner<L>({1, 2, 3, 4});
    auto ownedOnce = [&](L& l, bool) {
        EXPECT_TRUE(OvCheckList(l));
        for (OvTestCloneable* o : OvItems(l))
            for (OvTestCloneable* s : OvItems(*source))
                EXPECT_TRUE(o == nullptr || o != s);
    };
    ForEachFailure([] { return std::make_unique<int>(0); }, [&](int&) { L copy(*source); },
                   [](int&, bool) {});
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<L>({7, 8});
                  },
                  [&](L& l) { l = *source; }, ownedOnce),
              1);
    EXPECT_GT(
        ForEachFailure([] { return FilledOwner<L>({7}); }, [&](L& l) { l << *source; }, ownedOnce),
        1);
    // The copy that FindDataOrAppend makes is not lost when its entry cannot be made.
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<L>({1, 2});
                  },
                  [](L& l) { l.FindDataOrAppend(OvTestCloneable(5)); },
                  [](L& l, bool failed) {
                      EXPECT_TRUE(OvCheckList(l));
                      EXPECT_EQ(OwnedKeys(l), failed ? V({1, 2}) : V({1, 2, 5}));
                  }),
              1);
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<L>({1, 2});
                  },
                  [](L& l) { l.FindDataOrInsertHead(OvTestCloneable(5)); },
                  [](L& l, bool failed) {
                      EXPECT_EQ(OwnedKeys(l), failed ? V({1, 2}) : V({5, 1, 2}));
                  }),
              1);
    // An object whose insertion fails stays the caller's.
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<L>({1, 3});
                  },
                  [](L& l) {
                      // The key 2 belongs between 1 and 3, so the entry needs a new node in the
                      // middle of the list. As in the block-indexed test, release follows only a
                      // true result.
                      std::unique_ptr<OvTestCloneable> o(new OvTestCloneable(2));
                      if (l.SortInto(o.get(), true))
                          o.release();
                  },
                  [](L& l, bool failed) {
                      EXPECT_TRUE(OvCheckList(l));
                      EXPECT_EQ(OwnedKeys(l), failed ? V({1, 3}) : V({1, 2, 3}));
                  }),
              1);
    // Sorting moves entries into new nodes; no object and no empty entry may get lost.
    EXPECT_GT(ForEachFailure(
                  [] {
                      auto l = FilledOwner<L>({4, 2, 3});
                      // The list becomes empty, 4, empty, 2, 3: the head insertion shifts
                      // everything by one, and position 2 then lies between 4 and 2.
                      l->InsertHead(nullptr);
                      l->Insert(2, nullptr);
                      return l;
                  },
                  [](L& l) { l.Sort(true); },
                  [](L& l, bool failed) {
                      EXPECT_TRUE(OvCheckList(l));
                      std::vector<int> keys = OwnedKeys(l);
                      if (!failed) {
                          EXPECT_EQ(keys, (V({2, 3, 4, -1, -1})));
                      }
                      std::sort(keys.begin(), keys.end());
                      EXPECT_EQ(keys, (V({-1, -1, 2, 3, 4})));
                  }),
              1);
}

TEST(AllocFailure, QueuesKeepWhatTheyHold) {
    EXPECT_GT(ForEachFailure(
                  [] {
                      auto q = std::make_unique<OvListQuene<std::int32_t>>();
                      q->Push(1);
                      return q;
                  },
                  [](OvListQuene<std::int32_t>& q) { q.Push(2); },
                  [](OvListQuene<std::int32_t>& q, bool failed) {
                      EXPECT_EQ(q.GetLength(), failed ? 1 : 2);
                  }),
              1);
    // A Push that fails leaves the object with the caller.
    EXPECT_GT(ForEachFailure([] { return std::make_unique<OvPDListQuene<OvTestElement>>(); },
                             [](OvPDListQuene<OvTestElement>& q) {
                                 std::unique_ptr<OvTestElement> e(new OvTestElement(1));
                                 // The object is released once Push has returned true. After a
                                 // failure the queue must be empty, since the unique_ptr deletes
                                 // the object on the way out.
                                 if (q.Push(e.get()))
                                     e.release();
                             },
                             [](OvPDListQuene<OvTestElement>& q, bool failed) {
                                 EXPECT_EQ(q.GetLength(), failed ? 0 : 1);
                             }),
              1);
}

// --- the merge sort's tables and buffers -------------------------------------

/// 40 keys with repeats: beyond one insertion run, so the merge buffer is needed.
std::vector<int> SortKeys() {
    std::vector<int> keys;
    for (int i = 0; i < 40; ++i)
        keys.push_back((i * 17) % 13);
    return keys;
}

// The subtraction cannot overflow for these keys, which lie between 0 and 12.
int ByKey(const OvTestElement& a, const OvTestElement& b) { return a.key - b.key; }

/// StableSort with every allocation failing in turn: it completes sorted, or throws
/// having changed nothing.
template <class S, class Keys>
void ExpectStableSortWholeOrUntouched(std::function<std::unique_ptr<S>()> make, Keys keys,
                                      std::function<void(S&)> sort) {
    // Read from a separate object: make gives the same elements each time, so this is the order
    // from which every run starts.
    std::vector<int> input = keys(*make());
    std::vector<int> sorted = input;
    std::stable_sort(sorted.begin(), sorted.end(), [](int a, int b) {
        // With -1 for an empty entry, (3, -1) gives true, (-1, 3) false and (-1, -1) false, so
        // empty entries count as equal to each other and greater than any key. It remains a strict
        // weak ordering, as std::stable_sort requires.
        return a >= 0 && (b < 0 || a < b); // an empty entry (-1) last
    });
    // Stricter than the checks of Sort: after a failure the original order must be intact, not
    // just the set of elements. The sort therefore has to get its memory before it moves anything.
    EXPECT_GT(
        ForEachFailure(make, sort,
                       [&](S& s, bool failed) { EXPECT_EQ(keys(s), failed ? input : sorted); }),
        1);
}

template <class S>
class StableSortAllocFailure : public ::testing::Test {};
using SortedKinds = ::testing::Types<OvDynArray<OvTestElement>, OvList<OvTestElement>,
                                     OvDList<OvTestElement>, OvXList<OvTestElement>>;
TYPED_TEST_SUITE(StableSortAllocFailure, SortedKinds, );

TYPED_TEST(StableSortAllocFailure, SortsWholeOrLeavesTheOrder) {
    using S = TypeParam;
    auto make = [] {
        auto s = std::make_unique<S>();
        for (int k : SortKeys())
            s->Append(OvTestElement(k));
        return s;
    };
    ExpectStableSortWholeOrUntouched<S>(
        make, [](const S& s) { return Keys(s); }, [](S& s) { s.StableSort(ByKey); });
    ExpectStableSortWholeOrUntouched<S>(
        make, [](const S& s) { return Keys(s); }, [](S& s) { s.StableSort(true); });
}

template <class P>
class OwnerStableSortAllocFailure : public ::testing::Test {};
using OwnerKinds = ::testing::Types<OvDynPArray<OvTestCloneable>, OvPDList<OvTestCloneable>,
                                    OvPXList<OvTestCloneable>>;
TYPED_TEST_SUITE(OwnerStableSortAllocFailure, OwnerKinds, );

TYPED_TEST(OwnerStableSortAllocFailure, SortsWholeOrLeavesTheOrder) {
    using P = TypeParam;
    auto make = [] {
        auto p = std::make_unique<P>();
        // The key 5 comes up at i = 11, 24 and 37, so three entries are empty and the sorted
        // result has to end in three times -1.
        for (int k : SortKeys())
            p->Append(k == 5 ? nullptr : new OvTestCloneable(k));
        return p;
    };
    auto keys = [](const P& p) { return OwnedKeys(p); };
    ExpectStableSortWholeOrUntouched<P>(make, keys, [](P& p) { p.StableSort(true); });
    ExpectStableSortWholeOrUntouched<P>(make, keys, [](P& p) {
        // The comparison takes references and has no way to be handed an empty entry. StableSort
        // has to put those last by itself and call this for pairs of objects only.
        p.StableSort(
            [](const OvTestCloneable& a, const OvTestCloneable& b) { return a.key - b.key; });
    });
}

TEST(AllocFailure, PlainArrayAndStringStableSortWholeOrUntouched) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    using A = OvArray<OvTestElement>;
    ExpectStableSortWholeOrUntouched<A>(
        [] {
            auto a = std::make_unique<A>();
            for (int k : SortKeys())
                a->Append(OvTestElement(k));
            return a;
        },
        [](const A& a) {
            // Reads the elements with the array's own begin and end, since Keys takes an
            // OvDynArrayBase.
            std::vector<int> out;
            for (const OvTestElement& e : a)
                out.push_back(e.key);
            return out;
        },
        [](A& a) { a.StableSort(ByKey); });
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // The sort covers the terminator's cell too. The text has 43 characters, so 44 cells are
    // sorted, and the zero, being the smallest value, moves to the front.
    std::string sorted = text + '\0';
    std::stable_sort(sorted.begin(), sorted.end());
    sorted.back() = '\0'; // the sorts leave the text length; its cell gets the zero
    EXPECT_GT(ForEachFailure([&] { return std::make_unique<OvStringA>(text.c_str()); },
                             [](OvStringA& s) {
                                 s.StableSort([](const char& a, const char& b) { return a - b; });
                             },
                             [&](OvStringA& s, bool failed) {
                                 EXPECT_LT(s.Length(), s.GetLength());
                                 if (failed) {
                                     EXPECT_EQ(Text(s), text);
                                 } else {
                                     // Compared through the buffer with an explicit size, because
                                     // the first cell now holds a zero and reading it as a C
                                     // string would stop there.
                                     EXPECT_EQ(std::string(s.GetDataBuffer(), sorted.size()),
                                               sorted);
                                 }
                             }),
              1);
}

// --- text ---------------------------------------------------------------------

TEST(AllocFailure, StringEditsLeaveTheTextAsItWas) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    auto make = [] { return std::make_unique<OvStringA>("abcabc"); };
    struct Edit {
        const char* name;
        void (*op)(OvStringA&);
        const char* result;
    };
    // Expected results start from "abcabc". In "Replace by itself" the replacement is the string
    // being edited, so its old text must stay readable until the new one is complete: each c
    // becomes "abcabc", which gives "ab" + "abcabc" twice.
    const Edit edits[] = {
        {"<<", [](OvStringA& s) { s << "defghi"; }, "abcabcdefghi"},
        {"Insert", [](OvStringA& s) { s.Insert(2, OvStringA("XY")); }, "abXYcabc"},
        {"=", [](OvStringA& s) { s = "a longer text than before"; }, "a longer text than before"},
        {"Replace", [](OvStringA& s) { s.Replace(OvStringA("b"), OvStringA("xyz"), 0, -1); },
         "axyzcaxyzc"},
        {"Replace by itself", [](OvStringA& s) { s.Replace(OvStringA("c"), s, 0, -1); },
         "ababcabcababcabc"},
        {"Del", [](OvStringA& s) { s.Del(OvStringA("bc")); }, "aa"},
        {"Format", [](OvStringA& s) { s.Format("%s-%d", "n", 42); }, "n-42"},
        {"<< int", [](OvStringA& s) { s << 12345; }, "abcabc12345"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        EXPECT_GT(ForEachFailure(make, e.op,
                                 [&](OvStringA& s, bool failed) {
                                     EXPECT_LT(s.Length(), s.GetLength());
                                     // Whichever allocation fails, including one for an argument
                                     // built inside the edit, the old text must still be there in
                                     // full. A half-edited text is not accepted.
                                     EXPECT_EQ(Text(s), failed ? "abcabc" : e.result);
                                 }),
                  1);
    }
    EXPECT_GT(ForEachFailure(
                  make, [](OvStringA& s) { OvStringA joined = s + s; },
                  [](OvStringA& s, bool) { EXPECT_EQ(Text(s), "abcabc"); }),
              1);
    EXPECT_GT(ForEachFailure(
                  make,
                  [](OvStringA& s) {
                      const OvStringA joined = s + 'x';
                      EXPECT_EQ(Text(joined), "abcabcx");
                  },
                  [](OvStringA& s, bool) { EXPECT_EQ(Text(s), "abcabc"); }),
              1);
}

TEST(AllocFailure, WideStringEditsAndConversions) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    auto make = [] { return std::make_unique<OvStringW>(u"abcabc"); };
    EXPECT_GT(ForEachFailure(
                  make, [](OvStringW& s) { s.Replace(OvStringW(u"a"), OvStringW(u"AA"), 0, -1); },
                  [](OvStringW& s, bool failed) {
                      EXPECT_EQ(Text(s), failed ? u"abcabc" : u"AAbcAAbc");
                  }),
              1);
    EXPECT_GT(ForEachFailure(
                  make,
                  [](OvStringW& s) {
                      const OvStringW joined = s + u'x';
                      EXPECT_EQ(Text(joined), u"abcabcx");
                  },
                  [](OvStringW& s, bool) { EXPECT_EQ(Text(s), u"abcabc"); }),
              1);
    // 1250's table is first built here, under the failures; the long text
    // takes the conversions' 16-unit groups.
    for (std::uint32_t page : {1252u, 65001u, 932u, 1250u}) {
        // A page that cannot be set is passed over, so the conversions are tried only with the
        // pages available.
        if (!OvSetThreadCodePage(page))
            continue;
        SCOPED_TRACE(page);
        ForEachFailure([] { return std::make_unique<int>(0); },
                       [](int&) {
                           const OvStringA narrow(u"na\u00EFve \u00E9t\u00E9");
                           const OvStringW wide(static_cast<const char*>(narrow));
                           // The text has 9 units. In UTF-8 it takes 12 bytes, as three of its
                           // letters need two each, and it must come back as 9 units. Sizes are
                           // compared and not texts, because a page such as 932 lacks some of
                           // these letters and gives a substitute.
                           EXPECT_EQ(Text(wide).size(), 9u);
                           const char16_t* longer =
                               u"a text long enough for the groups, \u00E9t\u00E9";
                           // The temporary OvStringA lives until the end of the full expression,
                           // so the pointer taken from it stays valid while back is being built.
                           const OvStringW back(static_cast<const char*>(OvStringA(longer)));
                           EXPECT_EQ(Text(back).size(), std::char_traits<char16_t>::length(longer));
                       },
                       [](int&, bool) {});
    }
    // The code page is state of the thread and the loop leaves whichever it set last. Setting 1252
    // here keeps later code on this thread from depending on the list above.
    OvSetThreadCodePage(1252);
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [](int&) { EXPECT_EQ(CompareLabelA("Item2", "Item10"), -1); },
                   [](int&, bool) {});
}

// --- streams, bits and events -------------------------------------------------

TEST(AllocFailure, StreamWritesAndCopies) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    auto make = [] {
        auto s = std::make_unique<OvDynArrayStream>(0, 0);
        *s << std::int32_t(258);
        return s;
    };
    // The stream holds the 4 bytes of one int32 and the double adds 8, so 12 after success. After
    // a failure the length is still 4: no part of the double is counted.
    EXPECT_GT(
        ForEachFailure(
            make, [](OvDynArrayStream& s) { s << 2.5; },
            [](OvDynArrayStream& s, bool failed) { EXPECT_EQ(s.GetLength(), failed ? 4 : 12); }),
        1);
    // A write inside the room (the inline path) and one past it, after a failure too.
    EXPECT_GT(ForEachFailure(
                  [] {
                      // In a room of 6 bytes the int32 takes 4 and the int16 fills the other 2, so
                      // the first allocation is the one for the double. A failure therefore leaves
                      // 6 bytes with the int16 in place, and a completed run 6 + 8 = 14.
                      auto s = std::make_unique<OvDynArrayStream>(6, 0);
                      *s << std::int32_t(258);
                      return s;
                  },
                  [](OvDynArrayStream& s) { s << std::int16_t(-2) << 2.5; },
                  [](OvDynArrayStream& s, bool failed) {
                      EXPECT_EQ(s.GetLength(), failed ? 6 : 14);
                      EXPECT_EQ(s.GetCur(), failed ? 6 : 14);
                      s.MoveToFirst();
                      std::int32_t v = 0;
                      std::int16_t h = 0;
                      s >> v >> h;
                      EXPECT_EQ(v, 258);
                      EXPECT_EQ(h, -2);
                  }),
              1);
    auto other = make();
    *other << std::int16_t(7) << 1.5;
    EXPECT_GT(ForEachFailure(
                  make, [&](OvDynArrayStream& s) { s = *other; },
                  [&](OvDynArrayStream& s, bool failed) {
                      // The length always describes the bytes that are there.
                      EXPECT_EQ(s.GetLength(), failed ? 4 : other->GetLength());
                      s.MoveToFirst();
                      std::int32_t v = 0;
                      s >> v;
                      EXPECT_EQ(v, 258);
                  }),
              1);
}

TEST(AllocFailure, BlockStreamGrowthAndCopies) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    auto make = [] {
        auto s = std::make_unique<OvDynArrayStreamEx>(4);
        *s << std::int32_t(7);
        return s;
    };
    EXPECT_GT(ForEachFailure(
                  make,
                  [](OvDynArrayStreamEx& s) {
                      char bytes[30] = {1, 2, 3};
                      s.MoveToFirst();
                      // Starts at the beginning, over the old int32, and needs many more blocks
                      // than the one of 4 bytes that is there. All of them have to be had before
                      // the first byte is copied: after a failure the old value 7 must still be
                      // readable.
                      s.Write(bytes, 30);
                  },
                  [](OvDynArrayStreamEx& s, bool failed) {
                      EXPECT_EQ(s.GetLength(), failed ? 4 : 30);
                      s.MoveToFirst();
                      std::int32_t v = 0;
                      s >> v;
                      // The first four bytes written are 1, 2, 3 and 0, which a little-endian
                      // machine reads as 0x00030201.
                      EXPECT_EQ(v, failed ? 7 : 0x030201);
                  }),
              1);
    // Typed writes inside a block (the inline path), then into a block still to come.
    EXPECT_GT(ForEachFailure(
                  make,
                  [](OvDynArrayStreamEx& s) {
                      s.MoveToFirst();
                      // The int16 and the two characters fill the block of 4 bytes that exists,
                      // and the int32 needs the next block. These are separate writes, so a
                      // failure of the last leaves the first three in force: length and position
                      // 4, and the new bytes in place of the old 7.
                      s << std::int16_t(5) << 'a' << 'b' << std::int32_t(9);
                  },
                  [](OvDynArrayStreamEx& s, bool failed) {
                      EXPECT_EQ(s.GetLength(), failed ? 4 : 8);
                      EXPECT_EQ(s.GetCur(), failed ? 4 : 8);
                      s.MoveToFirst();
                      std::int16_t h = 0;
                      char a = 0, b = 0;
                      s >> h >> a >> b;
                      EXPECT_EQ(h, 5);
                      EXPECT_EQ(b, 'b');
                  }),
              1);
    // With blocks of 3 bytes, each 4-byte value runs across at least one block boundary. The five
    // values make 20 bytes.
    auto other = std::make_unique<OvDynArrayStreamEx>(3);
    for (std::int32_t i = 0; i < 5; ++i)
        *other << i;
    EXPECT_GT(ForEachFailure(
                  make, [&](OvDynArrayStreamEx& s) { s = *other; },
                  [&](OvDynArrayStreamEx& s, bool failed) {
                      // Whatever the outcome, every byte up to the length is there.
                      std::vector<char> all(std::size_t(s.GetLength()) + 1);
                      s.MoveToFirst();
                      s.Read(all.data(), s.GetLength());
                      EXPECT_EQ(s.GetLength(), failed ? 4 : 20);
                      if (failed) {
                          std::int32_t v = 0;
                          s >> v;
                          EXPECT_EQ(v, 7);
                      }
                  }),
              1);
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) { OvDynArrayStreamEx copy(*other); }, [](int&, bool) {});
}

TEST(AllocFailure, BitArrayReAllocateAndAssignment) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    auto make = [] {
        auto b = std::make_unique<OvBitArray>(16, 1);
        b->Set(3);
        return b;
    };
    EXPECT_GT(ForEachFailure(
                  make, [](OvBitArray& b) { b.ReAllocate(64); },
                  [](OvBitArray& b, bool failed) {
                      EXPECT_EQ(b.GetLength(), failed ? 16 : 64);
                      EXPECT_TRUE(b[3]);
                  }),
              1);
    OvBitArray other(40, 2);
    EXPECT_GT(ForEachFailure(
                  make, [&](OvBitArray& b) { b = other; },
                  [](OvBitArray& b, bool failed) {
                      // 40 units of 2 bits are 80 bits, or 10 bytes, which is the most the target
                      // may hold after the assignment. The 16 units of 1 bit that remain after a
                      // failure take fewer.
                      EXPECT_LE(b.GetByteSize(), 10);
                      if (failed) { // as it was, so that a grid's counts stay right too
                          EXPECT_EQ(b.GetUnitSize(), 1);
                          EXPECT_EQ(b.GetLength(), 16);
                      }
                  }),
              1);
}

// --- assignment through a base reference ---------------------------------------
//
// Whatever allocation fails, the target is whole: its length is what a walk finds,
// a list's ring and index are right, an owner shares no object, a string keeps its
// terminator, a grid's counts cover its units, a stream's length its bytes.

template <class C>
void ExpectSequenceWhole(C& c) {
    // The length the container states must be the number of elements a walk really finds, also
    // when the assignment stopped halfway.
    EXPECT_EQ(std::int32_t(Keys(c).size()), c.GetLength());
    // OvCheckList is for the lists. The if constexpr drops the call from the array's
    // instantiation, so it does not have to compile for an array.
    if constexpr (!std::is_same_v<C, OvDynArray<OvTestElement>>) {
        EXPECT_TRUE(OvCheckList(c));
    }
}

template <class C>
void SequenceBaseAssignment() {
    SCOPED_TRACE(typeid(C).name());
    // The source is a list of one fixed kind while the target C varies, so the assignment can rely
    // only on what the sequence interface offers.
    OvDList<OvTestElement> source;
    for (int k = 0; k < 30; ++k)
        source.Append(OvTestElement(k));
    const std::vector<int> keys = Keys(source);
    EXPECT_GT(ForEachFailure(
                  [] {
                      return Filled<C>({7, 8});
                  },
                  [&](C& c) {
                      // The static type of the left side picks the operator: through this
                      // reference it is the one declared for OvDynArrayBase, where a plain c =
                      // source would look at the operators of C first.
                      OvDynArrayBase<OvTestElement>& base = c;
                      base = source;
                  },
                  [&](C& c, bool failed) {
                      ExpectSequenceWhole(c);
                      if (!failed) {
                          EXPECT_EQ(Keys(c), keys);
                      }
                  }),
              1);
}

template <class P>
void OwnerBaseAssignment() {
    SCOPED_TRACE(typeid(P).name());
    auto source = FilledOwner<OvPDList<OvTestCloneable>>({1, 2, 3, 4});
    EXPECT_GT(ForEachFailure([] { return FilledOwner<P>({7}); },
                             [&](P& p) {
                                 OvDynArrayBase<OvTestCloneable*>& base = p;
                                 base = *source;
                             },
                             [&](P& p, bool failed) {
                                 // The source is an owner and keeps its objects, so the target
                                 // must have made duplicates. A shared pointer would be deleted by
                                 // both.
                                 for (OvTestCloneable* o : OvItems(p))
                                     for (OvTestCloneable* q : OvItems(*source))
                                         EXPECT_TRUE(o == nullptr || o != q);
                                 if (!failed) {
                                     EXPECT_EQ(OwnedKeys(p), (V({1, 2, 3, 4})));
                                 }
                             }),
              1);
    EXPECT_EQ(OwnedKeys(*source), (V({1, 2, 3, 4})));
}

/// An owner assigned n pointers it does not own, through the interface: its own objects go,
/// and on failure the pointers stay the caller's (deleted here) and no entry holds one.
template <class P>
void OwnerFromPlainPointers(int n) {
    SCOPED_TRACE(typeid(P).name());
    OvDynArray<OvTestCloneable*> fresh;
    fresh.SetSpaceSize(n); // so that filling it allocates nothing but the objects
    EXPECT_GT(ForEachFailure(
                  [] {
                      return FilledOwner<P>({7, 8, 9});
                  },
                  [&](P& p) {
                      // After a failed run the check below has deleted these objects, but their
                      // pointers are still in the array. They have to go before new ones are
                      // added, or the next failure would delete them again.
                      fresh.Reset();
                      for (int k = 0; k < n; ++k)
                          fresh.Append(new OvTestCloneable(k));
                      OvDynArrayBase<OvTestCloneable*>& base = p;
                      base = fresh;
                  },
                  [&](P& p, bool failed) {
                      EXPECT_EQ(std::int32_t(OvItems(p).size()), p.GetLength());
                      if (!failed) {
                          // A plain array owns nothing, so here the target takes the very
                          // pointers, where an owning source gives it duplicates. They now belong
                          // to p, which is why the lambda returns before the loop that deletes
                          // them.
                          EXPECT_EQ(OvItems(p), OvItems(fresh));
                          return;
                      }
                      for (OvTestCloneable* o : OvItems(p))
                          for (OvTestCloneable* q : OvItems(fresh))
                              EXPECT_TRUE(o == nullptr || o != q);
                      for (OvTestCloneable* q : OvItems(fresh))
                          delete q;
                  }),
              1);
}

TEST(AllocFailure, AssignmentThroughTheSequenceInterfaceLeavesTheTargetWhole) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    SequenceBaseAssignment<OvDynArray<OvTestElement>>();
    SequenceBaseAssignment<OvList<OvTestElement>>();
    SequenceBaseAssignment<OvDList<OvTestElement>>();
    SequenceBaseAssignment<OvXList<OvTestElement>>();
    OwnerBaseAssignment<OvDynPArray<OvTestCloneable>>();
    OwnerBaseAssignment<OvPDList<OvTestCloneable>>();
    OwnerBaseAssignment<OvPXList<OvTestCloneable>>();
    // The target starts with three objects, so 2 makes the assignment shorten it and 5 makes it
    // grow.
    for (int n : {2, 5}) {
        OwnerFromPlainPointers<OvDynPArray<OvTestCloneable>>(n);
        OwnerFromPlainPointers<OvPDList<OvTestCloneable>>(n);
        OwnerFromPlainPointers<OvPXList<OvTestCloneable>>(n);
    }
}

TEST(AllocFailure, AssignmentThroughThePlainArraysAndStreamsLeavesTheTargetWhole) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    const OvStringA text("a text longer than the target");
    EXPECT_GT(ForEachFailure([] { return std::make_unique<OvStringA>("abc"); },
                             [&](OvStringA& s) {
                                 // Through this reference the assignment is that of the plain
                                 // array, which deals in cells and not in text. The string must
                                 // still come out with its length and terminator right.
                                 OvArray<char>& cells = s;
                                 cells = text;
                             },
                             [&](OvStringA& s, bool failed) {
                                 // An ASSERT, because the next line reads the cell at Length(),
                                 // which has to lie inside the buffer.
                                 ASSERT_LT(s.Length(), s.GetLength());
                                 EXPECT_EQ(s.GetDataBuffer()[s.Length()], 0);
                                 EXPECT_EQ(Text(s), failed ? "abc" : Text(text));
                             }),
              1);

    // The plain array's edits through the same reference keep the string whole too.
    using Edit = void (*)(OvArray<char>&);
    // Each lambda is converted to Edit explicitly, since three lambdas have three types and a
    // braced list in a range for needs one. All three edits must allocate at least once, Reset
    // included, for the run count to exceed 1.
    for (Edit edit : {Edit([](OvArray<char>& a) { a.Insert(1, 'x'); }),
                      Edit([](OvArray<char>& a) { a.ReAllocate(40, true); }),
                      Edit([](OvArray<char>& a) { a.Reset(); })}) {
        EXPECT_GT(ForEachFailure([] { return std::make_unique<OvStringA>("abc"); },
                                 [&](OvStringA& s) { edit(s); },
                                 [](OvStringA& s, bool failed) {
                                     ASSERT_LT(s.Length(), s.GetLength());
                                     EXPECT_EQ(s.GetDataBuffer()[s.Length()], 0);
                                     if (failed) {
                                         EXPECT_EQ(Text(s), "abc");
                                     }
                                 }),
                  1);
    }

    const OvBitArray units(100, 2);
    EXPECT_GT(ForEachFailure([] { return std::make_unique<OvBit2dArray>(2, 3, 1); },
                             [&](OvBit2dArray& g) {
                                 OvBitArray& bits = g;
                                 bits = units;
                             },
                             [](OvBit2dArray& g, bool failed) {
                                 // A grid keeps rows and columns beside the length of its bit
                                 // array, and an assignment through the base could change one
                                 // without the others. The product is formed in 64 bits so that it
                                 // cannot overflow.
                                 EXPECT_EQ(std::int64_t(g.GetRowNum()) * g.GetColNum(),
                                           g.GetLength());
                                 EXPECT_EQ(g.GetLength(), failed ? 6 : 100);
                                 EXPECT_EQ(g.GetUnitSize(), failed ? 1 : 2);
                             }),
              1);

    OvDynArrayStreamEx source(3);
    for (std::int32_t i = 0; i < 5; ++i)
        source << i;
    // Takes the base class, so the same operation and the same check serve both stream classes,
    // and the operator used is the one for OvStream.
    const auto assign = [&](OvStream& s) { s = source; };
    const auto whole = [&](OvStream& s, bool failed) {
        // The extra byte keeps the buffer non-empty even when a failure has left a stream of
        // length 0.
        std::vector<char> all(std::size_t(s.GetLength()) + 1);
        s.MoveToFirst();
        s.Read(all.data(), s.GetLength()); // every byte up to the length is there
        if (!failed) {
            EXPECT_EQ(s.GetLength(), 20);
            std::int32_t v = -1;
            // The values 0 to 4 take 4 bytes each, so the last starts at offset 16 and reading
            // there must give 4.
            s.MoveTo(16);
            s >> v;
            EXPECT_EQ(v, 4);
        }
    };
    EXPECT_GT(
        ForEachFailure([] { return std::make_unique<OvDynArrayStream>(0, 0); }, assign, whole), 1);
    EXPECT_GT(ForEachFailure([] { return std::make_unique<OvDynArrayStreamEx>(4); }, assign, whole),
              1);
    EXPECT_EQ(source.GetLength(), 20);
    // Assigning from the source must not leave its position moved: it still stands after the last
    // byte written, at 20.
    EXPECT_EQ(source.GetCur(), 20);
}

class CountingReactor : public OvEventReactor {
public:
    void OnEvent(const char16_t*, void*) override { ++count; }
    int count = 0;
};

TEST(AllocFailure, PostedEventsAreQueuedWholeOrNotAtAll) {
    CountingReactor reactor;
    // The reactor is registered by address and lives on this stack frame, so it has to be
    // unregistered at the end of the test, before it goes out of scope.
    OvRegisterReactor(&reactor);
    int posted = 0;
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) {
                       OvPostEvent(u"a fairly long event name", nullptr, 0);
                       // Reached only when OvPostEvent did not throw, so it counts the events that
                       // were accepted.
                       ++posted;
                   },
                   [](int&, bool) { OvProcessPostEvents(); });
    // An event whose posting failed must not reach the reactor, and an accepted one must reach it
    // once. The loop ends at the first completed run, so both numbers are 1.
    EXPECT_EQ(reactor.count, posted);
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) { OvSendEvent(u"sent", nullptr, 0); }, [](int&, bool) {});
    OvUnRegisterReactor(&reactor);
}

// --- genetic algorithm -----------------------------------------------------------

/// A population with a trap armed for its next Evolve.
struct TrappedPopulation {
    HookedPop population;
    HookTrap trap;
    // Runs before the members are destroyed. The trap goes first and the population after it, so
    // without this line the population's hooks could still find the address of a trap that is
    // gone.
    ~TrappedPopulation() { HookTrap::s_armed = nullptr; }
};

TEST(AllocFailure, GaGenerationWhoseHooksDeleteIndividuals) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    // Each scenario's hook deletes one individual mid-generation; every allocation of the
    // generation (children, genes, the snapshot, the note of a deletion) fails in turn.
    const std::pair<HookPoint, Victim> traps[] = {
        {HookPoint::NewFirst, Victim::Partner},    {HookPoint::NewSecond, Victim::Receiver},
        {HookPoint::Clone, Victim::Partner},       {HookPoint::Step, Victim::Bystander},
        {HookPoint::MultiplyAfter, Victim::Child}, {HookPoint::Mutation, Victim::Receiver},
        {HookPoint::Compare, Victim::Compared},
    };
    for (const auto& [point, victim] : traps) {
        // Puts both enumerators into one number for the trace: point 3 with victim 2 shows as 32.
        SCOPED_TRACE(static_cast<int>(point) * 10 + static_cast<int>(victim));
        // The init-captures make ordinary copies, because C++17 does not let a lambda capture
        // structured bindings by name.
        auto make = [point = point, victim = victim] {
            auto t = std::make_unique<TrappedPopulation>();
            t->population.SetMaxNum(5);
            t->population.SetMutationRatio(40);
            FillHooked(t->population, {1, 2, 3, 4});
            t->trap.point = point;
            t->trap.victim = victim;
            t->trap.at = point == HookPoint::Clone || point == HookPoint::Compare ? 9 : 2;
            // Stays valid when the unique_ptr is returned, because the population and its trap sit
            // in the same heap object and that does not move.
            t->trap.population = &t->population;
            // Armed after the population has been filled, so that individuals made during the
            // setup do not spring the trap.
            HookTrap::s_armed = &t->trap;
            // Seeding again in every run makes std::rand repeat its sequence, so that the runs of
            // a scenario differ in the failing allocation and not in the numbers drawn.
            std::srand(11);
            return t;
        };
        EXPECT_GT(ForEachFailure(
                      make, [](TrappedPopulation& t) { t.population.Evolve(); },
                      [](TrappedPopulation& t, bool failed) {
                          // Disarmed before the checks, which may call the same hooks while they
                          // examine the population.
                          HookTrap::s_armed = nullptr;
                          EXPECT_TRUE(t.population.IsConsistent());
                          EXPECT_EQ(t.population.Generation(), failed ? 0 : 1);
                          // A failure may come before the hook is reached, so this is asked of the
                          // completed run alone: there the trap must have deleted its victim, or
                          // the scenario would have tested nothing.
                          EXPECT_TRUE(failed || t.trap.deleted != nullptr);
                      }),
                  20);
    }
    // All populations are gone by now, so an individual still listed here was neither freed by its
    // population nor by the hook.
    EXPECT_TRUE(HookTrap::s_alive.empty());
}

TEST(AllocFailure, GaAppendsKeepTheOrderWithOrWithoutTheirIndex) {
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    // The first Append builds the search's index, the next ones record into it; where
    // any of that cannot be allocated the search walks instead, and the order holds.
    auto make = [] {
        auto p = std::make_unique<HookedPop>();
        FillHooked(*p, {5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4});
        return p;
    };
    std::int32_t appended = 0;
    EXPECT_GT(ForEachFailure(
                  make,
                  [&appended](HookedPop& p) {
                      // Set back in each run, because the counter lives outside the lambda and
                      // still holds the figure of the run before.
                      appended = 0;
                      for (int v : {5, 0, 9, 5, 2}) {
                          p.Append(HookedInd::Make({v, v, v}));
                          ++appended;
                      }
                  },
                  [&appended](HookedPop& p, bool failed) {
                      EXPECT_TRUE(p.IsConsistent());
                      // When the third append fails, appended is 2 and the length must be 22. The
                      // individual of the failing call is not in the population, and the leak
                      // check shows that it was freed.
                      EXPECT_EQ(p.GetLength(), 20 + (failed ? appended : 5));
                  }),
              10);
    EXPECT_TRUE(HookTrap::s_alive.empty());
}

} // namespace
