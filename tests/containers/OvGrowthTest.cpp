// SPDX-License-Identifier: MIT
// Growth behind the figures: the arrays, strings and streams show the sizes
// their rules give (space size, length, capacity), while the block of a
// trivially copyable element type grows geometrically behind them, at most
// to twice the figure. And requests at the top of the 32-bit range, which
// would need a length beyond it, are refused before anything changes.

#include "OvContainers.h"
#include "OvStream.h"
#include "OvTestElement.h"
#include "OvText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Open the real block size to the tests.
template <class T>
struct RoomArray : OvDynArray<T> {
    using OvDynArray<T>::OvDynArray;
    std::int32_t Room() const { return this->m_nRoom; }
};
template <class T>
struct RoomPlain : OvArray<T> {
    std::int32_t Room() const { return this->m_nRoom; }
};
struct RoomStream : OvDynArrayStream {
    const OvDynArray<char>& Bytes() const { return m_aBytes; }
};
struct BlockStream : OvDynArrayStreamEx {
    using OvDynArrayStreamEx::OvDynArrayStreamEx;
    std::int32_t BlockCount() const { return m_aBlocks.GetLength(); }
    std::int32_t BlockSpace() const { return m_aBlocks.GetSpaceSize(); }
};

/// Counts how often a block moves while it grows.
class MoveCounter {
public:
    template <class P>
    void See(P p) {
        if (static_cast<const void*>(p) != m_pLast)
            ++m_nMoves;
        m_pLast = p;
    }
    int Moves() const { return m_nMoves; }

private:
    const void* m_pLast = nullptr;
    int m_nMoves = 0;
};

TEST(OvGrowth, ArrayOfIntsShowsTheLinearSpaceSizeOverAGeometricBlock) {
    for (std::int32_t unit : {0, 1, 10}) {
        RoomArray<int> a(0, unit);
        MoveCounter moves;
        for (std::int32_t i = 0; i < 100000; ++i) {
            ASSERT_EQ(a.Append(i), i);
            const std::int32_t n = i + 1;
            // The described figure: full arrays grow to the new length + the unit.
            ASSERT_EQ(a.GetSpaceSize(), (n + unit) - (n - 1) % (unit + 1)) << n;
            ASSERT_GE(a.Room(), a.GetSpaceSize());
            ASSERT_LE(a.Room(), 2 * a.GetSpaceSize());
            moves.See(a.begin());
        }
        EXPECT_LE(moves.Moves(), 40) << unit;
        for (std::int32_t i = 0; i < 100000; i += 997)
            EXPECT_EQ(a.GetAt(i), i);
    }
}

TEST(OvGrowth, ExactRequestsGiveExactBlocks) {
    RoomArray<int> a;
    for (int i = 0; i < 100; ++i)
        a.Append(i);
    EXPECT_GT(a.Room(), a.GetSpaceSize());
    ASSERT_TRUE(a.SetSpaceSize(150));
    EXPECT_EQ(a.Room(), 150);
    a.SetLength(120, true);
    EXPECT_EQ(a.Room(), 120);
    EXPECT_EQ(a.GetAt(99), 99);

    // Detach hands over a block that delete[] frees, however it grew.
    for (int i = 0; i < 500; ++i)
        a.Append(i);
    int* block = a.Detach();
    EXPECT_EQ(a.Room(), 0);
    delete[] block;
    a.Attach(3, new int[3]{7, 8, 9});
    EXPECT_EQ(a.Room(), 3);
    a.Append(10);
    EXPECT_EQ(a.GetSpaceSize(), 14);
    EXPECT_EQ(a.GetAt(0), 7);
}

TEST(OvGrowth, ClassElementsKeepTheDescribedBlocks) {
    RoomArray<OvTestElement> a;
    for (int i = 0; i < 11; ++i)
        a.Append(i);
    OvTestCounts::Reset();
    a.Append(11);
    EXPECT_EQ(OvTestCounts::constructed, 22 + 1);
    EXPECT_EQ(a.Room(), 22);

    RoomPlain<OvTestElement> p;
    p.Append(1);
    p.Append(2);
    OvTestCounts::Reset();
    p.Append(3);                                 // a new block of exactly 3
    EXPECT_EQ(OvTestCounts::constructed, 3 + 1); // + the temporary from 3
    EXPECT_EQ(p.Room(), 3);
}

TEST(OvGrowth, OwningArrayPointerSlots) {
    OvDynPArray<OvTestElement> a;
    MoveCounter moves;
    for (int i = 0; i < 10000; ++i) {
        a.Append(new OvTestElement(i));
        moves.See(&a.GetAt(0));
    }
    EXPECT_EQ(a.GetSpaceSize(), 10010);
    EXPECT_LE(moves.Moves(), 30);
    EXPECT_EQ(a.GetPData(9999).key, 9999);
}

TEST(OvGrowth, PlainArrayLengthIsExactAndTheBlockGeometric) {
    RoomPlain<int> a;
    MoveCounter moves;
    for (int i = 0; i < 50000; ++i) {
        ASSERT_EQ(a.Append(i), i);
        ASSERT_EQ(a.GetLength(), i + 1);
        ASSERT_LE(a.Room(), 2 * a.GetLength());
        moves.See(a.GetDataBuffer());
    }
    EXPECT_LE(moves.Moves(), 40);
    a.Insert(0, a[49999]); // an element of its own, inside the room
    EXPECT_EQ(a[0], 49999);
    EXPECT_EQ(a[1], 0);
    // Deleting keeps the block while it is at most twice the length, then shrinks.
    while (a.GetLength() > 1) {
        a.DelTail();
        ASSERT_LE(a.Room(), 2 * a.GetLength());
    }
    EXPECT_EQ(a[0], 49999);
    a.Del(0);
    EXPECT_EQ(a.GetDataBuffer(), nullptr);
    EXPECT_EQ(a.Room(), 0);
    a.ReAllocate(5, false);
    EXPECT_EQ(a.Room(), 5);
}

TEST(OvGrowth, StringCapacityGrowsExactlyOverAGeometricBlock) {
    OvStringA s;
    MoveCounter moves;
    for (int i = 0; i < 20000; ++i) {
        s << char('a' + i % 26);
        ASSERT_EQ(s.GetLength(), i + 2); // capacity: exactly the text + 1
        moves.See(static_cast<const char*>(s));
    }
    EXPECT_LE(moves.Moves(), 40);
    EXPECT_EQ(s.Length(), 20000);
    EXPECT_EQ(s[19999], char('a' + 19999 % 26));
    EXPECT_EQ(s[20000], '\0');

    OvStringA chunks;
    for (int i = 0; i < 100; ++i) {
        chunks << "0123456789";
        ASSERT_EQ(chunks.GetLength(), 10 * (i + 1) + 1);
    }
    chunks << chunks; // its own text, while the block grows
    EXPECT_EQ(chunks.Length(), 2000);
    EXPECT_EQ(chunks.GetLength(), 2001);
    EXPECT_EQ(chunks.Find('9', 1990, -1), 1999);
    chunks.Reset();
    chunks.FreeExtra();
    EXPECT_EQ(chunks.GetLength(), 1);

    OvStringW w;
    for (int i = 0; i < 1000; ++i)
        w << u"\u00e9";
    EXPECT_EQ(w.GetLength(), 1001);
    w.Insert(0, u'x');
    EXPECT_EQ(w.GetLength(), 1002);
    EXPECT_EQ(w[0], u'x');
}

TEST(OvGrowth, DefaultArrayStreamKeepsItsSpaceSizes) {
    RoomStream s;
    const char chunk[100] = {1};
    MoveCounter moves;
    for (int i = 0; i < 20000; ++i) {
        s.Write(const_cast<char*>(chunk), 100);
        s.MoveToNext(100);
        moves.See(s.Bytes().begin());
    }
    EXPECT_EQ(s.GetLength(), 2000000);
    // Byte by byte through operator[]: each step at the end of the space adds
    // the index + 1 + 1024; 2,000,000 bytes end on a space size of that series.
    EXPECT_EQ((s.Bytes().GetSpaceSize() - 1024) % 1025, 0);
    EXPECT_GE(s.Bytes().GetSpaceSize(), 2000000);
    EXPECT_LT(s.Bytes().GetSpaceSize(), 2000000 + 1025);
    EXPECT_LE(moves.Moves(), 40);
    EXPECT_EQ(s.Bytes().GetAllocUnit(), 1024);
    s.MoveTo(1999900);
    char c = 0;
    s >> c;
    EXPECT_EQ(c, 1);
}

TEST(OvGrowth, BlockStreamFilesEveryBlockUpToAFarWrite) {
    BlockStream s(4);
    s.MoveTo(400000);
    char none = 0;
    s.Write(&none, 0); // blocks up to the byte before the position
    EXPECT_EQ(s.BlockCount(), 100000);
    EXPECT_EQ(s.BlockSpace(), 100000 + 10 - (100000 - 1) % 11);
    EXPECT_EQ(s.GetLength(), 400000);
}

// Requests that need a length beyond the 32-bit range.

TEST(OvIndexLimit, SubscriptExchangeAndSizeChangesAtTheTopAreRefused) {
    OvDynArray<int> a;
    a << 1 << 2 << 3;
    a.MoveTo(1);
    EXPECT_THROW(a[kMax], std::bad_alloc);
    EXPECT_THROW(a.Exchange(kMax, 0), std::bad_alloc);
    EXPECT_THROW(a.Exchange(0, kMax), std::bad_alloc);
    EXPECT_THROW(a.IncreaseSize(kMax), std::bad_alloc);
    EXPECT_THROW(a.DecreaseSize(std::numeric_limits<std::int32_t>::min()), std::bad_alloc);
    EXPECT_FALSE(a.Move(kMax, 0));
    EXPECT_FALSE(a.Move(kMax, kMax));
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_EQ(a.GetSpaceSize(), 11);
    EXPECT_EQ(a.GetCur(), 1);
    EXPECT_EQ(a.GetAt(2), 3);

    OvDList<int> l;
    l << 1 << 2;
    EXPECT_THROW(l[kMax], std::bad_alloc);
    EXPECT_FALSE(l.Move(kMax, 0));
    EXPECT_EQ(l.GetLength(), 2);

    OvDynPArray<OvTestElement> p;
    p.Append(new OvTestElement(1));
    EXPECT_FALSE(p.Move(kMax, 0));
    EXPECT_THROW(p.IncreaseSize(kMax), std::bad_alloc);
    EXPECT_EQ(p.GetLength(), 1);

    OvDynArrayStream s;
    s << std::int32_t(7);
    EXPECT_THROW(s[kMax], std::bad_alloc);
    EXPECT_EQ(s.GetLength(), 4);
}

// A plain array that claims the largest length over a small block; only the
// refusal is run, which reads nothing.
struct FullPlain : OvArray<char> {
    explicit FullPlain(char* block) {
        m_pData = block;
        m_nLength = kMax;
        m_nRoom = kMax;
    }
    ~FullPlain() override {
        m_pData = nullptr;
        m_nLength = 0;
        m_nRoom = 0;
    }
};

TEST(OvIndexLimit, AppendingToAFullArrayIsRefused) {
    char block[4] = {'a', 'b', 'c', 'd'};
    {
        FullPlain a(block);
        EXPECT_THROW(a.Append('x'), std::bad_alloc);
        EXPECT_THROW(a.Insert(0, 'x'), std::bad_alloc);
        EXPECT_EQ(a.GetLength(), kMax);
        EXPECT_EQ(a.GetDataBuffer(), block);
    }
    OvDynArray<char> d;
    char* small = new char[4];
    d.Attach(kMax, small);
    EXPECT_THROW(d.Append('x'), std::bad_alloc);
    EXPECT_EQ(d.GetLength(), kMax);
    EXPECT_EQ(d.Detach(), small);
    delete[] small;
}

} // namespace
