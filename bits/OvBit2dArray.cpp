// SPDX-License-Identifier: MIT
// OvBit2dArray.cpp - cells of a grid addressed as units of one bit array.

#include "bits/OvBit2dArray.h"

#include <limits>
#include <new>

namespace {

// Every cell of the grid is a unit, so the counts never outgrow the storage:
// a grid beyond 2^31 - 1 units cannot be had, as if the memory could not be
// (the unit size then bounds the bit count in OvBitArray).
std::int32_t CellCount(std::int32_t rows, std::int32_t cols) {
    if (rows <= 0 || cols <= 0)
        return 0;
    const std::int64_t cells = static_cast<std::int64_t>(rows) * cols;
    if (cells > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    return static_cast<std::int32_t>(cells);
}

// Unit of cell (r, c); an index outside the grid is the caller's, but never overflows here.
std::int32_t Cell(std::int32_t r, std::int32_t c, std::int32_t cols) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(r) * cols + c);
}

} // namespace

OvBit2dArray::OvBit2dArray(std::int32_t rows, std::int32_t cols, std::int32_t unitSize)
    : OvBitArray(CellCount(rows, cols), unitSize), m_nRowNum(rows), m_nColNum(cols) {
    m_bGrid = true;
}

OvBit2dArray::~OvBit2dArray() = default;

OvBit2dArray& OvBit2dArray::operator=(const OvBit2dArray& src) {
    AssignBits(src);
    m_nRowNum = src.m_nRowNum;
    m_nColNum = src.m_nColNum;
    return *this;
}

void OvBit2dArray::TakeShape(const OvBitArray& src) {
    if (src.m_bGrid) {
        const auto& grid = static_cast<const OvBit2dArray&>(src);
        if (CellCount(grid.m_nRowNum, grid.m_nColNum) == m_nLength) {
            m_nRowNum = grid.m_nRowNum;
            m_nColNum = grid.m_nColNum;
            return;
        }
    }
    m_nRowNum = m_nLength > 0 ? 1 : 0;
    m_nColNum = m_nLength;
}

// The base's own ReAllocate, SetUnitSize, Attach and Detach change the units without the
// counts; a cell beyond the units then stays out of the block rather than past it.
std::int32_t OvBit2dArray::operator()(std::int32_t r, std::int32_t c) const {
    const std::int32_t k = Cell(r, c, m_nColNum);
    return IsValidIndex(k) ? GetValue(k) : 0;
}

void OvBit2dArray::SetValue(std::int32_t r, std::int32_t c, char v) {
    const std::int32_t k = Cell(r, c, m_nColNum);
    if (IsValidIndex(k))
        OvBitArray::SetValue(k, v);
}
