// SPDX-License-Identifier: MIT
// OvFuzzBits.cpp - differential fuzzing of OvBitArray and OvBit2dArray.
//
// A bit array that owns, copies or borrows its storage takes a run of unit
// and bit writes, whole-array fills, length and unit-size changes,
// assignments and Detach/Attach round trips; a model keeps the same bytes in
// a vector and applies the byte layout rules (unit i at bit i * u of the
// buffer, writes OR the value in, bits pushed past a byte's top dropped).
// After every operation the length, unit size, byte size and every byte of
// the storage must agree. Indexes stay inside the array: range tests are
// the caller's.

#include "OvFuzz.h"
#include "bits/OvBit2dArray.h"
#include "bits/OvBitArray.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Invariant: while null is false, bytes holds at least ByteSize() bytes. It may hold more, because
// a unit-size change shortens the length but leaves the storage alone. null is kept apart from an
// empty length: 3 one-bit units switched to unit size 4 leave length 0 with the storage still
// there.
struct Model {
    std::vector<std::uint8_t> bytes; ///< the storage; empty for none
    bool null = true;
    std::int32_t unit = 1;
    std::int32_t length = 0;

    static std::int32_t Supported(std::int32_t u) { return u == 1 || u == 2 || u == 4 ? u : 4; }
    // Rounds up to whole bytes, so 3 units of 4 bits take (12 + 7) / 8 = 2 bytes. The product is
    // formed in 64 bits before it is narrowed.
    static std::int32_t BytesOf(std::int64_t length, std::int32_t unit) {
        const std::int64_t bits = length * unit;
        return bits <= 0 ? 0 : std::int32_t((bits + 7) / 8);
    }
    std::int32_t ByteSize() const { return BytesOf(length, unit); }

    // The value is not masked to the unit size, so a wide one also sets bits of later units in the
    // same byte. With unit 1, i = 3 and v = 0xFF, the shift gives 0x7F8 and 0xF8 is ORed in,
    // setting bits 3 to 7. Bits already set stay set.
    void SetValue(std::int32_t i, std::uint8_t v) {
        const std::int64_t k = std::int64_t(i) * unit;
        bytes[std::size_t(k / 8)] |= std::uint8_t((unsigned(v) << (k % 8)) & 0xFF);
    }
    // Units of 1, 2 or 4 bits never straddle a byte, so one shifted and masked byte is enough.
    std::int32_t GetValue(std::int32_t i) const {
        const std::int64_t k = std::int64_t(i) * unit;
        return (bytes[std::size_t(k / 8)] >> (k % 8)) & ((1u << unit) - 1);
    }
    void ReAllocate(std::int32_t n) {
        // An unchanged length returns before anything else, so asking for 0 when the length is
        // already 0 does not drop storage left by a unit-size change.
        if (n == length)
            return;
        if (n <= 0) {
            bytes.clear();
            null = true;
            length = 0;
            return;
        }
        std::vector<std::uint8_t> fresh(std::size_t(BytesOf(n, unit)), 0);
        // Whole bytes are kept, not single units. Shrinking from 10 one-bit units to 3 copies byte
        // 0 entire, so bits 3 to 7 survive and show again if the array grows.
        const std::int32_t kept = null ? 0 : BytesOf(std::min(length, n), unit);
        std::copy(bytes.begin(), bytes.begin() + kept, fresh.begin());
        bytes = fresh;
        null = false;
        length = n;
    }
    // Reinterprets the same bits without touching the storage. A remainder too small for a unit is
    // lost from the length: 7 units of 2 bits become 14 / 4 = 3 units.
    void SetUnitSize(std::int32_t u) {
        u = Supported(u);
        length = std::int32_t(std::int64_t(length) * unit / u);
        unit = u;
    }
    // Composes up to n leading bytes, lowest first, with 0 for those beyond the storage. Check
    // compares the array's char, int and double conversions with this.
    std::uint64_t Read(int n) const {
        std::uint64_t v = 0;
        for (int b = 0; b < n && b < (null ? 0 : ByteSize()); ++b)
            v |= std::uint64_t(bytes[std::size_t(b)]) << (8 * b);
        return v;
    }
};

void Check(const OvBitArray& a, const Model& m) {
    OV_FUZZ_CHECK(a.GetLength() == m.length);
    OV_FUZZ_CHECK(a.GetUnitSize() == m.unit);
    OV_FUZZ_CHECK(a.GetByteSize() == m.ByteSize());
    OV_FUZZ_CHECK(a.GetBitSize() == m.length * m.unit);
    const char* p = a;
    OV_FUZZ_CHECK((p == nullptr) == m.null);
    if (p)
        OV_FUZZ_CHECK(std::memcmp(p, m.bytes.data(), std::size_t(m.ByteSize())) == 0);
    OV_FUZZ_CHECK(static_cast<std::uint8_t>(static_cast<char>(a)) == std::uint8_t(m.Read(1)));
    const int i = a;
    OV_FUZZ_CHECK(std::uint32_t(i) == std::uint32_t(m.Read(4)));
    const double d = a;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    OV_FUZZ_CHECK(bits == m.Read(8) || d != d); // a NaN may come back quietened
}

/// Builds an array and its model from the input: owning with a length, an owned
/// copy of a buffer, or a view of the caller's buffer.
std::unique_ptr<OvBitArray> Make(OvFuzzInput& in, Model& m, std::vector<std::uint8_t>& buffer,
                                 bool& borrowed) {
    m = Model();
    borrowed = false;
    const int kind = in.Byte() % 3;
    if (kind == 0) {
        const std::int32_t n = in.Range(-1, 70), u = in.Range(0, 5);
        m.unit = Model::Supported(u);
        m.length = n < 0 ? 0 : n;
        m.null = m.length == 0;
        m.bytes.assign(std::size_t(m.ByteSize()), 0);
        return std::make_unique<OvBitArray>(n, u);
    }
    const std::int32_t bytes = in.Range(0, 9);
    buffer.assign(std::size_t(bytes), 0);
    in.Bytes(buffer.data(), buffer.size());
    m.unit = 1;
    m.length = bytes * 8;
    m.bytes = buffer;
    borrowed = kind == 2;
    // A copy of zero bytes is expected to hold no storage, while an empty view may still carry a
    // non-null pointer.
    m.null = bytes == 0 && !borrowed;
    if (borrowed && buffer.empty())
        m.null = true; // an empty vector's data() may be null
    auto a = std::make_unique<OvBitArray>(buffer.data(), bytes, borrowed);
    // For an empty view the flag is taken from the array itself, so either pointer is accepted.
    if (borrowed && bytes == 0)
        m.null = static_cast<const char*>(*a) == nullptr;
    return a;
}

void RunArrays(OvFuzzInput& in) {
    Model m, mb;
    // Declared before the arrays and so destroyed after them, since a borrowing array points into
    // its buffer.
    std::vector<std::uint8_t> buffer, bufferB;
    bool borrowed = false, borrowedB = false;
    std::unique_ptr<OvBitArray> a = Make(in, m, buffer, borrowed);
    std::unique_ptr<OvBitArray> b = Make(in, mb, bufferB, borrowedB);
    for (int steps = 0; !in.Done() && steps < 300; ++steps) {
        const int op = in.Byte() % 14;
        static const char* const kNames[] = {"SetValue",     "SetValue",   "GetValue",
                                             "Set/Reset/[]", "SetAll(v)",  "SetAll",
                                             "ResetAll",     "ReAllocate", "SetUnitSize",
                                             "operator=",    "change B",   "Detach/Attach",
                                             "BitToByte",    "none"};
        OV_FUZZ_TRACE("%s length %d unit %d\n", kNames[op], m.length, m.unit);
        switch (op) {
        case 0:
        case 1:
            // Range needs lo <= hi. With length 0 the span would come out as 0 and the modulo
            // would divide by it.
            if (m.length > 0) {
                const std::int32_t i = in.Range(0, m.length - 1);
                const auto v = std::uint8_t(in.Byte());
                a->SetValue(i, char(v));
                m.SetValue(i, v);
            }
            break;
        case 2:
            if (m.length > 0) {
                const std::int32_t i = in.Range(0, m.length - 1);
                OV_FUZZ_CHECK(a->GetValue(i) == m.GetValue(i));
                OV_FUZZ_CHECK(a->IsValidIndex(i) && !a->IsValidIndex(m.length) &&
                              !a->IsValidIndex(-1));
            }
            break;
        case 3: // bit access, whatever the unit size
            if (m.ByteSize() > 0) {
                // The index runs over whole bytes, padding included: 3 one-bit units still give k
                // from 0 to 7. Kind 2 changes nothing and only reads the bit back.
                const std::int32_t k = in.Range(0, m.ByteSize() * 8 - 1);
                const std::uint8_t bit = std::uint8_t(1u << (k % 8));
                std::uint8_t& byte = m.bytes[std::size_t(k / 8)];
                const int kind = in.Byte() % 3;
                if (kind == 0) {
                    a->Set(k);
                    byte |= bit;
                } else if (kind == 1) {
                    a->Reset(k);
                    byte &= std::uint8_t(~bit);
                }
                OV_FUZZ_CHECK((*a)[k] == ((byte & bit) != 0));
            }
            break;
        case 4: {
            const auto v = std::uint8_t(in.Byte());
            a->SetAll(char(v));
            // Since writes OR, wide values overlap. Eight one-bit units filled with 0x02 set bits
            // 1 to 7, the last shift drops out, and bit 0 keeps its old value.
            for (std::int32_t i = 0; i < m.length; ++i)
                m.SetValue(i, v);
            break;
        }
        case 5:
            a->SetAll();
            // Unlike the fill by value, this covers padding bits too, so 3 one-bit units leave
            // 0xFF in the byte.
            std::fill(m.bytes.begin(), m.bytes.begin() + m.ByteSize(), std::uint8_t(0xFF));
            break;
        case 6:
            a->ResetAll();
            std::fill(m.bytes.begin(), m.bytes.begin() + m.ByteSize(), std::uint8_t(0));
            break;
        case 7: {
            const std::int32_t n = in.Range(-1, m.length + 40);
            a->ReAllocate(n);
            m.ReAllocate(n);
            break;
        }
        case 8: {
            const std::int32_t u = in.Range(0, 5);
            a->SetUnitSize(u);
            m.SetUnitSize(u);
            break;
        }
        case 9: { // assignment takes the other's unit size, length and bytes
            *a = *b;
            // The unit size goes first because lengths count units. Turning 8 one-bit units into 2
            // four-bit ones makes a source length of 2 a match, so ReAllocate keeps the storage
            // and only the bytes are overwritten.
            m.SetUnitSize(mb.unit);
            m.ReAllocate(mb.length);
            if (!m.null && !mb.null)
                std::copy(mb.bytes.begin(), mb.bytes.begin() + mb.ByteSize(), m.bytes.begin());
            break;
        }
        case 10: // the other array changes, so that assignments vary
            if (mb.length > 0) {
                const std::int32_t i = in.Range(0, mb.length - 1);
                const auto v = std::uint8_t(in.Byte());
                b->SetValue(i, char(v));
                mb.SetValue(i, v);
            } else {
                // An empty array has no unit to write, so it is given some length first.
                const std::int32_t n = in.Range(1, 30);
                b->ReAllocate(n);
                mb.ReAllocate(n);
            }
            // The check after the switch covers only the first array.
            Check(*b, mb);
            break;
        case 11: // Detach and Attach the same bytes again, on an array that owns them
            // The flag is set once by Make, so an array that began as a view skips this even after
            // a reallocation.
            if (!borrowed) {
                const std::int32_t bytes = m.ByteSize();
                char* p = a->Detach();
                OV_FUZZ_CHECK(a->GetLength() == 0 && static_cast<const char*>(*a) == nullptr);
                a->Attach(bytes, p);
                // Attach counts bytes, so the length grows to fill them: 3 one-bit units come back
                // as 8.
                m.length = std::int32_t(std::int64_t(bytes) * 8 / m.unit);
                m.null = p == nullptr;
                m.bytes.resize(std::size_t(m.ByteSize()));
            }
            break;
        case 12: {
            const std::int32_t bits = in.Range(0, 4000);
            OV_FUZZ_CHECK(OvBitArray::BitToByte(bits) == (bits + 7) / 8);
            break;
        }
        default:
            break;
        }
        Check(*a, m);
        // While the view still points at the caller's buffer, writes must show there too. The
        // pointer is compared because an operation may have moved the array to other storage.
        if (borrowed && !m.null &&
            static_cast<const char*>(*a) == reinterpret_cast<const char*>(buffer.data()))
            OV_FUZZ_CHECK(std::memcmp(buffer.data(), m.bytes.data(), buffer.size()) == 0);
    }
}

void RunGrid(OvFuzzInput& in) {
    const std::int32_t rows = in.Range(0, 9), cols = in.Range(0, 9), u = in.Range(0, 5);
    OvBit2dArray g(rows, cols, u);
    Model m;
    m.unit = Model::Supported(u);
    m.length = rows * cols;
    m.null = m.length == 0;
    m.bytes.assign(std::size_t(m.ByteSize()), 0);
    OV_FUZZ_CHECK(g.GetRowNum() == rows && g.GetColNum() == cols);
    for (int steps = 0; !in.Done() && steps < 200 && m.length > 0; ++steps) {
        const std::int32_t r = in.Range(0, rows - 1), c = in.Range(0, cols - 1);
        if (in.Bool()) {
            const auto v = std::uint8_t(in.Byte());
            g.SetValue(r, c, char(v));
            m.SetValue(r * cols + c, v);
        }
        OV_FUZZ_CHECK(g(r, c) == m.GetValue(r * cols + c));
        Check(g, m);
    }
    // Assignment: the bit-array assignment (unit size, length, bytes), then the counts.
    OvBit2dArray h(2, 3, 1);
    Model mh;
    mh.length = 6;
    mh.null = false;
    mh.bytes.assign(1, 0);
    h = g;
    mh.SetUnitSize(m.unit);
    mh.ReAllocate(m.length);
    if (!mh.null && !m.null)
        std::copy(m.bytes.begin(), m.bytes.begin() + m.ByteSize(), mh.bytes.begin());
    OV_FUZZ_CHECK(h.GetRowNum() == rows && h.GetColNum() == cols);
    Check(h, mh);

    // Through OvBitArray&: a plain array's units become one row, a grid brings its shape;
    // either way the counts cover the units exactly and the last cell lies inside them.
    OvBitArray plain(in.Range(0, 40), in.Range(0, 5));
    OvBitArray& bits = h;
    const OvBitArray& from = in.Bool() ? plain : static_cast<const OvBitArray&>(g);
    bits = from;
    OV_FUZZ_CHECK(h.GetLength() == from.GetLength() && h.GetUnitSize() == from.GetUnitSize());
    OV_FUZZ_CHECK(std::int64_t(h.GetRowNum()) * h.GetColNum() == h.GetLength());
    if (h.GetLength() > 0) {
        h.SetValue(h.GetRowNum() - 1, h.GetColNum() - 1, 1);
        OV_FUZZ_CHECK((h.GetValue(h.GetLength() - 1) & 1) == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    // The first byte sends a quarter of its values to the grid. Empty input reads as 0 and so
    // tests assignment from an empty grid.
    if (in.Byte() % 4 == 0)
        RunGrid(in);
    else
        RunArrays(in);
    return 0;
}
