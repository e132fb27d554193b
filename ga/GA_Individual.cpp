// SPDX-License-Identifier: MIT
// GA_Individual.cpp - an individual's genes: copies, crossover and mutation.
#include "ga/GA_Individual.h"

#include "ga/GA_Population.h"
#include "ga/internal/GA_Breeding.h"

#include <cstdlib>
#include <memory>

namespace {

// Position p of the shorter parent's n is exchanged when it lies on the
// circular run from c1 to c2.
bool IsExchanged(std::int32_t p, std::int32_t c1, std::int32_t c2) {
    if (c1 <= c2)
        return c1 <= p && p <= c2;
    return p <= c2 || p >= c1;
}

GA_Gene* CloneOf(const GA_Gene* gene) { return gene ? gene->Clone() : nullptr; }

// Gene p of a parent; empty where a Clone has shortened the parent meanwhile.
const GA_Gene* GeneAt(const GA_Individual& parent, std::int32_t p) {
    return p < parent.GetLength() ? parent.GetAt(p) : nullptr;
}

} // namespace

GA_Individual::GA_Individual() : OvDynPArray<GA_Gene>(0, 10) {}

GA_Individual::GA_Individual(const GA_Individual& other) : OvDynPArray<GA_Gene>(other) {}

GA_Individual& GA_Individual::operator=(const GA_Individual& other) {
    OvDynPArray<GA_Gene>::operator=(other);
    return *this;
}

// An Evolve in progress breeds no more from a deleted individual.
GA_Individual::~GA_Individual() { ov_ga_internal::BreedingFrame::NoteDeleted(this); }

GA_Individual* GA_Individual::New() const { return nullptr; }

void GA_Individual::Initialize() {}

GA_Individual* GA_Individual::Mutation() const { return nullptr; }

std::int32_t GA_Individual::Multiply(const GA_Individual& other, GA_Population& population) const {
    if (GetLength() < other.GetLength())
        return other.Multiply(*this, population);
    const GA_Individual& a = *this; // the receiver, never the shorter parent
    const GA_Individual& b = other;
    const std::int32_t m = a.GetLength();
    const std::int32_t n = b.GetLength();
    if (n == 0)
        return 0; // the cut point would have no range

    // The caller's code (New, the genes' Clone) may delete either parent: once
    // one is gone the crossover is given up, and neither is read again.
    const ov_ga_internal::ParentWatch watch(a, b);
    // Held until Append takes them, so that neither leaks on an early return.
    std::unique_ptr<GA_Individual> child1(New());
    if (!child1 || watch.IsLost())
        return 0;
    std::unique_ptr<GA_Individual> child2(New());
    if (!child2 || watch.IsLost())
        return 0;
    child1->SetLength(m, false);
    child2->SetLength(m, false);

    const std::int32_t c1 = std::rand() % n;
    const std::int32_t c2 = (n / 2 + c1 - 1) % n;
    for (std::int32_t p = 0; p < m; ++p) {
        const bool exchanged = p < n && IsExchanged(p, c1, c2);
        const GA_Individual& source1 = exchanged ? b : a;
        const GA_Individual& source2 = p < n && !exchanged ? b : a;
        // Each gene is read just before its clone: a Clone may release another.
        (*child1)[p] = CloneOf(GeneAt(source1, p));
        if (watch.IsLost())
            return 0;
        (*child2)[p] = CloneOf(GeneAt(source2, p));
        if (watch.IsLost())
            return 0;
    }

    child1->Initialize();
    child2->Initialize();
    population.Append(child1.release());
    population.Append(child2.release());
    return 2;
}

bool GA_Individual::operator<(const GA_Individual&) const { return false; }

bool GA_Individual::operator>(const GA_Individual&) const { return false; }
