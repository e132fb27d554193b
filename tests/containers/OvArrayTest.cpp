// SPDX-License-Identifier: MIT
#include "OvTestQueue.h"
#include "OvText.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A read-only sequence over a vector whose walk may be longer than its
// reported length; everything but the walk is unused here.
class VecSequence : public OvDynArrayBase<int> {
public:
    // Length and walk are set apart on purpose: the walk follows items while GetLength gives
    // reportedLength, so {1, 2, 3, 4} with 2 has a walk of four and a length of two. The cursor
    // starts at 1 so that a test can see whether copying moved it.
    VecSequence(std::vector<int> v, std::int32_t reportedLength) : items(std::move(v)) {
        m_nLength = reportedLength;
        m_nCur = 1;
    }
    void ReAllocate(std::int32_t) override {}
    void SetLength(std::int32_t, bool) override {}
    int& GetCurData() override { return items[0]; }
    void SetCurData(const int&) override {}
    const int* GetFirst() const override { return items.empty() ? nullptr : items.data(); }
    const int* GetNext(const int* p) const override {
        // Null is tested before any pointer arithmetic, and the last element yields null, which
        // ends the walk.
        return p && p + 1 < items.data() + items.size() ? p + 1 : nullptr;
    }
    const int* GetPre(const int*) const override { return nullptr; }
    const int* GetLast() const override { return nullptr; }
    const int& GetAt(std::int32_t i) const override { return items[std::size_t(i)]; }
    void InsertCur(const int&) override {}
    void DelCur() override {}
    void Sort(CompareFunc) override {}
    void Sort(bool) override {}
    std::vector<int> items;
};

// The sized constructor already gives the array its full length, so the values are written by
// index and not appended. Character tests name T themselves, since they mix in casts such as
// char(0xFF).
template <class T>
OvArray<T> Make(std::initializer_list<T> values) {
    OvArray<T> a(std::int32_t(values.size()));
    std::int32_t i = 0;
    for (const T& v : values)
        a[i++] = v;
    return a;
}

template <class T>
std::vector<T> Items(const OvArray<T>& a) {
    // An empty array has a null buffer and length 0; null plus 0 is valid, so the result is an
    // empty vector.
    return std::vector<T>(a.GetDataBuffer(), a.GetDataBuffer() + a.GetLength());
}

// Keyed element whose tag tells equal keys apart, for stability checks.
struct Tagged {
    int key = 0;
    int tag = 0;
    // Both operators ignore tag, so {1, 1} and {1, 3} are equal to a sort and only the tags show
    // which of them came first.
    bool operator==(const Tagged& o) const { return key == o.key; }
    bool operator<(const Tagged& o) const { return key < o.key; }
};

} // namespace

TEST(OvArray, ConstructionAndStorage) {
    OvArray<int> empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetDataBuffer(), nullptr);
    EXPECT_EQ(empty.GetMaxIndex(), -1);
    EXPECT_TRUE(empty.IsEmpty());
    // A negative count gives an array without a block, just like the default constructor.
    EXPECT_EQ(OvArray<int>(-3).GetDataBuffer(), nullptr);

    OvArray<int> a(3);
    a.SetAll(4);
    EXPECT_EQ(Items(a), (std::vector<int>{4, 4, 4}));
    EXPECT_FALSE(a.IsValidIndex(-1));
    EXPECT_TRUE(a.IsValidIndex(2));
    EXPECT_FALSE(a.IsValidIndex(3));

    OvArray<int> copy(a);
    // Writing to the copy must leave the 4 in a alone, which shows that the two do not share a
    // block.
    copy.SetAt(0, 1);
    EXPECT_EQ(Items(copy), (std::vector<int>{1, 4, 4}));
    EXPECT_EQ(a.GetAt(0), 4);
    a = copy;
    EXPECT_EQ(Items(a), (std::vector<int>{1, 4, 4}));
    EXPECT_NE(a.GetDataBuffer(), copy.GetDataBuffer());
    const int* before = a.GetDataBuffer();
    const OvArray<int>& self = a;
    // Self-assignment has to keep the very same block; releasing it first would destroy the
    // elements about to be copied.
    a = self;
    EXPECT_EQ(a.GetDataBuffer(), before);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 4, 4}));
    a = empty;
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
}

TEST(OvArray, ReAllocate) {
    OvArray<int> a = Make({7, 8, 9});
    const int* block = a.GetDataBuffer();
    // The length does not change here, so the block and its elements stay even though the second
    // argument is false.
    a.ReAllocate(3, false);
    EXPECT_EQ(a.GetDataBuffer(), block);
    EXPECT_EQ(Items(a), (std::vector<int>{7, 8, 9}));
    a.ReAllocate(5, true);
    EXPECT_EQ(a.GetLength(), 5);
    // Only the three old elements are compared; what the two added slots hold is not part of the
    // check.
    EXPECT_EQ(std::vector<int>(a.GetDataBuffer(), a.GetDataBuffer() + 3),
              (std::vector<int>{7, 8, 9}));
    // Shrinking with true keeps the leading elements, so 7 and 8 survive and the rest is cut off.
    a.ReAllocate(2, true);
    EXPECT_EQ(Items(a), (std::vector<int>{7, 8}));
    a.ReAllocate(0, true);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
    // A negative length on an array that is already empty leaves it without a block.
    a.ReAllocate(-1, false);
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
    a = Make({1});
    a.Reset();
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
}

TEST(OvArray, SnapshotOfSequenceUsesTheWalkOnly) {
    VecSequence seq({5, 6, 7}, 3);
    OvArray<int> a(seq);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 7}));
    // The cursor is still where the constructor put it, so the snapshot was taken with GetFirst
    // and GetNext and without moving the source.
    EXPECT_EQ(seq.GetCur(), 1);

    VecSequence longWalk({1, 2, 3, 4}, 2); // walk longer than the length: stops at the length
    EXPECT_EQ(Items(OvArray<int>(longWalk)), (std::vector<int>{1, 2}));
    VecSequence shortWalk({1}, 0);
    // With a reported length of 0 nothing is allocated, although the walk would offer one element.
    EXPECT_EQ(OvArray<int>(shortWalk).GetDataBuffer(), nullptr);
}

TEST(OvArray, InsertAndDelete) {
    OvArray<int> a;
    // Append returns the index of the new element, which is the length before the call.
    EXPECT_EQ(a.Append(1), 0);
    EXPECT_EQ(a.GetLength(), 1);
    EXPECT_EQ(a.Append(3), 1);
    a.Insert(1, 2);
    a.InsertHead(0);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 3}));
    a.Insert(0, a[2]); // the value lives in the block being replaced
    EXPECT_EQ(Items(a), (std::vector<int>{2, 0, 1, 2, 3}));

    // Index 2 holds the 1 of {2, 0, 1, 2, 3}; the elements behind it close the gap.
    a.Del(2);
    EXPECT_EQ(Items(a), (std::vector<int>{2, 0, 2, 3}));
    a.DelHead();
    a.DelTail();
    EXPECT_EQ(Items(a), (std::vector<int>{0, 2}));
    a.Del(0);
    // Removing the last remaining element gives up the block as well, so the buffer is null again.
    a.Del(0);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
}

TEST(OvArray, OutOfRangeEditsChangeNothing) {
    OvArray<int> a = Make({1, 2});
    a.Insert(-1, 9);
    // With length 2, index 3 would leave a hole and is refused; for Del the length itself, 2, is
    // already out of range.
    a.Insert(3, 9);
    a.Del(-1);
    a.Del(2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    OvArray<int> empty;
    empty.DelHead();
    empty.DelTail();
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(OvArray, FindDelAndFindOr) {
    OvArray<int> a = Make({4, 4, 1, 4, 2, 4});
    // The result is the number of elements removed. The two 4s at the front are neighbours, so a
    // removal must not skip the element that slides into its place.
    EXPECT_EQ(a.FindDel(4), 4);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.FindDel(7), 0);

    // Its own element: the first removal frees the block value lives in.
    OvArray<int> own = Make({3, 1, 3, 3});
    EXPECT_EQ(own.FindDel(own[0]), 3);
    EXPECT_EQ(Items(own), (std::vector<int>{1}));
    OvArray<std::string> words(3);
    // Strings this long live on the heap, so reading the value after its element is gone would use
    // freed memory, where a stale int might still look right.
    words[0] = words[2] = "a fairly long word, kept on the heap";
    words[1] = "b";
    EXPECT_EQ(words.FindDel(words[2]), 2);
    EXPECT_EQ(words.GetLength(), 1);

    // After the removals a is {1, 2}: 2 is found at index 1, while 5 is missing and gets appended
    // at index 2.
    EXPECT_EQ(a.FindOrAppend(2), 1);
    EXPECT_EQ(a.FindOrAppend(5), 2);
    // 1 is already present, so the array stays as it is; the 0 further down is missing and goes to
    // the front.
    a.FindOrInsertHead(1);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 5}));
    a.FindOrInsertHead(0);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 5}));
}

TEST(OvArray, Find) {
    OvArray<int> a = Make({3, 1, 3, 2, 3});
    // Both bounds are inclusive, and a negative or too large upper bound means the last index. The
    // value 2 sits at index 3, so the range 0..2 misses it; a range with from above to finds
    // nothing.
    struct Case {
        int value;
        std::int32_t from, to, expected;
    } cases[] = {
        {3, 0, -1, 0}, {3, 1, -1, 2}, {3, 3, 99, 4},  {3, 3, -7, 4},
        {2, 0, 2, -1}, {1, 2, 1, -1}, {9, 0, -1, -1}, {3, -5, -1, 0}, // negative from counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.Find(c.value, c.from, c.to), c.expected)
            << c.value << " in " << c.from << ".." << c.to;
    EXPECT_EQ(OvArray<int>().Find(1, 0, -1), -1);
}

TEST(OvArray, FindAllPushesBehindWhatTheQueueHolds) {
    OvArray<int> a = Make({5, 0, 5, 5, 1});
    OvTestQueue<std::int32_t> q;
    q.items = {40, 41};
    // The result is the queue's length after pushing, not the number of matches: two old entries
    // plus the indices 0, 2 and 3 make 5.
    EXPECT_EQ(a.Find(5, q, 0, -1), 5);
    EXPECT_EQ(q.items, (std::vector<std::int32_t>{40, 41, 0, 2, 3}));
    EXPECT_EQ(a.Find(5, q, 1, 2), 6);
    // No match, as here, or a reversed range, as in the next call, pushes nothing, so the length
    // of 6 is returned unchanged.
    EXPECT_EQ(a.Find(7, q, 0, -1), 6);
    EXPECT_EQ(a.Find(5, q, 3, 2), 6);
}

TEST(OvArray, BFind) {
    OvArray<int> a = Make({1, 3, 3, 3, 9});
    // With duplicates the result is some matching index, not the first: the 3s fill 1..3 and 2 is
    // the middle of the range 0..4.
    EXPECT_EQ(a.BFind(3, 0, -1), 2);
    EXPECT_EQ(a.BFind(9, 0, 100), 4);
    EXPECT_EQ(a.BFind(1, 0, -1), 0);
    EXPECT_EQ(a.BFind(0, 0, -1), -1);
    EXPECT_EQ(a.BFind(10, 0, -1), -1);
    EXPECT_EQ(a.BFind(4, 0, -1), -1);
    EXPECT_EQ(a.BFind(1, 1, -1), -1); // below element lo
    EXPECT_EQ(a.BFind(3, 3, 2), -1);
    EXPECT_EQ(a.BFind(1, -4, -1), 0);
    EXPECT_EQ(OvArray<int>().BFind(1, 0, -1), -1);

    // Signed 8-bit order, the same as the sort's.
    OvArray<char> c = Make<char>({char(0xFF), 'A', 'z'});
    // As a signed byte 0xFF is -1 and stands before 'A', so the array is ascending. Compared as
    // 255 it would not be, and a binary search could miss its elements.
    EXPECT_EQ(c.BFind(char(0xFF), 0, -1), 0);
    EXPECT_EQ(c.BFind('z', 0, -1), 2);
}

TEST(OvArray, Reverse) {
    // Only -1 stands for the last index. Other bounds outside the array, such as -2 or 5, are
    // refused and not clipped as Find does, and a reversed range changes nothing.
    struct Case {
        std::int32_t from, to;
        std::vector<int> expected;
    } cases[] = {
        {0, -1, {5, 4, 3, 2, 1}}, {1, 3, {1, 4, 3, 2, 5}},  {0, 1, {2, 1, 3, 4, 5}},
        {2, 1, {1, 2, 3, 4, 5}},  {-1, 3, {1, 2, 3, 4, 5}}, {0, -2, {1, 2, 3, 4, 5}},
        {0, 5, {1, 2, 3, 4, 5}},  {5, -1, {1, 2, 3, 4, 5}}, {2, 2, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        OvArray<int> a = Make({1, 2, 3, 4, 5});
        a.Reverse(c.from, c.to);
        EXPECT_EQ(Items(a), c.expected) << c.from << ".." << c.to;
    }
    OvArray<int> empty;
    empty.Reverse(0, -1);
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(OvArray, SortsAreStable) {
    // The keys are 3, 1, 2, 1 and each tag is the starting index, so the two elements with key 1
    // carry the tags 1 and 3.
    auto tagged = [] {
        OvArray<Tagged> a(4);
        a[0] = {3, 0};
        a[1] = {1, 1};
        a[2] = {2, 2};
        a[3] = {1, 3};
        return a;
    };
    auto order = [](const OvArray<Tagged>& a) {
        std::vector<std::pair<int, int>> out;
        for (std::int32_t i = 0; i < a.GetLength(); ++i)
            out.emplace_back(a[i].key, a[i].tag);
        return out;
    };
    OvArray<Tagged> up = tagged();
    up.Sort(true);
    EXPECT_EQ(order(up), (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 2}, {3, 0}}));
    OvArray<Tagged> down = tagged();
    down.Sort(false);
    // Tag 1 still precedes tag 3. Reversing the ascending result would swap them, so descending
    // order needs a stable sort of its own.
    EXPECT_EQ(order(down), (std::vector<std::pair<int, int>>{{3, 0}, {2, 2}, {1, 1}, {1, 3}}));

    OvArray<Tagged> byKeyDesc = tagged();
    // A positive result means that the first argument belongs behind the second; for keys 3 and 1
    // this gives -2, so the pair stays.
    byKeyDesc.Sort([](const Tagged& a, const Tagged& b) { return b.key - a.key; });
    EXPECT_EQ(order(byKeyDesc), order(down));
}

TEST(OvArray, SortCallsTheComparisonOncePerPairLowerIndexFirst) {
    // Static storage lets the lambdas use the vector without a capture. It also outlives the test
    // body, hence the clear before use.
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    // Each value equals its index, so the logged values read as index pairs: 3 * 2 / 2 = 3 calls.
    OvArray<int> a = Make({0, 1, 2});
    a.Sort([](const int& x, const int& y) {
        calls.emplace_back(x, y);
        return 0;
    });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));

    calls.clear();
    OvArray<int> one = Make({1});
    one.Sort([](const int& x, const int& y) {
        calls.emplace_back(x, y);
        return 1;
    });
    EXPECT_TRUE(calls.empty());
}

TEST(OvArray, SortWithAnInconsistentComparisonStaysInsideTheArray) {
    OvArray<int> a = Make({1, 2, 3, 4, 5, 6});
    a.Sort([](const int&, const int&) { return 1; }); // every pair out of order
    std::vector<int> got = Items(a);
    // The order the sort leaves is not prescribed. Sorting the copy checks only that no element
    // was lost, doubled or read from outside.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The result depends on the sum alone, so swapping the arguments gives the same sign: 1 and 4
    // give 5 % 3 - 1 = 1 either way, which no ordering allows.
    a.Sort([](const int& x, const int& y) { return (x + y) % 3 - 1; });
    got = Items(a);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(OvArray, CharactersSortSignedUnitsUnsigned) {
    OvArray<char> c = Make<char>({'A', char(0xFF), 'a'});
    c.Sort(true);
    EXPECT_EQ(Items(c), (std::vector<char>{char(0xFF), 'A', 'a'}));
    OvArray<char16_t> w = Make<char16_t>({u'A', char16_t(0xFFFF), u'a'});
    // 0xFFFF counts as 65535 and goes last, whereas the char 0xFF above counts as -1 and goes
    // first.
    w.Sort(true);
    EXPECT_EQ(Items(w), (std::vector<char16_t>{u'A', u'a', char16_t(0xFFFF)}));
}

TEST(OvArray, ComparisonsOfWholeArrays) {
    OvArray<int> small = Make({1, 2, 3}), big = Make({9, 9, 9, 9});
    EXPECT_TRUE(small < big);
    EXPECT_FALSE(small > big);
    EXPECT_TRUE(big > small);
    OvArray<int> five = Make({5}), one = Make({1});
    // Neither less nor greater, though 5 and 1 differ: the results fit an order by length alone.
    // Not less and not greater therefore does not imply equal; operator== looks at the elements
    // too.
    EXPECT_FALSE(five < one);
    EXPECT_FALSE(five > one);
    EXPECT_TRUE(Make({1, 2}) == Make({1, 2}));
    EXPECT_FALSE(Make({1, 2}) == Make({2, 1}));
    EXPECT_TRUE(Make({1, 2}) != Make({2, 1}));
    EXPECT_FALSE(Make({1}) == Make({1, 1}));
    EXPECT_TRUE(OvArray<int>() == OvArray<int>());
}
