// SPDX-License-Identifier: MIT
// An individual, a gene and a population whose every hook of a generation can
// delete one chosen individual or throw, for the tests of what Evolve survives.
// A HookTrap names the hook and the victim; the hooks consult the armed trap.

#ifndef ORVANBASE_TESTS_GA_GAHOOKFIXTURES_H
#define ORVANBASE_TESTS_GA_GAHOOKFIXTURES_H

#include "OvGA.h"

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

enum class HookPoint {
    NewFirst,       ///< the first New() of a crossover
    NewSecond,      ///< the second New() of a crossover
    Clone,          ///< a gene's Clone() halfway through a crossover
    Initialize,     ///< a child's Initialize()
    MultiplyBefore, ///< an overriding Multiply, before the base crossover
    MultiplyAfter,  ///< an overriding Multiply, after the base crossover
    Mutation,
    IsContinue,
    Step,
    Compare, ///< operator< and operator>, while Append searches
};

enum class Victim {
    Receiver,  ///< the receiver of the latest crossover, or the individual mutating
    Partner,   ///< the other parent of the latest crossover (none while mutating)
    Bystander, ///< the front member that is neither of them
    Child,     ///< the newest child or mutant already in the population
    Compared,  ///< the member that the latest comparison was with
};

struct HookedInd;

/// What the hooks do: at the at-th call of point, delete the victim through the population;
/// or, with throwAt > 0, throw at the throwAt-th hook call of any point.
struct HookTrap {
    HookPoint point = HookPoint::Step;
    Victim victim = Victim::Partner;
    int at = 1;
    int throwAt = 0;
    bool refill = false; ///< append a newcomer once the victim is gone: the length stays

    GA_Population* population = nullptr;
    const GA_Individual* receiver = nullptr;
    const GA_Individual* partner = nullptr;
    const GA_Individual* compared = nullptr;
    int newCalls = 0; ///< New() calls of the latest crossover
    int calls = 0;    ///< calls of point so far
    int hookCalls = 0;
    std::vector<const GA_Individual*> children;
    std::vector<std::pair<const GA_Individual*, const GA_Individual*>> pairings;
    const GA_Individual* deleted = nullptr; ///< the victim, once deleted
    std::size_t deletedAt = 0;              ///< pairings logged when it was

    static inline HookTrap* s_armed = nullptr;
    static inline std::set<const void*> s_alive; ///< live individuals and genes

    /// Index of individual in the population, or -1.
    std::int32_t IndexOf(const GA_Individual* individual) const {
        std::int32_t i = 0;
        for (GA_Individual* const* e = population->GetFirst(); e; e = population->GetNext(e), ++i)
            if (*e == individual)
                return i;
        return -1;
    }

    const GA_Individual* Resolve() const {
        switch (victim) {
        case Victim::Receiver:
            return receiver;
        case Victim::Partner:
            return partner;
        case Victim::Bystander:
            for (GA_Individual* const* e = population->GetFirst(); e; e = population->GetNext(e))
                if (*e && *e != receiver && *e != partner)
                    return *e;
            return nullptr;
        case Victim::Compared:
            return compared;
        case Victim::Child:
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                if (IndexOf(*c) >= 0)
                    return *c;
            return nullptr;
        }
        return nullptr;
    }

    static void Fire(HookPoint at) {
        HookTrap* t = s_armed;
        if (!t)
            return;
        if (t->throwAt > 0 && ++t->hookCalls == t->throwAt)
            throw std::runtime_error("hook");
        if (t->throwAt > 0 || at != t->point || t->deleted || ++t->calls != t->at)
            return;
        const GA_Individual* v = t->Resolve();
        const std::int32_t i = v ? t->IndexOf(v) : -1;
        if (i < 0)
            return;
        t->deleted = v;
        t->deletedAt = t->pairings.size();
        t->population->Del(i);
        if (t->refill)
            t->population->Append(MakeIndividual({6, 6, 6}));
    }
    static GA_Individual* MakeIndividual(std::initializer_list<int> values);
};

/// A gene with a value whose Clone() is a hook.
struct HookedGene : GA_Gene {
    explicit HookedGene(int value) : m_value(value) { HookTrap::s_alive.insert(this); }
    HookedGene(const HookedGene& other) : GA_Gene(other), m_value(other.m_value) {
        HookTrap::s_alive.insert(this);
    }
    ~HookedGene() override { HookTrap::s_alive.erase(this); }
    GA_Gene* Clone() const override {
        std::unique_ptr<HookedGene> copy(new HookedGene(*this));
        HookTrap::Fire(HookPoint::Clone);
        return copy.release();
    }
    int m_value;
};

/// An individual whose fitness is the sum of its genes (lower is fitter) and whose
/// every virtual operation is a hook.
struct HookedInd : GA_Individual {
    HookedInd() { HookTrap::s_alive.insert(this); }
    HookedInd(const HookedInd& other) : GA_Individual(other), m_fitness(other.m_fitness) {
        HookTrap::s_alive.insert(this);
    }
    HookedInd& operator=(const HookedInd&) = delete;
    ~HookedInd() override { HookTrap::s_alive.erase(this); }

    static HookedInd* Make(std::initializer_list<int> values) {
        std::unique_ptr<HookedInd> ind(new HookedInd);
        for (int v : values) {
            std::unique_ptr<HookedGene> gene(new HookedGene(v));
            ind->Append(gene.get());
            gene.release();
        }
        ind->Measure();
        return ind.release();
    }
    void Measure() {
        m_fitness = 0;
        for (std::int32_t p = 0; p < GetLength(); ++p)
            if (GetAt(p))
                m_fitness += static_cast<const HookedGene*>(GetAt(p))->m_value;
    }

    GA_Individual* New() const override {
        std::unique_ptr<HookedInd> child(new HookedInd);
        if (HookTrap* t = HookTrap::s_armed) {
            t->children.push_back(child.get());
            HookTrap::Fire(++t->newCalls == 1 ? HookPoint::NewFirst : HookPoint::NewSecond);
        }
        return child.release();
    }
    void Initialize() override {
        Measure();
        HookTrap::Fire(HookPoint::Initialize);
    }
    GA_Individual* Mutation() const override {
        std::unique_ptr<HookedInd> mutant(new HookedInd(*this));
        ++mutant->m_fitness;
        if (HookTrap* t = HookTrap::s_armed) {
            t->receiver = this; // the individual being worked on; there is no partner
            t->partner = nullptr;
            t->children.push_back(mutant.get());
        }
        HookTrap::Fire(HookPoint::Mutation);
        return mutant.release();
    }
    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override {
        HookTrap* t = HookTrap::s_armed;
        if (t) {
            t->receiver = this;
            t->partner = &other;
            t->newCalls = 0;
            t->pairings.emplace_back(this, &other);
        }
        HookTrap::Fire(HookPoint::MultiplyBefore);
        // An override that deleted a parent itself knows not to cross it.
        if (t && t->deleted && (t->deleted == this || t->deleted == &other))
            return 0;
        const std::int32_t made = GA_Individual::Multiply(other, population);
        HookTrap::Fire(HookPoint::MultiplyAfter);
        return made;
    }
    bool operator<(const GA_Individual& o) const override {
        const bool result = m_fitness < static_cast<const HookedInd&>(o).m_fitness;
        if (HookTrap::s_armed)
            HookTrap::s_armed->compared = &o;
        HookTrap::Fire(HookPoint::Compare); // may delete o
        return result;
    }
    bool operator>(const GA_Individual& o) const override {
        const bool result = m_fitness > static_cast<const HookedInd&>(o).m_fitness;
        if (HookTrap::s_armed)
            HookTrap::s_armed->compared = &o;
        HookTrap::Fire(HookPoint::Compare); // may delete o
        return result;
    }

    int m_fitness = 0;
};

/// A population whose IsContinue and Step are hooks.
struct HookedPop : GA_Population {
    bool IsContinue() override {
        HookTrap::Fire(HookPoint::IsContinue);
        return true;
    }
    void Step() override { HookTrap::Fire(HookPoint::Step); }
    std::int32_t Generation() const { return m_nGeneration; }

    /// Every entry a live individual, in ascending fitness, as many as the length says.
    bool IsConsistent() const {
        std::int32_t count = 0;
        const HookedInd* last = nullptr;
        for (GA_Individual* const* e = GetFirst(); e; e = GetNext(e), ++count) {
            if (!*e || HookTrap::s_alive.count(*e) != 1)
                return false;
            const auto* ind = static_cast<const HookedInd*>(*e);
            if (last && ind->m_fitness < last->m_fitness)
                return false;
            last = ind;
        }
        return count == GetLength();
    }
};

inline GA_Individual* HookTrap::MakeIndividual(std::initializer_list<int> values) {
    return HookedInd::Make(values);
}

/// Parents of three genes valued v, so fitness 3v, without any trap armed.
inline void FillHooked(HookedPop& population, std::initializer_list<int> values) {
    for (int v : values)
        population.Append(HookedInd::Make({v, v, v}));
}

#endif // ORVANBASE_TESTS_GA_GAHOOKFIXTURES_H
