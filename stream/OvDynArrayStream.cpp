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

// One growth to the end of the block and one copy give the bytes and the
// length that storing byte by byte through the array's operator[] gives.
void OvDynArrayStream::Write(void* p, std::int32_t n) {
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - m_nCur;
    n = std::min(n, room);
    if (n > 0) {
        const std::int32_t end = m_nCur + n;
        const std::int32_t oldLength = m_aBytes.GetLength();
        if (end > oldLength)
            m_aBytes.ReAllocate(end);
        char* bytes = &m_aBytes[0];
        if (m_nCur > oldLength)
            std::memset(bytes + oldLength, 0, static_cast<std::size_t>(m_nCur - oldLength));
        std::memcpy(bytes + m_nCur, p, static_cast<std::size_t>(n));
        m_aBytes.MoveTo(end - 1);
    }
    m_nLength = m_aBytes.GetLength();
}

void OvDynArrayStream::Read(void* p, std::int32_t n) {
    const std::int32_t available = m_aBytes.GetLength() - m_nCur;
    const std::int32_t count = std::min(n, available);
    if (count > 0)
        std::memcpy(p, &m_aBytes.GetAt(m_nCur), static_cast<std::size_t>(count));
    m_aBytes.MoveTo(m_nCur + std::max(count, 0));
}

void OvDynArrayStream::SetLength(std::int32_t n) {
    const std::int32_t oldLength = m_aBytes.GetLength();
    m_aBytes.SetLength(n, true);
    m_nLength = m_aBytes.GetLength();
    if (m_nLength > oldLength)
        std::memset(&m_aBytes[oldLength], 0, static_cast<std::size_t>(m_nLength - oldLength));
}

char& OvDynArrayStream::operator[](std::int32_t i) { return m_aBytes[i]; }
