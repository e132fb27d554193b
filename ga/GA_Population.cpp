#include "ga/GA_Population.h"

#include <cmath>
#include <cstdlib>

namespace {

// The draw r of one breeding step: a single std::rand() while it spans the
// N*N values that r mod N*N must cover; beyond that, further draws widen it.
std::uint64_t DrawPartners(std::uint64_t squared) {
    const std::uint64_t range = static_cast<std::uint64_t>(RAND_MAX) + 1;
    std::uint64_t r = static_cast<std::uint64_t>(std::rand());
    for (std::uint64_t span = range; span < squared;) {
        r = r * range + static_cast<std::uint64_t>(std::rand());
        span = span > UINT64_MAX / range ? UINT64_MAX : span * range;
    }
    return r;
}

// floor(sqrt(x)) through the double square root, corrected where a large x
// does not convert to double exactly.
std::uint64_t FloorSqrt(std::uint64_t x) {
    auto k = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x)));
    while (k * k > x)
        --k;
    while ((k + 1) * (k + 1) <= x)
        ++k;
    return k;
}

// One crossover of the breeding stage; an empty entry breeds nothing.
void Breed(const GA_Individual* receiver, const GA_Individual* other, GA_Population& population) {
    if (receiver && other)
        receiver->Multiply(*other, population);
}

} // namespace

GA_Population::GA_Population() = default;

GA_Population::~GA_Population() = default;

void GA_Population::Append(GA_Individual* individual) {
    if (!individual)
        return;
    BFindDataTo(*individual, 0, -1);
    InsertCur(individual);
}

bool GA_Population::IsContinue() { return true; }

void GA_Population::Step() {}

void GA_Population::Evolve() {
    const std::int32_t n = GetLength();
    {
        // Children appended while breeding stay out of this generation.
        OvArray<GA_Individual*> snapshot(*this);
        const auto squared = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
        for (std::int32_t i = 0; i < n; ++i) {
            if (!IsContinue())
                break;
            const std::uint64_t r = DrawPartners(squared);
            // Index n - 1 - k has weight 2k + 1: the front is favoured.
            const auto j1 = static_cast<std::int32_t>(n - 1 - FloorSqrt(r % squared));
            Breed(snapshot[j1], snapshot[i], *this);
            const auto j2 = static_cast<std::int32_t>(r % static_cast<std::uint64_t>(n));
            Breed(snapshot[j2], snapshot[i], *this);
            Step();
        }
    }

    while (GetLength() > m_nMaxNum && !IsEmpty())
        DelTail();

    const std::int64_t mutants = static_cast<std::int64_t>(m_nMutationRatio) * m_nMaxNum / 100;
    for (std::int64_t j = 0; j < mutants; ++j) {
        if (IsEmpty() || !IsContinue())
            break;
        const std::int32_t c = GetLength();
        MoveTo(std::rand() % c);
        if (const GA_Individual* individual = GetCurData())
            Append(individual->Mutation());
        Step();
    }

    ++m_nGeneration;
}
