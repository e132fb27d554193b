// SPDX-License-Identifier: MIT
// The value queue on a singly linked list: order, the length limit, the
// untouched out-parameter on an empty queue, growth through the subscript.

#include "OvContainers.h"
#include "OvTestElement.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(OvListQuene, FirstInFirstOut) {
    OvListQuene<std::int32_t> q;
    EXPECT_TRUE(q.Push(1));
    EXPECT_TRUE(q.Push(2));
    EXPECT_TRUE(q.Push(3));
    std::int32_t v = 0;
    EXPECT_TRUE(q.PeekHead(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(q.PeekTail(v));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(q.GetLength(), 3);
    // The subscript counts from the head, so after pushing 1, 2, 3 index 1 holds 2.
    EXPECT_EQ(q[1], 2);
    for (std::int32_t want : {1, 2, 3}) {
        EXPECT_TRUE(q.Pop(v));
        EXPECT_EQ(v, want);
    }
    EXPECT_EQ(q.GetLength(), 0);

    v = 42;
    EXPECT_FALSE(q.Pop(v));
    EXPECT_FALSE(q.PeekHead(v));
    EXPECT_FALSE(q.PeekTail(v));
    EXPECT_EQ(v, 42);

    q.Push(5); // usable again after running empty
    q.Push(6);
    q.Reset();
    EXPECT_EQ(q.GetLength(), 0);
    EXPECT_FALSE(q.Pop(v));
}

TEST(OvListQuene, MaximumLengthLimitsPush) {
    // A limit of 0 is a real limit: the queue counts as full while it is still empty.
    OvListQuene<int> none(0);
    EXPECT_FALSE(none.Push(1));
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_TRUE(none.IsFull());

    OvListQuene<int> two(2);
    EXPECT_TRUE(two.Push(1));
    EXPECT_TRUE(two.Push(2));
    EXPECT_FALSE(two.Push(3));
    int v = 0;
    // The limit applies to the current length, not to the number of pushes so far: popping 1 makes
    // room for the 3 refused above.
    EXPECT_TRUE(two.Pop(v));
    EXPECT_TRUE(two.Push(3));
    EXPECT_TRUE(two.PeekTail(v));
    EXPECT_EQ(v, 3);

    // A negative limit means no limit at all, unlike 0.
    OvListQuene<int> unlimited(-7);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(unlimited.Push(i));
    EXPECT_EQ(unlimited.GetLength(), 500);
}

TEST(OvListQuene, SubscriptGrowsAndANegativeIndexStaysOutside) {
    OvListQuene<int> q;
    q.Push(1);
    // Index 3 on a queue of length 1 adds entries 1 to 3, and the write lands in the new tail.
    q[3] = 9;
    EXPECT_EQ(q.GetLength(), 4);
    int v = 0;
    EXPECT_TRUE(q.PeekTail(v));
    EXPECT_EQ(v, 9);

    q[-1] = 77; // a scratch value: the queue is unchanged
    EXPECT_EQ(q.GetLength(), 4);
    EXPECT_TRUE(q.Pop(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(q.PeekTail(v));
    EXPECT_EQ(v, 9);
}

TEST(OvListQuene, CopiesAndFreesItsElements) {
    const int before = OvTestCounts::live;
    {
        OvListQuene<OvTestElement> q(5);
        q.Push(OvTestElement(1));
        q.Push(OvTestElement(2));
        OvListQuene<OvTestElement> copy(q);
        OvTestElement out;
        // The copy was taken before this Pop, so it must still hold both elements, with key 1 at
        // its head.
        EXPECT_TRUE(q.Pop(out));
        EXPECT_EQ(copy.GetLength(), 2);
        EXPECT_TRUE(copy.PeekHead(out));
        EXPECT_EQ(out.key, 1);
        // Assignment replaces the two elements of the copy with the single one left in q.
        copy = q;
        EXPECT_EQ(copy.GetLength(), 1);
    }
    EXPECT_EQ(OvTestCounts::live, before);
}

} // namespace
