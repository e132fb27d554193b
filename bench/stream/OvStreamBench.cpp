// The array stream and the block stream against memcpy into a std::vector<char>.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "OvBenchSupport.h"
#include "OvStream.h"

namespace {

using ov_bench::kMillion;
constexpr std::int32_t kBytes = 4 * kMillion;

/// Appends the 4 bytes of v, least significant first (the host's order here).
inline void AppendLong(std::vector<char>& v, std::int32_t x) {
    const std::size_t n = v.size();
    v.resize(n + 4);
    std::memcpy(v.data() + n, &x, 4);
}

// --- writing ---------------------------------------------------------------------

void StreamWrite_ov(benchmark::State& state) {
    for (auto _ : state) {
        OvDynArrayStream s(kBytes); // room for everything, as reserve gives below
        for (std::int32_t i = 0; i < kMillion; ++i)
            s << i;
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
    Stream s(args...);
    for (std::int32_t i = 0; i < kMillion; ++i)
        s << i;
    for (auto _ : state) {
        s.MoveToFirst();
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
            pos += 4;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(StreamRead_std)->Name("StreamRead/std");

} // namespace
