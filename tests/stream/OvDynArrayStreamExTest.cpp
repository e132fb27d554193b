// SPDX-License-Identifier: MIT
#include "OvGuardedPage.h"
#include "OvStream.h"
#include "OvStreamTestUtil.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned>;

// Opens the block array to the tests.
class BlockStream : public OvDynArrayStreamEx {
public:
    using OvDynArrayStreamEx::OvDynArrayStreamEx;
    std::int32_t BlockCount() const { return m_aBlocks.GetLength(); }
    std::int32_t UnitSize() const { return m_nUnitSize; }
    const OvDynArrayStream* Block(std::int32_t k) const { return m_aBlocks.GetAt(k); }
    // Indexing a block past its bytes grows it, so i must stay below the unit size or this look
    // would change the block. The cast keeps bytes from 0x80 up from turning negative where char
    // is signed.
    unsigned BlockByte(std::int32_t k, std::int32_t i) {
        return static_cast<unsigned char>((*m_aBlocks.GetAt(k))[i]);
    }
};

} // namespace

TEST(OvDynArrayStreamEx, WritesAppendWholeBlocks) {
    BlockStream s(4);
    EXPECT_EQ(s.BlockCount(), 0);
    unsigned char ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.Write(ten, 10);
    // Ten bytes in units of 4 need three blocks. The last is allocated whole although only 2 of
    // its bytes are used, so the length is kept apart from the block sizes.
    EXPECT_EQ(s.BlockCount(), 3);
    EXPECT_EQ(s.GetLength(), 10);
    EXPECT_EQ(s.GetCur(), 0);
    for (std::int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(s.Block(k)->GetLength(), 4) << k;
    // Byte 9 lies in block 9 / 4 = 2 at offset 9 % 4 = 1.
    EXPECT_EQ(s.BlockByte(2, 1), 9u);
    unsigned char back[10] = {};
    s.Read(back, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(back[i], i);

    // Blocks are filled in place: growing moves nothing already written.
    const OvDynArrayStream* first = s.Block(0);
    // Write leaves the position alone, so appending needs this move. The next ten bytes first fill
    // the 2 free places in block 2, then two new blocks.
    s.MoveTo(10);
    s.Write(ten, 10);
    EXPECT_EQ(s.BlockCount(), 5);
    EXPECT_EQ(s.Block(0), first);
    EXPECT_EQ(s.GetLength(), 20);
}

TEST(OvDynArrayStreamEx, ValuesStraddleTwoBlocks) {
    BlockStream s; // 1024-byte blocks
    EXPECT_EQ(s.UnitSize(), 1024);
    s.MoveTo(1022);
    // The low-order byte is stored first: 0x01 and 0x02 take the last two places of block 0, 0x03
    // and 0x04 the first two of block 1.
    s << std::int32_t(0x04030201);
    EXPECT_EQ(s.BlockCount(), 2);
    EXPECT_EQ(s.BlockByte(0, 1022), 0x01u);
    EXPECT_EQ(s.BlockByte(0, 1023), 0x02u);
    EXPECT_EQ(s.BlockByte(1, 0), 0x03u);
    EXPECT_EQ(s.BlockByte(1, 1), 0x04u);
    s << 2.5;
    s.MoveTo(1022);
    std::int32_t v = 0;
    double d = 0;
    s >> v >> d;
    EXPECT_EQ(v, 0x04030201);
    EXPECT_EQ(d, 2.5);

    // A value longer than a block spans three of them.
    BlockStream tiny(3);
    tiny.MoveTo(2);
    // The double takes bytes 2 to 9, which touch blocks 0 to 3. The two skipped bytes in front
    // read as 0.
    tiny << 1.0;
    EXPECT_EQ(tiny.BlockCount(), 4);
    EXPECT_EQ(StreamBytes(tiny), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(OvDynArrayStreamEx, FarWritesCreateTheBlocksInBetween) {
    BlockStream s(4);
    s.MoveTo(9);
    s << 'x';
    EXPECT_EQ(s.BlockCount(), 3);
    EXPECT_EQ(s.GetLength(), 10);
    EXPECT_EQ(StreamBytes(s), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 'x'}));

    BlockStream distant(16);
    distant.MoveTo(100000);
    distant << std::int16_t(7);
    // 100002 / 16 is 6250, and one more block holds the remainder: the value sits in the first two
    // bytes of block 6250.
    EXPECT_EQ(distant.BlockCount(), 100002 / 16 + 1);
    EXPECT_EQ(distant.GetLength(), 100002);
    distant.MoveTo(100000);
    std::int16_t h = 0;
    distant >> h;
    EXPECT_EQ(h, 7);

    // At the largest position there is no room for a byte: nothing happens.
    BlockStream top(4);
    top.MoveTo(std::numeric_limits<std::int32_t>::max());
    top << 'y';
    EXPECT_EQ(top.GetLength(), 0);
    EXPECT_EQ(top.BlockCount(), 0);
}

TEST(OvDynArrayStreamEx, WritesThatWouldPassTheLargestLengthAreRefusedWhole) {
    const std::int32_t nearTop = std::numeric_limits<std::int32_t>::max() - 2;
    BlockStream s(1 << 20);
    s.MoveTo(nearTop);
    // Four bytes from here would end 2 past the largest length. A refused typed write does not
    // advance the position either, so each of the three writes starts at the same place.
    s << std::int32_t(1) << 2.0;
    char four[4] = {1, 2, 3, 4};
    s.Write(four, 4);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.BlockCount(), 0);
    EXPECT_EQ(s.GetCur(), nearTop);
}

TEST(OvDynArrayStreamEx, WriteFromItsOwnBytes) {
    BlockStream s(4);
    unsigned char six[6] = {1, 2, 3, 4, 5, 6};
    s.Write(six, 6);
    s.MoveTo(8); // new blocks come; the source block stays where it is
    const OvDynArrayStream* first = s.Block(0);
    // The source is bytes 1 to 3 of block 0, up to its last byte. A pointer into one block is good
    // only to that block's end, because the next block is a separate allocation.
    s.Write(&(*const_cast<OvDynArrayStream*>(first))[1], 3);
    EXPECT_EQ(s.BlockByte(2, 0), 2u);
    EXPECT_EQ(s.BlockByte(2, 1), 3u);
    EXPECT_EQ(s.BlockByte(2, 2), 4u);
    EXPECT_EQ(s.GetLength(), 11);
}

TEST(OvDynArrayStreamEx, ReadsStopAtTheLength) {
    BlockStream s(4);
    unsigned char ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.Write(ten, 10);
    unsigned char buf[8];
    std::fill(buf, buf + 8, 0xEE);
    s.MoveTo(6);
    s.Read(buf, 8);
    EXPECT_EQ(buf[0], 6);
    EXPECT_EQ(buf[3], 9);
    EXPECT_EQ(buf[4], 0xEE); // only 4 bytes lay before the length
    EXPECT_EQ(s.GetCur(), 6);

    s.MoveTo(10);
    std::int32_t v = 42;
    // With nothing left the variable keeps its value, but a typed read still advances by the size
    // of its type, from 10 to 14. The raw Read above left the position at 6.
    s >> v;
    EXPECT_EQ(v, 42);
    EXPECT_EQ(s.GetCur(), 14);
    s.MoveTo(50);
    s.Read(buf, 8);
    s.MoveTo(2);
    // Byte 2 of the stream is 2, so a copy made here would show in buf[0], which must still hold 6
    // from the first read.
    s.Read(buf, -1);
    EXPECT_EQ(buf[0], 6);
}

TEST(OvDynArrayStreamEx, IndexArithmetic) {
    struct Case {
        std::int32_t unit, i, block, offset;
    };
    const Case cases[] = {
        {1024, 1023, 0, 1023}, {1024, 1024, 1, 0}, {1024, 1025, 1, 1},
        {4, 0, 0, 0},          {4, 9, 2, 1},       {4, -5, -1, -1}, // towards zero, sign of i
    };
    for (const Case& c : cases) {
        OvDynArrayStreamEx s(c.unit);
        // Nothing is written, so the results depend on the unit and index alone. Block * unit +
        // offset gives the index back, for -5 as well: -1 * 4 - 1.
        EXPECT_EQ(s.IndexToUnit(c.i), c.block) << c.unit << " " << c.i;
        EXPECT_EQ(s.GetIndexInUnit(c.i), c.offset) << c.unit << " " << c.i;
    }
}

TEST(OvDynArrayStreamEx, UnusableUnitSizesBecome1024) {
    for (std::int32_t unit : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        BlockStream s(unit);
        EXPECT_EQ(s.UnitSize(), 1024) << unit;
        // The replaced size must also reach the index arithmetic, where a unit of 0 would be a
        // division by zero.
        EXPECT_EQ(s.IndexToUnit(2048), 2);
        s << std::int32_t(1);
        EXPECT_EQ(s.BlockCount(), 1);
    }
}

TEST(OvDynArrayStreamEx, ResetDeletesEveryBlock) {
    BlockStream s(4);
    s << 1.0 << 2.0;
    EXPECT_EQ(s.BlockCount(), 4);
    s.Reset();
    EXPECT_EQ(s.BlockCount(), 0);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCur(), 0);
    s << std::int16_t(-2);
    EXPECT_EQ(s.BlockCount(), 1);
    EXPECT_EQ(StreamBytes(s), (Bytes{0xFE, 0xFF}));
}

TEST(OvDynArrayStreamEx, CopiesCopyEveryBlock) {
    BlockStream s(4);
    s << std::int32_t(258) << std::int16_t(-2);
    s.MoveTo(3);
    BlockStream copy(s);
    EXPECT_EQ(copy.GetCur(), 3);
    EXPECT_EQ(copy.GetLength(), 6);
    EXPECT_EQ(copy.UnitSize(), 4);
    ASSERT_EQ(copy.BlockCount(), 2);
    // The copy needs blocks of its own; with shared ones, the write through the copy below would
    // change s.
    EXPECT_NE(copy.Block(0), s.Block(0));
    EXPECT_NE(copy.Block(1), s.Block(1));
    EXPECT_EQ(StreamBytes(copy), (Bytes{0x02, 0x01, 0, 0, 0xFE, 0xFF}));
    copy.MoveToFirst();
    copy << std::int32_t(-1);
    EXPECT_EQ(StreamBytes(s), (Bytes{0x02, 0x01, 0, 0, 0xFE, 0xFF}));
    copy.MoveTo(6);
    copy << 'z'; // the copy's blocks have room and keep their size
    EXPECT_EQ(copy.BlockCount(), 2);
    EXPECT_EQ(copy.Block(1)->GetLength(), 4);

    BlockStream other(16);
    other << 1.0;
    // Assignment takes over the source's unit size and drops the old block of 16: the 6 bytes now
    // need two blocks of 4.
    other = s;
    EXPECT_EQ(other.UnitSize(), 4);
    EXPECT_EQ(other.GetLength(), 6);
    EXPECT_EQ(other.BlockCount(), 2);
    EXPECT_NE(other.Block(0), s.Block(0));
    EXPECT_EQ(StreamBytes(other), StreamBytes(s));
    s.Reset();
    EXPECT_EQ(StreamBytes(other), (Bytes{0x02, 0x01, 0, 0, 0xFE, 0xFF}));
    BlockStream& alias = other;
    // Self-assignment must not delete the blocks before they are copied.
    other = alias;
    EXPECT_EQ(other.BlockCount(), 2);
}

TEST(OvDynArrayStreamEx, WorksThroughTheStreamInterface) {
    OvDynArrayStreamEx ex(5);
    OvStream& s = ex;
    for (std::int32_t i = 0; i < 100; ++i)
        s << i << static_cast<char>(i);
    EXPECT_EQ(s.GetLength(), 500);
    s.MoveToFirst();
    for (std::int32_t i = 0; i < 100; ++i) {
        std::int32_t v = -1;
        char c = 0;
        s >> v >> c;
        ASSERT_EQ(v, i);
        ASSERT_EQ(c, static_cast<char>(i));
    }
    EXPECT_TRUE(s.IsOut());
}

TEST(OvDynArrayStreamEx, DerivedStreamsTypedOperationsUseTheirOwnSlots) {
    // Unit sizes that put values inside a block, across two and across three, and one that
    // is not a power of two.
    for (std::int32_t unit : {1024, 4, 3, 6}) {
        OvDynArrayStreamEx plain(unit), plainViaBase(unit);
        // The explicit argument runs the script through OvStream's operators; without it the
        // stream's own are used. This first result is what the other three runs must match.
        const auto expected = TypedScript<OvStream>(plainViaBase, 40);
        EXPECT_EQ(TypedScript(plain, 40), expected) << unit;
        CountingStream<OvDynArrayStreamEx> derived(unit), derivedViaBase(unit);
        EXPECT_EQ(TypedScript(derived, 40), expected) << unit;
        EXPECT_EQ(TypedScript<OvStream>(derivedViaBase, 40), expected) << unit;
        for (const auto* d : {&derived, &derivedViaBase}) {
            // A value split over several blocks still counts as one Write, so the counts are the
            // same for every unit size.
            EXPECT_EQ(d->writes, 8) << unit;
            EXPECT_EQ(d->reads, 7 + 5) << unit;
        }
    }
}

/// The blocks of a block stream, reached as a derived class may reach them.
struct BlocksPeek : OvDynArrayStreamEx {
    static OvDynPArray<OvDynArrayStream>& Blocks(OvDynArrayStreamEx& s) {
        // Naming the member through the derived class satisfies protected access, and the
        // resulting member pointer works on any OvDynArrayStreamEx without a cast.
        return s.*(&BlocksPeek::m_aBlocks);
    }
};
struct BlockBytesPeek : OvDynArrayStream {
    static OvDynArray<char>& Bytes(OvDynArrayStream& s) { return s.*(&BlockBytesPeek::m_aBytes); }
};

TEST(OvDynArrayStreamEx, TypedReadsStopAtTheEndOfTheLastBlock) {
    // The last block's bytes end right before a page that faults on any access: a value
    // that ends there is read whole, one that would run past the length takes what is left.
    OvGuardedPage<char> page;
    const char image[8] = {9, 10, 11, 12, 13, 14, 15, 16};
    OvDynArrayStreamEx s(8);
    char zeros[16] = {};
    s.Write(zeros, 16); // two blocks
    OvDynArray<char>& last = BlockBytesPeek::Bytes(*BlocksPeek::Blocks(s).GetAt(1));
    // The block's own storage is kept here, to be given back at the end.
    char* own = last.Detach();
    last.Attach(8, const_cast<char*>(page.Place(image, 8)));
    s.MoveTo(12);
    std::int32_t v = 0;
    // Stream bytes 12 to 15 are image bytes 4 to 7, that is 13 to 16, with the lowest first.
    s >> v;
    EXPECT_EQ(static_cast<std::uint32_t>(v), 0x100F0E0Du);
    s.MoveTo(14);
    v = -1;
    // Only 15 and 16 are left at position 14. They replace the two low-order bytes, and the upper
    // two keep the 0xFF of -1.
    s >> v;
    EXPECT_EQ(static_cast<std::uint32_t>(v), 0xFFFF100Fu);
    s.MoveTo(8);
    double d = 0;
    s >> d;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    EXPECT_EQ(bits, 0x100F0E0D0C0B0A09u);
    EXPECT_EQ(s.GetCur(), 16);
    last.Detach(); // the page is not the block's to release
    // The block gets back the storage it allocated, so that it is released with the block and not
    // leaked.
    last.Attach(0, own);
}
