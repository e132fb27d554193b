// SPDX-License-Identifier: MIT
// Growth, stable sort and binary search of OvDynArray<int>. The rank sort
// makes n * n comparisons and a growth step of k replaces the storage every
// k appends, so the sizes stay small.

#include "OvContainers.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>

namespace {

// Appends n elements from an empty array: the growth step decides how often
// the storage is replaced.
void BM_Append(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const auto step = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        OvDynArray<int> a(0, step);
        for (std::int32_t i = 0; i < n; ++i)
            a.Append(i);
        benchmark::DoNotOptimize(a.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Append)->Args({1000, 10})->Args({1000, 1000})->Args({10000, 10})->Args({10000, 10000});

void Fill(OvDynArray<int>& a, std::int32_t n) {
    std::srand(1);
    a.SetLength(n, false);
    for (std::int32_t i = 0; i < n; ++i)
        a[i] = std::rand() % (n + 1);
}

void BM_SortAscending(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    OvDynArray<int> a;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(a, n);
        state.ResumeTiming();
        a.Sort(true);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortAscending)->Range(64, 4096);

void BM_BFind(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    OvDynArray<int> a;
    for (std::int32_t i = 0; i < n; ++i)
        a.Append(2 * i);
    std::int32_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.BFind(x));
        x = (x + 7) % (2 * n);
    }
}
BENCHMARK(BM_BFind)->Range(64, 1 << 16);

} // namespace
