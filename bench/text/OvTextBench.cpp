// SPDX-License-Identifier: MIT
// The strings, the code-page conversions and the label comparison against
// hand-written standard-library code doing the same work.

#include "OvBenchAlloc.h"
#include "OvBenchSupport.h"
#include "OvText.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Times string search, replacement, formatting, code-page conversion, label sorting and
// single-cell array edits, written once on the OvText types and once on the standard or C library.
// Input comes mostly from functions that hold a static built on first call, so the rows that share
// one read identical data, and it is fetched before the timed loop. Many of the library rows first
// compute the result both ways and end the program through Fail if the two differ. The conversions
// follow a code page set for the thread, so the order of the OvSetThreadCodePage calls around a
// loop matters.
constexpr std::size_t kMiB = 1 << 20;

// Ends the whole run, in builds with and without assertions, so no later row prints a time after
// two implementations have disagreed. The message goes to stderr, apart from results written to
// standard output.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "benchmark data check failed: %s\n", what);
    std::abort();
}

// --- pattern search and replace -------------------------------------------------

/// 1 MiB of words with the 12-character pattern once, near the end.
constexpr const char* kPattern = "ipsum dolorQ";

// Built on the first call and kept until the program ends, so the references and c_str() pointers
// that callers take stay valid across all rows.
const std::string& SearchText() {
    static const std::string text = [] {
        std::string t = ov_bench::WordText(kMiB, 3);
        // Overwrites 12 characters with 12, so the size stays 1048576 and the match sits at
        // 1048476. The vocabulary is all lower case, so the capital Q keeps the pattern from
        // occurring anywhere else; a search has to pass over nearly the whole text before it
        // succeeds.
        t.replace(t.size() - 100, std::strlen(kPattern), kPattern);
        return t;
    }();
    return text;
}

void StringFind_ov(benchmark::State& state) {
    const OvStringA text(SearchText().c_str());
    const OvStringA pattern(kPattern);
    // DoNotOptimize makes the result count as used. Without it the compiler could drop a search
    // whose answer nobody reads, and the loop would time nothing.
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find(pattern, 0, -1));
    // The product is formed in 64 bits: 2048 iterations over 1 MiB already reach 2^31, beyond a
    // 32-bit integer.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.Length());
}
// The registered name replaces the function's own, because an identifier cannot hold the slash of
// "<Work>/ov". The part before the slash must be spelled as in the "/std" row, or the two are not
// paired.
BENCHMARK(StringFind_ov)->Name("StringFind/ov");

void StringFind_std(benchmark::State& state) {
    const std::string& text = SearchText();
    // Both searches must give the index 1048476. A miss would be npos on the standard side, which
    // the cast to 32 bits turns into -1.
    if (OvStringA(text.c_str()).Find(OvStringA(kPattern), 0, -1) !=
        std::int32_t(text.find(kPattern)))
        Fail("the searches disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(kPattern));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(StringFind_std)->Name("StringFind/std");

void StringFindMemmem_std(benchmark::State& state) {
    const std::string& text = SearchText();
    const std::size_t m = std::strlen(kPattern);
    // memmem returns a pointer to the match, so it is compared with the start of the text plus the
    // index that find gives.
    if (memmem(text.data(), text.size(), kPattern, m) != text.data() + text.find(kPattern))
        Fail("memmem disagrees");
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), kPattern, m));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
// This is a second library counterpart to the same search, under a work name of its own with no
// "/ov" row; compare it with StringFind/ov.
BENCHMARK(StringFindMemmem_std)->Name("StringFindMemmem/std");

/// The search text and pattern as 16-bit units.
std::u16string Units(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void StringFindW_ov(benchmark::State& state) {
    // Units widens each char on its own, which is right for ASCII only. Where char is signed, a
    // byte such as 0xE9 would become 0xFFE9, so text with high bytes must go through one of the
    // conversion functions further down.
    const std::u16string units = Units(SearchText());
    const std::u16string pat = Units(kPattern);
    const OvStringW text(units.c_str());
    const OvStringW pattern(pat.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find(pattern, 0, -1));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.Length());
}
BENCHMARK(StringFindW_ov)->Name("StringFindW/ov");

void StringFindW_std(benchmark::State& state) {
    const std::u16string units = Units(SearchText());
    const std::u16string pat = Units(kPattern);
    const std::u16string_view text(units);
    if (OvStringW(units.c_str()).Find(OvStringW(pat.c_str()), 0, -1) !=
        std::int32_t(text.find(pat)))
        Fail("the 16-bit searches disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(pat));
    // The size is in 16-bit units: one pass counts 1048576 although the text fills 2 MiB. The rate
    // can therefore be read against the 8-bit rows as characters per second.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(StringFindW_std)->Name("StringFindW/std");

// The worst case of a naive search: every position matches all but the last
// character of the pattern.
const std::string kWorstText(kMiB, 'a');
// Eleven 'a' and a 'b' never match a text of 'a' alone. A naive search compares 12 characters at
// each of the 1048565 possible starts, about 12.6 million comparisons for one pass, and still
// finds nothing.
const std::string kWorstPattern = std::string(11, 'a') + 'b';

void StringFindWorst_ov(benchmark::State& state) {
    const OvStringA text(kWorstText.c_str());
    const OvStringA pattern(kWorstPattern.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find(pattern, 0, -1));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.Length());
}
BENCHMARK(StringFindWorst_ov)->Name("StringFindWorst/ov");

void StringFindWorst_std(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kWorstText.find(kWorstPattern));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kWorstText.size()));
}
BENCHMARK(StringFindWorst_std)->Name("StringFindWorst/std");

void StringFindWorstW_ov(benchmark::State& state) {
    const OvStringW text(Units(kWorstText).c_str());
    const OvStringW pattern(Units(kWorstPattern).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find(pattern, 0, -1));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.Length());
}
BENCHMARK(StringFindWorstW_ov)->Name("StringFindWorstW/ov");

// The units are built and viewed before the loop, so only the search is timed, as in the row
// above.
void StringFindWorstW_std(benchmark::State& state) {
    const std::u16string text = Units(kWorstText), pat = Units(kWorstPattern);
    const std::u16string_view view(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.find(pat));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(StringFindWorstW_std)->Name("StringFindWorstW/std");

/// Every "lorem" (a word of the text) becomes "LOREM-IPSUM".
constexpr const char* kOld = "lorem";
// Six characters longer than the old word, so the result outgrows the original text. It is upper
// case, so the case-sensitive search finds no new "lorem" in what has been inserted.
constexpr const char* kNew = "LOREM-IPSUM";

/// Counts the occurrences, reserves the exact result, then builds it.
std::size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The first pass only counts, stepping past each match so that matches do not overlap. The
    // text to replace must not be empty: find would report a match without p moving forward, and
    // the loop would not end.
    std::size_t count = 0;
    for (std::size_t p = text.find(from); p != std::string::npos;
         p = text.find(from, p + from.size()))
        ++count;
    if (count == 0)
        return 0;
    std::string out;
    // The size is exact, so the appends below never reallocate. With "lorem" and "LOREM-IPSUM", 10
    // matches in 1000 characters reserve 1000 + 110 - 50 = 1060.
    out.reserve(text.size() + count * to.size() - count * from.size());
    std::size_t prev = 0;
    // Copies the stretch between two matches, then the new text. prev is the first character of
    // the original not yet copied, and also where the next search starts, so this pass finds the
    // same matches as the counting pass.
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, prev)) {
        out.append(text, prev, p - prev);
        out += to;
        prev = p + from.size();
    }
    // Copies what follows the last match; if the text ends with a match, prev equals the size and
    // this appends nothing.
    out.append(text, prev, std::string::npos);
    // The result takes the place of the caller's text only once it is complete. The old buffer
    // moves into the local string and is freed on return.
    text.swap(out);
    return count;
}

void StringReplace_ov(benchmark::State& state) {
    const OvStringA original(SearchText().c_str());
    const OvStringA from(kOld), to(kNew);
    for (auto _ : state) {
        // Replace changes its string, so each round needs a fresh one; reusing it would leave
        // nothing to replace from the second round on. The clock is stopped for the copy but runs
        // again when the string is destroyed at the end of the body, as it does in the standard
        // row.
        state.PauseTiming();
        OvStringA text(original);
        state.ResumeTiming();
        benchmark::DoNotOptimize(text.Replace(from, to, 0, -1));
        benchmark::DoNotOptimize(static_cast<const char*>(text));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * original.Length());
}
BENCHMARK(StringReplace_ov)->Name("StringReplace/ov");

void StringReplace_std(benchmark::State& state) {
    {
        // The check compares both the number of replacements and the resulting text. Its strings
        // live in a block of their own, so they are gone before timing starts.
        OvStringA mine(SearchText().c_str());
        std::string theirs = SearchText();
        const std::int32_t count = mine.Replace(OvStringA(kOld), OvStringA(kNew), 0, -1);
        if (std::size_t(count) != ReplaceAll(theirs, kOld, kNew) ||
            theirs != mine.operator const char*())
            Fail("the replacements differ");
    }
    // Built once outside the loop: ReplaceAll takes std::string references, so passing the
    // literals directly would build two temporary strings in every timed round.
    const std::string from(kOld), to(kNew);
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = SearchText();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceAll(text, from, to));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(SearchText().size()));
}
BENCHMARK(StringReplace_std)->Name("StringReplace/std");

// --- Format with a width far beyond the output ------------------------------------

// The output stops at 1024 characters, so a width of INT_MAX costs what the
// 1024 characters it shows cost: the counterpart formats just those.
void FormatHugeWidth_ov(benchmark::State& state) {
    // The string outlives the loop, so every round formats into the same object, as the standard
    // row writes into the same array.
    OvStringA s;
    for (auto _ : state) {
        s.Format("%2147483647d", 5);
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
}
BENCHMARK(FormatHugeWidth_ov)->Name("FormatHugeWidth/ov");

void FormatHugeWidth_std(benchmark::State& state) {
    // Room for 1024 characters and the terminator. The format below fills it exactly, with 1023
    // spaces and then the 5, so snprintf cuts nothing off.
    char text[1025];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%1024d", 5);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatHugeWidth_std)->Name("FormatHugeWidth/std");

// --- code-page conversion: 1252 -------------------------------------------------

/// Windows-1252 bytes 0x80..0x9F; the five unassigned ones map to themselves.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One UTF-16 unit for each possible byte. The whole table is first filled with the byte values
// themselves, then the 32 entries from 0x80 are overwritten, so the order of the two loops
// matters. Byte 0xE9 stays 0x00E9, while byte 0x93 takes entry 19 of k1252High, 0x201C.
struct Table1252 {
    char16_t unit[256];
    Table1252() {
        for (int b = 0; b < 256; ++b)
            unit[b] = static_cast<char16_t>(b);
        for (int b = 0; b < 32; ++b)
            unit[0x80 + b] = k1252High[b];
    }
};

/// Word text with a Western accented letter or symbol in about every tenth word.
const std::string& Text1252() {
    static const std::string text = [] {
        std::string t = ov_bench::WordText(kMiB, 7);
        static const unsigned char kHigh[] = {0xE9, 0xFC, 0xDF, 0xE0, 0xF1, 0x80, 0x93, 0x94};
        ov_bench::Lcg rng(11);
        // Each step moves on by 1 to 60 bytes, 30.5 on average, and a step that lands on a space
        // changes nothing. The words and the high bytes come from generators with different seeds,
        // both fixed, so every run converts the same text. No zero byte is written, so the text
        // can be passed as a C string.
        for (std::size_t i = 0; i < t.size(); i += 1 + rng.Below(60))
            if (t[i] != ' ')
                t[i] = static_cast<char>(kHigh[rng.Below(sizeof kHigh)]);
        return t;
    }();
    return text;
}

// Measures, allocates once and looks up each byte in the table. Every 1252 byte gives exactly one
// unit, so n + 1 units hold the text and its terminator. The old buffer of the pointer passed in,
// if any, is released by reset.
std::size_t Widen1252(const char* text, std::unique_ptr<char16_t[]>& out) {
    static const Table1252 table;
    const std::size_t n = std::strlen(text);
    out.reset(new char16_t[n + 1]);
    char16_t* o = out.get();
    // The cast to unsigned char is needed for the index: where char is signed, byte 0xE9 would
    // read as -23 and fall in front of the table.
    for (std::size_t i = 0; i < n; ++i)
        o[i] = table.unit[static_cast<unsigned char>(text[i])];
    o[n] = 0;
    return n;
}

void FromCodePage1252_ov(benchmark::State& state) {
    const std::string& text = Text1252();
    // The string constructor in the loop takes no code page; it converts by the thread's. The page
    // is set here rather than relied upon, because benchmarks can be filtered and no other row
    // need have run before.
    OvSetThreadCodePage(1252);
    for (auto _ : state) {
        OvStringW w(text.c_str());
        benchmark::DoNotOptimize(static_cast<const char16_t*>(w));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(FromCodePage1252_ov)->Name("FromCodePage1252/ov");

void FromCodePage1252_std(benchmark::State& state) {
    const std::string& text = Text1252();
    {
        // Besides comparing lengths and units, this call builds the static table inside Widen1252,
        // so that its construction does not fall into the first timed round.
        std::unique_ptr<char16_t[]> mine;
        const std::size_t n = Widen1252(text.c_str(), mine);
        OvSetThreadCodePage(1252);
        const OvStringW theirs(text.c_str());
        if (std::size_t(theirs.Length()) != n ||
            std::memcmp(mine.get(), static_cast<const char16_t*>(theirs), 2 * n) != 0)
            Fail("1252 conversions differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char16_t[]> out;
        Widen1252(text.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(FromCodePage1252_std)->Name("FromCodePage1252/std");

/// The 1252 byte of every unit, '?' where 1252 has none.
struct Narrow1252 {
    // One byte for each of the 65536 values a char16_t can take, so a lookup needs no range check.
    // Everything starts as '?', then the 256 units of 1252 are written back to their bytes: 0x20AC
    // gives 0x80, while unit 0x0080, which no byte maps to, stays '?'.
    unsigned char byte[0x10000];
    Narrow1252() {
        static const Table1252 wide;
        std::memset(byte, '?', sizeof byte);
        for (int b = 0; b < 256; ++b)
            byte[wide.unit[b]] = static_cast<unsigned char>(b);
    }
};

// The units come from the hand-written widening, not from the string class, so the input of the
// narrowing rows does not depend on the code they measure.
const std::u16string& Units1252() {
    static const std::u16string units = [] {
        std::unique_ptr<char16_t[]> w;
        const std::size_t n = Widen1252(Text1252().c_str(), w);
        return std::u16string(w.get(), n);
    }();
    return units;
}

/// Measures the zero-terminated text, then one table lookup per unit.
std::size_t Narrow1252Loop(const char16_t* text, std::unique_ptr<char[]>& out) {
    // Static because the table takes 64 KiB and is costly to fill; it is built on the first call,
    // which the standard row makes in its check, before timing.
    static const Narrow1252 table;
    const std::size_t n = std::char_traits<char16_t>::length(text);
    out.reset(new char[n + 1]);
    char* o = out.get();
    for (std::size_t i = 0; i < n; ++i)
        o[i] = static_cast<char>(table.byte[text[i]]);
    o[n] = 0;
    return n;
}

void ToCodePage1252_ov(benchmark::State& state) {
    const std::u16string& units = Units1252();
    OvSetThreadCodePage(1252);
    for (auto _ : state) {
        OvStringA a(units.c_str());
        benchmark::DoNotOptimize(static_cast<const char*>(a));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}
BENCHMARK(ToCodePage1252_ov)->Name("ToCodePage1252/ov");

void ToCodePage1252_std(benchmark::State& state) {
    const std::u16string& units = Units1252();
    {
        std::unique_ptr<char[]> mine;
        const std::size_t n = Narrow1252Loop(units.c_str(), mine);
        OvSetThreadCodePage(1252);
        const OvStringA theirs(units.c_str());
        // The narrowed text must equal both the loop's result and the bytes the units were made
        // from. The way back loses nothing because no two 1252 bytes share a unit.
        if (std::size_t(theirs.Length()) != n || std::memcmp(mine.get(), theirs, n) != 0 ||
            std::string(theirs, n) != Text1252())
            Fail("1252 conversions to 8 bits differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char[]> out;
        Narrow1252Loop(units.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}
BENCHMARK(ToCodePage1252_std)->Name("ToCodePage1252/std");

// --- code-page conversion: 1252 against Latin-1 -----------------------------------
//
// Latin-1 needs no table in either direction: a plain widening loop and a
// narrowing loop that writes '?' above 0xFF run at memory speed, the limit
// a code-page conversion can reach. Both see the same text as the 1252 rows,
// and a second text in which half of the letters are not ASCII.

/// Word text in which about every other letter is an accented letter or a
/// 1252 symbol, drawn as in Text1252.
const std::string& Text1252Half() {
    static const std::string text = [] {
        std::string t = ov_bench::WordText(kMiB, 29);
        static const unsigned char kHigh[] = {0xE9, 0xFC, 0xDF, 0xE0, 0xF1, 0x80, 0x93, 0x94};
        ov_bench::Lcg rng(31);
        // A space is skipped before the generator is asked, so only letters use up a draw.
        // Changing the order of the two tests would still give valid text, but different text from
        // that of earlier runs.
        for (char& c : t)
            if (c != ' ' && rng.Below(2) == 0)
                c = static_cast<char>(kHigh[rng.Below(sizeof kHigh)]);
        return t;
    }();
    return text;
}

const std::u16string& Units1252Half() {
    static const std::u16string units = [] {
        // The conversion on the next line reads the thread's page. This runs only on the first
        // call of the function and leaves 1252 set, so callers must not count on a later call to
        // set it.
        OvSetThreadCodePage(1252);
        const OvStringW w(Text1252Half().c_str());
        return std::u16string(static_cast<const char16_t*>(w), std::size_t(w.Length()));
    }();
    return units;
}

// The same shape as Widen1252, with a cast in place of the table lookup, so the difference between
// their rows is the cost of the table.
std::size_t WidenLatin1(const char* text, std::unique_ptr<char16_t[]>& out) {
    const std::size_t n = std::strlen(text);
    out.reset(new char16_t[n + 1]);
    char16_t* o = out.get();
    for (std::size_t i = 0; i < n; ++i)
        o[i] = static_cast<unsigned char>(text[i]);
    o[n] = 0;
    return n;
}

std::size_t NarrowLatin1(const char16_t* text, std::unique_ptr<char[]>& out) {
    const std::size_t n = std::char_traits<char16_t>::length(text);
    out.reset(new char[n + 1]);
    char* o = out.get();
    // Units above 0xFF, such as 0x20AC from byte 0x80, become '?'. The output therefore differs
    // from that of the 1252 rows on the same text, and it is not compared with them.
    for (std::size_t i = 0; i < n; ++i)
        o[i] = text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
    o[n] = 0;
    return n;
}

// Shared by the rows for the sparse and the dense text. The buffer is allocated and freed inside
// the timed loop, since building and destroying a string in the "/ov" rows is timed as well.
void FromLatin1(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        std::unique_ptr<char16_t[]> out;
        WidenLatin1(text.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void ToLatin1(benchmark::State& state, const std::u16string& units) {
    for (auto _ : state) {
        std::unique_ptr<char[]> out;
        NarrowLatin1(units.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}

void FromCodePage1252Half_ov(benchmark::State& state) {
    const std::string& text = Text1252Half();
    OvSetThreadCodePage(1252);
    for (auto _ : state) {
        OvStringW w(text.c_str());
        benchmark::DoNotOptimize(static_cast<const char16_t*>(w));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void ToCodePage1252Half_ov(benchmark::State& state) {
    const std::u16string& units = Units1252Half();
    {
        // Set explicitly, because Units1252Half sets the page only when it first builds its text.
        // The check converts the units back and expects the original bytes; the loop below then
        // runs under the same page.
        OvSetThreadCodePage(1252);
        const OvStringA back(units.c_str());
        if (std::string(back, std::size_t(back.Length())) != Text1252Half())
            Fail("1252 text does not come back");
    }
    for (auto _ : state) {
        OvStringA a(units.c_str());
        benchmark::DoNotOptimize(static_cast<const char*>(a));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}

// BENCHMARK registers functions that take only the state, so these wrappers supply the text. The
// argument is evaluated before the call, which puts the building of the data ahead of the timed
// loop.
void FromLatin1_std(benchmark::State& s) { FromLatin1(s, Text1252()); }
void ToLatin1_std(benchmark::State& s) { ToLatin1(s, Units1252()); }
void FromLatin1Half_std(benchmark::State& s) { FromLatin1(s, Text1252Half()); }
void ToLatin1Half_std(benchmark::State& s) { ToLatin1(s, Units1252Half()); }
BENCHMARK(FromLatin1_std)->Name("FromLatin1/std");
BENCHMARK(ToLatin1_std)->Name("ToLatin1/std");
// The rows are registered in this order so that each 1252 row on the dense text stands beside the
// Latin-1 row that reads the same data.
BENCHMARK(FromCodePage1252Half_ov)->Name("FromCodePage1252Half/ov");
BENCHMARK(FromLatin1Half_std)->Name("FromLatin1Half/std");
BENCHMARK(ToCodePage1252Half_ov)->Name("ToCodePage1252Half/ov");
BENCHMARK(ToLatin1Half_std)->Name("ToLatin1Half/std");

// --- code-page conversion: 932 and 949 against glibc's iconv ---------------------
//
// The counterpart of each double-byte conversion is the C library's own
// converter on the same text, into a buffer sized as the string's is.

/// About 1 MiB of UTF-16: the word text with every other word replaced by
/// `pick(rng)` characters of the page's script, five to a word.
template <class Pick>
std::u16string DoubleByteUnits(Pick pick) {
    // Half a mebi of characters, because each becomes a 16-bit unit. The total is only
    // approximate: a native word always has five characters, whatever the length of the word it
    // replaces.
    const std::string words = ov_bench::WordText(kMiB / 2, 19);
    ov_bench::Lcg rng(23);
    std::u16string t;
    bool native = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The choice for a word is made at the space in front of it, and its five characters are
        // written at once. The letters of the replaced word are then skipped until the next space.
        // The first word has no space before it, so it stays ASCII.
        if (words[i] == ' ') {
            native = rng.Below(2) == 0;
            t += u' ';
            if (native)
                for (int k = 0; k < 5; ++k)
                    t += pick(rng);
        } else if (!native) {
            t += static_cast<char16_t>(words[i]);
        }
    }
    return t;
}

/// Kana and common kanji, all in 932.
const std::u16string& Units932() {
    static const std::u16string units = DoubleByteUnits([](ov_bench::Lcg& rng) {
        static const char16_t kKanji[] =
            u"\u65e5\u672c\u8a9e\u6f22\u5b57\u6771\u4eac\u5927\u5b66\u6587";
        // The highest draws give 0x3041 + 82 = 0x3093 and 0x30A1 + 85 = 0x30F6. The casts are
        // needed because all returns of a lambda without a stated type must agree on char16_t,
        // while the sums are 32-bit. The last case draws from the ten characters and never reaches
        // the literal's terminator.
        switch (rng.Below(3)) {
        case 0:
            return static_cast<char16_t>(0x3041 + rng.Below(83)); // hiragana
        case 1:
            return static_cast<char16_t>(0x30A1 + rng.Below(86)); // katakana
        default:
            return kKanji[rng.Below(10)];
        }
    });
    return units;
}

/// Hangul syllables, all in 949.
const std::u16string& Units949() {
    // The last syllable drawn is 0xAC00 + 11171 = 0xD7A3, just below the surrogates, so each unit
    // is a whole character.
    static const std::u16string units = DoubleByteUnits(
        [](ov_bench::Lcg& rng) { return static_cast<char16_t>(0xAC00 + rng.Below(11172)); });
    return units;
}

/// One direction of one glibc converter, opened once.
class Iconv {
public:
    // iconv_open takes the target first and reports failure as -1 cast to iconv_t, not as null.
    // Fail does not return, so the destructor never closes an invalid descriptor.
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            Fail("iconv lacks a converter");
    }
    ~Iconv() { iconv_close(m_cd); }
    // The object owns its descriptor; a copy would close it a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    /// in[0..n) into out[0..size), terminated by `unit` zero bytes; the
    /// bytes written before the terminator.
    std::size_t Run(const char* in, std::size_t n, char* out, std::size_t size, std::size_t unit) {
        // With null buffers iconv returns to its initial state, so one descriptor can serve every
        // round and each round starts alike.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        // Keeps room for the terminator out of what iconv may fill, so the memset below stays
        // inside the buffer. size must be at least unit, or the subtraction wraps around.
        std::size_t left = size - unit;
        // iconv advances src and dst and lowers n and left as it goes. It returns -1 for an
        // invalid or incomplete sequence and also when the output space runs out, so getting past
        // this line means that the whole input was converted.
        if (iconv(m_cd, &src, &n, &dst, &left) == static_cast<std::size_t>(-1))
            Fail("iconv refused the benchmark text");
        std::memset(dst, 0, unit);
        return std::size_t(dst - out);
    }

private:
    iconv_t m_cd;
};

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
// The byte order is named because the strings are handed over as raw char16_t memory. Plain
// "UTF-16" would make glibc put a byte order mark in front of its output, and the comparison with
// the units would fail.
constexpr const char* kUtf16 = "UTF-16BE";
#else
constexpr const char* kUtf16 = "UTF-16LE";
#endif

/// The page's bytes of `units`, as the library writes them.
std::string PageBytes(std::uint32_t cp, const std::u16string& units) {
    // The page applies to the constructor on the next line. On return the thread is back at 1252,
    // so a caller that wants to convert under cp must set it again afterwards.
    OvSetThreadCodePage(cp);
    const OvStringA a(units.c_str());
    OvSetThreadCodePage(1252);
    return std::string(a, std::size_t(a.Length()));
}

void FromDoubleByte_ov(benchmark::State& state, std::uint32_t cp, const std::u16string& units) {
    const std::string bytes = PageBytes(cp, units);
    // Must come after PageBytes, which leaves the thread at 1252; set any earlier, the loop would
    // decode the double-byte text under the wrong page.
    OvSetThreadCodePage(cp);
    for (auto _ : state) {
        OvStringW w(bytes.c_str());
        benchmark::DoNotOptimize(static_cast<const char16_t*>(w));
    }
    OvSetThreadCodePage(1252);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void FromDoubleByte_iconv(benchmark::State& state, std::uint32_t cp, const char* name,
                          const std::u16string& units) {
    const std::string bytes = PageBytes(cp, units);
    Iconv cv(kUtf16, name);
    // Measures the text in every round, as code given only a C string has to. No character takes
    // fewer bytes than units, so n + 1 units suffice: five kana are 10 bytes in 932 and become 5
    // units. Run counts bytes, hence the division by 2.
    const auto convert = [&](std::unique_ptr<char16_t[]>& out) {
        const std::size_t n = std::strlen(bytes.c_str());
        out.reset(new char16_t[n + 1]);
        return cv.Run(bytes.c_str(), n, reinterpret_cast<char*>(out.get()), 2 * (n + 1), 2) / 2;
    };
    {
        std::unique_ptr<char16_t[]> theirs;
        const std::size_t n = convert(theirs);
        // The bytes were written by the string class and are read back here by iconv, so equality
        // with the original units checks the library's encoding as well as the converter.
        if (std::u16string(theirs.get(), n) != units)
            Fail("the double-byte conversions to UTF-16 differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char16_t[]> out;
        convert(out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void ToDoubleByte_ov(benchmark::State& state, std::uint32_t cp, const std::u16string& units) {
    OvSetThreadCodePage(cp);
    for (auto _ : state) {
        OvStringA a(units.c_str());
        benchmark::DoNotOptimize(static_cast<const char*>(a));
    }
    OvSetThreadCodePage(1252);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}

void ToDoubleByte_iconv(benchmark::State& state, std::uint32_t cp, const char* name,
                        const std::u16string& units) {
    Iconv cv(name, kUtf16);
    // A unit gives at most two bytes in these pages, so 2 * (n + 1) bytes hold the worst case. The
    // terminator is a single zero byte here, against two in the other direction.
    const auto convert = [&](std::unique_ptr<char[]>& out) {
        const std::size_t n = std::char_traits<char16_t>::length(units.c_str());
        out.reset(new char[2 * (n + 1)]);
        return cv.Run(reinterpret_cast<const char*>(units.c_str()), 2 * n, out.get(), 2 * (n + 1),
                      1);
    };
    {
        std::unique_ptr<char[]> theirs;
        const std::size_t n = convert(theirs);
        if (std::string(theirs.get(), n) != PageBytes(cp, units))
            Fail("the double-byte conversions to 8 bits differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char[]> out;
        convert(out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}

// The number selects the page in the string library and the name selects it in iconv, so both must
// stand for the same page. The characters must also exist in that page, or the comparisons in the
// iconv rows would fail.
void FromCodePage932_ov(benchmark::State& s) { FromDoubleByte_ov(s, 932, Units932()); }
void FromCodePage932_std(benchmark::State& s) { FromDoubleByte_iconv(s, 932, "CP932", Units932()); }
void ToCodePage932_ov(benchmark::State& s) { ToDoubleByte_ov(s, 932, Units932()); }
void ToCodePage932_std(benchmark::State& s) { ToDoubleByte_iconv(s, 932, "CP932", Units932()); }
void FromCodePage949_ov(benchmark::State& s) { FromDoubleByte_ov(s, 949, Units949()); }
void FromCodePage949_std(benchmark::State& s) { FromDoubleByte_iconv(s, 949, "CP949", Units949()); }
void ToCodePage949_ov(benchmark::State& s) { ToDoubleByte_ov(s, 949, Units949()); }
void ToCodePage949_std(benchmark::State& s) { ToDoubleByte_iconv(s, 949, "CP949", Units949()); }
BENCHMARK(FromCodePage932_ov)->Name("FromCodePage932/ov");
BENCHMARK(FromCodePage932_std)->Name("FromCodePage932/std");
BENCHMARK(ToCodePage932_ov)->Name("ToCodePage932/ov");
BENCHMARK(ToCodePage932_std)->Name("ToCodePage932/std");
BENCHMARK(FromCodePage949_ov)->Name("FromCodePage949/ov");
BENCHMARK(FromCodePage949_std)->Name("FromCodePage949/std");
BENCHMARK(ToCodePage949_ov)->Name("ToCodePage949/ov");
BENCHMARK(ToCodePage949_std)->Name("ToCodePage949/std");

// --- code-page conversion: UTF-8 ------------------------------------------------

/// Word text with two-, three- and four-byte sequences in about every tenth word.
const std::string& TextUtf8() {
    static const std::string text = [] {
        static const char* const kWide[] = {"\xC3\xA9",     "\xC3\xBC",         "\xE2\x82\xAC",
                                            "\xE3\x81\x82", "\xF0\x9F\x98\x80", "\xCE\xB1"};
        const std::string words = ov_bench::WordText(kMiB, 9);
        ov_bench::Lcg rng(13);
        std::string t;
        t.reserve(kMiB + 64);
        // At each position one draw in ten appends a whole multi-byte sequence in place of the
        // letter or space there. The size is tested only between appends, so no sequence is cut in
        // half and the text ends at most 3 bytes past 1 MiB.
        for (std::size_t i = 0; i < words.size() && t.size() < kMiB; ++i) {
            if (rng.Below(10) == 0)
                t += kWide[rng.Below(6)];
            else
                t += words[i];
        }
        return t;
    }();
    return text;
}

/// A strict UTF-8 decoder: a sequence that does not decode (a bad lead or
/// continuation byte, an overlong form, a surrogate or a value beyond
/// U+10FFFF) gives U+FFFD for its lead byte and decoding resumes behind it.
std::size_t DecodeUtf8(const char* text, std::unique_ptr<char16_t[]>& out) {
    const std::size_t n = std::strlen(text);
    // Never too small: one to three bytes give one unit, four bytes give two, and a byte that does
    // not decode gives one.
    out.reset(new char16_t[n + 1]);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    char16_t* o = out.get();
    std::size_t i = 0, k = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            o[k++] = static_cast<char16_t>(c);
            ++i;
            continue;
        }
        // need is the number of continuation bytes, cp starts with the payload bits of the lead,
        // and min is the smallest value that really needs this length. Leads 0xC0 and 0xC1 could
        // only begin overlong forms and those above 0xF4 only values beyond U+10FFFF, so they take
        // the error branch along with stray continuation bytes.
        unsigned need, cp, min;
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3, cp = c & 0x07, min = 0x10000;
        } else {
            o[k++] = 0xFFFD;
            ++i;
            continue;
        }
        // The last continuation byte must lie before the end. If the text stops after E2 82, i + 2
        // equals n: the lead gives U+FFFD, and 82, tried next as a lead, gives another.
        bool ok = i + need < n;
        // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        // The loop stops at the first byte that is not a continuation, and cp is then not used.
        for (unsigned j = 1; ok && j <= need; ++j) {
            const unsigned t = s[i + j];
            ok = (t & 0xC0) == 0x80;
            cp = (cp << 6) | (t & 0x3F);
        }
        // These tests need the complete value: E0 80 80 yields 0, below min, and ED A0 80 yields
        // the surrogate 0xD800. Only the lead is consumed, so the bytes behind it are looked at
        // again.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            o[k++] = 0xFFFD;
            ++i;
            continue;
        }
        // A value beyond 16 bits becomes a surrogate pair. U+1F600 leaves 0xF600 after the
        // subtraction; its upper ten bits give 0xD83D and its lower ten 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            o[k++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            o[k++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            o[k++] = static_cast<char16_t>(cp);
        }
        i += need + 1;
    }
    o[k] = 0;
    return k;
}

void FromUtf8_ov(benchmark::State& state) {
    const std::string& text = TextUtf8();
    OvSetThreadCodePage(65001);
    for (auto _ : state) {
        OvStringW w(text.c_str());
        benchmark::DoNotOptimize(static_cast<const char16_t*>(w));
    }
    // Puts the page back to 1252 so that a row which runs later does not inherit UTF-8.
    OvSetThreadCodePage(1252);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(FromUtf8_ov)->Name("FromUtf8/ov");

void FromUtf8_std(benchmark::State& state) {
    const std::string& text = TextUtf8();
    {
        std::unique_ptr<char16_t[]> mine;
        const std::size_t n = DecodeUtf8(text.c_str(), mine);
        OvSetThreadCodePage(65001);
        const OvStringW theirs(text.c_str());
        OvSetThreadCodePage(1252);
        if (std::size_t(theirs.Length()) != n ||
            std::memcmp(mine.get(), static_cast<const char16_t*>(theirs), 2 * n) != 0)
            Fail("UTF-8 conversions differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char16_t[]> out;
        DecodeUtf8(text.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(FromUtf8_std)->Name("FromUtf8/std");

/// UTF-16 to UTF-8: measures the text, sizes the buffer for three bytes a
/// unit as the string does, then encodes (a lone surrogate as U+FFFD).
std::size_t EncodeUtf8(const char16_t* text, std::unique_ptr<char[]>& out) {
    const std::size_t n = std::char_traits<char16_t>::length(text);
    // Three bytes are the most a single unit can need; a surrogate pair takes four bytes for its
    // two units, well within the six set aside.
    out.reset(new char[3 * n + 1]);
    char* o = out.get();
    std::size_t k = 0;
    for (std::size_t i = 0; i < n;) {
        // i moves on at once, so below text[i] is the unit after c.
        std::uint32_t c = text[i++];
        if (c < 0x80) {
            o[k++] = static_cast<char>(c);
            continue;
        }
        // A high surrogate counts only if a low one follows, and that unit is then consumed too:
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Otherwise the next unit is left for
        // the following round, and the surrogate itself is replaced.
        if (c >= 0xD800 && c <= 0xDBFF && i < n && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00u);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // Writes the lead and any middle bytes; the final continuation byte is shared by all
        // lengths and written after the branches. 0x20AC gives E2 and 82 here, then AC.
        if (c < 0x800) {
            o[k++] = static_cast<char>(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                o[k++] = static_cast<char>(0xE0 | (c >> 12));
            } else {
                o[k++] = static_cast<char>(0xF0 | (c >> 18));
                o[k++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            }
            o[k++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        o[k++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    o[k] = 0;
    return k;
}

const std::u16string& UnitsUtf8() {
    static const std::u16string units = [] {
        std::unique_ptr<char16_t[]> w;
        const std::size_t n = DecodeUtf8(TextUtf8().c_str(), w);
        return std::u16string(w.get(), n);
    }();
    return units;
}

void ToUtf8_ov(benchmark::State& state) {
    const std::u16string& units = UnitsUtf8();
    OvSetThreadCodePage(65001);
    for (auto _ : state) {
        OvStringA a(units.c_str());
        benchmark::DoNotOptimize(static_cast<const char*>(a));
    }
    OvSetThreadCodePage(1252);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}
BENCHMARK(ToUtf8_ov)->Name("ToUtf8/ov");

void ToUtf8_std(benchmark::State& state) {
    const std::u16string& units = UnitsUtf8();
    {
        std::unique_ptr<char[]> mine;
        const std::size_t n = EncodeUtf8(units.c_str(), mine);
        OvSetThreadCodePage(65001);
        const OvStringA theirs(units.c_str());
        OvSetThreadCodePage(1252);
        // The encoder must agree with the string class and also return the text the units were
        // decoded from. The second test can hold because TextUtf8 is valid UTF-8, so decoding
        // replaced nothing in it.
        if (std::string(mine.get(), n) != std::string(theirs, std::size_t(theirs.Length())) ||
            std::string(mine.get(), n) != TextUtf8())
            Fail("UTF-8 encodings differ");
    }
    for (auto _ : state) {
        std::unique_ptr<char[]> out;
        EncodeUtf8(units.c_str(), out);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(units.size()));
}
BENCHMARK(ToUtf8_std)->Name("ToUtf8/std");

// --- label comparison -----------------------------------------------------------
//
// std::sort of 10k labels such as "Item123": the same sort with CompareLabelA
// and with a hand-written natural comparison, which order these labels alike.
// Both count their comparisons and the allocations they make.

constexpr std::size_t kLabels = 10000;

// to_string writes no leading zeros, so a number has only one spelling. The draws are independent,
// so the same label can occur more than once. The strings own the characters that the sorts move
// pointers to, and must not change afterwards.
const std::vector<std::string>& Labels() {
    static const std::vector<std::string> labels = [] {
        static const char* const kPrefix[] = {"Item", "Part", "Node", "Edge"};
        ov_bench::Lcg rng(17);
        std::vector<std::string> v;
        v.reserve(kLabels);
        for (std::size_t i = 0; i < kLabels; ++i)
            v.push_back(kPrefix[rng.Below(4)] + std::to_string(rng.Below(100000)));
        return v;
    }();
    return labels;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Texts compare by unsigned unit; runs of digits compare by value.
int NaturalCompare(const char* a, const char* b) {
    for (;;) {
        // Digits are treated as a number only when both texts have one at this point; a digit
        // against anything else is compared as a plain character below.
        if (IsDigit(*a) && IsDigit(*b)) {
            // Leading zeros are dropped, so "Item007" and "Item7" compare equal. A number made
            // only of zeros leaves an empty run, equal to any other such run.
            while (*a == '0')
                ++a;
            while (*b == '0')
                ++b;
            const char* da = a;
            const char* db = b;
            while (IsDigit(*a))
                ++a;
            while (IsDigit(*b))
                ++b;
            // Without leading zeros the longer run is the larger number, so 9 comes before 10 on
            // length alone. No value is computed, so a long run of digits cannot overflow.
            if (a - da != b - db)
                return a - da < b - db ? -1 : 1;
            // Runs of the same length compare digit by digit, which is the order of their values:
            // 123 comes before 124.
            if (const int c = std::memcmp(da, db, std::size_t(a - da)))
                return c < 0 ? -1 : 1;
            // Both pointers already stand behind their numbers, so the shared step at the end of
            // the loop must be skipped; it would jump over a character, perhaps the terminator.
            continue;
        }
        const auto ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both characters are equal here, so a zero means that both texts have ended. If only one
        // has, its terminator is the smaller value and the test above puts the shorter text first.
        if (ca == 0)
            return 0;
        ++a, ++b;
    }
}

// The comparison is a template argument, so both rows run the same code and the compiler knows
// which function it calls. base keeps the unsorted order and v is the array being sorted.
template <int (*Compare)(const char*, const char*)>
void SortLabels(benchmark::State& state) {
    std::vector<const char*> base;
    for (const std::string& s : Labels())
        base.push_back(s.c_str());
    std::vector<const char*> v(base.size());
    std::int64_t comparisons = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every round must start from the same unsorted order; sorting the result of the previous
        // round would be a different and easier job. The refill is done with the clock stopped and
        // allocates nothing, as v already has its full size.
        std::copy(base.begin(), base.end(), v.begin());
        const std::size_t before = ov_bench::AllocationCount();
        state.ResumeTiming();
        // The counter is captured by reference because std::sort takes its comparator by value and
        // may copy it; a count kept inside the comparator would be lost with the copies.
        std::sort(v.begin(), v.end(), [&comparisons](const char* a, const char* b) {
            ++comparisons;
            return Compare(a, b) < 0;
        });
        allocations += ov_bench::AllocationCount() - before;
        benchmark::DoNotOptimize(v.data());
    }
    // An average over all rounds: 0 means that neither the sort nor the comparison used operator
    // new. The test avoids dividing by zero when nothing was compared.
    state.counters["allocs_per_cmp"] =
        comparisons ? double(allocations) / double(comparisons) : 0.0;
}

void SortLabels_ov(benchmark::State& state) { SortLabels<CompareLabelA>(state); }
BENCHMARK(SortLabels_ov)->Name("SortLabels/ov");

void SortLabels_std(benchmark::State& state) {
    {
        std::vector<const char*> a, b;
        for (const std::string& s : Labels())
            a.push_back(s.c_str());
        b = a;
        // Both vectors hold the same pointers, and a != b compares addresses, not text. A stable
        // sort keeps equal labels in their input order on both sides; with std::sort, duplicates
        // could end up swapped and make equal orders look different.
        std::stable_sort(a.begin(), a.end(),
                         [](const char* x, const char* y) { return CompareLabelA(x, y) < 0; });
        std::stable_sort(b.begin(), b.end(),
                         [](const char* x, const char* y) { return NaturalCompare(x, y) < 0; });
        if (a != b)
            Fail("the two label orders differ");
    }
    SortLabels<NaturalCompare>(state);
}
BENCHMARK(SortLabels_std)->Name("SortLabels/std");

// --- the plain array's edits one cell at a time ---------------------------------

// 4096 appends, then 4096 removals from the tail, on an OvArray<char> (each
// edit asks whether the array is a string's cells) and on a std::vector<char>.
constexpr int kCells = 4096;

// The array is created inside the loop, so each round pays for its growth from empty and its
// release as well as for the edits. Reading the buffer between the two phases keeps the compiler
// from cancelling the appends against the removals.
void PlainArrayEdits_ov(benchmark::State& state) {
    for (auto _ : state) {
        OvArray<char> a;
        for (int i = 0; i < kCells; ++i)
            a.Append(char(i));
        benchmark::DoNotOptimize(a.GetDataBuffer());
        while (!a.IsEmpty())
            a.DelTail();
    }
    // Each round makes 4096 appends and 4096 removals, so 8192 edits are counted.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 2 * kCells);
}
BENCHMARK(PlainArrayEdits_ov)->Name("PlainArrayEdits/ov");

void PlainArrayEdits_std(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> a;
        for (int i = 0; i < kCells; ++i)
            a.push_back(char(i));
        benchmark::DoNotOptimize(a.data());
        while (!a.empty())
            a.pop_back();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 2 * kCells);
}
BENCHMARK(PlainArrayEdits_std)->Name("PlainArrayEdits/std");

// 100k labels as those above, sorted with CompareLabelA, with glibc's
// strverscmp (which orders these labels alike: a prefix, then a number
// without leading zeros) and with the hand-written natural comparison.
constexpr std::size_t kManyLabels = 100000;

const std::vector<std::string>& ManyLabels() {
    // Ten times as many labels from another seed. With only 400000 possible labels and 100000
    // draws, duplicates are to be expected, so the check in SortManyLabels_std also relies on
    // stable sorting.
    static const std::vector<std::string> labels = [] {
        static const char* const kPrefix[] = {"Item", "Part", "Node", "Edge"};
        ov_bench::Lcg rng(41);
        std::vector<std::string> v;
        v.reserve(kManyLabels);
        for (std::size_t i = 0; i < kManyLabels; ++i)
            v.push_back(kPrefix[rng.Below(4)] + std::to_string(rng.Below(100000)));
        return v;
    }();
    return labels;
}

template <int (*Compare)(const char*, const char*)>
void SortManyLabels(benchmark::State& state) {
    std::vector<const char*> base;
    for (const std::string& s : ManyLabels())
        base.push_back(s.c_str());
    std::vector<const char*> v(base.size());
    std::int64_t comparisons = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(base.begin(), base.end(), v.begin());
        const std::size_t before = ov_bench::AllocationCount();
        state.ResumeTiming();
        std::sort(v.begin(), v.end(), [&comparisons](const char* a, const char* b) {
            ++comparisons;
            return Compare(a, b) < 0;
        });
        allocations += ov_bench::AllocationCount() - before;
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["allocs_per_cmp"] =
        comparisons ? double(allocations) / double(comparisons) : 0.0;
}

// Wraps the C library function in an ordinary one with the signature that SortManyLabels takes as
// its template argument.
int Strverscmp(const char* a, const char* b) { return strverscmp(a, b); }

void SortManyLabels_ov(benchmark::State& state) { SortManyLabels<CompareLabelA>(state); }
BENCHMARK(SortManyLabels_ov)->Name("SortManyLabels/ov");

void SortManyLabels_std(benchmark::State& state) {
    {
        std::vector<const char*> a;
        for (const std::string& s : ManyLabels())
            a.push_back(s.c_str());
        std::vector<const char*> b = a;
        std::stable_sort(a.begin(), a.end(),
                         [](const char* x, const char* y) { return CompareLabelA(x, y) < 0; });
        // The two agree only on labels like these. strverscmp treats a number with leading zeros
        // as a fraction and sorts it before others, so adding such labels to ManyLabels would make
        // this check fail.
        std::stable_sort(b.begin(), b.end(),
                         [](const char* x, const char* y) { return strverscmp(x, y) < 0; });
        if (a != b)
            Fail("CompareLabelA and strverscmp order the labels differently");
    }
    SortManyLabels<Strverscmp>(state);
}
BENCHMARK(SortManyLabels_std)->Name("SortManyLabels/std");

// A third row on the same labels, with no "/ov" row of its own name; SortManyLabels/ov is the one
// to compare it with. It makes no check here, as SortLabels_std checks NaturalCompare against
// CompareLabelA on the smaller set.
void SortManyLabelsNatural_std(benchmark::State& state) { SortManyLabels<NaturalCompare>(state); }
BENCHMARK(SortManyLabelsNatural_std)->Name("SortManyLabelsNatural/std");

} // namespace
