// SPDX-License-Identifier: MIT
// StableSort on every sequence and on the plain array: stable, O(n log n)
// comparisons, the cursor and the element addresses left alone, and safe
// under a comparison that is no ordering at all.

#include "OvContainers.h"
#include "OvGuardedPage.h"
#include "OvTestElement.h"
#include "OvText.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

int g_calls = 0;

int ByKey(const OvTestElement& a, const OvTestElement& b) {
    ++g_calls;
    return a.key < b.key ? -1 : b.key < a.key ? 1 : 0;
}

// Answers at random: no ordering at all.
int Random(const OvTestElement&, const OvTestElement&) {
    static unsigned state = 12345;
    state = state * 1103515245u + 12345u;
    return int(state >> 16) % 3 - 1;
}

/// Keys 0..n-1 scrambled, each tag its input position; several equal keys.
std::vector<int> Keys(int n) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back((i * 7919) % (n / 3 + 1));
    return keys;
}

template <class S>
void FillTagged(S& s, const std::vector<int>& keys) {
    for (int i = 0; i < int(keys.size()); ++i)
        s.Append(OvTestElement(keys[i], i));
}

/// Ascending by key, equal keys in tag order; descending the same with keys reversed.
template <class S>
void ExpectStablySorted(const S& s, bool ascending) {
    const OvTestElement* prev = nullptr;
    for (const OvTestElement* p = s.GetFirst(); p; p = s.GetNext(p)) {
        if (prev) {
            ASSERT_TRUE(ascending ? prev->key <= p->key : prev->key >= p->key);
            if (prev->key == p->key) {
                ASSERT_LT(prev->tag, p->tag);
            }
        }
        prev = p;
    }
}

// 3000 elements: long enough that halves are sorted apart and merged back.
constexpr int kCount = 3000;

template <class S>
void CheckSequence() {
    const std::vector<int> keys = Keys(kCount);
    for (bool ascending : {true, false}) {
        S s;
        FillTagged(s, keys);
        s.MoveTo(17);
        const OvTestElement* at17 = &s.GetAt(17);
        s.StableSort(ascending);
        EXPECT_EQ(s.GetCur(), 17);
        EXPECT_EQ(&s.GetAt(17), at17); // elements keep their places, values move
        EXPECT_EQ(s.GetLength(), kCount);
        ExpectStablySorted(s, ascending);
    }
    S s;
    FillTagged(s, keys);
    g_calls = 0;
    s.StableSort(ByKey);
    EXPECT_LE(g_calls, 14 * kCount); // about n log2 n (34,652), where Sort makes 4,498,500
    ExpectStablySorted(s, true);

    S r;
    FillTagged(r, keys);
    r.StableSort(Random); // some order of the same elements, nothing outside
    int sum = 0;
    for (const OvTestElement* p = r.GetFirst(); p; p = r.GetNext(p))
        sum += p->tag;
    EXPECT_EQ(sum, (kCount - 1) * kCount / 2);

    S empty;
    empty.StableSort(true);
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(OvStableSort, EverySequenceKind) {
    CheckSequence<OvDynArray<OvTestElement>>();
    CheckSequence<OvList<OvTestElement>>();
    CheckSequence<OvDList<OvTestElement>>();
}

TEST(OvStableSort, ThroughTheInterfaceAndOnInts) {
    OvDList<int> l;
    OvDynArray<int> a;
    for (int v : {5, 3, 9, 3, 1})
        l.Append(v), a.Append(v);
    OvDynArrayBase<int>& seq = l;
    seq.StableSort(false);
    EXPECT_EQ(std::vector<int>(l.begin(), l.end()), (std::vector<int>{9, 5, 3, 3, 1}));
    a.StableSort(true);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 3, 3, 5, 9}));

    OvDynArray<char> c; // char orders as signed, as Sort(bool) does
    c << char(0xFF) << 'A';
    c.StableSort(true);
    EXPECT_EQ(c.GetAt(0), char(0xFF));
}

TEST(OvStableSort, PlainArrayAndString) {
    OvArray<OvTestElement> a;
    const std::vector<int> keys = Keys(300);
    for (int i = 0; i < 300; ++i)
        a.Append(OvTestElement(keys[i], i));
    a.StableSort(true);
    for (int i = 1; i < 300; ++i) {
        ASSERT_LE(a[i - 1].key, a[i].key);
        if (a[i - 1].key == a[i].key) {
            ASSERT_LT(a[i - 1].tag, a[i].tag);
        }
    }
    g_calls = 0;
    a.StableSort(ByKey);
    EXPECT_LT(g_calls, 300 * 10); // Sort makes 44,850
    a.StableSort(Random);
    EXPECT_EQ(a.GetLength(), 300);

    OvStringA s("dcba"); // the cells, the terminator among them, as the other sorts
    s.StableSort(true);
    EXPECT_EQ(s[0], '\0');
    EXPECT_EQ(s[1], 'a');
}

TEST(OvStableSort, OwnersSortTheObjectsWithEmptyEntriesLast) {
    OvDynPArray<OvTestElement> a;
    OvPDList<OvTestElement> l;
    const int keys[] = {3, -1, 1, 3, -1, 2};
    for (int i = 0; i < 6; ++i) {
        a.Append(keys[i] < 0 ? nullptr : new OvTestElement(keys[i], i));
        l.Append(keys[i] < 0 ? nullptr : new OvTestElement(keys[i], i));
    }
    const int before = OvTestCounts::live;
    a.StableSort(true);
    l.StableSort(false);
    EXPECT_EQ(OvTestCounts::live, before); // pointers move, no object is made or deleted
    const int up[] = {2, 5, 0, 3};
    const int down[] = {0, 3, 5, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.GetAt(i)->tag, up[i]) << i;
        EXPECT_EQ(l.GetAt(i)->tag, down[i]) << i;
    }
    EXPECT_TRUE(a.IsEmptyData(4) && a.IsEmptyData(5));
    EXPECT_TRUE(l.IsEmptyData(4) && l.IsEmptyData(5));

    a.StableSort(ByKey);
    EXPECT_EQ(a.GetAt(0)->tag, 2);
    EXPECT_TRUE(a.IsEmptyData(5));
}

// By a function of two objects and by one of two pointers, on every owner: the
// objects in stable order, empty entries last, every object kept.
int ByKeyEmptyLast(OvTestElement* const& a, OvTestElement* const& b) {
    if (!a || !b)
        return a ? -1 : b ? 1 : 0;
    return ByKey(*a, *b);
}

template <class P>
void CheckOwnerComparisons() {
    const std::vector<int> keys = Keys(kCount);
    for (int how = 0; how < 2; ++how) {
        P p;
        for (int i = 0; i < kCount; ++i)
            p.Append(i % 11 == 4 ? nullptr : new OvTestElement(keys[i], i));
        const int before = OvTestCounts::live;
        if (how == 0)
            p.StableSort(ByKey);
        else
            p.StableSort(ByKeyEmptyLast);
        EXPECT_EQ(OvTestCounts::live, before);
        std::vector<OvTestElement> objects;
        bool emptySeen = false;
        for (OvTestElement* const* e = p.GetFirst(); e; e = p.GetNext(e)) {
            if (!*e) {
                emptySeen = true;
                continue;
            }
            ASSERT_FALSE(emptySeen) << "an object behind an empty entry";
            objects.push_back(**e);
        }
        EXPECT_EQ(int(objects.size()), p.GetDataNum());
        OvDynArray<OvTestElement> sorted;
        for (const OvTestElement& e : objects)
            sorted.Append(e);
        ExpectStablySorted(sorted, true);
    }
}

TEST(OvStableSort, OwnersByObjectAndByPointerComparison) {
    CheckOwnerComparisons<OvDynPArray<OvTestElement>>();
    CheckOwnerComparisons<OvPDList<OvTestElement>>();
    CheckOwnerComparisons<OvPXList<OvTestElement>>();
}

// The block ends right before an unreadable page, so a read one element past it
// in the last merge step (or anywhere) faults in every build.
TEST(OvStableSort, StaysInsideABlockThatEndsAtAGuardedPage) {
    OvGuardedPage<std::int32_t> page(4);
    for (std::int32_t n : {2, 17, 1025, 2049, 3000, std::int32_t(page.Capacity())}) {
        SCOPED_TRACE(n);
        std::vector<std::int32_t> input;
        for (std::int32_t i = 0; i < n; ++i)
            input.push_back((i * 7919) % (n / 2 + 1));
        for (bool descending : {false, true}) {
            OvDynArray<std::int32_t> a;
            a.Attach(n, const_cast<std::int32_t*>(page.Place(input.data(), std::size_t(n))));
            a.StableSort(!descending);
            std::vector<std::int32_t> want = input;
            std::stable_sort(want.begin(), want.end());
            if (descending)
                std::reverse(want.begin(), want.end());
            EXPECT_EQ(std::vector<std::int32_t>(a.begin(), a.end()), want);
            (void)a.Detach(); // the page is not the array's to release
        }
    }
}

} // namespace
