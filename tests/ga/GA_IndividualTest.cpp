// SPDX-License-Identifier: MIT
#include "GaFixtures.h"

#include <algorithm>
#include <memory>
#include <set>

using GA_IndividualTest = GaTest;

TEST_F(GA_IndividualTest, Defaults) {
    GA_Individual plain;
    EXPECT_EQ(plain.GetLength(), 0);
    EXPECT_EQ(plain.GetSpaceSize(), 0);
    EXPECT_EQ(plain.GetAllocUnit(), 10);
    EXPECT_EQ(plain.New(), nullptr);
    EXPECT_EQ(plain.Mutation(), nullptr);
    GA_Individual other;
    // Neither less nor greater means equal, which is how plain individuals are ordered when a
    // population files them.
    EXPECT_FALSE(plain < other);
    EXPECT_FALSE(plain > other);
    plain.Initialize();
}

namespace {

// The exchanged run is half of the shorter length, rounded down but at least 1, and wraps at that
// length. With 7 genes and c1 = 5 it has 3 positions: 5, 6 and 0.
struct CrossoverCase {
    int longer;            // genes of the receiver A, valued 100 + p
    int shorter;           // genes of B, valued 200 + p
    int c1;                // first cut point, forced through the seed
    std::set<int> swapped; // positions child 1 takes from B
};

// The bases 100 and 200 let a gene's value tell both its parent and its position. The caller owns
// the result.
Scored* MakeParent(int genes, int base) {
    Scored* parent = new Scored;
    for (int p = 0; p < genes; ++p)
        parent->Append(new ValueGene(base + p));
    parent->Measure();
    return parent;
}

// Finds a child by its serial, because the population is ordered by fitness and not by birth. Each
// member is dereferenced, so there must be no empty entries.
const Scored* BySerial(const CountingPopulation& population, int serial) {
    for (const GA_Individual* member : population.Members())
        if (static_cast<const Scored*>(member)->m_serial == serial)
            return static_cast<const Scored*>(member);
    return nullptr;
}

} // namespace

TEST_F(GA_IndividualTest, CrossoverExchangesTheCircularRunFromTheCutPoint) {
    const CrossoverCase cases[] = {
        {6, 6, 4, {4, 5, 0}}, {6, 6, 1, {1, 2, 3}}, {7, 7, 5, {5, 6, 0}},
        {5, 5, 0, {0, 1}},    {4, 4, 3, {3, 0}},    {2, 2, 1, {1}},
        {1, 1, 0, {0}},       {5, 3, 2, {2}},       {5, 3, 0, {0}},
    };
    for (const CrossoverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longer << "/" << c.shorter << " c1=" << c.c1);
        // Each case expects serials 1000 and 1001 and fresh counters, so the fixture's statics
        // have to start over.
        SetUp();
        std::unique_ptr<Scored> a(MakeParent(c.longer, 100));
        std::unique_ptr<Scored> b(MakeParent(c.shorter, 200));
        CountingPopulation population;

        const unsigned seed = SeedForFirstDraw(c.shorter, c.c1);
        // Skips the draw that picks the cut point, so that the next one is what must follow if
        // Multiply draws exactly once.
        std::rand();
        const int second = std::rand();
        std::srand(seed);
        EXPECT_EQ(a->Multiply(*b, population), 2);
        EXPECT_EQ(std::rand(), second) << "one draw per crossover";

        // For 5/3 with c1 = 2, child 1 is 100, 101, 202, 103, 104 and child 2 is 200, 201, 102,
        // 103, 104. Positions beyond the shorter parent come from A in both, so those genes are
        // cloned twice.
        std::vector<int> child1, child2, clones;
        for (int p = 0; p < c.longer; ++p) {
            const bool fromB = p < c.shorter && c.swapped.count(p);
            const bool straight = p < c.shorter && !fromB;
            child1.push_back(fromB ? 200 + p : 100 + p);
            child2.push_back(fromB ? 100 + p : straight ? 200 + p : 100 + p);
            clones.push_back(child1.back());
            clones.push_back(child2.back());
        }
        EXPECT_EQ(ValueGene::s_cloneLog, clones) << "child 1's gene is cloned first";
        ASSERT_EQ(population.GetLength(), 2);
        ASSERT_NE(BySerial(population, 1000), nullptr);
        ASSERT_NE(BySerial(population, 1001), nullptr);
        EXPECT_EQ(GeneValues(*BySerial(population, 1000)), child1);
        EXPECT_EQ(GeneValues(*BySerial(population, 1001)), child2);
        EXPECT_EQ(Scored::s_initCalls, 2);
        EXPECT_LE(population.Fitness()[0], population.Fitness()[1]) << "appended in order";
    }
}

TEST_F(GA_IndividualTest, ShorterParentHandsTheCallToTheLongerOne) {
    std::unique_ptr<Scored> a(MakeParent(5, 100));
    std::unique_ptr<Scored> b(MakeParent(3, 200));
    CountingPopulation forward, backward;

    std::srand(77);
    ASSERT_EQ(a->Multiply(*b, forward), 2);
    // The same seed gives the same cut point, so both directions must breed equal children.
    std::srand(77);
    ASSERT_EQ(b->Multiply(*a, backward), 2);

    // One entry for the forward call, then two for the backward one: b receiving a, and a
    // receiving b.
    ASSERT_EQ(Scored::s_pairings.size(), 3u);
    EXPECT_EQ(Scored::s_pairings[2].receiver, a.get()) << "roles exchanged";
    EXPECT_EQ(Scored::s_pairings[2].other, b.get());
    for (int serial : {1000, 1001}) {
        const Scored* there = BySerial(forward, serial);
        // Serials run on across the two calls, so the second pair is 1002 and 1003.
        const Scored* back = BySerial(backward, serial + 2);
        ASSERT_TRUE(there && back);
        EXPECT_EQ(GeneValues(*there), GeneValues(*back));
        EXPECT_EQ(there->GetLength(), 5);
        EXPECT_EQ(GeneValue(*there, 3), 103);
        EXPECT_EQ(GeneValue(*there, 4), 104);
    }
}

TEST_F(GA_IndividualTest, CrossoverWithoutGenesOrChildrenAppendsNothing) {
    struct Case {
        const char* name;
        int longer, shorter, newLimit, newCalls; // New() calls over both Multiply calls
    };
    const Case cases[] = {
        {"shorter parent empty", 3, 0, -1, 0},
        {"both empty", 0, 0, -1, 0},
        {"no first child", 3, 3, 0, 0},
        {"no second child", 3, 3, 1, 1}, // the second call meets the limit at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // MakeParent uses plain new, so this limit holds back children but not parents. A refused
        // New() is not counted, hence 1 call for a limit of 1.
        Scored::s_newLimit = c.newLimit;
        std::unique_ptr<Scored> a(MakeParent(c.longer, 100));
        std::unique_ptr<Scored> b(MakeParent(c.shorter, 200));
        CountingPopulation population;
        std::srand(5);
        const int first = std::rand();
        std::srand(5);
        EXPECT_EQ(a->Multiply(*b, population), 0);
        // The other direction, so that an empty parent is once the argument and once the receiver.
        EXPECT_EQ(b->Multiply(*a, population), 0);
        EXPECT_EQ(population.GetLength(), 0);
        EXPECT_EQ(Scored::s_newCalls, c.newCalls);
        EXPECT_EQ(std::rand(), first) << "nothing drawn";
        EXPECT_EQ(Scored::s_live, 2) << "a child made before the failure is freed";
    }
}

TEST_F(GA_IndividualTest, DefaultNewAppendsNothing) {
    GA_Individual a, b;
    a.Append(new ValueGene(1));
    b.Append(new ValueGene(2));
    GA_Population population;
    // The base New() returns null, so crossover ends before it has a child to append.
    EXPECT_EQ(a.Multiply(b, population), 0);
    EXPECT_EQ(population.GetLength(), 0);
}

TEST_F(GA_IndividualTest, EmptyOrUnclonableGenesLeaveEmptySlots) {
    std::unique_ptr<Scored> a(MakeParent(4, 100));
    std::unique_ptr<Scored> b(MakeParent(4, 200));
    a->Release(1);              // an empty slot
    delete b->TakeOff(2);       // another one
    // TakeOff leaves the cursor on the slot it emptied, so this gene lands at position 2 and b
    // keeps its length of 4.
    b->SetCurData(new GA_Gene); // a gene without Clone()
    CountingPopulation population;
    SeedForFirstDraw(4, 2); // exchanges positions 2 and 3
    ASSERT_EQ(a->Multiply(*b, population), 2);
    // Child 1 takes 0 and 1 from a (100, empty) and 2 and 3 from b (unclonable, 203). Both kinds
    // of missing gene read as -1.
    EXPECT_EQ(GeneValues(*BySerial(population, 1000)), (std::vector<int>{100, -1, -1, 203}));
    EXPECT_EQ(GeneValues(*BySerial(population, 1001)), (std::vector<int>{200, 201, 102, 103}));

    // The children, holes and all, breed again.
    CountingPopulation next;
    EXPECT_EQ(BySerial(population, 1000)->Multiply(*BySerial(population, 1001), next), 2);
    EXPECT_EQ(next.GetLength(), 2);
}
