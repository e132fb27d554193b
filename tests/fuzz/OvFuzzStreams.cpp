// SPDX-License-Identifier: MIT
// OvFuzzStreams.cpp - differential fuzzing of OvDynArrayStream and
// OvDynArrayStreamEx.
//
// The first byte picks the stream (a block stream gets a random unit size);
// the rest is a run of typed writes and reads, raw block writes and reads,
// moves, resets, copies and, on the array stream, SetLength and operator[].
// A model keeps the bytes in a vector (a byte whose value the rules leave
// open is marked and taken over from the stream when it is first read) and
// applies the stream byte format: little-endian, no tags, the position
// moved past every typed value, reads never past the end. After every
// operation the position, the length, the blocks of a block stream and the
// bytes read back must agree.

#include "OvFuzz.h"
#include "stream/OvDynArrayStream.h"
#include "stream/OvDynArrayStreamEx.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kMaxEnd = 20000;

/// Reads the blocks of a block stream.
struct BlockPeek : OvDynArrayStreamEx {
    static const OvDynPArray<OvDynArrayStream>& Blocks(const OvDynArrayStreamEx& s) {
        return s.*(&BlockPeek::m_aBlocks);
    }
};

struct Model {
    bool blocks = false;             ///< a block stream
    std::int32_t unit = 0;           ///< its unit size
    std::vector<std::int16_t> bytes; ///< the byte array (array stream) or the stream bytes; -1 open
    std::int32_t pos = 0;
    std::int32_t length = 0;
    std::int32_t blockCount = 0;

    void MoveTo(std::int64_t i) { pos = std::int32_t(std::clamp<std::int64_t>(i, 0, INT32_MAX)); }
    /// The bytes available to a read: the byte array's for the array stream.
    std::int32_t Available() const { return (blocks ? length : std::int32_t(bytes.size())) - pos; }

    void Write(const std::uint8_t* p, std::int32_t n) {
        if (blocks) {
            if (n > 0 && pos == INT32_MAX)
                return;
            const std::int64_t last = (std::int64_t(pos) + n - 1) / unit;
            while (blockCount <= last)
                ++blockCount;
            const std::int64_t end = std::int64_t(pos) + n;
            if (end > std::int64_t(bytes.size()))
                bytes.resize(std::size_t(end), -1);
            for (std::int32_t i = 0; i < n; ++i)
                bytes[std::size_t(pos + i)] = p[i];
            if (end > length)
                length = std::int32_t(end);
            return;
        }
        if (n > 0) {
            if (std::int64_t(pos) + n > std::int64_t(bytes.size()))
                bytes.resize(std::size_t(pos + n), 0); // the gap reads as 0
            for (std::int32_t i = 0; i < n; ++i)
                bytes[std::size_t(pos + i)] = p[i];
        }
        length = std::int32_t(bytes.size());
    }
    /// Copies what a read finds into p; the bytes not found stay.
    void Read(std::uint8_t* p, std::int32_t n, const std::uint8_t* actual) {
        const std::int32_t m = std::min(n, Available());
        for (std::int32_t i = 0; i < m; ++i) {
            std::int16_t& b = bytes[std::size_t(pos + i)];
            if (b < 0)
                b = actual[i];
            p[i] = std::uint8_t(b);
        }
    }
};

template <class S>
class Harness {
public:
    Harness(OvFuzzInput& in, std::unique_ptr<S> s, Model m) : m_in(in), m_s(std::move(s)), m_m(m) {}

    void Run() {
        for (int steps = 0; !m_in.Done() && steps < 400; ++steps) {
            Step();
            Check(*m_s, m_m);
        }
    }

private:
    static void Check(const S& s, const Model& m) {
        OV_FUZZ_CHECK(s.GetCur() == m.pos);
        OV_FUZZ_CHECK(s.GetLength() == m.length);
        OV_FUZZ_CHECK(s.IsOut() == (m.pos >= m.length));
        if constexpr (std::is_same_v<S, OvDynArrayStreamEx>) {
            const OvDynPArray<OvDynArrayStream>& blocks = BlockPeek::Blocks(s);
            OV_FUZZ_CHECK(blocks.GetLength() == m.blockCount);
            for (std::int32_t k = 0; k < blocks.GetLength(); ++k)
                OV_FUZZ_CHECK(blocks.GetAt(k) && blocks.GetAt(k)->GetLength() == m.unit);
            const std::int32_t i = std::int32_t(m.pos);
            OV_FUZZ_CHECK(s.IndexToUnit(i) == i / m.unit && s.GetIndexInUnit(i) == i % m.unit);
        }
    }

    /// A typed write of size bytes: the value's bytes at the position, then past them.
    template <class V, class Write>
    void Typed(Write write) {
        V v{};
        std::uint8_t raw[sizeof(V)] = {};
        m_in.Bytes(raw, sizeof raw);
        std::memcpy(&v, raw, sizeof v);
        if constexpr (std::is_same_v<V, bool>) {
            v = (raw[0] & 1) != 0;
            raw[0] = v ? 1 : 0;
        }
        if (m_m.pos + std::int64_t(sizeof(V)) > kMaxEnd)
            return;
        // By turns through the stream's own class (the inline path of its operators)
        // and through the base (the virtual slot).
        if ((m_viaBase = !m_viaBase))
            write(static_cast<OvStream&>(*m_s), v);
        else
            write(*m_s, v);
        m_m.Write(raw, std::int32_t(sizeof raw));
        m_m.MoveTo(std::int64_t(m_m.pos) + std::int32_t(sizeof(V)));
    }
    /// A typed read: the bytes found replace the low ones of the variable; the
    /// position moves past the value whatever was found.
    template <class V, class Read>
    void TypedRead(Read read) {
        std::uint8_t before[sizeof(V)] = {};
        m_in.Bytes(before, sizeof before);
        V v;
        std::memcpy(&v, before, sizeof v);
        if constexpr (std::is_same_v<V, bool>) {
            v = false;
            before[0] = 0;
        }
        if ((m_viaBase = !m_viaBase))
            read(static_cast<OvStream&>(*m_s), v);
        else
            read(*m_s, v);
        std::uint8_t got[sizeof(V)];
        std::memcpy(got, &v, sizeof got);
        std::uint8_t want[sizeof(V)];
        std::memcpy(want, before, sizeof want);
        if constexpr (std::is_same_v<V, bool>) {
            // Any byte other than 0 reads as true.
            if (m_m.Available() > 0) {
                const std::int16_t cell = m_m.bytes[std::size_t(m_m.pos)];
                OV_FUZZ_CHECK(cell < 0 || (cell != 0) == (got[0] != 0));
            } else {
                OV_FUZZ_CHECK(got[0] == 0);
            }
        } else {
            m_m.Read(want, std::int32_t(sizeof(V)), got);
            OV_FUZZ_CHECK(std::memcmp(got, want, sizeof got) == 0);
        }
        m_m.MoveTo(std::int64_t(m_m.pos) + std::int32_t(sizeof(V)));
    }

    /// The bytes from 0 to the length, read through Read; the position is put back.
    static std::vector<std::uint8_t> Bytes(OvStream& s) {
        std::vector<std::uint8_t> out(std::size_t(s.GetLength()), 0);
        const std::int32_t cur = s.GetCur();
        s.MoveTo(0);
        s.Read(out.data(), s.GetLength());
        s.MoveTo(cur);
        return out;
    }
    /// OvStream& of either kind = s: the same bytes, position and length, and s unchanged.
    void AssignThroughTheInterface(S& s) {
        OvDynArrayStream array(2, 1);
        OvDynArrayStreamEx blocks(m_in.Range(1, 9));
        OvStream& target = m_in.Bool() ? static_cast<OvStream&>(array) : blocks;
        target << 'x';
        target = s;
        OV_FUZZ_CHECK(target.GetCur() == s.GetCur() && target.GetLength() == s.GetLength());
        OV_FUZZ_CHECK(Bytes(target) == Bytes(s));
        Check(s, m_m);
    }

    void Step() {
        const int op = m_in.Byte() % 24;
        static const char* const kNames[] = {
            "<< char",        "<< bool",  "<< short", "<< long",     "<< double",  ">> char",
            ">> bool",        ">> short", ">> long",  ">> double",   "Write",      "Write",
            "Read",           "Read",     "MoveTo",   "MoveToFirst", "MoveToLast", "MoveOut",
            "MoveToNext/Pre", "Reset",    "copy",     "SetLength",   "operator[]", "read all"};
        OV_FUZZ_TRACE("%s pos %d length %d\n", kNames[op], m_m.pos, m_m.length);
        S& s = *m_s;
        switch (op) {
        case 0:
            Typed<char>([](auto& st, char v) { st << v; });
            break;
        case 1:
            Typed<bool>([](auto& st, bool v) { st << v; });
            break;
        case 2:
            Typed<std::int16_t>([](auto& st, std::int16_t v) { st << v; });
            break;
        case 3:
            Typed<std::int32_t>([](auto& st, std::int32_t v) { st << v; });
            break;
        case 4:
            Typed<double>([](auto& st, double v) { st << v; });
            break;
        case 5:
            TypedRead<char>([](auto& st, char& v) { st >> v; });
            break;
        case 6:
            TypedRead<bool>([](auto& st, bool& v) { st >> v; });
            break;
        case 7:
            TypedRead<std::int16_t>([](auto& st, std::int16_t& v) { st >> v; });
            break;
        case 8:
            TypedRead<std::int32_t>([](auto& st, std::int32_t& v) { st >> v; });
            break;
        case 9:
            TypedRead<double>([](auto& st, double& v) { st >> v; });
            break;
        case 10:
        case 11: { // raw Write: the position stays
            std::uint8_t buf[40] = {};
            const std::int32_t n = m_in.Range(0, 40);
            m_in.Bytes(buf, std::size_t(n));
            if (m_m.pos + std::int64_t(n) > kMaxEnd)
                break;
            s.Write(buf, n);
            m_m.Write(buf, n);
            break;
        }
        case 12:
        case 13: { // raw Read: at most what lies before the end; the rest untouched
            std::uint8_t got[48], want[48];
            std::memset(got, 0xA5, sizeof got);
            std::memset(want, 0xA5, sizeof want);
            const std::int32_t n = m_in.Range(0, 40);
            s.Read(got, n);
            m_m.Read(want, n, got);
            OV_FUZZ_CHECK(std::memcmp(got, want, sizeof got) == 0);
            break;
        }
        case 14: {
            const std::int32_t i = m_in.Range(-3, m_m.length + 30);
            s.MoveTo(i);
            m_m.MoveTo(i);
            break;
        }
        case 15:
            s.MoveToFirst();
            m_m.MoveTo(0);
            break;
        case 16:
            s.MoveToLast();
            m_m.MoveTo(m_m.length - 1);
            break;
        case 17:
            s.MoveOut();
            m_m.MoveTo(m_m.length);
            break;
        case 18: {
            const std::int32_t k = m_in.Range(0, 12);
            if (m_in.Bool()) {
                s.MoveToNext(k);
                m_m.MoveTo(std::int64_t(m_m.pos) + k);
            } else {
                s.MoveToPre(k);
                m_m.MoveTo(std::int64_t(m_m.pos) - k);
            }
            break;
        }
        case 19:
            s.Reset();
            m_m.pos = 0;
            m_m.length = 0;
            if (m_m.blocks) {
                m_m.bytes.clear();
                m_m.blockCount = 0;
            } else {
                m_m.bytes.clear(); // the storage stays, the bytes go
            }
            break;
        case 20: { // copies are independent and hold the same bytes
            S copy(s);
            Check(copy, m_m);
            if (m_in.Bool()) {
                S other(m_m.blocks ? 7 : 3);
                other = s;
                Check(other, m_m);
                other.MoveTo(0);
                std::uint8_t b = 0x5A;
                other.Write(&b, 1); // must not reach s
            }
            if (m_in.Bool() && m_m.length <= 1 << 16)
                AssignThroughTheInterface(s);
            copy.MoveTo(0);
            std::uint8_t b = 0xC3;
            copy.Write(&b, 1);
            break;
        }
        case 21:
            if constexpr (std::is_same_v<S, OvDynArrayStream>) { // exact, keeps the first bytes
                const std::int32_t n = m_in.Range(-1, m_m.length + 20);
                if (n > kMaxEnd)
                    break;
                s.SetLength(n);
                m_m.bytes.resize(std::size_t(std::max(n, 0)), 0);
                m_m.length = std::max(n, 0);
            }
            break;
        case 22:
            if constexpr (std::is_same_v<S, OvDynArrayStream>) {
                // operator[]: grows the byte array only, not the stream's length.
                const std::int32_t i = m_in.Range(0, m_m.length + 10);
                const auto v = std::uint8_t(m_in.Byte());
                s[i] = char(v);
                if (i >= std::int32_t(m_m.bytes.size()))
                    m_m.bytes.resize(std::size_t(i) + 1, -1);
                m_m.bytes[std::size_t(i)] = v;
            }
            break;
        default: { // a read of everything from the start
            std::vector<std::uint8_t> got(std::size_t(std::max(m_m.length, 1)), 0);
            std::vector<std::uint8_t> want(got);
            const std::int32_t pos = m_m.pos;
            s.MoveToFirst();
            m_m.MoveTo(0);
            s.Read(got.data(), m_m.length);
            m_m.Read(want.data(), m_m.length, got.data());
            OV_FUZZ_CHECK(got == want);
            s.MoveTo(pos);
            m_m.MoveTo(pos);
            break;
        }
        }
    }

    OvFuzzInput& m_in;
    std::unique_ptr<S> m_s;
    Model m_m;
    bool m_viaBase = false; ///< the next typed operation goes through OvStream&
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    Model m;
    if (in.Bool()) {
        const std::int32_t unit = in.Range(1, 70);
        m.blocks = true;
        m.unit = unit;
        Harness<OvDynArrayStreamEx> h(in, std::make_unique<OvDynArrayStreamEx>(unit), m);
        h.Run();
    } else {
        const std::int32_t space = in.Range(0, 40), grow = in.Range(0, 40);
        Harness<OvDynArrayStream> h(in, std::make_unique<OvDynArrayStream>(space, grow), m);
        h.Run();
    }
    return 0;
}
