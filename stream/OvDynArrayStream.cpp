#include "stream/OvDynArrayStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

OvDynArrayStream::OvDynArrayStream(std::int32_t spaceSize, std::int32_t allocUnit)
    : m_aBytes(spaceSize, allocUnit) {}

OvDynArrayStream::OvDynArrayStream(const OvDynArrayStream& other)
    : OvStream(other), m_aBytes(other.m_aBytes) {}

OvDynArrayStream& OvDynArrayStream::operator=(const OvDynArrayStream& other) {
    OvStream::operator=(other);
    m_aBytes = other.m_aBytes;
    return *this;
}

OvDynArrayStream::~OvDynArrayStream() = default;

void OvDynArrayStream::Reset() {
    OvStream::Reset();
    m_aBytes.Reset();
}

void OvDynArrayStream::SetLength(std::int32_t n) {
    const std::int32_t oldLength = m_aBytes.GetLength();
    m_aBytes.SetLength(n, true);
    m_nLength = m_aBytes.GetLength();
    if (m_nLength > oldLength)
        std::memset(&m_aBytes[oldLength], 0, static_cast<std::size_t>(m_nLength - oldLength));
}

char& OvDynArrayStream::operator[](std::int32_t i) { return m_aBytes[i]; }
