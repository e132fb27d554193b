// SPDX-License-Identifier: MIT
// Moving the cursor by index on long lists: the indexed list jumps to the
// recorded node and walks at most 24 steps, the doubly linked list walks
// from the cursor. Both probe the same pseudo-random positions.

#include "OvBenchSupport.h"
#include "OvContainers.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <set>
#include <vector>

namespace {

std::vector<std::int32_t> Positions(std::int32_t n) {
    std::vector<std::int32_t> p(4096);
    std::uint32_t x = 12345;
    for (std::int32_t& i : p) {
        x = x * 1664525u + 1013904223u;
        i = std::int32_t(x % std::uint32_t(n));
    }
    return p;
}

template <class L>
void MoveToRandom(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    L l;
    for (std::int32_t i = 0; i < n; ++i)
        l.Append(i);
    const std::vector<std::int32_t> positions = Positions(n);
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (std::int32_t i : positions) {
            l.MoveTo(i);
            sum += l.GetCurData();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * std::int64_t(positions.size()));
}
BENCHMARK_TEMPLATE(MoveToRandom, OvXList<std::int32_t>)
    ->Name("XListMoveTo/ov")
    ->Arg(1000)
    ->Arg(100000);
BENCHMARK_TEMPLATE(MoveToRandom, OvDList<std::int32_t>)
    ->Name("DListMoveTo/ov")
    ->Arg(1000)
    ->Arg(100000);

// Filing objects in order into an owning indexed list, as a graph files its nodes.
void PXListSortInto(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        OvPXList<std::int32_t> l;
        std::uint32_t x = 777;
        for (std::int32_t i = 0; i < n; ++i) {
            x = x * 1664525u + 1013904223u;
            l.SortInto(new std::int32_t(std::int32_t(x >> 8)), true);
        }
        benchmark::DoNotOptimize(l.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(PXListSortInto)->Name("PXListSortInto/ov")->Arg(1000)->Arg(10000);

// Filing keys in a random order into a block-indexed list, against std::multiset with
// the same keys: both insert behind their equal keys. At 1M and 4M keys, so that the
// growth of one insertion shows as well as its cost.
std::vector<std::int32_t> RandomKeys(std::int32_t n) {
    ov_bench::Lcg rng(11);
    std::vector<std::int32_t> keys(static_cast<std::size_t>(n));
    for (std::int32_t& k : keys)
        k = static_cast<std::int32_t>(rng.Next());
    return keys;
}

void BlockListSortInto_ov(benchmark::State& state) {
    const std::vector<std::int32_t> keys = RandomKeys(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        auto* l = new OvXList<std::int32_t>;
        l->UseBlockIndex();
        for (std::int32_t k : keys)
            l->SortInto(k, true);
        benchmark::DoNotOptimize(l->GetLength());
        state.PauseTiming(); // freeing is not filing, on either side
        delete l;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}
BENCHMARK(BlockListSortInto_ov)
    ->Name("BlockListSortInto/ov")
    ->Arg(1 << 20)
    ->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);

void BlockListSortInto_std(benchmark::State& state) {
    const std::vector<std::int32_t> keys = RandomKeys(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        auto* s = new std::multiset<std::int32_t>;
        for (std::int32_t k : keys)
            s->insert(k);
        benchmark::DoNotOptimize(s->size());
        state.PauseTiming();
        delete s;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}
BENCHMARK(BlockListSortInto_std)
    ->Name("BlockListSortInto/std")
    ->Arg(1 << 20)
    ->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);

} // namespace
