// SPDX-License-Identifier: MIT
#include "OvBits.h"

#include <gtest/gtest.h>

TEST(OvBitData, MaskTestsAndChanges) {
    OvBitData f;
    EXPECT_TRUE(f.IsEmptyFlag());
    f.AddFlag(0x5);
    EXPECT_TRUE(f.Is(0x1));
    EXPECT_TRUE(f.Is(0x3)); // some bit of the mask is enough
    EXPECT_FALSE(f.Is(0x2));
    // 0x5 and 0xA share no bit, so IsNot holds; 0x6 shares 0x4 with the flag, so the next check is
    // false.
    EXPECT_TRUE(f.IsNot(0x2 | 0x8));
    EXPECT_FALSE(f.IsNot(0x6));
    EXPECT_TRUE(f.IsSameFlag(0x5));
    f.RemoveFlag(0x4);
    EXPECT_EQ(f.GetFlag(), 0x1);
    f.SetFlag(-1);
    EXPECT_EQ(static_cast<int>(f), -1);
    // The mask is the sign bit alone, so the masked value is negative: a test for > 0 instead of
    // != 0 would fail here.
    EXPECT_TRUE(f.Is(static_cast<int>(0x80000000u)));
    f.ClearFlag();
    EXPECT_TRUE(f.IsEmptyFlag());
}

TEST(OvBitData, CopiesTheFlagWordAndIsPolymorphic) {
    struct Marked : OvBitData {
        using OvBitData::OvBitData;
    };
    OvBitData* p = new Marked(7);
    OvBitData copy(*p);
    EXPECT_EQ(copy.GetFlag(), 7);
    OvBitData other(1);
    other = copy;
    EXPECT_EQ(other.GetFlag(), 7);
    delete p; // through the virtual destructor
}
