// SPDX-License-Identifier: MIT
// OvFuzzVector.cpp - differential fuzzing of the text's 16-lane paths
// against their plain loops.
//
// The first byte picks the work:
//   0  widening through a single-byte page's tables (16 lanes, and AVX2
//      where the processor has it) against the plain loop;
//   1  narrowing through the same tables, into an output of any room;
//   2  the 8-bit pattern search, 3 the 16-bit one: every occurrence found
//      with the first-and-last-unit filter against the Knuth-Morris-Pratt
//      scan alone, over any range.
// The tables are made from the input: ASCII always their own, 0xA0..0xFF
// their own or not, and the other bytes spread over units that the input
// chooses. Inputs and outputs sit in blocks of exactly their size, at any
// start, so that the sanitizer sees a read or write outside them.

#include "OvFuzz.h"
#include "text/internal/OvSingleByte.h"
#include "text/internal/OvStringSearch.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace ov_detail;

/// A single-byte page made from the input.
struct Page {
    char16_t wide[256];
    std::unique_ptr<std::uint8_t[]> narrow{new std::uint8_t[0x10000]()};
    OvHighRows rows;
    OvSingleByteTables tables;

    explicit Page(OvFuzzInput& in) {
        const bool latin1 = in.Bool();
        const std::uint16_t base = in.U16();
        const std::uint8_t step = static_cast<std::uint8_t>(in.Byte() | 1);
        for (unsigned b = 0; b < 256; ++b) {
            char16_t u = char16_t(b);
            if (b >= 0x80 && !(latin1 && b >= 0xA0))
                u = static_cast<char16_t>(base + b * step); // odd step: all distinct
            if (u == 0 && b != 0)
                u = char16_t(b); // only byte 0 is U+0000
            wide[b] = u;
        }
        // A few bytes more the input picks, any unit (a clash keeps the first byte).
        for (int k = in.Range(0, 4); k > 0; --k)
            wide[in.Range(0x80, 0xFF)] = static_cast<char16_t>(in.U16() | 1);
        for (unsigned b = 255; b > 0; --b)
            narrow[wide[b]] = static_cast<std::uint8_t>(b);
        narrow[0] = 0;
        const signed char same = OvSameBytes(wide, narrow.get());
        OvMakeHighRows(wide, same, rows);
        tables = OvSingleByteTables{wide, narrow.get(), same, &rows};
    }
};

void Widen(OvFuzzInput& in) {
    const Page page(in);
    const std::size_t n = in.Left();
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[n]);
    in.Bytes(bytes.get(), n);
    std::unique_ptr<char16_t[]> plain(new char16_t[n]), fast(new char16_t[n]);
    OvWidenBytesPlain(page.tables, bytes.get(), n, plain.get());
    if (page.tables.same == 127)
        return;
    OvWidenBytes(page.tables, bytes.get(), n, fast.get());
    OV_FUZZ_CHECK(std::memcmp(plain.get(), fast.get(), n * 2) == 0);
#if defined(OV_CPU_X86_DISPATCH)
    if (OvCpuHasAvx2()) {
        std::unique_ptr<char16_t[]> avx(new char16_t[n]);
        OvWidenBytesAvx2(page.tables, bytes.get(), n, avx.get());
        OV_FUZZ_CHECK(std::memcmp(plain.get(), avx.get(), n * 2) == 0);
    }
#endif
}

void Narrow(OvFuzzInput& in) {
    const Page page(in);
    const int shortBy = in.Range(0, 40);
    std::vector<char16_t> units;
    while (!in.Done()) {
        const std::uint8_t kind = in.Byte(), value = in.Byte();
        switch (kind % 5) {
        case 0:
            units.push_back(char16_t(value & 0x7F)); // ASCII, or a zero
            break;
        case 1:
            units.push_back(char16_t(value)); // Latin-1
            break;
        case 2:
            units.push_back(page.wide[value]); // a unit of the page
            break;
        case 3:
            units.push_back(char16_t(0xD800 + (value & 1) * 0x400 + value)); // a surrogate
            break;
        default:
            units.push_back(static_cast<char16_t>(value << 8 | kind));
        }
    }
    const std::size_t n = units.size();
    std::unique_ptr<char16_t[]> w(new char16_t[n + 1]);
    if (n > 0)
        std::memcpy(w.get(), units.data(), n * 2);
    const std::size_t cap = n > std::size_t(shortBy) ? n - std::size_t(shortBy) : 0;
    std::unique_ptr<char[]> plain(new char[cap + 1]), fast(new char[cap + 1]);
    const std::ptrdiff_t a = OvNarrowUnitsPlain(page.tables, w.get(), n, plain.get(), cap);
    if (page.tables.same == 127)
        return;
    const std::ptrdiff_t b = OvNarrowUnits(page.tables, w.get(), n, fast.get(), cap);
    OV_FUZZ_CHECK(a == b);
    OV_FUZZ_CHECK(a < 0 || std::memcmp(plain.get(), fast.get(), std::size_t(a)) == 0);
}

template <class Unit>
void Search(OvFuzzInput& in) {
    // A small alphabet gives many near matches, a large one few.
    const unsigned alphabet = 1u + in.Byte() % (sizeof(Unit) == 1 ? 255u : 1000u);
    const std::int32_t m = in.Range(1, 40);
    std::int32_t from = in.Range(-2, 60), to = in.Range(-3, 2000);
    std::vector<Unit> units;
    while (!in.Done())
        units.push_back(
            static_cast<Unit>(1 + (sizeof(Unit) == 1 ? in.Byte() : in.U16()) % alphabet));
    const std::int32_t len = std::int32_t(units.size()) > m ? std::int32_t(units.size()) - m : 0;
    if (to >= len)
        to = -1;
    // The pattern is the input's last m units; the text the rest.
    std::unique_ptr<Unit[]> text(new Unit[std::size_t(len)]);
    std::unique_ptr<Unit[]> pat(new Unit[std::size_t(m)]);
    for (std::int32_t k = 0; k < m; ++k)
        pat[k] = std::size_t(len + k) < units.size() ? units[std::size_t(len + k)] : Unit(1);
    if (len > 0)
        std::memcpy(text.get(), units.data(), std::size_t(len) * sizeof(Unit));

    std::vector<std::int32_t> fast, plain;
    OvSearch(text.get(), len, pat.get(), m, from, to, [&fast](std::int32_t at) {
        fast.push_back(at);
        return true;
    });
    std::int32_t f = from, t = to;
    if (OvClampRange(len, f, t) && t - f + 1 >= m) {
        std::unique_ptr<std::int32_t[]> next(new std::int32_t[m]);
        OvCreateNextTable(pat.get(), m, next.get());
        auto push = [&plain](std::int32_t at) {
            plain.push_back(at);
            return true;
        };
        OvScanKmp(text.get(), f, t, pat.get(), m, next.get(), push);
    }
    OV_FUZZ_CHECK(fast == plain);
    std::int32_t first = -2;
    OvSearch(text.get(), len, pat.get(), m, from, to, [&first](std::int32_t at) {
        first = at;
        return false;
    });
    OV_FUZZ_CHECK(plain.empty() ? first == -2 : first == plain.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    switch (in.Byte() % 4) {
    case 0:
        Widen(in);
        break;
    case 1:
        Narrow(in);
        break;
    case 2:
        Search<char>(in);
        break;
    default:
        Search<char16_t>(in);
    }
    return 0;
}
