// SPDX-License-Identifier: MIT
// The packed bit array against hand-written shifts and masks on a byte vector.

#include "OvBenchSupport.h"
#include "OvBits.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

using ov_bench::kMillion;

/// The 2-bit values written, the same for both sides.
const std::vector<char>& Values() {
    // Built once, on the first call, and handed out by reference afterwards. The benchmarks fetch
    // it before their timed loops, so generating the values is not measured.
    static const std::vector<char> values = [] {
        ov_bench::Lcg rng(23);
        std::vector<char> v(kMillion);
        for (char& c : v)
            c = static_cast<char>(rng.Below(4));
        return v;
    }();
    return values;
}

void BitSetValue_ov(benchmark::State& state) {
    const std::vector<char>& values = Values();
    OvBitArray bits(kMillion, 2);
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kMillion; ++i)
            bits.SetValue(i, values[std::size_t(i)]);
        // The two calls keep the stores alive: the buffer's address counts as used and
        // ClobberMemory makes the compiler treat memory as read, so a pass cannot be dropped as
        // dead writes.
        benchmark::DoNotOptimize(static_cast<const char*>(bits));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BitSetValue_ov)->Name("BitSetValue/ov");

void BitSetValue_std(benchmark::State& state) {
    const std::vector<char>& values = Values();
    // Four 2-bit values share a byte, and the + 7 rounds up to whole bytes: 5 values need (10 + 7)
    // / 8 = 2.
    std::vector<std::uint8_t> bytes((kMillion * 2 + 7) / 8);
    for (auto _ : state) {
        // i >> 2 picks the byte and (i & 3) * 2 the shift: i = 5 goes to byte 1 with shift 2, so
        // the value 3 is ORed in as 0x0C. OR clears nothing, so the contents are right because the
        // vector starts at zero and every pass writes the same values.
        for (std::int32_t i = 0; i < kMillion; ++i)
            bytes[std::size_t(i) >> 2] |= static_cast<std::uint8_t>(
                static_cast<std::uint8_t>(values[std::size_t(i)]) << ((i & 3) * 2));
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BitSetValue_std)->Name("BitSetValue/std");

void BitGetValue_ov(benchmark::State& state) {
    const std::vector<char>& values = Values();
    OvBitArray bits(kMillion, 2);
    for (std::int32_t i = 0; i < kMillion; ++i)
        bits.SetValue(i, values[std::size_t(i)]);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < kMillion; ++i)
            sum += bits.GetValue(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BitGetValue_ov)->Name("BitGetValue/ov");

void BitGetValue_std(benchmark::State& state) {
    const std::vector<char>& values = Values();
    std::vector<std::uint8_t> bytes((kMillion * 2 + 7) / 8);
    for (std::int32_t i = 0; i < kMillion; ++i)
        bytes[std::size_t(i) >> 2] |= static_cast<std::uint8_t>(
            static_cast<std::uint8_t>(values[std::size_t(i)]) << ((i & 3) * 2));
    for (auto _ : state) {
        std::int64_t sum = 0;
        // The inverse of the packing: for i = 5, a byte 1 of 0x0C gives (0x0C >> 2) & 3 = 3.
        for (std::int32_t i = 0; i < kMillion; ++i)
            sum += (bytes[std::size_t(i) >> 2] >> ((i & 3) * 2)) & 3;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BitGetValue_std)->Name("BitGetValue/std");

} // namespace
