// SPDX-License-Identifier: MIT
// What a generation survives from the caller's hooks: every hook that Evolve
// reaches deleting the receiver, the partner, a bystander or a fresh child, and
// every hook throwing at its k-th call.
#include "GaHookFixtures.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

class BreedingHooksTest : public ::testing::Test {
protected:
    void TearDown() override {
        HookTrap::s_armed = nullptr;
        EXPECT_TRUE(HookTrap::s_alive.empty()) << HookTrap::s_alive.size() << " leaked";
        HookTrap::s_alive.clear();
    }
};

const char* Name(HookPoint p) {
    static const char* const names[] = {"NewFirst",       "NewSecond",     "Clone",    "Initialize",
                                        "MultiplyBefore", "MultiplyAfter", "Mutation", "IsContinue",
                                        "Step",           "Compare"};
    return names[static_cast<int>(p)];
}
const char* Name(Victim v) {
    static const char* const names[] = {"Receiver", "Partner", "Bystander", "Child", "Compared"};
    return names[static_cast<int>(v)];
}

} // namespace

TEST_F(BreedingHooksTest, AHookThatDeletesAnIndividualLeavesNoDanglingUse) {
    // Each hook deletes the victim at its third call, so that some crossovers have run and
    // children exist; the Clone and Compare traps fire at their ninth call, inside the second
    // crossover's gene copy and the insertion of the first children.
    const HookPoint points[] = {HookPoint::NewFirst,       HookPoint::NewSecond,
                                HookPoint::Clone,          HookPoint::Initialize,
                                HookPoint::MultiplyBefore, HookPoint::MultiplyAfter,
                                HookPoint::Mutation,       HookPoint::IsContinue,
                                HookPoint::Step,           HookPoint::Compare};
    const Victim victims[] = {Victim::Receiver, Victim::Partner, Victim::Bystander, Victim::Child};
    for (HookPoint point : points)
        for (Victim victim : victims) {
            SCOPED_TRACE(std::string(Name(point)) + " deletes the " + Name(victim));
            HookedPop population;
            population.SetMaxNum(6);
            population.SetMutationRatio(50);
            FillHooked(population, {1, 2, 3, 4, 5});
            HookTrap trap;
            trap.point = point;
            trap.victim = victim;
            trap.at = point == HookPoint::Clone || point == HookPoint::Compare ? 9 : 3;
            trap.population = &population;
            HookTrap::s_armed = &trap;
            std::srand(17);
            GA_Population& base = population; // the hooks are reached through the base
            base.Evolve();
            HookTrap::s_armed = nullptr;

            const bool none = point == HookPoint::Mutation && victim == Victim::Partner;
            EXPECT_EQ(trap.deleted != nullptr, !none);
            EXPECT_TRUE(population.IsConsistent());
            EXPECT_EQ(population.Generation(), 1);
            // From its deletion on, the victim takes part in no crossover.
            for (std::size_t k = trap.deletedAt; trap.deleted && k < trap.pairings.size(); ++k) {
                EXPECT_NE(trap.pairings[k].first, trap.deleted) << k;
                EXPECT_NE(trap.pairings[k].second, trap.deleted) << k;
            }
        }
}

TEST_F(BreedingHooksTest, AComparisonThatDeletesTheMemberItWasGivenRestartsTheSearch) {
    // Whichever comparison of an insertion it is, the search reads neither the deleted
    // member nor its entry again, and the newcomer still goes in order; also when the
    // comparison appends another member, so that the length is as it was.
    for (bool refill : {false, true})
        for (int at = 1; at <= 12; ++at) {
            SCOPED_TRACE("comparison " + std::to_string(at) + (refill ? ", refilled" : ""));
            HookedPop population;
            FillHooked(population, {1, 3, 5, 7, 9, 11, 13});
            HookTrap trap;
            trap.point = HookPoint::Compare;
            trap.victim = Victim::Compared;
            trap.at = at;
            trap.refill = refill;
            trap.population = &population;
            HookTrap::s_armed = &trap;
            population.Append(HookedInd::Make({2, 2, 2}));
            population.Append(HookedInd::Make({4, 4, 4}));
            HookTrap::s_armed = nullptr;
            EXPECT_NE(trap.deleted, nullptr);
            EXPECT_EQ(population.GetLength(), refill ? 9 : 8);
            EXPECT_TRUE(population.IsConsistent());
        }
}

TEST_F(BreedingHooksTest, NewThatDeletesThePartnerEndsThatCrossoverOnly) {
    // Same-length parents, so the receiver is the drawn partner and the other is member i.
    // The second crossover's first New() deletes its other parent, member 0: that
    // crossover makes nothing and draws nothing, and member 0 sits out from then on.
    HookedPop population;
    population.SetMutationRatio(0);
    FillHooked(population, {1, 2, 3, 4});
    const std::vector<const GA_Individual*> snapshot = [&] {
        std::vector<const GA_Individual*> s;
        for (GA_Individual* const* e = population.GetFirst(); e; e = population.GetNext(e))
            s.push_back(*e);
        return s;
    }();
    HookTrap trap;
    trap.point = HookPoint::NewFirst;
    trap.victim = Victim::Partner;
    trap.at = 2;
    trap.population = &population;

    const unsigned seed = 23;
    std::srand(seed);
    std::vector<std::pair<const GA_Individual*, const GA_Individual*>> expected;
    std::vector<bool> alive(4, true);
    int made = 0;
    for (int i = 0; i < 4; ++i) {
        const int r = std::rand();
        for (int j : {3 - static_cast<int>(std::sqrt(static_cast<double>(r % 16))), r % 4}) {
            if (!alive[j] || !alive[i])
                continue;
            expected.emplace_back(snapshot[j], snapshot[i]);
            if (expected.size() == 2) {
                alive[0] = false; // the partner of the second crossover
                continue;
            }
            std::rand();
            made += 2;
        }
    }
    const int after = std::rand();

    HookTrap::s_armed = &trap;
    std::srand(seed);
    population.Evolve();
    HookTrap::s_armed = nullptr;
    EXPECT_EQ(trap.deleted, snapshot[0]);
    EXPECT_EQ(trap.pairings, expected);
    EXPECT_EQ(std::rand(), after);
    EXPECT_EQ(population.GetLength(), 3 + made);
    EXPECT_TRUE(population.IsConsistent());
}

TEST_F(BreedingHooksTest, AHookThatThrowsAtAnyCallLeavesAConsistentPopulation) {
    // Every hook of a generation (New, Clone, Initialize, Multiply, the comparisons of
    // Append, Mutation, IsContinue, Step) counts as one call; the k-th throws, for every k
    // until a generation completes.
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("hook call " + std::to_string(k) + " throws");
        bool threw = false;
        {
            HookedPop population;
            population.SetMaxNum(4);
            population.SetMutationRatio(50);
            FillHooked(population, {1, 2, 3});
            HookTrap trap;
            trap.throwAt = k;
            trap.population = &population;
            HookTrap::s_armed = &trap;
            std::srand(3);
            try {
                population.Evolve();
            } catch (const std::runtime_error&) {
                threw = true;
            }
            HookTrap::s_armed = nullptr;
            EXPECT_TRUE(population.IsConsistent());
            EXPECT_EQ(population.Generation(), threw ? 0 : 1);
            // The population breeds on after a throw.
            population.Evolve();
            EXPECT_TRUE(population.IsConsistent());
        }
        EXPECT_TRUE(HookTrap::s_alive.empty()) << HookTrap::s_alive.size() << " leaked";
        if (!threw || ::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(k, 50);
}
