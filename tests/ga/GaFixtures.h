// SPDX-License-Identifier: MIT
// Genes, individuals and populations that record what the framework does to
// them, for the GA tests. Live counters let every test check that each object
// is deleted exactly once.

#ifndef ORVANBASE_TESTS_GA_GAFIXTURES_H
#define ORVANBASE_TESTS_GA_GAFIXTURES_H

#include "OvGA.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

/// A gene with a value; Clone() logs the value it copies.
class ValueGene : public GA_Gene {
public:
    explicit ValueGene(int value) : m_value(value) { ++s_live; }
    ValueGene(const ValueGene& other) : GA_Gene(other), m_value(other.m_value) { ++s_live; }
    ValueGene& operator=(const ValueGene&) = delete;
    ~ValueGene() override { --s_live; }

    GA_Gene* Clone() const override {
        s_cloneLog.push_back(m_value);
        return new ValueGene(*this);
    }

    int m_value;
    static inline int s_live = 0;
    static inline std::vector<int> s_cloneLog;
};

/// Value of gene p of an individual, or -1 for an empty slot.
inline int GeneValue(const GA_Individual& individual, std::int32_t p) {
    const GA_Gene* gene = individual.GetAt(p);
    return gene ? static_cast<const ValueGene*>(gene)->m_value : -1;
}

inline std::vector<int> GeneValues(const GA_Individual& individual) {
    std::vector<int> values;
    for (std::int32_t p = 0; p < individual.GetLength(); ++p)
        values.push_back(GeneValue(individual, p));
    return values;
}

/// An individual whose fitness is the sum of its gene values; lower is fitter.
/// New() numbers the children it makes; Multiply and Mutation are logged.
class Scored : public GA_Individual {
public:
    struct Pairing {
        const GA_Individual* receiver;
        const GA_Individual* other;
    };

    Scored() { ++s_live; }
    Scored(const Scored& other)
        : GA_Individual(other), m_fitness(other.m_fitness), m_serial(other.m_serial) {
        ++s_live;
    }
    Scored& operator=(const Scored&) = delete;
    ~Scored() override { --s_live; }

    /// An individual with these gene values, already measured.
    static Scored* Make(std::initializer_list<int> values, int serial = -1) {
        Scored* s = new Scored;
        for (int v : values)
            s->Append(new ValueGene(v));
        s->Measure();
        s->m_serial = serial;
        return s;
    }

    GA_Individual* New() const override {
        if (s_newLimit >= 0 && s_newCalls >= s_newLimit)
            return nullptr;
        ++s_newCalls;
        Scored* child = new Scored;
        child->m_serial = s_nextSerial++;
        return child;
    }

    void Initialize() override {
        ++s_initCalls;
        Measure();
    }

    void Measure() {
        m_fitness = 0;
        for (std::int32_t p = 0; p < GetLength(); ++p)
            if (GetAt(p))
                m_fitness += static_cast<const ValueGene*>(GetAt(p))->m_value;
    }

    /// A copy whose fitness is raised by s_mutationShift; null when s_mutationNull.
    GA_Individual* Mutation() const override {
        s_mutated.push_back(this);
        if (s_mutationNull)
            return nullptr;
        Scored* mutant = new Scored(*this);
        mutant->m_fitness += s_mutationShift;
        return mutant;
    }

    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override {
        s_pairings.push_back({this, &other});
        return GA_Individual::Multiply(other, population);
    }

    bool operator<(const GA_Individual& other) const override {
        return m_fitness < static_cast<const Scored&>(other).m_fitness;
    }
    bool operator>(const GA_Individual& other) const override {
        return m_fitness > static_cast<const Scored&>(other).m_fitness;
    }

    int m_fitness = 0;
    int m_serial = -1;

    static inline int s_live = 0;
    static inline int s_newCalls = 0;
    static inline int s_newLimit = -1; ///< New() returns null once it has made this many
    static inline int s_nextSerial = 1000;
    static inline int s_initCalls = 0;
    static inline bool s_mutationNull = false;
    static inline int s_mutationShift = 0;
    static inline std::vector<const GA_Individual*> s_mutated;
    static inline std::vector<Pairing> s_pairings;
};

/// A population that counts its IsContinue and Step calls and can stop after a number of
/// IsContinue answers.
class CountingPopulation : public GA_Population {
public:
    bool IsContinue() override {
        ++m_continueCalls;
        return m_continueLimit < 0 || m_continueCalls <= m_continueLimit;
    }
    void Step() override {
        ++m_stepCalls;
        if (m_recordSteps)
            m_fitnessAtStep.push_back(Fitness());
    }

    std::int32_t Generation() const { return m_nGeneration; }

    /// The individuals in list order.
    std::vector<const GA_Individual*> Members() const {
        std::vector<const GA_Individual*> members;
        for (GA_Individual* const* p = GetFirst(); p; p = GetNext(p))
            members.push_back(*p);
        return members;
    }

    std::vector<int> Fitness() const {
        std::vector<int> values;
        for (const GA_Individual* member : Members())
            values.push_back(static_cast<const Scored*>(member)->m_fitness);
        return values;
    }

    int m_continueCalls = 0;
    int m_stepCalls = 0;
    int m_continueLimit = -1;
    bool m_recordSteps = false; ///< keep Fitness() after every Step
    std::vector<std::vector<int>> m_fitnessAtStep;
};

/// A counting population whose IsContinue and Step also run a test's hook, given the
/// population and the number of calls so far (this one included).
class HookedPopulation : public CountingPopulation {
public:
    using Hook = std::function<void(HookedPopulation&, int)>;
    bool IsContinue() override {
        const bool go = CountingPopulation::IsContinue();
        if (m_onContinue)
            m_onContinue(*this, m_continueCalls);
        return go;
    }
    void Step() override {
        CountingPopulation::Step();
        if (m_onStep)
            m_onStep(*this, m_stepCalls);
    }

    Hook m_onContinue, m_onStep;
};

/// Resets the recorders before each test and checks afterwards that every gene and
/// individual was deleted exactly once.
class GaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ValueGene::s_cloneLog.clear();
        Scored::s_newCalls = 0;
        Scored::s_newLimit = -1;
        Scored::s_nextSerial = 1000;
        Scored::s_initCalls = 0;
        Scored::s_mutationNull = false;
        Scored::s_mutationShift = 0;
        Scored::s_mutated.clear();
        Scored::s_pairings.clear();
    }
    void TearDown() override {
        EXPECT_EQ(ValueGene::s_live, 0);
        EXPECT_EQ(Scored::s_live, 0);
        ValueGene::s_live = 0;
        Scored::s_live = 0;
    }
};

/// Seeds std::rand so that its first draw modulo n is c, and returns the seed.
inline unsigned SeedForFirstDraw(int n, int c) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % n == c) {
            std::srand(seed);
            return seed;
        }
    }
}

#endif // ORVANBASE_TESTS_GA_GAFIXTURES_H
