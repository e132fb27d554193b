// SPDX-License-Identifier: MIT
// Populations large enough that Append's search must not walk the list: the draws,
// pairings and final order of several generations are fixed by digests recorded
// from the walking search, at sizes below and beyond the widened partner draw.

#include "OvGA.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
    h ^= static_cast<std::uint64_t>(v);
    return h * 1099511628211ULL;
}

// Few distinct values, so that most searches end among equals.
class Num : public GA_Individual {
public:
    Num(int value, int serial) : m_value(value), m_serial(serial) {}
    bool operator<(const GA_Individual& o) const override {
        return m_value < static_cast<const Num&>(o).m_value;
    }
    bool operator>(const GA_Individual& o) const override {
        return m_value > static_cast<const Num&>(o).m_value;
    }
    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override;
    GA_Individual* Mutation() const override;

    int m_value;
    int m_serial;
};

struct Run {
    std::uint64_t digest = 14695981039346656037ULL;
    int serial = 0;
    int every = 1; // one crossover in every children
    int steps = 0;
};
Run* g_run = nullptr;

std::int32_t Num::Multiply(const GA_Individual& other, GA_Population& population) const {
    const Num& mate = static_cast<const Num&>(other);
    g_run->digest = Mix(Mix(g_run->digest, m_serial), mate.m_serial);
    if (std::rand() % g_run->every != 0)
        return 0;
    const int value = (m_value + mate.m_value + std::rand() % 5) % 64;
    if (value == 63)
        return 0; // made and dropped: a deletion of a non-member
    population.Append(new Num(value, g_run->serial++));
    return 1;
}

GA_Individual* Num::Mutation() const {
    return new Num((m_value * 7 + std::rand()) % 64, g_run->serial++);
}

// Step changes the list behind Append's back now and then: a member deleted in the
// middle, one released (an empty entry), one taken off and filed again.
class Churning : public GA_Population {
public:
    void Step() override {
        const int s = ++g_run->steps;
        if (GetLength() < 10)
            return;
        if (s % 97 == 0) {
            MoveTo(GetLength() / 3);
            DelCur();
        } else if (s % 131 == 0) {
            MoveTo(GetLength() / 2);
            ReleaseCur();
        } else if (s % 151 == 0) {
            Append(TakeOff(GetLength() / 4));
        }
    }
};

std::uint64_t Generations(int size, int generations, int every) {
    Run run;
    run.every = every;
    g_run = &run;
    std::srand(12345u + static_cast<unsigned>(size));
    Churning population;
    population.SetMaxNum(size);
    population.SetMutationRatio(every > 1 ? 1 : 10);
    for (int i = 0; i < size; ++i)
        population.Append(new Num(std::rand() % 64, run.serial++));
    for (int g = 0; g < generations; ++g)
        population.Evolve();
    for (population.MoveToFirst(); !population.IsOut(); population.MoveToNext()) {
        const GA_Individual* p = population.GetCurData();
        run.digest = Mix(run.digest, p ? static_cast<const Num*>(p)->m_serial : -1);
    }
    run.digest = Mix(run.digest, population.GetLength());
    run.digest = Mix(run.digest, std::rand());
    g_run = nullptr;
    return run.digest;
}

TEST(GA_PopulationScaleTest, DrawsPairingsAndOrderAsTheWalkingSearch) {
    // The digests were recorded with the GNU C library's std::rand; another C runtime
    // (Windows: RAND_MAX 32767) draws other numbers by the same rules.
    if (RAND_MAX != 0x7FFFFFFF)
        GTEST_SKIP() << "the recorded digests follow the GNU C library's std::rand";
    struct Case {
        int size, generations, every;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {0, 1, 1, 0xda9a411a1871af48ULL},
        {1000, 3, 1, 0x243f82ad276be294ULL},
        {4000, 2, 1, 0xbea18c58509c0aafULL},
        {47000, 1, 40, 0xfb86d1f99f3957fULL}, // partner draws widened
    };
    for (const Case& c : cases) {
        const std::uint64_t got = Generations(c.size, c.generations, c.every);
        EXPECT_EQ(got, c.digest) << c.size;
    }
}

} // namespace

namespace {

// A member taken off the middle and another put in its place through the list's own
// insertions (directly and through the base): the length and both ends stay, so only the
// insertion itself can tell Append's index that a node it holds was freed.
TEST(GA_PopulationScale, InsertionsBehindAppendDropItsIndex) {
    ::Run run;
    g_run = &run;
    using Replace = void (*)(GA_Population&, GA_Individual*);
    const Replace replaces[] = {
        [](GA_Population& p, GA_Individual* x) {
            p.MoveTo(5);
            p.InsertCur(x);
        },
        [](GA_Population& p, GA_Individual* x) {
            OvDynArrayBase<GA_Individual*>& base = p;
            base.MoveTo(4);
            base.InsertCur(x);
        },
        [](GA_Population& p, GA_Individual* x) {
            OvList<GA_Individual*>& list = p;
            list.MoveTo(4);
            list.InsertAfterCur(x);
        },
    };
    for (Replace replace : replaces) {
        GA_Population population;
        for (int i = 0; i < 12; ++i)
            population.Append(new Num(i % 4, i));
        population.MoveTo(5);
        delete population.TakeOffCur();
        replace(population, new Num(2, 99));
        for (int i = 0; i < 12; ++i)
            population.Append(new Num(i % 4, 100 + i));
        EXPECT_EQ(population.GetLength(), 24);
    }
    g_run = nullptr;
}

} // namespace
