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

/// Shows the byte array's space size.
class SpaceStream : public OvDynArrayStream {
public:
    using OvDynArrayStream::OvDynArrayStream;
    std::int32_t Space() const { return m_aBytes.GetSpaceSize(); }
};

} // namespace

TEST(OvDynArrayStream, ByteFormat) {
    struct Case {
        const char* name;
        void (*write)(OvStream&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"char", [](OvStream& s) { s << 'A'; }, {0x41}},
        {"char 0xFF", [](OvStream& s) { s << static_cast<char>(0xFF); }, {0xFF}},
        {"true", [](OvStream& s) { s << true; }, {0x01}},
        {"false", [](OvStream& s) { s << false; }, {0x00}},
        {"short", [](OvStream& s) { s << std::int16_t(0x1234); }, {0x34, 0x12}},
        {"short -2", [](OvStream& s) { s << std::int16_t(-2); }, {0xFE, 0xFF}},
        {"long 258", [](OvStream& s) { s << std::int32_t(258); }, {0x02, 0x01, 0x00, 0x00}},
        {"long min",
         [](OvStream& s) { s << std::numeric_limits<std::int32_t>::min(); },
         {0x00, 0x00, 0x00, 0x80}},
        {"double 1.0",
         [](OvStream& s) { s << 1.0; },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"double -2.5",
         [](OvStream& s) { s << -2.5; },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}},
        {"back to back",
         [](OvStream& s) { s << std::int32_t(258) << std::int16_t(-2); },
         {0x02, 0x01, 0x00, 0x00, 0xFE, 0xFF}},
        {"virtual typed write",
         [](OvStream& s) {
             s.WriteLong(-2);
             s.WriteBool(true);
         },
         {0xFE, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        OvDynArrayStream s;
        c.write(s);
        EXPECT_EQ(StreamBytes(s), c.bytes) << c.name;
        EXPECT_EQ(s.GetCur(), static_cast<std::int32_t>(c.bytes.size())) << c.name;
        EXPECT_EQ(s.GetLength(), static_cast<std::int32_t>(c.bytes.size())) << c.name;
    }
}

TEST(OvDynArrayStream, RoundTripUntilOut) {
    OvDynArrayStream s(4, 4); // small storage, so that the writes grow it
    s << 'z' << true << std::int16_t(-300) << std::int32_t(-123456789) << 3.141592653589793
      << false;
    EXPECT_EQ(s.GetLength(), 1 + 1 + 2 + 4 + 8 + 1);
    s.MoveToFirst();
    char c = 0;
    bool t = false, f = true;
    std::int16_t h = 0;
    std::int32_t l = 0;
    double d = 0;
    s >> c >> t >> h >> l >> d;
    EXPECT_FALSE(s.IsOut());
    s >> f;
    EXPECT_TRUE(s.IsOut());
    EXPECT_EQ(c, 'z');
    EXPECT_TRUE(t);
    EXPECT_EQ(h, -300);
    EXPECT_EQ(l, -123456789);
    EXPECT_EQ(d, 3.141592653589793);
    EXPECT_FALSE(f);
}

TEST(OvDynArrayStream, ShortReadKeepsTheMissingBytes) {
    OvDynArrayStream s;
    s << std::int16_t(0x2211);
    s.MoveToFirst();
    std::int32_t v = static_cast<std::int32_t>(0xAABBCCDD);
    s >> v;
    EXPECT_EQ(static_cast<std::uint32_t>(v), 0xAABB2211u);
    EXPECT_EQ(s.GetCur(), 4); // past the length of 2
    EXPECT_TRUE(s.IsOut());

    double d = 9.5;
    s >> d; // nothing left at all
    EXPECT_EQ(d, 9.5);
    EXPECT_EQ(s.GetCur(), 12);

    // A double with only its four low bytes in the stream keeps its own four high bytes.
    OvDynArrayStream half;
    half << std::int32_t(0x44332211);
    half.MoveToFirst();
    double h = 0;
    const std::uint64_t ones = 0x3FF0000000000000u; // 1.0
    std::memcpy(&h, &ones, 8);
    half >> h;
    std::uint64_t bits;
    std::memcpy(&bits, &h, 8);
    EXPECT_EQ(bits, 0x3FF0000044332211u);

    unsigned char buf[8] = {};
    s.MoveTo(1);
    s.Read(buf, 8); // raw reads copy only what is there
    EXPECT_EQ(buf[0], 0x22);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(s.GetCur(), 1);
}

TEST(OvDynArrayStream, ReadBoolOfOtherBytes) {
    OvDynArrayStream s;
    s << 'A' << '\0' << static_cast<char>(0x80);
    s.MoveToFirst();
    bool a = false, b = true, c = false;
    s >> a >> b >> c;
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);

    // A variable that does not yet hold a valid bool is read without loading it.
    bool junk;
    const unsigned char two = 2;
    std::memcpy(&junk, &two, 1);
    s.MoveTo(1);
    s >> junk;
    EXPECT_FALSE(junk);

    bool kept = true;
    s >> kept; // past the end: unchanged
    EXPECT_TRUE(kept);
}

TEST(OvDynArrayStream, WritesGrowOrOverwrite) {
    OvDynArrayStream s(0, 0);
    unsigned char three[] = {7, 8, 9};
    s.MoveTo(10);
    s.Write(three, 3);
    EXPECT_EQ(s.GetLength(), 13);
    EXPECT_EQ(s.GetCur(), 10); // Write does not move the position
    EXPECT_EQ(StreamBytes(s), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9}));

    OvDynArrayStream t;
    t << 1.0;
    t.MoveTo(0);
    unsigned char two[] = {0xAA, 0xBB};
    t.Write(two, 2);
    EXPECT_EQ(t.GetLength(), 8);
    EXPECT_EQ(StreamBytes(t), (Bytes{0xAA, 0xBB, 0, 0, 0, 0, 0xF0, 0x3F}));
    t.Write(two, 0);
    t.Write(two, -4);
    EXPECT_EQ(t.GetLength(), 8);

    // A long stream: many growth steps, one copy each.
    OvDynArrayStream big(0, 16);
    for (std::int32_t i = 0; i < 1000; ++i)
        big << i;
    EXPECT_EQ(big.GetLength(), 4000);
    big.MoveTo(4 * 999);
    std::int32_t last = 0;
    big >> last;
    EXPECT_EQ(last, 999);
}

TEST(OvDynArrayStream, WriteAtTheLargestPositionStoresNothing) {
    OvDynArrayStream s;
    s.MoveTo(std::numeric_limits<std::int32_t>::max());
    s << std::int32_t(1);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCur(), std::numeric_limits<std::int32_t>::max());
    std::int32_t v = 3;
    s >> v;
    EXPECT_EQ(v, 3);
}

TEST(OvDynArrayStream, WritesThatWouldPassTheLargestLengthAreRefusedWhole) {
    // Two bytes of room are left below 2^31 - 1: a 4-byte value is not cut to 2, and no
    // byte is stored or allocated.
    const std::int32_t nearTop = std::numeric_limits<std::int32_t>::max() - 2;
    OvDynArrayStream s;
    s.MoveTo(nearTop);
    s << std::int32_t(0x01020304);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCur(), nearTop);
    char four[4] = {1, 2, 3, 4};
    s.Write(four, 4);
    EXPECT_EQ(s.GetLength(), 0);
    s << 1.5;
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCur(), nearTop);

    CountingStream<OvDynArrayStream> derived;
    derived.MoveTo(nearTop);
    derived << std::int32_t(7);
    EXPECT_EQ(derived.writes, 0); // refused before Write is asked
    EXPECT_EQ(derived.GetCur(), nearTop);
}

TEST(OvDynArrayStream, WriteFromItsOwnBytes) {
    // The source lies in the byte block that the write replaces when it grows.
    for (std::int32_t space : {4, 1024}) {
        OvDynArrayStream s(space, 0);
        s << std::int32_t(0x04030201);
        s.MoveTo(4);
        s.Write(&s[0], 4);
        EXPECT_EQ(StreamBytes(s), (Bytes{1, 2, 3, 4, 1, 2, 3, 4})) << space;
        // Overlapping source and target: copied as the bytes stood before the call.
        s.MoveTo(6);
        s.Write(&s[1], 4);
        EXPECT_EQ(StreamBytes(s), (Bytes{1, 2, 3, 4, 1, 2, 2, 3, 4, 1})) << space;
        s.MoveTo(0);
        s.Write(&s[2], 8);
        EXPECT_EQ(StreamBytes(s), (Bytes{3, 4, 1, 2, 2, 3, 4, 1, 4, 1})) << space;
    }
}

TEST(OvDynArrayStream, ResetAndSetLength) {
    OvDynArrayStream s;
    s << std::int32_t(0x04030201) << std::int32_t(-1);
    s.MoveTo(5);
    s.SetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.GetCur(), 5);
    EXPECT_EQ(StreamBytes(s), (Bytes{1, 2}));
    s.SetLength(4); // the added bytes are 0
    EXPECT_EQ(StreamBytes(s), (Bytes{1, 2, 0, 0}));
    s.SetLength(-1);
    EXPECT_EQ(s.GetLength(), 0);

    s << std::int32_t(258);
    s.Reset();
    EXPECT_EQ(s.GetCur(), 0);
    EXPECT_EQ(s.GetLength(), 0);
    s << 'q';
    EXPECT_EQ(StreamBytes(s), Bytes{'q'});
}

TEST(OvDynArrayStream, IndexGrowsTheBytesNotTheLength) {
    OvDynArrayStream s;
    s << 'a';
    s[3] = 'd';
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.GetCur(), 1);
    s.MoveTo(1);
    unsigned char buf[3] = {};
    s.Read(buf, 3); // reads the byte array, which is now 4 long
    EXPECT_EQ(buf[2], 'd');
    s.Write(buf, 0); // the next Write brings the length up to the byte array's
    EXPECT_EQ(s.GetLength(), 4);
}

TEST(OvDynArrayStream, CopiesAreIndependent) {
    OvDynArrayStream s;
    s << std::int32_t(258) << std::int16_t(-2);
    s.MoveTo(2);
    OvDynArrayStream copy(s);
    EXPECT_EQ(copy.GetCur(), 2);
    EXPECT_EQ(copy.GetLength(), 6);
    EXPECT_EQ(StreamBytes(copy), StreamBytes(s));
    copy.MoveToFirst();
    copy << std::int32_t(0);
    EXPECT_EQ(StreamBytes(s)[0], 0x02u);

    OvDynArrayStream assigned(8, 8);
    assigned << 1.0 << 2.0;
    assigned = s;
    EXPECT_EQ(assigned.GetLength(), 6);
    EXPECT_EQ(assigned.GetCur(), 2);
    EXPECT_EQ(StreamBytes(assigned), StreamBytes(s));
    s.Reset();
    EXPECT_EQ(assigned.GetLength(), 6);
    OvDynArrayStream& alias = assigned;
    assigned = alias;
    EXPECT_EQ(StreamBytes(assigned), (Bytes{0x02, 0x01, 0, 0, 0xFE, 0xFF}));
}

TEST(OvDynArrayStream, DerivedStreamsTypedOperationsUseTheirOwnSlots) {
    for (std::int32_t space : {1024, 2}) { // room for everything, and growth on every write
        // The class's own operators (inline) and OvStream's (the virtual slots), on the
        // plain stream and on a derived one, which must see its slots called either way.
        OvDynArrayStream plain(space, 3), plainViaBase(space, 3);
        const auto expected = TypedScript<OvStream>(plainViaBase, 40);
        EXPECT_EQ(TypedScript(plain, 40), expected) << space;
        CountingStream<OvDynArrayStream> derived(space, 3), derivedViaBase(space, 3);
        EXPECT_EQ(TypedScript(derived, 40), expected) << space;
        EXPECT_EQ(TypedScript<OvStream>(derivedViaBase, 40), expected) << space;
        for (const auto* d : {&derived, &derivedViaBase}) {
            // 8 typed writes and 7 typed reads, one Write or Read and one MoveTo each; the
            // script's own 4 MoveTo calls, and one Read and two MoveTo for each of 5 snapshots.
            EXPECT_EQ(d->writes, 8) << space;
            EXPECT_EQ(d->reads, 7 + 5) << space;
            EXPECT_EQ(d->moves, 8 + 7 + 4 + 5 * 2) << space;
        }
    }
}

/// The byte array of a stream, reached as a derived class may reach it.
struct BytesPeek : OvDynArrayStream {
    static OvDynArray<char>& Bytes(OvDynArrayStream& s) { return s.*(&BytesPeek::m_aBytes); }
};

TEST(OvDynArrayStream, TypedReadsStopAtTheEndOfTheBytes) {
    // The bytes end right before a page that faults on any access: a typed read of a value
    // that ends there reads it, one with fewer bytes left takes only those.
    OvGuardedPage<char> page;
    const char image[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    OvDynArrayStream s;
    OvDynArray<char>& bytes = BytesPeek::Bytes(s);
    char* own = bytes.Detach();
    bytes.Attach(16, const_cast<char*>(page.Place(image, 16)));
    s.MoveTo(8);
    double d = 0;
    s >> d;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    EXPECT_EQ(bits, 0x100F0E0D0C0B0A09u);
    for (std::int32_t at : {13, 15, 16}) {
        s.MoveTo(at);
        std::int32_t v = -1;
        s >> v;
        EXPECT_EQ(static_cast<std::uint32_t>(v), at == 13   ? 0xFF100F0Eu
                                                 : at == 15 ? 0xFFFFFF10u
                                                            : 0xFFFFFFFFu)
            << at;
        EXPECT_EQ(s.GetCur(), at + 4);
    }
    s.MoveTo(15);
    char c = 0;
    bool b = false;
    s >> c >> b;
    EXPECT_EQ(c, 16);
    EXPECT_FALSE(b);
    bytes.Detach(); // the page is not the array's to release
    bytes.Attach(0, own);
}

TEST(OvDynArrayStream, WritesGrowTheBytesAsOneByteAtATimeWould) {
    // Each byte stored at the end of the space grows it to that index + 1 + the alloc unit.
    struct Case {
        const char* name;
        std::int32_t spaceSize, allocUnit, fill, position, count, space;
    };
    const Case cases[] = {
        {"fits", 1024, 1024, 0, 0, 8, 1024},
        {"long on a full stream", 1024, 1024, 1024, 1024, 4, 2049},
        {"straddles the end", 8, 4, 6, 6, 4, 13},
        {"far beyond the end", 1024, 1024, 0, 3000, 4, 4025},
        {"several steps", 0, 1, 0, 0, 5, 6},
        {"no alloc unit", 0, 0, 0, 0, 8, 8},
    };
    for (const Case& c : cases) {
        SpaceStream s(c.spaceSize, c.allocUnit);
        std::vector<char> bytes(static_cast<std::size_t>(c.fill + c.count), 'x');
        s.Write(bytes.data(), c.fill);
        s.MoveTo(c.position);
        s.Write(bytes.data(), c.count);
        EXPECT_EQ(s.Space(), c.space) << c.name;
        EXPECT_EQ(s.GetLength(), c.position + c.count) << c.name;
    }
}
