// SPDX-License-Identifier: MIT
// Caller code that throws: every comparison, copy, assignment and Clone that a
// container, plain array or string calls is made to throw, one k at a time, and
// afterwards the container must still be sound: walkable with the length it
// reports, each element (or owned object) held once, nothing leaked, a
// permutation after a reordering, a string's text whole behind its zero.

#include "OvContainers.h"
#include "OvListCheck.h"
#include "OvText.h"
#include "OvThrowingElement.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using E = OvThrowingElement;
using Tags = std::vector<int>;

// Used as the kinds mask of Arm, this puts comparisons, copies and clones under one shared count:
// the k-th call is the k-th of any of the three, in the order in which the operation makes them.
constexpr int kAll = OvThrowPlan::kCompare | OvThrowPlan::kCopy | OvThrowPlan::kClone;

/// Runs op once counting the calls of kinds, then once for every k with the k-th
/// throwing (every stride-th k past the first 64 when stride > 1), each on a fresh
/// object from make; check sees the object after every run, thrown or not.
template <class Make, class Op, class Check>
void ForEveryThrow(int kinds, Make make, Op op, Check check, long stride = 1) {
    const int base = E::live; // a leak earlier in the test shows once, not in every run
    long calls = 0;
    {
        // The object is built before Arm, so the copies made while filling it are not counted and
        // call 1 is the first one that op itself makes.
        auto s = make();
        OvThrowPlan::Arm(kinds, 0);
        op(*s);
        // Disarming comes before check, here and in the loop below, so that nothing check does can
        // throw or add to the count.
        calls = OvThrowPlan::Disarm();
        check(*s, false);
    }
    // The block above has ended and destroyed the object, so the live count must be back at its
    // starting value. The assertion returns from this function, so no throwing run starts on top
    // of an operation that leaks even without a throw.
    ASSERT_EQ(E::live, base) << "leak without a throw";
    // With stride 97, k runs 1, 2, ... 64 and then 161, 258 and so on up to calls. With stride 1
    // no k is left out.
    for (long k = 1; k <= calls; k += k < 64 ? 1 : stride) {
        SCOPED_TRACE("throw at call " + std::to_string(k) + " of " + std::to_string(calls));
        {
            auto s = make();
            bool threw = false;
            OvThrowPlan::Arm(kinds, k);
            try {
                op(*s);
            } catch (const OvTestThrow&) {
                // Only OvTestThrow is caught; any other exception leaves this function and fails
                // the test in gtest.
                threw = true;
            }
            OvThrowPlan::Disarm();
            // A fresh object repeats the calls of the counting run, so call k is reached for every
            // k up to calls. An operation that swallows the exception, or whose number of calls
            // varies from run to run, fails here.
            EXPECT_TRUE(threw);
            check(*s, threw);
        }
        ASSERT_EQ(E::live, base) << "leak or double destruction";
        // An ASSERT inside check returns from that lambda alone. This test turns it into an end of
        // the whole loop, and callers that loop over operations ask the same question again after
        // ForEveryThrow returns.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

/// Key and tag of an element to be made; kept apart from live elements.
struct KeyTag {
    int key;
    int tag;
    // Each use, such as Append(e), makes a temporary E that dies with the full expression. The
    // input vectors therefore hold no E, and E::live counts just what the container under test and
    // the running operation keep alive.
    operator E() const { return E(key, tag); }
};

/// n keys with repeats, each element's tag its position.
std::vector<KeyTag> Elements(int n) {
    std::vector<KeyTag> v;
    // For n = 40 the divisor is 14 and the keys run 0, 9, 4, 13, ..., so each of the 14 keys
    // occurs two or three times. For n = 1 or 2 the divisor is 1 and every key is 0. The tags stay
    // unique, which lets the checks tell elements with equal keys apart.
    for (int i = 0; i < n; ++i)
        v.push_back({(i * 7919) % (n / 3 + 1), i});
    return v;
}

/// The element the searches and insertions take (a temporary, alive only in the call).
E X() { return E(3, 999); }

/// The tags of a sequence, walked with GetFirst/GetNext; fails when the walk and
/// the length disagree.
template <class T>
::testing::AssertionResult Walk(const OvDynArrayBase<T>& s, Tags& tags) {
    tags.clear();
    std::int64_t steps = 0;
    for (const T* p = s.GetFirst(); p; p = s.GetNext(p)) {
        // Links damaged by a throw could form a ring, so the walk stops as soon as it passes the
        // reported length instead of running forever.
        if (++steps > s.GetLength())
            return ::testing::AssertionFailure() << "walk longer than the length " << s.GetLength();
        // For an owner T is a pointer, and an empty entry is recorded as -1, a value that no
        // position can have.
        if constexpr (std::is_pointer<T>::value)
            tags.push_back(*p ? (*p)->tag : -1);
        else
            tags.push_back(p->tag);
    }
    // A walk that ends early, for instance after a cut link, is caught here; the test in the loop
    // sees only walks that are too long.
    if (steps != s.GetLength())
        return ::testing::AssertionFailure()
               << "walk of " << steps << " elements, length " << s.GetLength();
    return ::testing::AssertionSuccess();
}

/// The storage checks that each kind of sequence has.
template <class S>
::testing::AssertionResult Sound(const S& s) {
    // is_base_of also holds for OvList itself, so a list of values or of pointers, derived or not,
    // goes to OvCheckList. The arrays have no links to follow and must merely report a length that
    // fits their space.
    if constexpr (std::is_base_of<OvList<E>, S>::value || std::is_base_of<OvList<E*>, S>::value) {
        return OvCheckList(s);
    } else {
        if (s.GetLength() < 0 || s.GetLength() > s.GetSpaceSize())
            return ::testing::AssertionFailure()
                   << "length " << s.GetLength() << ", space " << s.GetSpaceSize();
        return ::testing::AssertionSuccess();
    }
}

::testing::AssertionResult SamePermutation(Tags got, Tags want) {
    // Both arguments are copies, so sorting them leaves the caller's order alone. Since tags are
    // unique, equality proves that nothing was lost or doubled: an input 0, 1, 2 left as 0, 1, 1
    // by a half-done shift fails, even if the keys are equal.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    if (got != want)
        return ::testing::AssertionFailure() << "not a permutation of the input";
    return ::testing::AssertionSuccess();
}

// --- value sequences, through the sequence interface -------------------------------

template <class S>
class OvThrowingSequence : public ::testing::Test {};

using ValueSequences = ::testing::Types<OvDynArray<E>, OvList<E>, OvDList<E>, OvXList<E>>;
// The empty last argument leaves out a name generator, so gtest numbers the instances.
TYPED_TEST_SUITE(OvThrowingSequence, ValueSequences, );

using SeqOp = std::function<void(OvDynArrayBase<E>&)>;

struct NamedOp {
    const char* name;
    SeqOp op;
    // This is also set for searches, comparisons and copies out of the sequence, which must leave
    // the elements as they are. Where it is false, just the storage and the walk are checked, not
    // which elements remain.
    bool reorders; ///< the elements must stay a permutation
};

const std::vector<NamedOp>& SequenceOps() {
    // The table is built once and shared by all four sequence types: its operations capture
    // nothing and reach the sequence through the common base, so each type runs its own overrides
    // or the base's code.
    static const std::vector<NamedOp> ops = {
        {"Sort(compare)", [](OvDynArrayBase<E>& s) { s.Sort(OvThrowingCompare); }, true},
        {"Sort(true)", [](OvDynArrayBase<E>& s) { s.Sort(true); }, true},
        {"Sort(false)", [](OvDynArrayBase<E>& s) { s.Sort(false); }, true},
        {"StableSort(compare)", [](OvDynArrayBase<E>& s) { s.StableSort(OvThrowingCompare); },
         true},
        {"StableSort(true)", [](OvDynArrayBase<E>& s) { s.StableSort(true); }, true},
        {"StableSort(false)", [](OvDynArrayBase<E>& s) { s.StableSort(false); }, true},
        {"Reverse", [](OvDynArrayBase<E>& s) { s.Reverse(0, -1); }, true},
        {"Find", [](OvDynArrayBase<E>& s) { (void)s.Find(X(), 0, -1); }, true},
        {"Find(queue)",
         [](OvDynArrayBase<E>& s) {
             OvListQuene<std::int32_t> q;
             (void)s.Find(X(), q, 0, -1);
         },
         true},
        {"FindTo", [](OvDynArrayBase<E>& s) { (void)s.FindTo(X(), 0); }, true},
        {"BFind", [](OvDynArrayBase<E>& s) { (void)s.BFind(X(), 0, -1); }, true},
        {"BFindTo", [](OvDynArrayBase<E>& s) { (void)s.BFindTo(X(), 0, -1); }, true},
        {"==", [](OvDynArrayBase<E>& s) { (void)(s == s); }, true},
        {"SortInto", [](OvDynArrayBase<E>& s) { (void)s.SortInto(X(), true); }, false},
        {"FindDel", [](OvDynArrayBase<E>& s) { (void)s.FindDel(X()); }, false},
        {"FindOrAppend", [](OvDynArrayBase<E>& s) { (void)s.FindOrAppend(E(-1, 998)); }, false},
        {"FindOrInsertHead", [](OvDynArrayBase<E>& s) { s.FindOrInsertHead(E(-1, 998)); }, false},
        {"Append", [](OvDynArrayBase<E>& s) { (void)s.Append(X()); }, false},
        {"Insert", [](OvDynArrayBase<E>& s) { s.Insert(2, X()); }, false},
        {"SetAll", [](OvDynArrayBase<E>& s) { s.SetAll(X()); }, false},
        {"SetLength", [](OvDynArrayBase<E>& s) { s.SetLength(s.GetLength() + 30, true); }, false},
        {"<< itself", [](OvDynArrayBase<E>& s) { s << s; }, false},
        {"DeepCopy", [](OvDynArrayBase<E>& s) { s.DeepCopy(OvDynArray<E>(s)); }, false},
        {"copy into an array", [](OvDynArrayBase<E>& s) { OvDynArray<E> copy(s); }, true},
        {"copy into a list", [](OvDynArrayBase<E>& s) { OvDList<E> copy(s); }, true},
    };
    return ops;
}

TYPED_TEST(OvThrowingSequence, EveryOperationStaysSound) {
    // The sizes cover the empty sequence, a single element, the smallest one with a pair to
    // compare, and one long enough for repeated keys.
    for (int n : {0, 1, 2, 40}) {
        const std::vector<KeyTag> input = Elements(n);
        Tags inputTags;
        for (const KeyTag& e : input)
            inputTags.push_back(e.tag);
        for (const NamedOp& named : SequenceOps()) {
            SCOPED_TRACE(std::string(named.name) + " on " + std::to_string(n) + " elements");
            ForEveryThrow(
                kAll,
                [&] {
                    // Each call returns a new sequence, because the run before may have left its
                    // own changed or half-done.
                    auto s = std::make_unique<TypeParam>();
                    for (const KeyTag& e : input)
                        s->Append(e);
                    return s;
                },
                named.op,
                [&](TypeParam& s, bool) {
                    EXPECT_TRUE(Sound(s));
                    Tags tags;
                    // Walk both judges the links and fills tags, so the permutation test below
                    // would be meaningless after a failed walk; hence ASSERT and not EXPECT.
                    ASSERT_TRUE(Walk(s, tags));
                    if (named.reorders) {
                        EXPECT_TRUE(SamePermutation(tags, inputTags));
                    }
                });
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// The merge of halves longer than the in-cache pieces, on the slow path of an
// element whose copies may throw (every 97th k past the first 64).
TYPED_TEST(OvThrowingSequence, LongStableSortStaysAPermutation) {
    const std::vector<KeyTag> input = Elements(2100);
    Tags inputTags;
    for (const KeyTag& e : input)
        inputTags.push_back(e.tag);
    // The kinds are armed in separate passes. Each then has its own count, and the sampled k
    // spread over all comparisons in one pass and over all copies in the other.
    for (int kinds : {int(OvThrowPlan::kCompare), int(OvThrowPlan::kCopy)})
        ForEveryThrow(
            kinds,
            [&] {
                auto s = std::make_unique<TypeParam>();
                for (const KeyTag& e : input)
                    s->Append(e);
                return s;
            },
            [](TypeParam& s) { s.StableSort(OvThrowingCompare); },
            [&](TypeParam& s, bool) {
                Tags tags;
                ASSERT_TRUE(Walk(s, tags));
                EXPECT_TRUE(SamePermutation(tags, inputTags));
            },
            97);
}

// --- owners: each object held once, none lost --------------------------------------

template <class S>
class OvThrowingOwner : public ::testing::Test {};

using Owners = ::testing::Types<OvDynPArray<E>, OvPDList<E>, OvPXList<E>>;
TYPED_TEST_SUITE(OvThrowingOwner, Owners, );

/// The objects an owner holds, each once; fails on a second holder of one object.
template <class S>
::testing::AssertionResult HeldOnce(const S& s, std::set<const E*>& held) {
    held.clear();
    std::int32_t entries = 0;
    for (E* const* p = s.GetFirst(); p; p = s.GetNext(p)) {
        if (++entries > s.GetLength())
            return ::testing::AssertionFailure() << "walk longer than the length";
        // An empty entry counts towards the length but holds no object, so it is left out of the
        // set. insert reports false for an address already there, which means two entries would
        // delete the same object.
        if (*p && !held.insert(*p).second)
            return ::testing::AssertionFailure() << "object of tag " << (*p)->tag << " held twice";
    }
    if (entries != s.GetLength())
        return ::testing::AssertionFailure() << "walk and length disagree";
    // This needs every live E to belong to s. An object that was dropped without being deleted
    // makes E::live the larger number; one that was deleted while still held makes it the smaller.
    if (std::int64_t(held.size()) != E::live)
        return ::testing::AssertionFailure()
               << held.size() << " objects held, " << E::live << " alive";
    return ::testing::AssertionSuccess();
}

template <class S>
struct OwnerOp {
    const char* name;
    std::function<void(S&)> op;
    // When true, the check compares addresses and the length, so an operation that deletes, adds
    // or replaces an object must have false here.
    bool keepsObjects; ///< the same objects must be held afterwards
    // Such operations are skipped in the runs with empty entries.
    bool needsFull;    ///< every entry must hold an object
};

template <class S>
std::vector<OwnerOp<S>> OwnerOps() {
    std::vector<OwnerOp<S>> ops = {
        {"Sort(objects)", [](S& s) { s.Sort(OvThrowingCompare); }, true, true},
        {"Sort(pointers)", [](S& s) { s.Sort(OvThrowingComparePtr); }, true, false},
        {"Sort(true)", [](S& s) { s.Sort(true); }, true, false},
        {"StableSort(true)", [](S& s) { s.StableSort(true); }, true, false},
        {"StableSort(false)", [](S& s) { s.StableSort(false); }, true, false},
        {"StableSort(objects)", [](S& s) { s.StableSort(OvThrowingCompare); }, true, false},
        {"StableSort(pointers)", [](S& s) { s.StableSort(OvThrowingComparePtr); }, true, false},
        {"base StableSort(pointers)",
         [](S& s) { static_cast<OvDynArrayBase<E*>&>(s).StableSort(OvThrowingComparePtr); }, true,
         false},
        {"FindData", [](S& s) { (void)s.FindData(X(), 0, -1); }, true, false},
        {"FindData(queue)",
         [](S& s) {
             OvListQuene<std::int32_t> q;
             (void)s.FindData(X(), q, 0, -1);
         },
         true, false},
        {"BFindData", [](S& s) { (void)s.BFindData(X(), 0, -1); }, true, true},
        {"BFindDataTo", [](S& s) { (void)s.BFindDataTo(X(), 0, -1); }, true, true},
        {"==", [](S& s) { (void)(s == s); }, true, false},
        {"FindDataDel", [](S& s) { (void)s.FindDataDel(X()); }, false, false},
        {"SortInto",
         [](S& s) {
             // SortInto gets a raw pointer, and p keeps ownership until the call reports success.
             // If it returns false or throws, p deletes the object, so the container must not have
             // kept the pointer; if it returns true, release hands the object over.
             std::unique_ptr<E> p(new E(3, 999));
             if (s.SortInto(p.get(), true))
                 (void)p.release();
         },
         false, true},
        {"copy", [](S& s) { S copy(s); }, true, false},
        {"assign",
         [](S& s) {
             // Here s is just the source and must come through untouched. The object with tag 997
             // in the target, and whatever was cloned before a throw, must be freed by the time
             // other is destroyed.
             S other;
             other.Append(new E(1, 997));
             other = s;
         },
         true, false},
        {"assign to",
         [](S& s) {
             // Now s is the target: its own objects give way to clones of other's. The result is
             // therefore checked for single ownership and leaks, not for the objects it started
             // with.
             S other;
             other.Append(new E(1, 997));
             s = other;
         },
         false, false},
    };
    // The condition depends on S, so the branch not taken is never instantiated and may name
    // methods that S lacks.
    if constexpr (std::is_same<S, OvDynPArray<E>>::value) {
        ops.push_back({"SortEx(true)", [](S& s) { s.SortEx(true); }, true, false});
        ops.push_back({"SortEx(false)", [](S& s) { s.SortEx(false); }, true, false});
    } else {
        // Elements makes no negative key, so key -1 is new to the list and the operation goes on
        // from the search to making an object of its own.
        ops.push_back(
            {"FindDataOrAppend", [](S& s) { (void)s.FindDataOrAppend(E(-1, 998)); }, false, false});
        ops.push_back({"FindDataOrInsertHead", [](S& s) { s.FindDataOrInsertHead(E(-1, 998)); },
                       false, false});
    }
    return ops;
}

TYPED_TEST(OvThrowingOwner, EveryOperationOwnsEachObjectOnce) {
    for (int n : {0, 2, 40}) {
        for (bool withEmpty : {false, true}) {
            for (const OwnerOp<TypeParam>& named : OwnerOps<TypeParam>()) {
                if (withEmpty && named.needsFull)
                    continue;
                SCOPED_TRACE(std::string(named.name) + " on " + std::to_string(n) + " entries" +
                             (withEmpty ? ", some empty" : ""));
                // This lives outside the lambdas because make fills it and check reads it: it
                // holds the addresses of the objects of the current run.
                std::vector<const E*> objects;
                ForEveryThrow(
                    kAll,
                    [&] {
                        auto s = std::make_unique<TypeParam>();
                        // make runs once for each k, and the addresses of the run before belong to
                        // objects already deleted.
                        objects.clear();
                        for (const KeyTag& e : Elements(n)) {
                            // With empty entries, tags 1, 6, ... 36 of 40 get none, which leaves
                            // 32 objects in 40 entries; of 2 entries the second is empty. From
                            // Append on, the container owns p, and objects merely remembers the
                            // address.
                            E* p = withEmpty && e.tag % 5 == 1 ? nullptr : new E(E(e));
                            s->Append(p);
                            if (p)
                                objects.push_back(p);
                        }
                        return s;
                    },
                    named.op,
                    [&](TypeParam& s, bool) {
                        EXPECT_TRUE(Sound(s));
                        std::set<const E*> held;
                        ASSERT_TRUE(HeldOnce(s, held));
                        if (named.keepsObjects) {
                            // Addresses are compared, not keys or tags, so an operation that put
                            // equal clones in place of the objects would fail.
                            EXPECT_EQ(held, std::set<const E*>(objects.begin(), objects.end()));
                            // The sets know nothing of empty entries, so the length has to show
                            // that none of those was dropped.
                            EXPECT_EQ(s.GetLength(), n); // the empty entries too
                        }
                    });
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

// 3000 objects, the throw anywhere in the sort (every 211th k past the first 64):
// the objects are moved in place through the merge buffer.
TYPED_TEST(OvThrowingOwner, LongStableSortKeepsEveryObject) {
    const std::vector<KeyTag> input = Elements(3000);
    for (int how = 0; how < 3; ++how) {
        std::vector<const E*> objects;
        ForEveryThrow(
            OvThrowPlan::kCompare,
            [&] {
                auto s = std::make_unique<TypeParam>();
                objects.clear();
                for (const KeyTag& e : input) {
                    // Tags 3, 10, ... 2999 get no object: 429 empty entries and 2571 objects. All
                    // three sorts below must cope with the empty ones.
                    E* p = e.tag % 7 == 3 ? nullptr : new E(E(e));
                    s->Append(p);
                    if (p)
                        objects.push_back(p);
                }
                return s;
            },
            [how](TypeParam& s) {
                if (how == 0)
                    s.StableSort(true);
                else if (how == 1)
                    s.StableSort(OvThrowingCompare);
                else
                    s.StableSort(OvThrowingComparePtr);
            },
            [&](TypeParam& s, bool) {
                std::set<const E*> held;
                ASSERT_TRUE(HeldOnce(s, held));
                // HeldOnce has already ruled out double holding and leaks; this adds that the
                // survivors are the very objects that went in.
                EXPECT_EQ(held, std::set<const E*>(objects.begin(), objects.end()));
            },
            211);
    }
}

// The rank sorts compare every pair before they write: a throwing comparison
// leaves the order as it was.
TEST(OvThrowingRankSort, ThrowingComparisonLeavesTheOrder) {
    const std::vector<KeyTag> input = Elements(40);
    Tags inputTags;
    for (const KeyTag& e : input)
        inputTags.push_back(e.tag);
    // The run without a throw really sorts, so the order is compared only after a throw. Equal
    // tags at equal positions are stricter than a permutation.
    auto unchangedIfThrown = [&](const Tags& tags, bool threw) {
        if (threw) {
            EXPECT_EQ(tags, inputTags);
        }
    };
    ForEveryThrow(
        OvThrowPlan::kCompare,
        [&] {
            auto a = std::make_unique<OvDynArray<E>>();
            for (const KeyTag& e : input)
                a->Append(e);
            return a;
        },
        [](OvDynArray<E>& a) { a.Sort(OvThrowingCompare); },
        [&](OvDynArray<E>& a, bool threw) {
            Tags tags;
            ASSERT_TRUE(Walk(a, tags));
            unchangedIfThrown(tags, threw);
        });
    ForEveryThrow(
        OvThrowPlan::kCompare,
        [&] {
            auto a = std::make_unique<OvArray<E>>();
            for (const KeyTag& e : input)
                a->Append(e);
            return a;
        },
        [](OvArray<E>& a) { a.Sort(false); },
        [&](OvArray<E>& a, bool threw) {
            Tags tags;
            for (const E& e : a)
                tags.push_back(e.tag);
            unchangedIfThrown(tags, threw);
        });
    // Pass 0 sorts with the comparison of objects, pass 1 with SortEx.
    for (int how = 0; how < 2; ++how)
        ForEveryThrow(
            OvThrowPlan::kCompare,
            [&] {
                auto a = std::make_unique<OvDynPArray<E>>();
                // Empty entries are made in the SortEx pass alone, since the object comparison of
                // Sort needs every entry to hold an object, as its needsFull mark in OwnerOps
                // says. In that pass 8 of the 40 entries are empty.
                for (const KeyTag& e : input)
                    a->Append(e.tag % 5 == 1 && how ? nullptr : new E(e.key, e.tag));
                return a;
            },
            [how](OvDynPArray<E>& a) {
                if (how)
                    a.SortEx(true);
                else
                    a.Sort(OvThrowingCompare);
            },
            [&](OvDynPArray<E>& a, bool threw) {
                Tags tags;
                ASSERT_TRUE(Walk(a, tags));
                if (threw) {
                    // Walk records an empty entry as -1 while inputTags still has its position:
                    // entry 6 reads -1 against 6 in the SortEx pass. Each object must be found at
                    // its own position.
                    for (std::size_t i = 0; i < tags.size(); ++i)
                        EXPECT_TRUE(tags[i] == inputTags[i] || (how && tags[i] == -1)) << i;
                }
            });
}

// --- the plain array and the strings --------------------------------------------

TEST(OvThrowingArray, EveryOperationStaysSound) {
    const std::vector<std::pair<const char*, std::function<void(OvArray<E>&)>>> ops = {
        {"Sort(compare)", [](OvArray<E>& a) { a.Sort(OvThrowingCompare); }},
        {"Sort(true)", [](OvArray<E>& a) { a.Sort(true); }},
        {"StableSort(compare)", [](OvArray<E>& a) { a.StableSort(OvThrowingCompare); }},
        {"StableSort(false)", [](OvArray<E>& a) { a.StableSort(false); }},
        {"Reverse", [](OvArray<E>& a) { a.Reverse(0, -1); }},
        {"Find", [](OvArray<E>& a) { (void)a.Find(X(), 0, -1); }},
        {"BFind", [](OvArray<E>& a) { (void)a.BFind(X(), 0, -1); }},
        {"==", [](OvArray<E>& a) { (void)(a == a); }},
        {"FindDel", [](OvArray<E>& a) { (void)a.FindDel(X()); }},
        {"FindOrAppend", [](OvArray<E>& a) { (void)a.FindOrAppend(E(-1, 998)); }},
        {"Insert", [](OvArray<E>& a) { a.Insert(a.GetLength() / 2, X()); }},
        {"Del", [](OvArray<E>& a) { a.Del(0); }},
        {"SetAll", [](OvArray<E>& a) { a.SetAll(X()); }},
        {"ReAllocate", [](OvArray<E>& a) { a.ReAllocate(a.GetLength() + 5, true); }},
        {"assign", [](OvArray<E>& a) { a = OvArray<E>(a); }},
    };
    // The smallest size is 1, so Del(0) has an element to remove.
    for (int n : {1, 2, 40}) {
        const std::vector<KeyTag> input = Elements(n);
        for (const auto& [name, op] : ops) {
            SCOPED_TRACE(std::string(name) + " on " + std::to_string(n) + " elements");
            // The names decide the check: "ort" occurs in the four sorts and in no other name, and
            // Reverse is matched whole. A reordering operation added under another name would not
            // get the permutation test.
            const bool reorders = std::string(name).find("ort") != std::string::npos ||
                                  std::string(name) == "Reverse";
            ForEveryThrow(
                kAll,
                [&] {
                    auto a = std::make_unique<OvArray<E>>();
                    for (const KeyTag& e : input)
                        a->Append(e);
                    return a;
                },
                op,
                [&](OvArray<E>& a, bool) {
                    // Storage and length must agree after a throw too: an empty array has a null
                    // buffer, and any other length has a buffer, which the loop below reads.
                    ASSERT_TRUE(a.GetLength() == 0 ? a.GetDataBuffer() == nullptr
                                                   : a.GetDataBuffer() != nullptr);
                    if (reorders) {
                        Tags tags, want;
                        for (std::int32_t i = 0; i < a.GetLength(); ++i)
                            tags.push_back(a.GetDataBuffer()[i].tag);
                        for (const KeyTag& e : input)
                            want.push_back(e.tag);
                        EXPECT_TRUE(SamePermutation(tags, want));
                    }
                });
        }
    }
}

template <class S>
class OvThrowingString : public ::testing::Test {};

using Strings = ::testing::Types<OvStringA, OvStringW>;
TYPED_TEST_SUITE(OvThrowingString, Strings, );

// A throwing comparison leaves the cells as they were: the text whole behind its zero.
TYPED_TEST(OvThrowingString, SortsKeepTheTextWhole) {
    using C = std::remove_const_t<std::remove_pointer_t<
        decltype(static_cast<const TypeParam&>(std::declval<TypeParam&>()).GetDataBuffer())>>;
    std::basic_string<C> text;
    // The step is 15 modulo 26, so the text starts "apet" and runs through all 26 letters before
    // it repeats. No unit is zero, so c_str() hands the whole part to the constructor.
    for (int i = 0; i < 2100; ++i)
        text.push_back(C('a' + (i * 7919) % 26));
    for (int n : {3, 40, 2100}) {
        // Lengths 3 and 40 go through both Sort and StableSort, 2100 through StableSort alone.
        const std::basic_string<C> part = text.substr(0, std::size_t(n));
        for (int stable = n > 100 ? 1 : 0; stable < 2; ++stable) // the rank sort is quadratic
            ForEveryThrow(
                OvThrowPlan::kCompare, [&] { return std::make_unique<TypeParam>(part.c_str()); },
                [stable](TypeParam& s) {
                    if (stable)
                        s.StableSort(OvThrowingCompareChar<C>);
                    else
                        s.Sort(OvThrowingCompareChar<C>);
                },
                [&](TypeParam& s, bool threw) {
                    // Length() counts the text and GetLength() the cells, so this must hold before
                    // the next line may read the cell behind the text.
                    ASSERT_LT(s.Length(), s.GetLength());
                    // A sort that took the terminator for a unit of text would move it to the
                    // front, and "ape" would read as an empty string.
                    EXPECT_EQ(s.GetDataBuffer()[s.Length()], C(0));
                    if (threw) {
                        // After a throw the text must equal the input unit for unit; the same
                        // letters in another order would not do.
                        EXPECT_TRUE(std::basic_string<C>(s.GetDataBuffer(),
                                                         std::size_t(s.Length())) == part);
                    }
                },
                n > 100 ? 97 : 1);
    }
}

// --- the queues -------------------------------------------------------------------

TEST(OvThrowingQueue, PushPopAndCopyStaySound) {
    const std::vector<KeyTag> input = Elements(10);
    const std::vector<std::pair<const char*, std::function<void(OvListQuene<E>&)>>> ops = {
        {"Push", [](OvListQuene<E>& q) { (void)q.Push(E(5, 999)); }},
        {"Pop",
         [](OvListQuene<E>& q) {
             E out;
             (void)q.Pop(out);
         }},
        {"copy", [](OvListQuene<E>& q) { OvListQuene<E> copy(q); }},
        {"assign",
         [](OvListQuene<E>& q) {
             OvListQuene<E> other;
             other.Push(E(1, 997));
             q = other;
         }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        ForEveryThrow(
            kAll,
            [&] {
                auto q = std::make_unique<OvListQuene<E>>();
                for (const KeyTag& e : input)
                    q->Push(e);
                return q;
            },
            op,
            [](OvListQuene<E>& q, bool) {
                // Reading each tag touches every entry that the queue still reports, so a broken
                // link or a freed entry can show up. The contents are not judged, because Push,
                // Pop and assignment may change them.
                for (std::int32_t i = 0; i < q.GetLength(); ++i)
                    (void)q[i].tag;
            });
    }
    // The owning queue has its own run, because its check has to take the objects out and delete
    // them.
    ForEveryThrow(
        kAll,
        [&] {
            auto q = std::make_unique<OvPDListQuene<E>>();
            for (const KeyTag& e : input)
                q->Push(new E(E(e)));
            return q;
        },
        [](OvPDListQuene<E>& q) { OvPDListQuene<E> copy(q); },
        [](OvPDListQuene<E>& q, bool) {
            std::int32_t n = 0;
            // Pop hands the object to the caller, so each must be deleted here or the live count
            // afterwards would be too high. The loop ends when Pop reports an empty queue.
            for (E* p; q.Pop(p); ++n)
                delete p;
            // The copied queue is just the source, so all 10 objects must still be in it, even
            // when cloning them was cut short.
            EXPECT_EQ(n, 10);
        });
}

} // namespace
