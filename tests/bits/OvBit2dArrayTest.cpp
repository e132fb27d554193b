// SPDX-License-Identifier: MIT
#include "OvBits.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <new>

TEST(OvBit2dArray, CellsAreUnitsRowAfterRow) {
    OvBit2dArray g(3, 5, 1);
    EXPECT_EQ(g.GetRowNum(), 3);
    EXPECT_EQ(g.GetColNum(), 5);
    EXPECT_EQ(g.GetLength(), 15);
    EXPECT_EQ(g.GetByteSize(), 2);
    g.SetValue(2, 4, 1);
    const char* bytes = g;
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x40u); // unit 14: bit 6 of byte 1
    EXPECT_EQ(g(2, 4), 1);
    EXPECT_EQ(g(2, 3), 0);
    EXPECT_TRUE(g[14]); // the bit-array operations reach the whole grid
}

TEST(OvBit2dArray, WiderUnitsAndAssignment) {
    OvBit2dArray a(2, 3, 4);
    a.SetValue(1, 2, 0xC); // unit 5: high nibble of byte 2
    EXPECT_EQ(a(1, 2), 0xC);

    OvBit2dArray b(1, 1, 1);
    b = a;
    EXPECT_EQ(b.GetRowNum(), 2);
    EXPECT_EQ(b.GetColNum(), 3);
    EXPECT_EQ(b.GetUnitSize(), 4);
    EXPECT_EQ(b.GetLength(), 6);
    EXPECT_EQ(b(1, 2), 0xC);
    a.ResetAll();
    EXPECT_EQ(b(1, 2), 0xC);
}

// Through OvBitArray& the assignment used to leave the grid's counts as they were:
// a 4 x 5 grid given 8 units kept 20 cells over one byte, and its last valid cell
// wrote past the block. The grid now takes the source's shape: a grid's own counts,
// otherwise one row of the units.
TEST(OvBit2dArray, AssignmentThroughTheBitArrayKeepsTheCountsOnTheUnits) {
    struct Case {
        const char* name;
        std::int32_t length, unit; // the plain source
        std::int32_t rows, cols;
    };
    const Case cases[] = {
        {"eight units of 1 bit", 8, 1, 1, 8},
        {"three units of 4 bits", 3, 4, 1, 3},
        {"no units", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvBit2dArray grid(4, 5, 1);
        OvBitArray source(c.length, c.unit);
        if (c.length > 0)
            source.SetValue(c.length - 1, 1);
        OvBitArray& bits = grid;
        EXPECT_EQ(&(bits = source), &bits);
        EXPECT_EQ(grid.GetLength(), c.length);
        EXPECT_EQ(grid.GetUnitSize(), c.unit);
        EXPECT_EQ(grid.GetRowNum(), c.rows);
        EXPECT_EQ(grid.GetColNum(), c.cols);
        EXPECT_EQ(std::int64_t(grid.GetRowNum()) * grid.GetColNum(), grid.GetLength());
        if (c.length > 0) {
            EXPECT_EQ(grid(c.rows - 1, c.cols - 1), 1);
            grid.SetValue(c.rows - 1, c.cols - 1, 2); // the last valid cell, inside the block
        }
    }

    // A grid source hands over its own shape; assigning to itself changes nothing.
    OvBit2dArray grid(1, 1, 1), other(2, 3, 2);
    other.SetValue(1, 2, 3);
    OvBitArray& bits = grid;
    bits = other;
    EXPECT_EQ(grid.GetRowNum(), 2);
    EXPECT_EQ(grid.GetColNum(), 3);
    EXPECT_EQ(grid(1, 2), 3);
    const OvBitArray& itself = grid;
    bits = itself;
    EXPECT_EQ(grid.GetRowNum(), 2);
    EXPECT_EQ(grid(1, 2), 3);

    // A plain array assigned from a grid takes the units alone, as before.
    OvBitArray plain(1, 1);
    plain = other;
    EXPECT_EQ(plain.GetLength(), 6);
    EXPECT_EQ(plain.GetValue(5), 3);
}

TEST(OvBit2dArray, NonPositiveCountsGiveNoStorage) {
    for (auto [r, c] : {std::pair{0, 5}, std::pair{-2, -3}, std::pair{4, -1}}) {
        OvBit2dArray g(r, c, 2);
        EXPECT_EQ(g.GetLength(), 0);
        EXPECT_EQ(static_cast<const char*>(g), nullptr);
    }
}

TEST(OvBit2dArray, GridsBeyondTheBitLimitCannotBeHad) {
    // 46341 x 46341 cells are more than 2^31 - 1: the cell count could only have been
    // cut, leaving counts whose cells lie outside the storage.
    EXPECT_THROW(OvBit2dArray(46341, 46341, 1), std::bad_alloc);
    EXPECT_THROW(OvBit2dArray(0x8000, 0x8000, 2), std::bad_alloc); // 2^30 cells, 2^31 bits
    EXPECT_THROW(OvBit2dArray(std::numeric_limits<std::int32_t>::max(), 2, 1), std::bad_alloc);
}

// The base's own edits change the units under the grid's counts: every valid cell then
// stays inside the block (read as 0 and not written where no unit holds it).
TEST(OvBit2dArray, BaseEditsUnderTheCountsKeepCellsInsideTheBlock) {
    struct Case {
        const char* what;
        void (*edit)(OvBit2dArray&);
    };
    const Case cases[] = {
        {"SetUnitSize(4)", [](OvBit2dArray& g) { g.SetUnitSize(4); }},
        {"ReAllocate(2)", [](OvBit2dArray& g) { g.ReAllocate(2); }},
        {"Detach", [](OvBit2dArray& g) { delete[] g.Detach(); }},
        {"Attach of one byte", [](OvBit2dArray& g) { g.Attach(1, new char[1]{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OvBit2dArray grid(3, 5, 1);
        c.edit(grid);
        for (std::int32_t r = 0; r < grid.GetRowNum(); ++r)
            for (std::int32_t col = 0; col < grid.GetColNum(); ++col) {
                grid.SetValue(r, col, 1);
                const std::int32_t k = r * grid.GetColNum() + col;
                EXPECT_EQ(grid(r, col), grid.IsValidIndex(k) ? grid.GetValue(k) : 0);
            }
    }
}
