// SPDX-License-Identifier: MIT
// The tables of the Windows ANSI code pages: 1252 built in, the others read
// from iconv once per process and corrected by the rules of PageRules.

#include "text/internal/OvCodePageTable.h"

#include "text/internal/OvIconv.h"
#include "text/internal/OvSingleByte.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ov_detail {
namespace {

struct ByteRange {
    std::uint8_t first, last; // last == 0: no range
};

// The cells of rows firstLead..lastLead whose trail lies in
// firstTrail..lastTrail and is one of the page's trail bytes, and that
// nothing decodes yet: numbered in byte order from `first`.
struct PrivateRows {
    std::uint8_t firstLead, lastLead, firstTrail, lastTrail;
    char16_t first; // 0: no rows
};

struct Encoded {
    char16_t unit; // 0: none
    std::uint16_t bytes;
};

// What a page's table is read from and how it is corrected.
struct PageRules {
    std::uint32_t codePage;
    const char* iconvName;
    const char* alternative; // another name of the same converter
    ByteRange leads[2];      // none on a single-byte page
    ByteRange trails[3];
    char16_t privateSingles; // first unit of the unassigned bytes outside 0x80..0x9F
    std::uint8_t singleByte; // one byte the converter lacks, and its unit
    char16_t singleUnit;
    PrivateRows privateRows[4];
    Encoded encoded[4]; // units Windows writes as another of their byte sequences
};

// The private-use bases and rows are the Windows assignments: the bytes a
// page leaves unassigned (874's DB..DE and FC..FF, 1253's AA, D2, FF, ...)
// and the user-defined rows take consecutive units in byte order.
constexpr PageRules kPages[] = {
    {874, "CP874", "WINDOWS-874", {}, {}, 0xF8C1, 0, 0, {}, {}},
    // 932: lead bytes 81..9F and E0..FC; 80 is U+0080, A0 and FD..FF U+F8F0..U+F8F3.
    {932,
     "CP932",
     "WINDOWS-31J",
     {{0x81, 0x9F}, {0xE0, 0xFC}},
     {{0x40, 0x7E}, {0x80, 0xFC}},
     0xF8F0,
     0,
     0,
     {},
     {}},
    // 936: the user-defined rows AA..AF and F8..FE from U+E000, A1..A7 below
    // their A1 trails from U+E4C6, then every other empty cell of the grid
    // (in rows A1..A9, D7 and FE) from U+E766; FF is U+F8F5.
    {936,
     "CP936",
     "GBK",
     {{0x81, 0xFE}},
     {{0x40, 0x7E}, {0x80, 0xFE}},
     0xF8F5,
     0,
     0,
     {{0xAA, 0xAF, 0xA1, 0xFE, 0xE000},
      {0xF8, 0xFE, 0xA1, 0xFE, 0xE234},
      {0xA1, 0xA7, 0x40, 0xA0, 0xE4C6},
      {0x81, 0xFE, 0x40, 0xFE, 0xE766}},
     {}},
    // 949: the user-defined rows C9 and FE from U+E000; 80 is U+0080, FF U+F8F7.
    {949,
     "CP949",
     "UHC",
     {{0x81, 0xFE}},
     {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}},
     0xF8F7,
     0,
     0,
     {{0xC9, 0xC9, 0xA1, 0xFE, 0xE000}, {0xFE, 0xFE, 0xA1, 0xFE, 0xE05E}},
     {}},
    // 950: the user-defined rows FA..FE, 8E..A0 and 81..8D from U+E000; FF is
    // U+F8F8. Four box-drawing characters that A2 A4..A2 A7 also decode to
    // are written with their F9 forms.
    {950,
     "CP950",
     "BIG5",
     {{0x81, 0xFE}},
     {{0x40, 0x7E}, {0xA1, 0xFE}},
     0xF8F8,
     0,
     0,
     {{0xFA, 0xFE, 0x40, 0xFE, 0xE000},
      {0x8E, 0xA0, 0x40, 0xFE, 0xE311},
      {0x81, 0x8D, 0x40, 0xFE, 0xEEB8}},
     {{0x2550, 0xF9F9}, {0x255E, 0xF9E9}, {0x2561, 0xF9EB}, {0x256A, 0xF9EA}}},
    {1250, "CP1250", "WINDOWS-1250", {}, {}, 0, 0, 0, {}, {}},
    {1251, "CP1251", "WINDOWS-1251", {}, {}, 0, 0, 0, {}, {}},
    {1253, "CP1253", "WINDOWS-1253", {}, {}, 0xF8F9, 0, 0, {}, {}},
    {1254, "CP1254", "WINDOWS-1254", {}, {}, 0, 0, 0, {}, {}},
    {1255, "CP1255", "WINDOWS-1255", {}, {}, 0xF88D, 0xCA, 0x05BA, {}, {}},
    {1256, "CP1256", "WINDOWS-1256", {}, {}, 0, 0, 0, {}, {}},
    {1257, "CP1257", "WINDOWS-1257", {}, {}, 0xF8FC, 0, 0, {}, {}},
    {1258, "CP1258", "WINDOWS-1258", {}, {}, 0, 0, 0, {}, {}},
};

constexpr std::uint32_t kWestern = 1252;

// 1252's bytes 0x80..0x9F; the five it leaves unassigned map to the C1
// control of the same value, as Windows maps them.
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool InRanges(const ByteRange* ranges, std::size_t count, unsigned b) {
    for (std::size_t k = 0; k < count; ++k)
        if (ranges[k].last != 0 && b >= ranges[k].first && b <= ranges[k].last)
            return true;
    return false;
}

// One page's converter, asked one character at a time.
class Probe {
public:
    explicit Probe(const PageRules& rules) { m_cv.Open(rules.iconvName, rules.alternative); }

    bool IsOpen() const { return m_cv.IsOpen(); }

    // The one unit that bytes[0..n) decode to on their own, or U+FFFD.
    char16_t Decode(const unsigned char* bytes, std::size_t n) const {
        char16_t unit[4];
        const std::size_t got = Run(m_cv.ToWide(), reinterpret_cast<const char*>(bytes), n,
                                    reinterpret_cast<char*>(unit), sizeof unit);
        if (got != 2 || ov_detail::OvIsSurrogate(unit[0]))
            return kOvReplacement;
        return unit[0];
    }

    // The bytes the converter writes for unit, as lead << 8 | trail or one
    // byte; 0 when it writes none or more than two.
    std::uint16_t Encode(char16_t unit) const {
        unsigned char bytes[8];
        const std::size_t got = Run(m_cv.ToNarrow(), reinterpret_cast<const char*>(&unit), 2,
                                    reinterpret_cast<char*>(bytes), sizeof bytes);
        if (got == 1)
            return bytes[0];
        if (got == 2)
            return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        return 0;
    }

private:
    // Converts all of in[0..n) from the initial state, flushed; the bytes
    // written, or 0 when the converter refuses any of it.
    static std::size_t Run(iconv_t cd, const char* in, std::size_t n, char* out, std::size_t size) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        std::size_t left = size;
        if (iconv(cd, &src, &n, &dst, &left) == static_cast<std::size_t>(-1) || n != 0 ||
            iconv(cd, nullptr, nullptr, &dst, &left) == static_cast<std::size_t>(-1))
            return 0;
        return size - left;
    }

    OvIconvPair m_cv;
};

} // namespace

struct OvCodePageTable::Builder {
    static std::unique_ptr<OvCodePageTable> Western() {
        std::unique_ptr<OvCodePageTable> t(new OvCodePageTable);
        for (int b = 0; b < 256; ++b)
            t->m_single[b] = (b >= 0x80 && b < 0xA0) ? kWesternHigh[b - 0x80] : char16_t(b);
        Encode(*t, nullptr, nullptr);
        return t;
    }

    static std::unique_ptr<OvCodePageTable> Read(const PageRules& rules) {
        const Probe cv(rules);
        if (!cv.IsOpen())
            return nullptr;
        std::unique_ptr<OvCodePageTable> t(new OvCodePageTable);
        const std::size_t nLeads = sizeof rules.leads / sizeof rules.leads[0];
        const std::size_t nTrails = sizeof rules.trails / sizeof rules.trails[0];
        t->m_doubleByte = rules.leads[0].last != 0;

        // Single bytes, then those the converter leaves unassigned.
        char16_t nextPrivate = rules.privateSingles;
        for (unsigned b = 0; b < 256; ++b) {
            if (InRanges(rules.leads, nLeads, b))
                continue;
            const unsigned char byte = static_cast<unsigned char>(b);
            char16_t u = cv.Decode(&byte, 1);
            if (rules.singleUnit != 0 && b == rules.singleByte)
                u = rules.singleUnit;
            if (u == kOvReplacement && b >= 0x80 && b <= 0x9F)
                u = static_cast<char16_t>(b);
            else if (u == kOvReplacement && nextPrivate != 0)
                u = nextPrivate++;
            t->m_single[b] = u;
        }

        // Pairs: every lead byte's row of trails, then the private-use rows.
        std::size_t leads = 0;
        for (unsigned b = 0; b < 256; ++b)
            leads += InRanges(rules.leads, nLeads, b);
        char16_t* rows[256] = {};
        if (leads > 0) {
            t->m_rows.reset(new char16_t[leads * 256]);
            char16_t* row = t->m_rows.get();
            for (unsigned l = 0; l < 256; ++l) {
                if (!InRanges(rules.leads, nLeads, l))
                    continue;
                t->m_row[l] = rows[l] = row;
                row[0] = kOvReplacement;
                for (unsigned trail = 1; trail < 256; ++trail) {
                    const unsigned char pair[2] = {static_cast<unsigned char>(l),
                                                   static_cast<unsigned char>(trail)};
                    row[trail] = cv.Decode(pair, 2);
                }
                row += 256;
            }
        }
        for (const PrivateRows& p : rules.privateRows) {
            if (p.first == 0)
                continue;
            char16_t next = p.first;
            for (unsigned l = p.firstLead; l <= p.lastLead; ++l) {
                char16_t* row = rows[l];
                for (unsigned trail = p.firstTrail; row && trail <= p.lastTrail; ++trail)
                    if (InRanges(rules.trails, nTrails, trail) && row[trail] == kOvReplacement)
                        row[trail] = next++;
            }
        }
        Encode(*t, &cv, &rules);
        return t;
    }

    // The encoding tables as the inverse of the decoding ones. A unit that
    // several byte sequences decode to takes the converter's choice among
    // them (the first in byte order without one), then the rules' own.
    static void Encode(OvCodePageTable& t, const Probe* cv, const PageRules* rules) {
        std::unique_ptr<std::uint16_t[]> narrow(new std::uint16_t[0x10000]());
        std::vector<char16_t> shared;
        const auto put = [&](char16_t u, std::uint16_t bytes) {
            if (u == kOvReplacement || u == 0)
                return;
            if (narrow[u] == 0)
                narrow[u] = bytes;
            else
                shared.push_back(u);
        };
        for (unsigned b = 1; b < 256; ++b)
            if (!t.m_row[b])
                put(t.m_single[b], static_cast<std::uint16_t>(b));
        for (unsigned l = 0; l < 256; ++l)
            for (unsigned trail = 1; t.m_row[l] && trail < 256; ++trail)
                put(t.m_row[l][trail], static_cast<std::uint16_t>(l << 8 | trail));
        for (char16_t u : shared) {
            const std::uint16_t bytes = cv ? cv->Encode(u) : 0;
            if (bytes != 0 && t.Decode(bytes) == u)
                narrow[u] = bytes;
        }
        for (std::size_t k = 0; rules && k < sizeof rules->encoded / sizeof rules->encoded[0]; ++k)
            if (rules->encoded[k].unit != 0 &&
                t.Decode(rules->encoded[k].bytes) == rules->encoded[k].unit)
                narrow[rules->encoded[k].unit] = rules->encoded[k].bytes;
        if (t.m_doubleByte) {
            t.m_narrow16 = std::move(narrow);
        } else {
            t.m_narrow8.reset(new std::uint8_t[0x10000]);
            for (std::size_t u = 0; u < 0x10000; ++u)
                t.m_narrow8[u] = static_cast<std::uint8_t>(narrow[u]);
            t.m_same = OvSameBytes(t.m_single, t.m_narrow8.get());
            t.m_highRows.reset(new OvHighRows);
            OvMakeHighRows(t.m_single, t.m_same, *t.m_highRows);
        }
    }
};

OvCodePageTable::~OvCodePageTable() = default;

char16_t OvCodePageTable::Decode(std::uint16_t bytes) const {
    if (bytes < 0x100)
        return m_row[bytes] ? kOvReplacement : m_single[bytes];
    const char16_t* row = m_row[bytes >> 8];
    return row ? row[bytes & 0xFF] : kOvReplacement;
}

const OvCodePageTable* OvCodePageTable::Find(std::uint32_t codePage) {
    if (codePage == kWestern) {
        static const std::unique_ptr<OvCodePageTable> western = Builder::Western();
        return western.get();
    }
    constexpr std::size_t kCount = sizeof kPages / sizeof kPages[0];
    static std::once_flag once[kCount];
    static std::unique_ptr<OvCodePageTable> tables[kCount];
    for (std::size_t k = 0; k < kCount; ++k) {
        if (kPages[k].codePage != codePage)
            continue;
        std::call_once(once[k], [k] { tables[k] = Builder::Read(kPages[k]); });
        return tables[k].get();
    }
    return nullptr;
}

std::ptrdiff_t OvCodePageTable::ToWide(const char* a, std::size_t n, char16_t* out,
                                       std::size_t outSize) const {
    if (n >= outSize)
        return -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(a);
    if (!m_doubleByte) {
        const OvSingleByteTables t{m_single, m_narrow8.get(), m_same, m_highRows.get()};
#if defined(OV_CPU_X86_DISPATCH)
        if (t.same != 127 && OvCpuHasAvx2())
            OvWidenBytesAvx2(t, s, n, out);
        else
#endif
            if (kOvVectorFast && t.same != 127)
            OvWidenBytes(t, s, n, out);
        else
            OvWidenBytesPlain(t, s, n, out);
        out[n] = 0;
        return static_cast<std::ptrdiff_t>(n);
    }
    std::size_t o = 0;
    for (std::size_t i = 0; i < n; ++o) {
        const unsigned char b = s[i];
        if (const char16_t* row = m_row[b]) {
            if (i + 1 < n && s[i + 1] != 0) {
                out[o] = row[s[i + 1]];
                i += 2;
            } else {
                out[o] = kOvReplacement;
                ++i;
            }
        } else {
            out[o] = m_single[b];
            ++i;
        }
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

std::ptrdiff_t OvCodePageTable::ToNarrow(const char16_t* w, std::size_t n, char* out,
                                         std::size_t outSize) const {
    if (outSize == 0)
        return -1;
    const std::size_t cap = outSize - 1; // bytes before the terminator
    std::size_t o = 0;
    std::size_t i = 0;
    if (!m_doubleByte) {
        const OvSingleByteTables t{m_single, m_narrow8.get(), m_same, m_highRows.get()};
        const std::ptrdiff_t bytes = kOvVectorFast && t.same != 127
                                         ? OvNarrowUnits(t, w, n, out, cap)
                                         : OvNarrowUnitsPlain(t, w, n, out, cap);
        if (bytes < 0)
            return -1;
        out[bytes] = 0;
        return bytes;
    }
    {
        const std::uint16_t* narrow = m_narrow16.get();
        while (i < n) {
            const char16_t u = w[i];
            const std::uint16_t v = narrow[u];
            if (v > 0xFF) {
                if (o + 2 > cap)
                    return -1;
                out[o] = static_cast<char>(v >> 8);
                out[o + 1] = static_cast<char>(v & 0xFF);
                o += 2;
                ++i;
                continue;
            }
            if (o >= cap)
                return -1;
            if (v != 0) {
                out[o++] = static_cast<char>(v);
                ++i;
            } else if (u == 0) {
                break;
            } else {
                out[o++] = '?';
                i += OvCharUnits(w, n, i);
            }
        }
    }
    out[o] = 0;
    return static_cast<std::ptrdiff_t>(o);
}

} // namespace ov_detail
