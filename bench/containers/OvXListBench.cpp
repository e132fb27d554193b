// Moving the cursor by index on long lists: the indexed list jumps to the
// recorded node and walks at most 24 steps, the doubly linked list walks
// from the cursor. Both probe the same pseudo-random positions.

#include "OvContainers.h"

#include <benchmark/benchmark.h>
#include <cstdint>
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

} // namespace
