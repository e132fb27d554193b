// SPDX-License-Identifier: MIT
#include "GaFixtures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

using GA_PopulationTest = GaTest;

namespace {

// Parents of three genes valued v, so fitness 3v.
void Fill(CountingPopulation& population, std::initializer_list<int> values) {
    // Append files by fitness, so the members end up ascending whatever the order of the values:
    // {4, 2, 5, 1, 3} is stored as 3, 6, 9, 12, 15.
    for (int v : values)
        population.Append(Scored::Make({v, v, v}));
}

} // namespace

TEST_F(GA_PopulationTest, DefaultsAndAccessors) {
    CountingPopulation population;
    EXPECT_EQ(population.GetMaxNum(), 100);
    EXPECT_EQ(population.GetMutationRatio(), 10);
    EXPECT_EQ(population.Generation(), 0);
    EXPECT_EQ(population.GetLength(), 0);
    population.SetMaxNum(7);
    population.SetMutationRatio(30);
    EXPECT_EQ(population.GetMaxNum(), 7);
    EXPECT_EQ(population.GetMutationRatio(), 30);

    GA_Population plain;
    // The base hooks never stop a run by themselves and do nothing per step, so a population works
    // without overriding them.
    EXPECT_TRUE(plain.IsContinue());
    plain.Step();
}

TEST_F(GA_PopulationTest, AppendKeepsFitnessOrder) {
    const std::vector<std::vector<int>> orders = {
        {5, 1, 4, 2, 3}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 2, 1, 3, 1}, {7}};
    for (const std::vector<int>& order : orders) {
        CountingPopulation population;
        // Null newcomers, on an empty list and between real ones, must not show up in the order.
        population.Append(nullptr);
        for (int v : order) {
            population.Append(Scored::Make({v}));
            population.Append(nullptr);
        }
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(population.Fitness(), sorted);
    }
}

TEST_F(GA_PopulationTest, AppendOfEqualsGoesBeforeTheMiddle) {
    // Everything compares equal: each newcomer goes before index (count - 1) / 2.
    GA_Population population;
    std::vector<GA_Individual*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(new GA_Individual);
        population.Append(made.back());
    }
    // The list grows as 0, then 1 0, then 2 1 0. Number 3 meets three members and goes before
    // index 1, giving 2 3 1 0; number 4 also goes before index 1, and number 5 before index 2.
    const std::vector<GA_Individual*> expected = {made[2], made[4], made[5],
                                                  made[3], made[1], made[0]};
    std::vector<GA_Individual*> actual;
    for (GA_Individual* const* p = population.GetFirst(); p; p = population.GetNext(p))
        actual.push_back(*p);
    EXPECT_EQ(actual, expected);
}

TEST_F(GA_PopulationTest, AppendAsksTheNewcomersOwnComparisons) {
    // Ordered by < alone (> stays false): a newcomer never lies after a member, so one
    // that is worse than all stops where the search meets a member it is not less than.
    struct LessOnly : GA_Individual {
        explicit LessOnly(int f) : m_fitness(f) {}
        bool operator<(const GA_Individual& o) const override {
            return m_fitness < static_cast<const LessOnly&>(o).m_fitness;
        }
        int m_fitness;
    };
    GA_Population population;
    for (int f : {2, 1, 3})
        population.Append(new LessOnly(f));
    std::vector<int> order;
    for (GA_Individual* const* p = population.GetFirst(); p; p = population.GetNext(p))
        order.push_back(static_cast<const LessOnly*>(*p)->m_fitness);
    // 1 is less than 2 and goes in front. 3 is neither less nor greater than the member at index
    // (2 - 1) / 2 = 0, so it counts as equal to it and is put before it.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(GA_PopulationTest, BreedingPairsEachMemberWithDrawnPartners) {
    CountingPopulation population;
    // Without mutants the draws after breeding are none, so the replay below can account for the
    // whole of Evolve.
    population.SetMutationRatio(0);
    Fill(population, {4, 2, 5, 1, 3});
    // Partners are picked from the members as they stood before the first child was filed, so the
    // replay indexes this copy and not the growing list.
    const std::vector<const GA_Individual*> snapshot = population.Members();
    const int n = 5;

    // Replay: per member one draw for both partners, then one per crossover.
    const unsigned seed = 2024;
    std::srand(seed);
    std::vector<Scored::Pairing> expected;
    for (int i = 0; i < n; ++i) {
        const int r = std::rand();
        // The square root favours the front, where fitness is lowest: index 0 is hit by 9 of the
        // 25 remainders, the last index by 1. A remainder of 17 has root 4 and gives index 0.
        const int j1 = (n - 1) - static_cast<int>(std::sqrt(static_cast<double>(r % (n * n))));
        expected.push_back({snapshot[j1], snapshot[i]});
        // Stands for the cut point drawn inside the crossover.
        std::rand();
        // The second partner is uniform and reuses r, so a change that draws again for it would
        // shift all later numbers.
        expected.push_back({snapshot[r % n], snapshot[i]});
        std::rand();
    }
    const int after = std::rand();

    std::srand(seed);
    population.Evolve();
    ASSERT_EQ(Scored::s_pairings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(Scored::s_pairings[k].receiver, expected[k].receiver) << k;
        EXPECT_EQ(Scored::s_pairings[k].other, expected[k].other) << k;
    }
    EXPECT_EQ(std::rand(), after) << "no other draws";
    // Each member takes part in two crossovers as the other parent, with two children each: 5 + 5
    // * 4 = 25, still below the default maximum of 100.
    EXPECT_EQ(population.GetLength(), 5 * n) << "children do not breed in their generation";
    const std::vector<int> fitness = population.Fitness();
    EXPECT_TRUE(std::is_sorted(fitness.begin(), fitness.end()));
    EXPECT_EQ(population.m_continueCalls, n);
    EXPECT_EQ(population.m_stepCalls, n);
    EXPECT_EQ(population.Generation(), 1);
}

TEST_F(GA_PopulationTest, StoppedAtOnceStillTruncatesAndCounts) {
    CountingPopulation population;
    population.m_continueLimit = 0;
    population.SetMaxNum(3);
    Fill(population, {6, 1, 5, 2, 4, 3});
    std::srand(9);
    const int first = std::rand();
    std::srand(9);
    population.Evolve();
    // Stopping the breeding does not skip the cut to the maximum: the three worst of six are
    // deleted, which the live count below confirms.
    EXPECT_EQ(population.Fitness(), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(population.Generation(), 1);
    EXPECT_EQ(population.m_stepCalls, 0);
    EXPECT_TRUE(Scored::s_pairings.empty());
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(Scored::s_live, 3);
}

TEST_F(GA_PopulationTest, KeepsTheFrontThenAddsMutants) {
    CountingPopulation population;
    population.SetMaxNum(4);
    population.SetMutationRatio(50);
    population.m_recordSteps = true;
    Scored::s_mutationShift = 1000; // mutants sort behind the survivors
    Fill(population, {3, 1, 2});

    const unsigned seed = 31;
    std::srand(seed);
    // Three members, each with one partner draw and two cut points.
    for (int k = 0; k < 3 * 3; ++k)
        std::rand(); // breeding
    const int k1 = std::rand() % 4;
    // The first mutant has joined the four survivors by now, so it can be drawn as well, at index
    // 4.
    const int k2 = std::rand() % 5;

    std::srand(seed);
    population.Evolve();
    ASSERT_EQ(population.m_fitnessAtStep.size(), 5u); // three breeding steps, two mutants
    // Recorded at the third and last breeding step, before the cut: 3 parents and 12 children.
    const std::vector<int> pool = population.m_fitnessAtStep[2];
    ASSERT_EQ(pool.size(), 15u);

    const std::vector<const GA_Individual*> members = population.Members();
    ASSERT_EQ(members.size(), 6u);
    const std::vector<int> fitness = population.Fitness();
    EXPECT_EQ(std::vector<int>(fitness.begin(), fitness.begin() + 4),
              std::vector<int>(pool.begin(), pool.begin() + 4));
    ASSERT_EQ(Scored::s_mutated.size(), 2u);
    EXPECT_EQ(Scored::s_mutated[0], members[k1]);
    if (k2 < 4)
        EXPECT_EQ(Scored::s_mutated[1], members[k2]);
    else
        EXPECT_EQ(static_cast<const Scored*>(Scored::s_mutated[1])->m_fitness, fitness[k1] + 1000);
    // IsContinue is asked before each mutant as well as before each breeding step.
    EXPECT_EQ(population.m_continueCalls, 3 + 2);
}

TEST_F(GA_PopulationTest, MutantCountComesFromTheMaximum) {
    struct Case {
        int maxNum, ratio, mutants;
    };
    // Three parents breed a pool of 15.
    const Case cases[] = {{100, 0, 0}, {0, 50, 0}, {15, 10, 1}, {4, 75, 3}, {-1, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxNum << " at " << c.ratio << "%");
        SetUp();
        {
            // The inner scope destroys the population before TearDown runs, so its individuals are
            // gone by then.
            CountingPopulation population;
            population.SetMaxNum(c.maxNum);
            population.SetMutationRatio(c.ratio);
            Fill(population, {1, 2, 3});
            std::srand(3);
            population.Evolve();
            // A negative maximum keeps nobody, and one beyond the pool keeps all 15.
            const int kept = std::max(0, std::min(15, c.maxNum));
            EXPECT_EQ(population.GetLength(), kept + c.mutants);
            EXPECT_EQ(static_cast<int>(Scored::s_mutated.size()), c.mutants);
            EXPECT_EQ(Scored::s_live, kept + c.mutants);
            EXPECT_EQ(population.Generation(), 1);
        }
        TearDown();
    }
}

TEST_F(GA_PopulationTest, MutationStageOnAnEmptyPopulationIsSkipped) {
    // A negative maximum empties the population; a negative ratio then asks for mutants.
    CountingPopulation emptied;
    emptied.SetMaxNum(-1);
    // -1 * -200 / 100 asks for 2 mutants, yet there is no member to draw. Taking a remainder by
    // the length would then divide by zero, so the stage must test for an empty list first.
    emptied.SetMutationRatio(-200);
    Fill(emptied, {1, 2});
    std::srand(4);
    emptied.Evolve();
    EXPECT_EQ(emptied.GetLength(), 0);
    EXPECT_EQ(emptied.m_continueCalls, 2) << "breeding steps only";
    EXPECT_TRUE(Scored::s_mutated.empty());
    EXPECT_EQ(emptied.Generation(), 1);

    CountingPopulation empty;
    empty.SetMaxNum(10);
    empty.SetMutationRatio(50);
    std::srand(4);
    const int first = std::rand();
    std::srand(4);
    // Five mutants are asked for here, but nothing is drawn and no hook runs; the generation is
    // still counted.
    empty.Evolve();
    EXPECT_EQ(empty.m_continueCalls, 0);
    EXPECT_EQ(empty.m_stepCalls, 0);
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(empty.Generation(), 1);
}

TEST_F(GA_PopulationTest, MutantCountDoesNotWrap) {
    // 2^30 % of 4 is beyond 32 bits; the stage runs until IsContinue stops it.
    CountingPopulation population;
    population.SetMaxNum(4);
    // 4 * 2^30 is 2^32, which would wrap to 0 in 32 bits and leave no mutants at all.
    population.SetMutationRatio(1 << 30);
    // One call for the breeding step of the single parent, then three for the mutation stage.
    population.m_continueLimit = 1 + 3;
    // Mutation logs the request but yields null, so the log counts attempts while the population
    // does not grow. Step runs for such attempts too.
    Scored::s_mutationNull = true;
    Fill(population, {1});
    population.Evolve();
    EXPECT_EQ(Scored::s_mutated.size(), 3u);
    EXPECT_EQ(population.m_stepCalls, 1 + 3);
}

TEST_F(GA_PopulationTest, PartnerDrawIsWidenedBeyondTheGeneratorRange) {
    // 46341^2 exceeds 2^31 >= RAND_MAX + 1, so one draw cannot cover r mod N^2
    // (two with glibc's 31-bit generator, three with Windows' 15-bit one).
    const int n = 46341;
    const int steps = 20;
    CountingPopulation population;
    population.m_continueLimit = steps;
    std::vector<const GA_Individual*> members;
    std::unordered_map<const GA_Individual*, int> index;
    for (int i = 0; i < n; ++i) {
        Scored* s = new Scored; // no genes: crossover draws nothing
        // The list's own Append adds at the end without comparing, so position i holds individual
        // i and filling stays cheap.
        population.OvPDList<GA_Individual>::Append(s);
        index[s] = i;
        members.push_back(s);
    }

    const unsigned seed = 8;
    std::srand(seed);
    const auto squared = static_cast<std::uint64_t>(n) * n;
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < steps; ++i) {
        const auto range = static_cast<std::uint64_t>(RAND_MAX) + 1;
        std::uint64_t r = static_cast<std::uint64_t>(std::rand());
        // Each further draw becomes the low digit of a number in base RAND_MAX + 1, until the span
        // reaches n^2. With 2^31 one extra draw gives 2^62, which still fits in 64 bits.
        for (std::uint64_t span = range; span < squared; span *= range)
            r = r * range + static_cast<std::uint64_t>(std::rand());
        const auto k = static_cast<int>(std::sqrt(static_cast<double>(r % squared)));
        expected.push_back({n - 1 - k, i});
        expected.push_back({static_cast<int>(r % n), i});
    }
    const int after = std::rand();

    std::srand(seed);
    population.Evolve();
    ASSERT_EQ(Scored::s_pairings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // The cut has deleted most of these individuals, so their pointers serve only as keys into
        // the map and must not be dereferenced.
        EXPECT_EQ(index.at(Scored::s_pairings[k].receiver), expected[k].first) << k;
        EXPECT_EQ(index.at(Scored::s_pairings[k].other), expected[k].second) << k;
    }
    EXPECT_EQ(std::rand(), after);
    // The limit that ended breeding after 20 steps also stops the mutation stage, so the length is
    // exactly the default maximum.
    EXPECT_EQ(population.GetLength(), 100);
}

TEST_F(GA_PopulationTest, EmptyEntriesNeitherBreedNorMutate) {
    CountingPopulation population;
    population.SetMutationRatio(0);
    Fill(population, {1, 2, 3});
    population.Release(1); // deletes the individual, keeps an empty entry
    const std::vector<const GA_Individual*> snapshot = population.Members();
    ASSERT_EQ(snapshot[1], nullptr);

    const unsigned seed = 12;
    std::srand(seed);
    std::vector<Scored::Pairing> expected;
    for (int i = 0; i < 3; ++i) {
        // Drawn for the empty entry too, so a hole does not shift the partners of the members
        // after it.
        const int r = std::rand();
        for (int j : {2 - static_cast<int>(std::sqrt(static_cast<double>(r % 9))), r % 3})
            if (snapshot[j] && snapshot[i]) {
                expected.push_back({snapshot[j], snapshot[i]});
                // Only a crossover that takes place draws a cut point.
                std::rand();
            }
    }
    const int after = std::rand();
    std::srand(seed);
    population.Evolve();
    ASSERT_EQ(Scored::s_pairings.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(Scored::s_pairings[k].receiver, expected[k].receiver) << k;
        EXPECT_EQ(Scored::s_pairings[k].other, expected[k].other) << k;
    }
    EXPECT_EQ(std::rand(), after);
    EXPECT_EQ(population.GetDataNum(), 2 + 2 * static_cast<int>(expected.size()));

    // Nothing but empty entries: every draw lands on one, and no mutant comes of it.
    CountingPopulation hollow;
    // The population's own Append ignores null, so the holes go in through the list's.
    hollow.OvPDList<GA_Individual>::Append(nullptr);
    hollow.OvPDList<GA_Individual>::Append(nullptr);
    hollow.Evolve();
    EXPECT_EQ(hollow.GetLength(), 2);
    // Two breeding steps, then 10% of the default maximum of 100: the number of mutation steps
    // follows from the maximum, not from the two entries present.
    EXPECT_EQ(hollow.m_stepCalls, 2 + 10);
    EXPECT_TRUE(Scored::s_mutated.empty());
}

TEST_F(GA_PopulationTest, HooksThatDeleteIndividualsWhileBreeding) {
    // Members deleted by IsContinue or Step sit out from then on as empty entries do,
    // and the draws for the others stay as they were. New() gives null, so each step
    // draws once and every crossover is logged before it ends.
    Scored::s_newLimit = 0;
    HookedPopulation population;
    population.SetMutationRatio(0);
    Fill(population, {1, 2, 3, 4, 5, 6});
    std::vector<const GA_Individual*> snapshot = population.Members();
    // Step 1 deletes the front member; the IsContinue before step 3 deletes the
    // members now at the front and at index 2 (snapshot 1 and 3).
    population.m_onStep = [](HookedPopulation& p, int calls) {
        if (calls == 2)
            p.DelHead();
    };
    population.m_onContinue = [](HookedPopulation& p, int calls) {
        if (calls == 4) {
            // The higher index goes first. With snapshot 0 already gone, index 2 is snapshot 3;
            // after DelHead it would be snapshot 4.
            p.Del(2);
            p.DelHead();
        }
    };

    const unsigned seed = 21;
    std::srand(seed);
    std::vector<Scored::Pairing> expected;
    // Mirrors the two hooks at the moment each takes effect: the second Step runs before i = 2,
    // the fourth IsContinue before i = 3.
    std::vector<bool> alive(6, true);
    for (int i = 0; i < 6; ++i) {
        if (i == 2)
            alive[0] = false;
        if (i == 3)
            alive[1] = alive[3] = false;
        // Drawn even when member i is gone, which keeps the draws of the remaining members in
        // place.
        const int r = std::rand();
        for (int j : {5 - static_cast<int>(std::sqrt(static_cast<double>(r % 36))), r % 6})
            if (alive[j] && alive[i])
                expected.push_back({snapshot[j], snapshot[i]});
    }
    const int after = std::rand();

    std::srand(seed);
    population.Evolve();
    ASSERT_EQ(Scored::s_pairings.size(), expected.size());
    // Some of these pointers belong to deleted individuals, so they are compared and never
    // followed.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(Scored::s_pairings[k].receiver, expected[k].receiver) << k;
        EXPECT_EQ(Scored::s_pairings[k].other, expected[k].other) << k;
    }
    EXPECT_EQ(std::rand(), after);
    EXPECT_EQ(population.GetLength(), 3);
    // Deleted members still use up their step, so there is one for each of the six original
    // places.
    EXPECT_EQ(population.m_stepCalls, 6);
    EXPECT_EQ(population.Generation(), 1);
}

TEST_F(GA_PopulationTest, HookThatEmptiesThePopulationEndsTheMutationStage) {
    Scored::s_newLimit = 0;
    HookedPopulation population;
    // Asks for 100 mutants, so only the emptied list can end the stage this early.
    population.SetMutationRatio(100);
    Fill(population, {1, 2});
    // Calls 1 and 2 come before the breeding steps, call 3 before the first mutant.
    population.m_onContinue = [](HookedPopulation& p, int calls) {
        if (calls == 3)
            p.Reset();
    };
    std::srand(5);
    population.Evolve();
    EXPECT_EQ(population.GetLength(), 0);
    EXPECT_EQ(population.m_continueCalls, 3);
    EXPECT_EQ(population.m_stepCalls, 2);
    EXPECT_TRUE(Scored::s_mutated.empty());
    EXPECT_EQ(population.Generation(), 1);

    // The same from Step, after the first mutant.
    HookedPopulation stepped;
    stepped.SetMutationRatio(100);
    Fill(stepped, {1, 2});
    stepped.m_onStep = [](HookedPopulation& p, int calls) {
        // Two breeding steps come first, so the third call follows the first mutant.
        if (calls == 3)
            p.Reset();
    };
    stepped.Evolve();
    EXPECT_EQ(stepped.GetLength(), 0);
    EXPECT_EQ(stepped.m_stepCalls, 3);
    // The first half of the test logged no mutation, so this entry comes from the second run.
    EXPECT_EQ(Scored::s_mutated.size(), 1u);
}

TEST_F(GA_PopulationTest, EvolveFromItsOwnHookDoesNothing) {
    Scored::s_newLimit = 0;
    HookedPopulation other;
    other.SetMutationRatio(0);
    Fill(other, {7});
    HookedPopulation population;
    population.SetMutationRatio(0);
    Fill(population, {1, 2});
    // Another population may evolve from a hook; this one's own Evolve does nothing.
    population.m_onStep = [&other](HookedPopulation& p, int) {
        // The nested call must return before it touches anything: the draws, hook calls and
        // generation checked below show no trace of it.
        p.Evolve();
        other.Evolve();
    };
    population.m_onContinue = [](HookedPopulation& p, int) { p.Evolve(); };

    std::srand(9);
    std::rand();
    std::rand();
    std::rand();
    std::rand();
    // Each step draws once for partners and its crossovers draw nothing, as New() yields null.
    // That makes 2 draws here and 1 in each of the two runs of the other population.
    const int after = std::rand(); // 2 steps here, 1 step of other after each
    std::srand(9);
    population.Evolve();
    EXPECT_EQ(std::rand(), after);
    EXPECT_EQ(population.Generation(), 1);
    EXPECT_EQ(population.m_continueCalls, 2);
    EXPECT_EQ(population.m_stepCalls, 2);
    // The block on nested runs belongs to one population, so the other completes a full generation
    // from each of the two steps.
    EXPECT_EQ(other.Generation(), 2);
}

// The population forbids its own copy, since a copy would slice its individuals, but the
// copies it inherits (assignment through OvDynArrayBase<GA_Individual*>& or
// OvPDList<GA_Individual>&, DeepCopy, <<, the slices into an owner) duplicate each member
// with GA_Individual's copy constructor: the copies lose their derived class.
TEST_F(GA_PopulationTest, InheritedCopiesKeepTheIndividualsClass) {
    GTEST_SKIP() << "open: owners of a polymorphic T without Clone() slice their copies";
    CountingPopulation source, target;
    Fill(source, {1, 2});
    OvDynArrayBase<GA_Individual*>& base = target;
    base = source;
    ASSERT_EQ(target.GetLength(), 2);
    EXPECT_NE(dynamic_cast<Scored*>(target.GetAt(0)), nullptr);
    target.DeepCopy(source);
    EXPECT_NE(dynamic_cast<Scored*>(target.GetAt(0)), nullptr);
}
