// SPDX-License-Identifier: MIT
#include "OvLabelModel.h"
#include "OvText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct LabelCase {
    const char* left;
    const char* right;
    int expected;
};

// Each case is checked in both directions and in both widths.
const LabelCase kCases[] = {
    {"Item2", "Item10", -1},
    {"Item7", "Item7", 0},
    {"Item007", "Item7", 0},
    {"a1b2", "a12b", 0},
    {"B1", "a1", -1},
    {"ab", "abc", -1},
    {"abc", "abd5", -1},
    {"abd", "abc9", 1},
    {"x", "x0", 0},
    {"", "0", 0},
    {"", "1", -1},
    {"", "", 0},
    {"r1.10", "r1.9", 1},
    {"a9b", "a10", 1}, // text parts 'ab' and 'a': letters outweigh numbers
    {"v2147483647", "v2147483648", -1},
    // Beyond 32 bits: longer significant digits win, equal digits are equal.
    {"n99999999999999999999", "n100000000000000000000", -1},
    {"n00012345678901234567890", "n12345678901234567890", 0},
    {"n12345678901234567891", "n12345678901234567890", 1},
    {"n1x0000000000000000000000000002", "n1x00000000000000000000000000002", -1},
    {"n0x0000000000000000000000000002", "n02x", 0},
};

std::u16string Widen(const char* s) {
    std::u16string w;
    for (; *s; ++s)
        w.push_back(static_cast<unsigned char>(*s));
    return w;
}

TEST(CompareLabel, OrdersTextThenNumberInBothWidths) {
    for (const LabelCase& c : kCases) {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        EXPECT_EQ(CompareLabelA(c.left, c.right), c.expected);
        EXPECT_EQ(CompareLabelA(c.right, c.left), -c.expected);
        const std::u16string l = Widen(c.left), r = Widen(c.right);
        EXPECT_EQ(CompareLabelW(l.c_str(), r.c_str()), c.expected);
        EXPECT_EQ(CompareLabelW(r.c_str(), l.c_str()), -c.expected);
    }
}

TEST(CompareLabel, NullIsTheEmptyLabel) {
    EXPECT_EQ(CompareLabelA(nullptr, nullptr), 0);
    EXPECT_EQ(CompareLabelA(nullptr, "0"), 0);
    EXPECT_EQ(CompareLabelA(nullptr, "a"), -1);
    EXPECT_EQ(CompareLabelA("1", nullptr), 1);
    EXPECT_EQ(CompareLabelW(nullptr, u"00"), 0);
    EXPECT_EQ(CompareLabelW(u"a", nullptr), 1);
}

TEST(CompareLabel, ResultsAreExactlyMinusOneZeroOne) {
    // Far-apart units and numbers still give a unit step.
    EXPECT_EQ(CompareLabelA("a", "z"), -1);
    EXPECT_EQ(CompareLabelA("\xFF", "a"), 1);
    EXPECT_EQ(CompareLabelA("1", "900"), -1);
    EXPECT_EQ(CompareLabelW(u"\xFFFF", u"a"), 1);
}

TEST(CompareLabel, HighByteTakesTheFollowingByteAsText) {
    // Octal escapes keep the digits apart: "\3515" is the bytes 0xE9 '5'.
    // 0xE9 '5': both bytes are text, so the label has no number.
    EXPECT_EQ(CompareLabelA("\3515", "\3515"), 0);
    EXPECT_EQ(CompareLabelA("\3515", "\351"), 1);     // text part is longer
    EXPECT_EQ(CompareLabelA("\3515", "\3514"), 1);    // '5' compared as text
    EXPECT_EQ(CompareLabelA("\35151", "\35152"), -1); // only the 1 and 2 are digits
    EXPECT_EQ(CompareLabelA("\35159", "\351510"), -1);
    // A high byte as trail is not a lead: 0x81 0x81 is one pair, then '7' is a digit.
    EXPECT_EQ(CompareLabelA("\201\2017", "\201\20110"), -1);
    // A high byte at the very end goes in alone.
    EXPECT_EQ(CompareLabelA("a\200", "a\200"), 0);
    EXPECT_EQ(CompareLabelA("3a\200", "a3\200"), 0);
    EXPECT_EQ(CompareLabelA("a\2003", "a\200"), 1); // the 3 is a trail byte
    // Text bytes compare unsigned: 0xE9 is above 'z'.
    EXPECT_EQ(CompareLabelA("\351", "z"), 1);
    // The 16-bit form classifies every unit by itself.
    EXPECT_EQ(CompareLabelW(u"\u00e95", u"\u00e910"), -1);
}

TEST(CompareLabel, SortsANaturalList) {
    const char* sorted[] = {"B7", "file", "file1", "file02", "file10", "file2x", "filez"};
    const std::size_t n = sizeof(sorted) / sizeof(sorted[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        SCOPED_TRACE(sorted[i]);
        EXPECT_LE(CompareLabelA(sorted[i], sorted[i + 1]), 0);
    }
    EXPECT_EQ(CompareLabelA("file02", "file2x"), -1);
}

TEST(CompareLabel, AgreesWithSplittingTheLabels) {
    // Pairs drawn from a few letters, zeros, other digits and high bytes, most of them
    // sharing a start of some length, as labels sorted side by side do.
    const char kUnits[] = {'a', 'b', '0', '0', '1', '9', '\x81', '\xE9'};
    std::uint32_t x = 12345;
    auto next = [&x](std::uint32_t n) {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % n;
    };
    auto label = [&](std::uint32_t length) {
        std::string s;
        for (std::uint32_t i = 0; i < length; ++i)
            s += kUnits[next(sizeof kUnits)];
        return s;
    };
    for (int k = 0; k < 20000; ++k) {
        const std::string start = label(next(6));
        const std::string left = start + label(next(5)), right = start + label(next(5));
        SCOPED_TRACE(testing::PrintToString(left) + " vs " + testing::PrintToString(right));
        ASSERT_EQ(CompareLabelA(left.c_str(), right.c_str()),
                  OvLabelModel(left.c_str(), right.c_str()));
        if (left.find_first_of("\x81\xE9") == std::string::npos &&
            right.find_first_of("\x81\xE9") == std::string::npos) {
            const std::u16string l = Widen(left.c_str()), r = Widen(right.c_str());
            ASSERT_EQ(CompareLabelW(l.c_str(), r.c_str()),
                      OvLabelModel(left.c_str(), right.c_str()));
        }
    }
}

} // namespace
