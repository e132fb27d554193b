// SPDX-License-Identifier: MIT
#include "OvText.h"

#include <gtest/gtest.h>
#include <string>

TEST(OvTextHelpers, CloneStringMakesAnOwnedCopy) {
    const char16_t source[] = u"abc";
    char16_t* copy = CloneString(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(std::u16string(copy, 4), std::u16string(u"abc", 4)); // terminator included
    // Writing to the copy and then reading the source shows that the two share no storage.
    copy[0] = u'x';
    EXPECT_EQ(source[0], u'a');
    delete[] copy;

    // An empty text and a null pointer must both give a fresh array holding just the terminator,
    // which the caller frees with delete[] like any other.
    for (const char16_t* empty : {u"", static_cast<const char16_t*>(nullptr)}) {
        char16_t* one = CloneString(empty);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one[0], 0);
        delete[] one;
    }
}

TEST(OvTextHelpers, WordSizeProbesAreConstants) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(IsOS64(), 1);
        EXPECT_EQ(IsWow64(), 0);
    }
}
