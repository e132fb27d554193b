// Allocation failure: every scenario runs its operation with the 1st, 2nd,
// 3rd, ... allocation failing until the operation completes. After each
// failure the object must hold its invariants, be destructible, and, where
// the operation gave up before changing anything, be unchanged; once it is
// destroyed nothing may be left allocated.

#include "../ga/GaHookFixtures.h"
#include "OvContainers.h"
#include "OvEvent.h"
#include "OvFailingNew.h"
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

#include <cstdint>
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
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// Runs op(*make()) with the k-th allocation failing, for k = 1, 2, ... until op
/// completes; check(object, failed) runs on what op left each time. Returns the
/// number of runs, so that a scenario can prove that it failed at all.
template <class Make, class Op, class Check>
int ForEachFailure(Make make, Op op, Check check) {
    for (int k = 1; k < 100000; ++k) {
        const int reports = Reports();
        const long blocks = OvFailingNew::Live();
        const int elements = OvTestCounts::live;
        bool failed = false;
        {
            auto object = make();
            OvFailingNew::FailAt(k);
            try {
                op(*object);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            OvFailingNew::Disarm();
            check(*object, failed);
        }
        if (Reports() != reports) { // a failed check; its report has allocated memory
            ADD_FAILURE() << "when allocation " << k << " failed";
            return 0;
        }
        EXPECT_EQ(OvFailingNew::Live(), blocks)
            << "blocks leaked when allocation " << k << " failed";
        EXPECT_EQ(OvTestCounts::live, elements)
            << "elements leaked when allocation " << k << " failed";
        if (!failed || Reports() != reports)
            return Reports() != reports ? 0 : k;
    }
    ADD_FAILURE() << "the operation never completed";
    return 0;
}

std::vector<int> Keys(const OvDynArrayBase<OvTestElement>& s) {
    std::vector<int> out;
    for (const OvTestElement& e : OvItems(s))
        out.push_back(e.key);
    return out;
}
/// The keys of an owning container's objects, -1 for an empty entry.
template <class P>
std::vector<int> OwnedKeys(const P& s) {
    const int empty = -1;
    std::vector<int> out;
    for (auto* p : OvItems(s))
        out.push_back(p ? p->key : empty);
    return out;
}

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

TEST(AllocFailure, ArrayCopyAndAssignment) {
    using A = OvDynArray<OvTestElement>;
    auto source = Filled<A>({4, 5, 6, 7});
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) {
                       A copy(*source);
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
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    using A = OvDynArray<OvStringA>;
    auto make = [] {
        auto a = std::make_unique<A>(0, 0);
        for (const char* s : {"alpha", "beta", "gamma"})
            a->Append(OvStringA(s));
        return a;
    };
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
    const std::vector<int> keys = OwnedKeys(*source);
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
                          EXPECT_EQ(OwnedKeys(out), (V({1, 2})));
                      }
                  }),
              1);
    EXPECT_EQ(OwnedKeys(*source), keys);
}

TEST(AllocFailure, OwningArrayGrowthKeepsTheObjects) {
    using P = OvDynPArray<OvTestCloneable>;
    auto make = [] {
        auto p = std::make_unique<P>(2, 0);
        p->Append(new OvTestCloneable(1));
        p->Append(new OvTestCloneable(2));
        return p;
    };
    EXPECT_GT(ForEachFailure(
                  make,
                  [](P& p) {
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
                      EXPECT_EQ(OwnedKeys(p), failed ? V({1, 2}) : V({1, 2, -1, -1, -1, -1}));
                  }),
              1);
}

// --- lists --------------------------------------------------------------------

template <class L>
class ListAllocFailure : public ::testing::Test {};
using ListKinds =
    ::testing::Types<OvList<OvTestElement>, OvDList<OvTestElement>, OvXList<OvTestElement>>;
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
    for (std::int32_t at : {0, 12, 25}) {
        ForEachFailure(
            make, [at](L& l) { l.Insert(at, OvTestElement(99)); },
            [&](L& l, bool failed) {
                EXPECT_TRUE(OvCheckList(l));
                if (failed) {
                    EXPECT_EQ(Keys(l), before);
                } else {
                    std::vector<int> want = before;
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
            return Filled<L>({5, 3, 9, 1, 3, 7, 2});
        },
        [](L& l) { l.Sort(true); },
        [](L& l, bool failed) {
            EXPECT_TRUE(OvCheckList(l));
            std::vector<int> keys = Keys(l);
            if (!failed) {
                EXPECT_EQ(keys, (V({1, 2, 3, 3, 5, 7, 9})));
            }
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
                      EXPECT_EQ(p.a.GetLength(), failed ? 0 : 50);
                      EXPECT_EQ(p.b.GetLength(), failed ? 60 : 10);
                  }),
              1);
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
                                 if (q.Push(e.get()))
                                     e.release();
                             },
                             [](OvPDListQuene<OvTestElement>& q, bool failed) {
                                 EXPECT_EQ(q.GetLength(), failed ? 0 : 1);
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
    for (std::uint32_t page : {1252u, 65001u, 932u}) {
        if (!OvSetThreadCodePage(page))
            continue;
        SCOPED_TRACE(page);
        ForEachFailure([] { return std::make_unique<int>(0); },
                       [](int&) {
                           const OvStringA narrow(u"na\u00EFve \u00E9t\u00E9");
                           const OvStringW wide(static_cast<const char*>(narrow));
                           EXPECT_EQ(Text(wide).size(), 9u);
                       },
                       [](int&, bool) {});
    }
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
    EXPECT_GT(
        ForEachFailure(
            make, [](OvDynArrayStream& s) { s << 2.5; },
            [](OvDynArrayStream& s, bool failed) { EXPECT_EQ(s.GetLength(), failed ? 4 : 12); }),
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
                      s.Write(bytes, 30);
                  },
                  [](OvDynArrayStreamEx& s, bool failed) {
                      EXPECT_EQ(s.GetLength(), failed ? 4 : 30);
                      s.MoveToFirst();
                      std::int32_t v = 0;
                      s >> v;
                      EXPECT_EQ(v, failed ? 7 : 0x030201);
                  }),
              1);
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
    EXPECT_EQ(std::int32_t(Keys(c).size()), c.GetLength());
    if constexpr (!std::is_same_v<C, OvDynArray<OvTestElement>>) {
        EXPECT_TRUE(OvCheckList(c));
    }
}

template <class C>
void SequenceBaseAssignment() {
    SCOPED_TRACE(typeid(C).name());
    OvDList<OvTestElement> source;
    for (int k = 0; k < 30; ++k)
        source.Append(OvTestElement(k));
    const std::vector<int> keys = Keys(source);
    EXPECT_GT(ForEachFailure(
                  [] {
                      return Filled<C>({7, 8});
                  },
                  [&](C& c) {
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
                      fresh.Reset();
                      for (int k = 0; k < n; ++k)
                          fresh.Append(new OvTestCloneable(k));
                      OvDynArrayBase<OvTestCloneable*>& base = p;
                      base = fresh;
                  },
                  [&](P& p, bool failed) {
                      EXPECT_EQ(std::int32_t(OvItems(p).size()), p.GetLength());
                      if (!failed) {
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
                                 OvArray<char>& cells = s;
                                 cells = text;
                             },
                             [&](OvStringA& s, bool failed) {
                                 ASSERT_LT(s.Length(), s.GetLength());
                                 EXPECT_EQ(s.GetDataBuffer()[s.Length()], 0);
                                 EXPECT_EQ(Text(s), failed ? "abc" : Text(text));
                             }),
              1);

    const OvBitArray units(100, 2);
    EXPECT_GT(ForEachFailure([] { return std::make_unique<OvBit2dArray>(2, 3, 1); },
                             [&](OvBit2dArray& g) {
                                 OvBitArray& bits = g;
                                 bits = units;
                             },
                             [](OvBit2dArray& g, bool failed) {
                                 EXPECT_EQ(std::int64_t(g.GetRowNum()) * g.GetColNum(),
                                           g.GetLength());
                                 EXPECT_EQ(g.GetLength(), failed ? 6 : 100);
                                 EXPECT_EQ(g.GetUnitSize(), failed ? 1 : 2);
                             }),
              1);

    OvDynArrayStreamEx source(3);
    for (std::int32_t i = 0; i < 5; ++i)
        source << i;
    const auto assign = [&](OvStream& s) { s = source; };
    const auto whole = [&](OvStream& s, bool failed) {
        std::vector<char> all(std::size_t(s.GetLength()) + 1);
        s.MoveToFirst();
        s.Read(all.data(), s.GetLength()); // every byte up to the length is there
        if (!failed) {
            EXPECT_EQ(s.GetLength(), 20);
            std::int32_t v = -1;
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
    EXPECT_EQ(source.GetCur(), 20);
}

class CountingReactor : public OvEventReactor {
public:
    void OnEvent(const char16_t*, void*) override { ++count; }
    int count = 0;
};

TEST(AllocFailure, PostedEventsAreQueuedWholeOrNotAtAll) {
    CountingReactor reactor;
    OvRegisterReactor(&reactor);
    int posted = 0;
    ForEachFailure([] { return std::make_unique<int>(0); },
                   [&](int&) {
                       OvPostEvent(u"a fairly long event name", nullptr, 0);
                       ++posted;
                   },
                   [](int&, bool) { OvProcessPostEvents(); });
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
        SCOPED_TRACE(static_cast<int>(point) * 10 + static_cast<int>(victim));
        auto make = [point = point, victim = victim] {
            auto t = std::make_unique<TrappedPopulation>();
            t->population.SetMaxNum(5);
            t->population.SetMutationRatio(40);
            FillHooked(t->population, {1, 2, 3, 4});
            t->trap.point = point;
            t->trap.victim = victim;
            t->trap.at = point == HookPoint::Clone || point == HookPoint::Compare ? 9 : 2;
            t->trap.population = &t->population;
            HookTrap::s_armed = &t->trap;
            std::srand(11);
            return t;
        };
        EXPECT_GT(ForEachFailure(
                      make, [](TrappedPopulation& t) { t.population.Evolve(); },
                      [](TrappedPopulation& t, bool failed) {
                          HookTrap::s_armed = nullptr;
                          EXPECT_TRUE(t.population.IsConsistent());
                          EXPECT_EQ(t.population.Generation(), failed ? 0 : 1);
                          EXPECT_TRUE(failed || t.trap.deleted != nullptr);
                      }),
                  20);
    }
    EXPECT_TRUE(HookTrap::s_alive.empty());
}

} // namespace
