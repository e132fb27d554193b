// SPDX-License-Identifier: MIT
// The array stream and the block stream against memcpy into a std::vector<char>.

#include "OvBenchSupport.h"
#include "OvStream.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using ov_bench::kMillion;
// Four bytes for each of the kMillion 32-bit values, so a stream or vector given this size has
// room for a whole run.
constexpr std::int32_t kBytes = 4 * kMillion;

/// Appends the 4 bytes of v, least significant first (the host's order here).
inline void AppendLong(std::vector<char>& v, std::int32_t x) {
    // The old size is the offset of the new value and has to be read before the resize. The
    // address is taken after it, because growing may move the buffer.
    const std::size_t n = v.size();
    v.resize(n + 4);
    std::memcpy(v.data() + n, &x, 4);
}

// --- writing ---------------------------------------------------------------------

void StreamWrite_ov(benchmark::State& state) {
    // The stream is made inside the timed loop, so its allocation and release count, as those of
    // the vector do in StreamWrite_std.
    for (auto _ : state) {
        OvDynArrayStream s(kBytes); // room for everything, as reserve gives below
        for (std::int32_t i = 0; i < kMillion; ++i)
            s << i;
        // Giving away the address of the first byte makes the buffer count as used, so the
        // compiler can't drop the writes.
        benchmark::DoNotOptimize(&s[0]);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamWrite_ov)->Name("StreamWrite/ov");

void StreamExWrite_ov(benchmark::State& state) {
    for (auto _ : state) {
        OvDynArrayStreamEx s; // blocks of 1024 bytes, appended as the stream grows
        for (std::int32_t i = 0; i < kMillion; ++i)
            s << i;
        benchmark::DoNotOptimize(&s);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamExWrite_ov)->Name("StreamExWrite/ov");

void StreamWrite_std(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> v;
        v.reserve(kBytes);
        for (std::int32_t i = 0; i < kMillion; ++i)
            AppendLong(v, i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamWrite_std)->Name("StreamWrite/std");

/// The counterpart of the block stream, which cannot reserve: the vector grows too.
void StreamWriteGrow_std(benchmark::State& state) {
    // Without a reserve, the time includes the vector's reallocations and the copying of what it
    // already holds.
    for (auto _ : state) {
        std::vector<char> v;
        for (std::int32_t i = 0; i < kMillion; ++i)
            AppendLong(v, i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamWriteGrow_std)->Name("StreamWriteGrow/std");

// --- reading back --------------------------------------------------------------

template <class Stream, class... Args>
void ReadBack(benchmark::State& state, Args... args) {
    // With no arguments this still defines a value-initialised object, not a function declaration,
    // because an empty pack expansion does not change how the line is parsed. The block stream
    // relies on that.
    Stream s(args...);
    for (std::int32_t i = 0; i < kMillion; ++i)
        s << i;
    for (auto _ : state) {
        // Filling leaves the cursor behind the last value, and so does each pass, so every
        // iteration has to go back to the start before it reads.
        s.MoveToFirst();
        // 64 bits are needed: the numbers 0 to 99,999 alone already add up to 4,999,950,000, more
        // than 32 bits hold.
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < kMillion; ++i) {
            std::int32_t v = 0;
            s >> v;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

void StreamRead_ov(benchmark::State& state) { ReadBack<OvDynArrayStream>(state, kBytes); }
BENCHMARK(StreamRead_ov)->Name("StreamRead/ov");

void StreamExRead_ov(benchmark::State& state) { ReadBack<OvDynArrayStreamEx>(state); }
BENCHMARK(StreamExRead_ov)->Name("StreamExRead/ov");

void StreamRead_std(benchmark::State& state) {
    // Grows without a reserve, which costs nothing in the result because the filling is done
    // before the timed loop.
    std::vector<char> bytes;
    for (std::int32_t i = 0; i < kMillion; ++i)
        AppendLong(bytes, i);
    for (auto _ : state) {
        std::size_t pos = 0;
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < kMillion; ++i) {
            std::int32_t v = 0;
            if (pos + 4 <= bytes.size()) // a read never runs past the end
                std::memcpy(&v, bytes.data() + pos, 4);
            // Moves on even when the value did not fit; v then stays 0 and later reads fail the
            // same check.
            pos += 4;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamRead_std)->Name("StreamRead/std");

// --- how the typed operations scale ------------------------------------------------
//
// n values into a default stream (which grows as it goes), then read back;
// bench-report divides the time at 4n by the time at n, 4 for linear work.

template <class Stream>
void ScaleWrite(benchmark::State& state) {
    // The stream gets no size, so the cost of growing is part of the time. Growth that copied
    // everything at each fixed-size step would bring the ratio of 4n to n near 16 instead of 4.
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        Stream s;
        for (std::int32_t i = 0; i < n; ++i)
            s << i;
        benchmark::DoNotOptimize(&s);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class Stream>
void ScaleRead(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    // Filled once before timing, so only the rewinding and the reads are measured, whatever the
    // growth cost.
    Stream s;
    for (std::int32_t i = 0; i < n; ++i)
        s << i;
    for (auto _ : state) {
        s.MoveToFirst();
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t v = 0;
            s >> v;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void StreamScaleWrite_ov(benchmark::State& state) { ScaleWrite<OvDynArrayStream>(state); }
BENCHMARK(StreamScaleWrite_ov)->Name("StreamScaleWrite/ov")->Arg(kMillion)->Arg(4 * kMillion);
void StreamExScaleWrite_ov(benchmark::State& state) { ScaleWrite<OvDynArrayStreamEx>(state); }
BENCHMARK(StreamExScaleWrite_ov)->Name("StreamExScaleWrite/ov")->Arg(kMillion)->Arg(4 * kMillion);
void StreamScaleRead_ov(benchmark::State& state) { ScaleRead<OvDynArrayStream>(state); }
BENCHMARK(StreamScaleRead_ov)->Name("StreamScaleRead/ov")->Arg(kMillion)->Arg(4 * kMillion);
void StreamExScaleRead_ov(benchmark::State& state) { ScaleRead<OvDynArrayStreamEx>(state); }
BENCHMARK(StreamExScaleRead_ov)->Name("StreamExScaleRead/ov")->Arg(kMillion)->Arg(4 * kMillion);

// --- mixed typed values -----------------------------------------------------------
//
// 1M values cycling through char, bool, short, long and double (16 bytes a
// cycle), against memcpy of each value's bytes into and out of a vector.

constexpr std::int32_t kCycles = kMillion / 5;
// A cycle takes 1 + 1 + 2 + 4 + 8 = 16 bytes, so 200,000 cycles need 3,200,000 bytes. A change to
// the types written in a cycle has to be matched here.
constexpr std::int32_t kMixedBytes = kCycles * 16;

// The maker function lets one body serve both streams, though only one of them takes a size. Under
// the C++17 rules the returned stream is built directly in s, with no copy or move in the timed
// part.
template <class Stream>
void MixedWrite(benchmark::State& state, Stream (*make)()) {
    for (auto _ : state) {
        Stream s = make();
        // The casts keep only the low bits of i, so the narrow values repeat: i = 70000 is written
        // as the short 4464.
        for (std::int32_t i = 0; i < kCycles; ++i)
            s << static_cast<char>(i) << ((i & 1) != 0) << static_cast<std::int16_t>(i) << i
              << static_cast<double>(i);
        benchmark::DoNotOptimize(&s);
    }
    // Counts values, not cycles: kMillion / 5 cycles of five values each.
    state.SetItemsProcessed(state.iterations() * kMillion);
}

// The extractions have to name the types in the order of the insertions above. Adding all five to
// the sum keeps each read in use.
template <class Stream>
void MixedRead(benchmark::State& state, Stream (*make)()) {
    Stream s = make();
    for (std::int32_t i = 0; i < kCycles; ++i)
        s << static_cast<char>(i) << ((i & 1) != 0) << static_cast<std::int16_t>(i) << i
          << static_cast<double>(i);
    for (auto _ : state) {
        s.MoveToFirst();
        double sum = 0;
        for (std::int32_t i = 0; i < kCycles; ++i) {
            char c = 0;
            bool b = false;
            std::int16_t h = 0;
            std::int32_t l = 0;
            double d = 0;
            s >> c >> b >> h >> l >> d;
            sum += c + b + h + l + d;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

// Has room for every cycle from the start, as the reserve in MixedWrite_std gives the vector.
OvDynArrayStream SizedStream() { return OvDynArrayStream(kMixedBytes); }
OvDynArrayStreamEx BlockStreamOf1024() { return OvDynArrayStreamEx(); }

void MixedWrite_ov(benchmark::State& state) { MixedWrite(state, SizedStream); }
BENCHMARK(MixedWrite_ov)->Name("StreamMixedWrite/ov");
void MixedExWrite_ov(benchmark::State& state) { MixedWrite(state, BlockStreamOf1024); }
BENCHMARK(MixedExWrite_ov)->Name("StreamExMixedWrite/ov");
void MixedRead_ov(benchmark::State& state) { MixedRead(state, SizedStream); }
BENCHMARK(MixedRead_ov)->Name("StreamMixedRead/ov");
void MixedExRead_ov(benchmark::State& state) { MixedRead(state, BlockStreamOf1024); }
BENCHMARK(MixedExRead_ov)->Name("StreamExMixedRead/ov");

/// Appends the n bytes at p to a reserved vector, as a stream appends a value.
inline void Put(std::vector<char>& v, const void* p, std::size_t n) {
    // As in AppendLong, the offset is read before the resize and the address after it, so the copy
    // is also right when the vector has to move its buffer.
    const std::size_t at = v.size();
    v.resize(at + n);
    std::memcpy(v.data() + at, p, n);
}

void MixedWrite_std(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> v;
        v.reserve(kMixedBytes);
        for (std::int32_t i = 0; i < kCycles; ++i) {
            const char c = static_cast<char>(i);
            // Stored as a char of 0 or 1, which gives the flag exactly one byte in the vector.
            const char b = (i & 1) != 0 ? 1 : 0;
            const auto h = static_cast<std::int16_t>(i);
            const auto d = static_cast<double>(i);
            Put(v, &c, 1);
            Put(v, &b, 1);
            Put(v, &h, 2);
            Put(v, &i, 4);
            Put(v, &d, 8);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(MixedWrite_std)->Name("StreamMixedWrite/std");

/// Copies n bytes at pos out of bytes into p when they are all there; pos moves on.
inline void Get(const std::vector<char>& bytes, std::size_t& pos, void* p, std::size_t n) {
    // At pos 12 of 16 bytes, a read of 8 copies nothing and leaves pos at 20. The target keeps its
    // old value, which is why the caller sets its variables to 0 first.
    if (pos + n <= bytes.size())
        std::memcpy(p, bytes.data() + pos, n);
    pos += n;
}

void MixedRead_std(benchmark::State& state) {
    std::vector<char> bytes;
    // The bytes carry no types or lengths, so the reads below must use the same order and sizes.
    // The vector is not reserved here, but it grows before the timing starts.
    for (std::int32_t i = 0; i < kCycles; ++i) {
        const char c = static_cast<char>(i);
        const char b = (i & 1) != 0 ? 1 : 0;
        const auto h = static_cast<std::int16_t>(i);
        const auto d = static_cast<double>(i);
        Put(bytes, &c, 1);
        Put(bytes, &b, 1);
        Put(bytes, &h, 2);
        Put(bytes, &i, 4);
        Put(bytes, &d, 8);
    }
    for (auto _ : state) {
        std::size_t pos = 0;
        double sum = 0;
        for (std::int32_t i = 0; i < kCycles; ++i) {
            char c = 0, b = 0;
            std::int16_t h = 0;
            std::int32_t l = 0;
            double d = 0;
            Get(bytes, pos, &c, 1);
            Get(bytes, pos, &b, 1);
            Get(bytes, pos, &h, 2);
            Get(bytes, pos, &l, 4);
            Get(bytes, pos, &d, 8);
            // Comparing b with 0 turns the stored byte back into a flag, so it adds 0 or 1 like
            // the bool in MixedRead.
            sum += c + (b != 0) + h + l + d;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(MixedRead_std)->Name("StreamMixedRead/std");

} // namespace
