#include "stream/OvDynArrayStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

OvDynArrayStream::OvDynArrayStream(std::int32_t spaceSize, std::int32_t allocUnit)
    : m_aBytes(spaceSize, allocUnit) {}

OvDynArrayStream::OvDynArrayStream(const OvDynArrayStream& other)
    : OvStream(other), m_aBytes(other.m_aBytes) {}

// The bytes first: when they cannot be copied, the stream stays as it was.
OvDynArrayStream& OvDynArrayStream::operator=(const OvDynArrayStream& other) {
    m_aBytes = other.m_aBytes;
    OvStream::operator=(other);
    return *this;
}

OvDynArrayStream::~OvDynArrayStream() = default;

void OvDynArrayStream::Reset() {
    OvStream::Reset();
    m_aBytes.Reset();
}

namespace {

// The space size that storing bytes first .. end - 1 one at a time through
// the array's operator[] leaves: each access at the end of the space grows
// it to that index + 1 + the alloc unit.
std::int32_t ByteWiseSpace(std::int32_t space, std::int32_t allocUnit, std::int32_t first,
                           std::int32_t end) {
    const std::int64_t grownAt = std::max(first, space);
    if (grownAt >= end)
        return space;
    const std::int64_t step = std::int64_t(allocUnit) + 1;
    std::int64_t grown = grownAt + step;
    if (grown < end)
        grown += (end - grown + step - 1) / step * step;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// One growth and one copy give the bytes, the length and the space size that
// storing byte by byte through the array's operator[] gives. It is one growth
// step of the array (end + a unit that lands on that space size), so the
// block behind it grows by the array's growth rule rather than exactly.
void OvDynArrayStream::Grow(std::int32_t first, std::int32_t end) {
    const std::int32_t unit = m_aBytes.GetAllocUnit();
    const std::int32_t space = ByteWiseSpace(m_aBytes.GetSpaceSize(), unit, first, end);
    m_aBytes.SetAllocUnit(space - end);
    try {
        m_aBytes.ReAllocate(end);
    } catch (...) {
        m_aBytes.SetAllocUnit(unit);
        throw;
    }
    m_aBytes.SetAllocUnit(unit);
}

void OvDynArrayStream::SetLength(std::int32_t n) {
    const std::int32_t oldLength = m_aBytes.GetLength();
    m_aBytes.SetLength(n, true);
    m_nLength = m_aBytes.GetLength();
    if (m_nLength > oldLength)
        std::memset(&m_aBytes[oldLength], 0, static_cast<std::size_t>(m_nLength - oldLength));
}

char& OvDynArrayStream::operator[](std::int32_t i) { return m_aBytes[i]; }
