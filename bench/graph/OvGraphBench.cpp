// SPDX-License-Identifier: MIT
// Filing 300k and 3M arcs, with their end nodes, into a graph against inserting
// the same keys into std::set: nodes keyed by a point number, arcs by their two
// ends, both arriving in a pseudo-random order, as segments of a drawing do.

#include "OvBenchSupport.h"
#include "OvGraph.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

// Points: half as many as arcs.

class PointNode : public OvGraphNode {
public:
    explicit PointNode(std::int32_t key) : m_nKey(key) {}
    int CmpNode(const OvGraphNode& other) const override {
        const std::int32_t o = static_cast<const PointNode&>(other).m_nKey;
        return m_nKey < o ? -1 : (m_nKey > o ? 1 : 0);
    }
    std::int32_t m_nKey;
};

/// Ordered by its lower end, then its higher end: one arc per pair of points. The arc
/// keeps its key, as the set's node does.
class SegmentArc : public OvGraphArc {
public:
    SegmentArc(std::int32_t a, std::int32_t b)
        : OvGraphArc(new PointNode(a), new PointNode(b)),
          m_Key(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) {}
    int CmpArc(const OvGraphArc& other) const override {
        const auto& y = static_cast<const SegmentArc&>(other).m_Key;
        return m_Key < y ? -1 : (y < m_Key ? 1 : 0);
    }
    std::pair<std::int32_t, std::int32_t> m_Key;
};

std::vector<std::pair<std::int32_t, std::int32_t>> Segments(std::int64_t arcs) {
    ov_bench::Lcg rng(7);
    const auto points = static_cast<std::uint32_t>(arcs / 2);
    std::vector<std::pair<std::int32_t, std::int32_t>> v;
    v.reserve(std::size_t(arcs));
    while (v.size() < std::size_t(arcs)) {
        const auto a = static_cast<std::int32_t>(rng.Below(points));
        const auto b = static_cast<std::int32_t>(rng.Below(points));
        if (a != b)
            v.emplace_back(a, b);
    }
    return v;
}

void GraphFile_ov(benchmark::State& state) {
    const auto segments = Segments(state.range(0));
    for (auto _ : state) {
        auto* g = new OvGraph;
        for (const auto& s : segments)
            g->Create(new SegmentArc(s.first, s.second));
        benchmark::DoNotOptimize(g->GetArcNum());
        state.PauseTiming(); // destruction is not filing, on either side
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GraphFile_ov)
    ->Name("GraphFile/ov")
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

void GraphFile_std(benchmark::State& state) {
    const auto segments = Segments(state.range(0));
    for (auto _ : state) {
        auto* nodes = new std::set<std::int32_t>;
        auto* arcs = new std::set<std::pair<std::int32_t, std::int32_t>>;
        for (const auto& s : segments) {
            nodes->insert(s.first);
            nodes->insert(s.second);
            arcs->insert(s.first < s.second ? s : std::make_pair(s.second, s.first));
        }
        benchmark::DoNotOptimize(arcs->size());
        state.PauseTiming();
        delete nodes;
        delete arcs;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GraphFile_std)
    ->Name("GraphFile/std")
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
