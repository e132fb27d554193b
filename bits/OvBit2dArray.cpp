#include "bits/OvBit2dArray.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t CellCount(std::int32_t rows, std::int32_t cols) {
    if (rows <= 0 || cols <= 0)
        return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(rows) * cols, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

OvBit2dArray::OvBit2dArray(std::int32_t rows, std::int32_t cols, std::int32_t unitSize)
    : OvBitArray(CellCount(rows, cols), unitSize), m_nRowNum(rows), m_nColNum(cols) {}

OvBit2dArray::~OvBit2dArray() = default;

OvBit2dArray& OvBit2dArray::operator=(const OvBit2dArray& src) {
    OvBitArray::operator=(src);
    m_nRowNum = src.m_nRowNum;
    m_nColNum = src.m_nColNum;
    return *this;
}

std::int32_t OvBit2dArray::operator()(std::int32_t r, std::int32_t c) const {
    return GetValue(r * m_nColNum + c);
}

void OvBit2dArray::SetValue(std::int32_t r, std::int32_t c, char v) {
    OvBitArray::SetValue(r * m_nColNum + c, v);
}
