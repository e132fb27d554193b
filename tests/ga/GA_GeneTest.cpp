// SPDX-License-Identifier: MIT
#include "GaFixtures.h"

#include <memory>
#include <type_traits>

// Checks what copying and comparing mean for genes, individuals and populations. A bare gene
// clones to null and is equal only to itself, while an individual copies by cloning its genes slot
// by slot. The individual tests count live ValueGene objects before and after, so a shared, leaked
// or doubly freed gene shows up as a wrong count.
TEST(GA_Gene, DefaultCloneMakesNothing) {
    const GA_Gene gene;
    EXPECT_EQ(gene.Clone(), nullptr);
}

TEST(GA_Gene, ComparesByAddress) {
    auto a = std::make_unique<GA_Gene>();
    auto b = std::make_unique<GA_Gene>();
    GA_Gene copy(*a); // a copy is a different gene
    EXPECT_TRUE(*a == *a);
    EXPECT_FALSE(*a != *a);
    EXPECT_FALSE(*a == copy);
    EXPECT_TRUE(*a != *b);
    // Which of the two lies lower depends on the allocator, so the test asks only that exactly one
    // comparison holds.
    EXPECT_NE(*a < *b, *b < *a); // a strict total order on distinct objects
    EXPECT_EQ(*a > *b, *b < *a);
    EXPECT_FALSE(*a < *a);
    EXPECT_FALSE(*a > *a);
    GA_Gene& self = (copy = *a);
    EXPECT_EQ(&self, &copy);
}

TEST(GA_Copying, IndividualIsCopyablePopulationIsNot) {
    static_assert(std::is_copy_constructible_v<GA_Individual>);
    static_assert(std::is_copy_assignable_v<GA_Individual>);
    static_assert(!std::is_copy_constructible_v<GA_Population>);
    static_assert(!std::is_copy_assignable_v<GA_Population>);
    SUCCEED();
}

using GA_IndividualCopy = GaTest;

TEST_F(GA_IndividualCopy, CopyClonesEveryGene) {
    std::unique_ptr<Scored> original(Scored::Make({4, 5, 6}));
    original->OvDynPArray<GA_Gene>::Append(new GA_Gene); // cannot be cloned
    {
        const GA_Individual copy(*original);
        ASSERT_EQ(copy.GetLength(), 4);
        EXPECT_EQ(GeneValues(copy), (std::vector<int>{4, 5, 6, -1}));
        for (std::int32_t p = 0; p < 3; ++p)
            EXPECT_NE(copy.GetAt(p), original->GetAt(p));
        // Three originals plus three clones; the bare GA_Gene is not a ValueGene and is not
        // counted.
        EXPECT_EQ(ValueGene::s_live, 6);
    }
    EXPECT_EQ(ValueGene::s_live, 3);
}

TEST_F(GA_IndividualCopy, AssignmentReplacesGenes) {
    std::unique_ptr<Scored> source(Scored::Make({1, 2}));
    std::unique_ptr<Scored> target(Scored::Make({7, 8, 9}));
    GA_Individual& result = static_cast<GA_Individual&>(*target) = *source;
    EXPECT_EQ(&result, target.get());
    EXPECT_EQ(GeneValues(*target), (std::vector<int>{1, 2}));
    EXPECT_NE(target->GetAt(0), source->GetAt(0));
    // Two genes in each individual: the target's former three must be gone, not just unlinked.
    EXPECT_EQ(ValueGene::s_live, 4);

    GA_Individual& self = *source;
    // Freeing the old genes before cloning would leave nothing to copy here.
    self = *source;
    EXPECT_EQ(GeneValues(*source), (std::vector<int>{1, 2}));
}
