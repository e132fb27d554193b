// SPDX-License-Identifier: MIT
// The code-page conversions against the published Windows tables
// (bestfitNNN.txt in the folder OV_WINDOWS_CODEPAGES_DIR names, or the one the
// environment variable OV_WINDOWS_CODEPAGES names): every byte, every
// lead/trail pair and every BMP unit of the fourteen ANSI code pages in both
// directions, and UTF-8 against the Unicode rules. The rules that hold
// everywhere: no best fit (a table entry whose bytes decode to another
// character gives '?'), U+FFFD for input that does not decode, one '?' for a
// lone surrogate or a pair the page cannot write. The tables are read at run
// time and never kept; without them the tests skip.
//
// Plain C++ only: the same file runs in every build of the library.

#ifdef _WIN32
#include <windows.h>
#endif
#include "OvScopedCodePage.h"
#include "OvText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef OV_WINDOWS_CODEPAGES_DIR
#define OV_WINDOWS_CODEPAGES_DIR ""
#endif

namespace {

constexpr char16_t kBad = 0xFFFD;

std::string ReferenceDir() {
    if (const char* env = std::getenv("OV_WINDOWS_CODEPAGES"))
        return env;
    return OV_WINDOWS_CODEPAGES_DIR;
}

// One page as its file describes it.
struct Reference {
    bool doubleByte = false;
    char16_t defaultUnit = 0;           // what undecodable input gives on Windows
    std::map<unsigned, char16_t> bytes; // MBTABLE and DBCSTABLE: lead << 8 | trail
    std::map<char16_t, unsigned> units; // WCTABLE
    bool lead[256] = {};

    char16_t Decode(unsigned b) const {
        const auto it = bytes.find(b);
        return it == bytes.end() ? kBad : it->second;
    }
};

unsigned Hex(const std::string& s) { return static_cast<unsigned>(std::stoul(s, nullptr, 16)); }

bool Read(std::uint32_t cp, Reference& ref) {
    std::ifstream in(ReferenceDir() + "/bestfit" + std::to_string(cp) + ".txt", std::ios::binary);
    if (!in)
        return false;
    enum { None, Mb, Wc, Range, Db } section = None;
    unsigned lead = 0, left = 0;
    bool haveLead = false;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find(';'));
        std::istringstream fields(line);
        std::string tag, a, b, c;
        if (!(fields >> tag))
            continue;
        fields >> a >> b >> c;
        if (tag == "CPINFO") {
            ref.doubleByte = a == "2";
            ref.defaultUnit = static_cast<char16_t>(Hex(c));
        } else if (tag == "MBTABLE") {
            section = Mb;
        } else if (tag == "WCTABLE") {
            section = Wc;
        } else if (tag == "DBCSRANGE") {
            section = Range;
        } else if (tag == "DBCSTABLE") {
            lead = haveLead ? lead + 1 : lead;
            haveLead = true;
            ref.lead[lead & 0xFF] = true;
            left = static_cast<unsigned>(std::stoul(a));
            section = Db;
        } else if (tag == "ENDCODEPAGE") {
            break;
        } else if (tag.compare(0, 2, "0x") == 0 && !a.empty()) {
            const unsigned x = Hex(tag), y = Hex(a);
            if (section == Mb) {
                ref.bytes[x] = static_cast<char16_t>(y);
            } else if (section == Wc) {
                ref.units[static_cast<char16_t>(x)] = y;
            } else if (section == Range || (section == Db && left == 0)) {
                lead = x; // a range of lead bytes x..y: their tables follow
                haveLead = false;
                section = Range;
            } else if (section == Db) {
                ref.bytes[lead << 8 | x] = static_cast<char16_t>(y);
                --left;
            }
        }
    }
    for (unsigned b = 0; b < 256; ++b)
        if (ref.lead[b])
            ref.bytes.erase(b); // a lead byte does not decode on its own
    return !ref.bytes.empty();
}

using CodePage = OvScopedCodePage;

std::u16string Widen(const std::string& bytes) {
    const OvStringW w(bytes.c_str());
    return std::u16string(w, std::size_t(w.Length()));
}
std::string Narrow(const std::u16string& units) {
    const OvStringA a(units.c_str());
    return std::string(a, std::size_t(a.Length()));
}

std::string Bytes(unsigned code) {
    std::string s;
    if (code > 0xFF)
        s.push_back(static_cast<char>(code >> 8));
    s.push_back(static_cast<char>(code & 0xFF));
    return s;
}

// Mismatches of one page or of UTF-8, by kind.
// `decode` and `encode` count the entries a table defines, `bestFit` the
// table's best-fit entries (which must give '?'), `rules` everything the
// tables leave open (undefined pairs, units without an entry, lead bytes at
// the end, surrogates, characters side by side).
struct Count {
    long decode = 0, encode = 0, bestFit = 0, rules = 0;
    long checked = 0;
    long Total() const { return decode + encode + bestFit + rules; }
};

// Runs a batch of items through `convert` at once and compares with the
// expected concatenation; only a batch that differs is checked item by item,
// so that the count says how many items are wrong.
template <class In, class Out, class Convert>
long Batch(const std::vector<In>& inputs, const std::vector<Out>& expected, Convert convert) {
    In all;
    Out want;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        all += inputs[k];
        want += expected[k];
    }
    if (convert(all) == want)
        return 0;
    long wrong = 0;
    for (std::size_t k = 0; k < inputs.size(); ++k)
        wrong += convert(inputs[k]) != expected[k];
    return wrong;
}

constexpr std::uint32_t kPages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                    1252, 1253, 1254, 1255, 1256, 1257, 1258};

// Items to convert, their expected results, and a tally to add the
// mismatches to, so that each kind is counted in its own batches.
template <class In, class Out>
struct Items {
    std::vector<In> in;
    std::vector<Out> want;
    void Add(In i, Out w) {
        in.push_back(std::move(i));
        want.push_back(std::move(w));
    }
    template <class Convert>
    void Flush(Convert convert, long& tally, long& checked) {
        if (in.empty())
            return;
        tally += Batch(in, want, convert);
        checked += long(in.size());
        in.clear();
        want.clear();
    }
};

Count CheckPage(const Reference& ref) {
    Count c;
    // A table entry that gives the page's default character for bytes that
    // are not that character's own form marks a pair without a character.
    const auto decoded = [&ref](unsigned code) {
        const char16_t u = ref.Decode(code);
        if (u == ref.defaultUnit && u != u'?') {
            const auto back = ref.units.find(u);
            if (back == ref.units.end() || back->second != code)
                return kBad;
        }
        return u;
    };

    // Every byte that is not a lead byte, on its own; every pair a lead
    // byte starts (the lead byte takes the byte behind it, whatever it is),
    // one lead byte's row at a time; a lead byte at the end of the text.
    Items<std::string, std::u16string> defined, undefined;
    for (unsigned b = 1; b < 256; ++b)
        if (!ref.lead[b])
            (decoded(b) == kBad ? undefined : defined).Add(Bytes(b), {decoded(b)});
    defined.Flush(Widen, c.decode, c.checked);
    undefined.Flush(Widen, c.rules, c.checked);
    for (unsigned l = 0x80; l < 256; ++l) {
        if (!ref.lead[l])
            continue;
        for (unsigned t = 1; t < 256; ++t) {
            const char16_t u = decoded(l << 8 | t);
            (u == kBad ? undefined : defined).Add(Bytes(l << 8 | t), {u});
        }
        defined.Flush(Widen, c.decode, c.checked);
        undefined.Add(Bytes(l), {kBad});
        undefined.Flush(Widen, c.rules, c.checked);
    }

    // Every BMP unit: the table's bytes when they decode back to it, '?'
    // otherwise (best fit, or no entry).
    Items<std::u16string, std::string> mapped, bestFit, unmapped;
    for (unsigned hi = 0; hi < 256; ++hi) {
        for (unsigned lo = 0; lo < 256; ++lo) {
            const char16_t u = static_cast<char16_t>(hi << 8 | lo);
            if (u == 0 || (u >= 0xD800 && u <= 0xDFFF))
                continue;
            const auto it = ref.units.find(u);
            if (it == ref.units.end())
                unmapped.Add({u}, "?");
            else if (decoded(it->second) == u)
                mapped.Add({u}, Bytes(it->second));
            else
                bestFit.Add({u}, "?");
        }
        mapped.Flush(Narrow, c.encode, c.checked);
        bestFit.Flush(Narrow, c.bestFit, c.checked);
        unmapped.Flush(Narrow, c.rules, c.checked);
    }

    // Characters side by side convert one by one: nothing composes or
    // decomposes (every two bytes of a single-byte page, both ways).
    if (!ref.doubleByte) {
        Items<std::string, std::u16string> bytes;
        Items<std::u16string, std::string> units;
        for (unsigned a = 1; a < 256; ++a) {
            for (unsigned b = 1; b < 256; ++b) {
                const char16_t ua = decoded(a), ub = decoded(b);
                bytes.Add(Bytes(a) + Bytes(b), {ua, ub});
                const auto ea = ref.units.find(ua), eb = ref.units.find(ub);
                if (ea != ref.units.end() && eb != ref.units.end() && decoded(ea->second) == ua &&
                    decoded(eb->second) == ub)
                    units.Add({ua, ub}, Bytes(ea->second) + Bytes(eb->second));
            }
            bytes.Flush(Widen, c.rules, c.checked);
            units.Flush(Narrow, c.rules, c.checked);
        }
    }

    // Surrogates: one '?' for each lone one and for each pair.
    const struct {
        std::u16string in;
        std::string out;
    } surrogates[] = {
        {{0xD800}, "?"},
        {{0xDBFF}, "?"},
        {{0xDC00}, "?"},
        {{0xDFFF}, "?"},
        {{0xD83D, 0xDE00}, "?"},
        {{0xDC00, 0xD800}, "??"},
        {{u'a', 0xD800, u'b'}, "a?b"},
        {{0xDBFF, 0xDFFF, u'z'}, "?z"},
    };
    for (const auto& s : surrogates)
        c.rules += Narrow(s.in) != s.out;
    return c;
}

// --- UTF-8 ------------------------------------------------------------------

std::string Utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | c >> 6));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | c >> 12));
        s.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | c >> 18));
        s.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

// The Unicode rule for ill-formed UTF-8: each maximal subpart of a sequence
// that does not decode gives one U+FFFD (the well-formed sequences are those
// of the Unicode standard's table 3-7).
std::u16string DecodeUtf8(const std::string& text) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = s[i];
        unsigned need = 0, lo = 0x80, hi = 0xBF;
        std::uint32_t c = b;
        if (b < 0x80) {
            out.push_back(static_cast<char16_t>(b));
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF)
            need = 1, c = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            need = 2, c = b & 0x0F, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        else if (b >= 0xF0 && b <= 0xF4)
            need = 3, c = b & 0x07, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        std::size_t k = 0;
        for (; k < need && i + 1 + k < n; ++k) {
            const unsigned t = s[i + 1 + k];
            if (t < (k == 0 ? lo : 0x80u) || t > (k == 0 ? hi : 0xBFu))
                break;
            c = c << 6 | (t & 0x3F);
        }
        if (need == 0 || k < need) {
            out.push_back(kBad);
            i += 1 + k;
            continue;
        }
        i += 1 + need;
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

Count CheckUtf8() {
    Count c;
    // Every character both ways: the BMP and every 64th supplementary one.
    for (std::uint32_t block = 0; block < 0x110000; block += 0x100) {
        std::vector<std::u16string> units;
        std::vector<std::string> bytes;
        for (std::uint32_t ch = block; ch < block + 0x100; ++ch) {
            if (ch == 0 || (ch >= 0xD800 && ch <= 0xDFFF) || (ch >= 0x10000 && ch % 64 != 1))
                continue;
            std::u16string u;
            if (ch < 0x10000) {
                u.push_back(static_cast<char16_t>(ch));
            } else {
                u.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
                u.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
            }
            units.push_back(u);
            bytes.push_back(Utf8(ch));
        }
        if (units.empty())
            continue;
        c.encode += Batch(units, bytes, Narrow);
        c.decode += Batch(bytes, units, Widen);
        c.checked += 2 * long(units.size());
    }
    // Lone surrogates become U+FFFD.
    for (char16_t s : {char16_t(0xD800), char16_t(0xDBFF), char16_t(0xDC00), char16_t(0xDFFF)}) {
        c.rules += Narrow(std::u16string(1, s)) != "\xEF\xBF\xBD";
        c.rules += Narrow(std::u16string{u'a', s, u'b'}) != "a\xEF\xBF\xBD"
                                                            "b";
    }
    // Ill-formed input: every byte pair behind a byte of 0x80 or more, and
    // every three- and four-byte start behind E0..F4 with a spread of later
    // bytes, alone and with an ASCII letter behind.
    static const unsigned char kLater[] = {0x01, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                           0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xFF};
    std::vector<std::string> in;
    std::vector<std::u16string> want;
    const auto add = [&](const std::string& s) {
        in.push_back(s);
        want.push_back(DecodeUtf8(s));
        in.push_back(s + "z");
        want.push_back(DecodeUtf8(s + "z"));
        if (in.size() >= 512) {
            c.decode += Batch(in, want, Widen);
            c.checked += long(in.size());
            in.clear();
            want.clear();
        }
    };
    for (unsigned a = 0x80; a < 256; ++a) {
        add(std::string(1, char(a)));
        for (unsigned b = 1; b < 256; ++b) {
            add({char(a), char(b)});
            if (a < 0xE0 || a > 0xF4)
                continue;
            for (unsigned char d : kLater) {
                add({char(a), char(b), char(d)});
                if (a >= 0xF0 && b >= 0x80 && b <= 0xBF)
                    for (unsigned char e : kLater)
                        add({char(a), char(b), char(0x80 | (d & 0x3F)), char(e)});
            }
        }
    }
    if (!in.empty()) {
        c.decode += Batch(in, want, Widen);
        c.checked += long(in.size());
    }
    return c;
}

void Report(const char* page, const Count& c) {
    std::printf("  %-6s %8ld checked; mismatches: %ld decoding, %ld encoding, %ld best fit, %ld "
                "outside the table\n",
                page, c.checked, c.decode, c.encode, c.bestFit, c.rules);
}

} // namespace

TEST(OvCodePageConformance, EveryPageEqualsItsWindowsTable) {
#ifdef _WIN32
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "under Wine the system's code-page tables are Wine's, not Windows' own";
#endif
    long total = 0;
    int read = 0;
    for (std::uint32_t cp : kPages) {
        Reference ref;
        if (!Read(cp, ref))
            continue;
        ++read;
        CodePage page(cp);
        if (!page.ok()) {
            // A cross toolchain's C library may ship no iconv modules, which
            // the tables are read from; its emulator sets OV_TEST_NO_ICONV.
            if (!std::getenv("OV_TEST_NO_ICONV"))
                ADD_FAILURE() << "code page " << cp << " cannot be set";
            --read;
            continue;
        }
        const Count c = CheckPage(ref);
        Report(std::to_string(cp).c_str(), c);
        EXPECT_EQ(c.Total(), 0) << "code page " << cp;
        total += c.Total();
    }
    if (read == 0)
        GTEST_SKIP() << "no Windows code-page tables in '" << ReferenceDir()
                     << "' (set OV_WINDOWS_CODEPAGES to their folder), or no page to check them on";
    std::printf("  %ld mismatches on %d pages\n", total, read);
}

TEST(OvCodePageConformance, Utf8FollowsTheUnicodeRules) {
    CodePage utf8(65001);
    ASSERT_TRUE(utf8.ok());
    const Count c = CheckUtf8();
    Report("65001", c);
    EXPECT_EQ(c.Total(), 0);
}
