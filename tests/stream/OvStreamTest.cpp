// SPDX-License-Identifier: MIT
#include "OvStream.h"

#include "OvGuardedPage.h"
#include "OvStreamTestUtil.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A stream over a fixed 16-byte store that records the calls it receives,
// to show what the base class does with its virtual operations.
class RecordingStream : public OvStream {
public:
    // Nothing checks the store's bounds, so a test must keep position plus count within 16. Each
    // log entry holds position and count: "W4:2 " is two bytes written at 4.
    void Write(void* p, std::int32_t n) override {
        log += "W" + std::to_string(m_nCur) + ":" + std::to_string(n) + " ";
        for (std::int32_t i = 0; i < n; ++i)
            store[m_nCur + i] = static_cast<unsigned char*>(p)[i];
        // Overwriting earlier bytes leaves the length alone; just a write that ends beyond it
        // raises it.
        if (m_nCur + n > m_nLength)
            m_nLength = m_nCur + n;
    }
    void Read(void* p, std::int32_t n) override {
        log += "R" + std::to_string(m_nCur) + ":" + std::to_string(n) + " ";
        for (std::int32_t i = 0; i < n && m_nCur + i < m_nLength; ++i)
            static_cast<unsigned char*>(p)[i] = store[m_nCur + i];
    }
    void MoveTo(std::int32_t i) override {
        // Logs the position as requested, before the base class limits it.
        log += "M" + std::to_string(i) + " ";
        OvStream::MoveTo(i);
    }
    unsigned char store[16] = {};
    std::string log;
};

} // namespace

TEST(OvStream, PositionMoves) {
    OvStream s;
    EXPECT_EQ(s.GetCur(), 0);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s.IsOut());
    s.MoveTo(-5);
    EXPECT_EQ(s.GetCur(), 0);
    s.MoveTo(1);
    s.MoveToPre(3);
    EXPECT_EQ(s.GetCur(), 0);
    s.MoveToLast(); // empty stream: MoveTo(-1) gives 0
    EXPECT_EQ(s.GetCur(), 0);
    s.MoveToNext(7);
    EXPECT_EQ(s.GetCur(), 7);
    s.MoveOut();
    EXPECT_EQ(s.GetCur(), 0);
    s.MoveTo(std::numeric_limits<std::int32_t>::max() - 1);
    s.MoveToNext(10); // stops at the largest position instead of wrapping
    EXPECT_EQ(s.GetCur(), std::numeric_limits<std::int32_t>::max());
    // Negating the smallest value would overflow; the position simply stays at the maximum.
    s.MoveToPre(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.GetCur(), std::numeric_limits<std::int32_t>::max());
    s.MoveToPre(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.GetCur(), 0);
}

TEST(OvStream, BaseStoresNothingButTypedReadsAdvance) {
    OvStream s;
    s << std::int32_t(5) << 1.0;
    // The position advances by 4 + 8 although nothing is stored, and the read below adds 4 more.
    EXPECT_EQ(s.GetCur(), 12);
    EXPECT_EQ(s.GetLength(), 0);
    std::int32_t v = 77;
    s >> v;
    EXPECT_EQ(v, 77);
    EXPECT_EQ(s.GetCur(), 16);
    s.Reset();
    EXPECT_EQ(s.GetCur(), 0);
}

TEST(OvStream, TypedOperationsGoThroughWriteReadAndMoveTo) {
    RecordingStream s;
    s << std::int32_t(258) << std::int16_t(-2);
    // Each operator transfers at the current position first and moves past the value afterwards.
    EXPECT_EQ(s.log, "W0:4 M4 W4:2 M6 ");
    const unsigned char expected[] = {0x02, 0x01, 0x00, 0x00, 0xFE, 0xFF};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.store[i], expected[i]) << i;

    s.log.clear();
    s.MoveToFirst();
    std::int32_t l = 0;
    std::int16_t h = 0;
    s >> l >> h;
    EXPECT_EQ(s.log, "M0 R0:4 M4 R4:2 M6 ");
    EXPECT_EQ(l, 258);
    EXPECT_EQ(h, -2);
}

TEST(OvStream, ComparisonsAreAlwaysFalse) {
    OvStream a, b;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    // Even a stream compared with itself is neither equal nor unequal, so these operators cannot
    // be used to test for identity or content.
    EXPECT_FALSE(a == a);
    EXPECT_FALSE(a != a);
}

TEST(OvStream, CopyTakesPositionAndLength) {
    RecordingStream s;
    s << 'x' << 'y';
    // Copying into a plain OvStream slices off the store and the log; position and length are what
    // remains.
    OvStream copy(s);
    EXPECT_EQ(copy.GetCur(), 2);
    EXPECT_EQ(copy.GetLength(), 2);
    OvStream other;
    other = s;
    EXPECT_EQ(other.GetLength(), 2);
}

// Assigning through OvStream& used to take the position and length alone, so the
// target's length ran ahead of its bytes. Now the bytes are copied through the
// slots into the target's own kind of storage, more than one chunk of them too.
TEST(OvStream, AssignmentThroughTheInterfaceCopiesTheBytes) {
    const auto makeSources = [] {
        std::vector<std::unique_ptr<OvStream>> v;
        v.emplace_back(new OvDynArrayStream(4, 4));
        v.emplace_back(new OvDynArrayStreamEx(3));
        v.emplace_back(new RecordingStream());
        return v;
    };
    for (std::int32_t n : {0, 5, 5000}) {
        for (const auto& source : makeSources()) {
            const std::int32_t bytes = dynamic_cast<RecordingStream*>(source.get()) ? n % 16 : n;
            for (std::int32_t i = 0; i < bytes; ++i)
                *source << static_cast<char>(i * 7);
            source->MoveTo(bytes / 2);
            const std::vector<unsigned> want = StreamBytes(*source);
            std::unique_ptr<OvStream> targets[] = {std::make_unique<OvDynArrayStream>(2, 1),
                                                   std::make_unique<OvDynArrayStreamEx>(4)};
            for (const auto& target : targets) {
                *target << std::int32_t(-1) << 2.5;
                OvStream& s = *target;
                EXPECT_EQ(&(s = *source), &s);
                EXPECT_EQ(s.GetLength(), bytes);
                EXPECT_EQ(s.GetCur(), bytes / 2);
                EXPECT_EQ(StreamBytes(s), want);
                s.MoveOut();
                s << 'z'; // goes on behind the copied bytes
                EXPECT_EQ(s.GetLength(), bytes + 1);
                EXPECT_EQ(source->GetCur(), bytes / 2); // the source is left alone
                EXPECT_EQ(StreamBytes(*source), want);
                const OvStream& itself = s;
                s = itself;
                EXPECT_EQ(s.GetLength(), bytes + 1);
            }
        }
    }
}

namespace {

// A stream whose bytes end right before an unreadable page; it reads only what it holds.
class GuardedStream : public OvStream {
public:
    explicit GuardedStream(std::int32_t n) : m_pBytes(Fill(m_page, n)) { m_nLength = n; }
    void Read(void* p, std::int32_t n) override {
        for (std::int32_t i = 0; i < n && m_nCur + i < m_nLength; ++i)
            static_cast<unsigned char*>(p)[i] = m_pBytes[m_nCur + i];
    }

private:
    static const unsigned char* Fill(OvGuardedPage<unsigned char>& page, std::int32_t n) {
        std::vector<unsigned char> bytes(std::size_t(n) + 1, 0xA5);
        return page.Place(bytes.data(), bytes.size()) + 1; // n bytes before the guard
    }
    OvGuardedPage<unsigned char> m_page;
    const unsigned char* m_pBytes;
};

/// Reads a T through OvStream& from a stream holding `held` bytes of 0xA5, into a variable
/// whose last byte sits before an unreadable page; returns its bytes in host order.
template <class T>
std::vector<unsigned char> ShortRead(OvStream& s, OvGuardedPage<T>& page) {
    T seed;
    std::memset(&seed, 0x11, sizeof seed);
    T* v = const_cast<T*>(page.Place(&seed, 1));
    s.MoveToFirst();
    s >> *v;
    EXPECT_EQ(s.GetCur(), std::int32_t(sizeof(T)));
    std::vector<unsigned char> out(sizeof(T));
    std::memcpy(out.data(), v, sizeof(T));
    return out;
}

/// The variable's bytes after a read that found `held` of its sizeof(T) bytes: the
/// low-order ones come from the stream, the others keep 0x11.
template <class T>
std::vector<unsigned char> Expected(std::int32_t held) {
    std::vector<unsigned char> out(sizeof(T), 0x11);
    static const std::uint16_t one = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&one) == 1;
    for (std::int32_t b = 0; b < held && b < std::int32_t(sizeof(T)); ++b)
        out[little ? std::size_t(b) : sizeof(T) - 1 - std::size_t(b)] = 0xA5;
    return out;
}

template <class T>
void ShortReadsOfEveryLength() {
    OvGuardedPage<T> page;
    for (std::int32_t held = 0; held <= 8; ++held) {
        SCOPED_TRACE("held " + std::to_string(held) + " of " + std::to_string(sizeof(T)));
        OvDynArrayStream array(1, 1);
        OvDynArrayStreamEx blocks(3);
        for (std::int32_t i = 0; i < held; ++i) {
            array << char(0xA5);
            blocks << char(0xA5);
        }
        GuardedStream guarded(held);
        OvStream* streams[] = {&array, &blocks, &guarded};
        for (OvStream* s : streams) {
            const std::vector<unsigned char> got = ShortRead<T>(*s, page);
            if constexpr (std::is_same_v<T, bool>)
                EXPECT_EQ(got[0], held > 0 ? 1 : 0x11);
            else
                EXPECT_EQ(got, Expected<T>(held));
        }
    }
}

} // namespace

// Typed reads at the end of a stream, through the interface, into variables that end at an
// unreadable page: each touches its own variable's bytes only, whatever the stream holds.
TEST(OvStream, ShortTypedReadsStayInTheVariable) {
    ShortReadsOfEveryLength<char>();
    ShortReadsOfEveryLength<bool>();
    ShortReadsOfEveryLength<std::int16_t>();
    ShortReadsOfEveryLength<std::int32_t>();
    ShortReadsOfEveryLength<double>();
}
