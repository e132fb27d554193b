// SPDX-License-Identifier: MIT
// One generation of a large population: GA_Population::Evolve against the same
// breeding, truncation and mutants filed into a std::multiset.
#include "OvGA.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Many equal values, so that searches end among equals as in a converging run.
class Num : public GA_Individual {
public:
    explicit Num(int value) : m_value(value) {}
    bool operator<(const GA_Individual& o) const override {
        return m_value < static_cast<const Num&>(o).m_value;
    }
    bool operator>(const GA_Individual& o) const override {
        return m_value > static_cast<const Num&>(o).m_value;
    }
    // Adds both parents' values and a draw of 0 to 6, then wraps at 1024: 1000 and 500 with a draw
    // of 3 make 1503, so the child holds 479.
    Num* Child(const Num& mate) const {
        return new Num((m_value + mate.m_value + std::rand() % 7) % 1024);
    }
    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override {
        const Num& mate = static_cast<const Num&>(other);
        population.Append(Child(mate));
        population.Append(Child(mate));
        return 2;
    }
    GA_Individual* Mutation() const override { return new Num((m_value * 7 + std::rand()) % 1024); }

    int m_value;
};

// Orders the multiset by the values pointed to; the default comparison would order by address, and
// cutting from the end would no longer drop the largest values.
struct Before {
    bool operator()(const Num* a, const Num* b) const { return *a < *b; }
};

// Evolve changes the population, so each iteration builds a new one from seed 1; building and
// deleting stay outside the timed part.
void GAGenerationOv(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::srand(1);
        auto* population = new GA_Population;
        population->SetMaxNum(n);
        for (int i = 0; i < n; ++i)
            population->Append(new Num(std::rand() % 1024));
        state.ResumeTiming();
        population->Evolve();
        state.PauseTiming();
        delete population;
        state.ResumeTiming();
    }
}

// The same draws; the partner picks read a snapshot as Evolve does, and the mutants'
// parents are drawn from the kept members (a multiset has no cheap position).
void GAGenerationStd(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::srand(1);
        auto* population = new std::multiset<Num*, Before>;
        for (int i = 0; i < n; ++i)
            population->insert(new Num(std::rand() % 1024));
        state.ResumeTiming();
        // Taken before any child goes in, so that an index stays a rank among the n parents. The
        // pointers hold through the breeding loop because nothing is deleted before the
        // truncation.
        const std::vector<Num*> snapshot(population->begin(), population->end());
        const auto squared = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
        const std::uint64_t range = static_cast<std::uint64_t>(RAND_MAX) + 1;
        for (int i = 0; i < n; ++i) {
            std::uint64_t r = static_cast<std::uint64_t>(std::rand());
            // Adds draws until the span reaches n * n. With a RAND_MAX of 2147483647, n = 25000
            // needs 625,000,000 and one draw does; n = 100000 needs 10,000,000,000 and takes a
            // second.
            for (std::uint64_t span = range; span < squared; span *= range)
                r = r * range + static_cast<std::uint64_t>(std::rand());
            // The root favours large k: one remainder gives 0, but seven (9 to 15) give 3. The
            // remainder is below n * n, so k is at most n - 1 and the index stays in range,
            // leaning towards the small values in front.
            auto k = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(r % squared)));
            const Num* a = snapshot[static_cast<std::size_t>(n - 1) - k];
            const Num* b = snapshot[r % static_cast<std::uint64_t>(n)];
            population->insert(a->Child(*snapshot[i]));
            population->insert(a->Child(*snapshot[i]));
            population->insert(b->Child(*snapshot[i]));
            population->insert(b->Child(*snapshot[i]));
        }
        // The n parents and 4n children make 5n members, so 4n go, largest first. Freeing the
        // object before its entry works because erasing by iterator compares nothing.
        while (static_cast<int>(population->size()) > n) {
            auto last = std::prev(population->end());
            delete *last;
            population->erase(last);
        }
        // Read anew, since the truncation may have freed objects that the first snapshot still
        // points to.
        const std::vector<Num*> kept(population->begin(), population->end());
        for (int j = 0; j < n / 10; ++j)
            population->insert(static_cast<Num*>(kept[std::rand() % kept.size()]->Mutation()));
        benchmark::DoNotOptimize(population->size());
        state.PauseTiming();
        for (Num* p : *population)
            delete p;
        delete population;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(GAGenerationOv)
    ->Name("GAGeneration/ov")
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GAGenerationStd)
    ->Name("GAGeneration/std")
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
