// SPDX-License-Identifier: MIT
// OvDynArrayStream.cpp - the array stream: raw writes and reads, growth, and
// the typed operations through the inline path of stream/OvStreamFast.h.

#include "stream/OvDynArrayStream.h"

#include "stream/OvStreamFast.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

OvDynArrayStream::OvDynArrayStream() : OvDynArrayStream(1024, 1024) {}

OvDynArrayStream::OvDynArrayStream(std::int32_t spaceSize, std::int32_t allocUnit)
    : m_aBytes(spaceSize, allocUnit) {}

OvDynArrayStream::OvDynArrayStream(const OvDynArrayStream& other)
    : OvStream(other), m_aBytes(other.m_aBytes) {}

// The bytes first: when they cannot be copied, the stream stays as it was.
OvDynArrayStream& OvDynArrayStream::operator=(const OvDynArrayStream& other) {
    m_aBytes = other.m_aBytes;
    AssignFields(other);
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

void OvDynArrayStream::Lengthen(std::int32_t first, std::int32_t end) {
    if (end > m_aBytes.GetSpaceSize())
        Grow(first, end);
    else
        m_aBytes.ReAllocate(end);
}

// A source inside the byte block is found again by its offset once the block
// has grown, and moved as it stood before the call.
void OvDynArrayStream::Write(void* p, std::int32_t n) {
    if (n > std::numeric_limits<std::int32_t>::max() - m_nCur)
        return; // would pass the largest length
    if (n > 0) {
        const std::int32_t end = m_nCur + n;
        const std::int32_t oldLength = m_aBytes.GetLength();
        const char* from = static_cast<const char*>(p);
        const char* block = m_aBytes.begin();
        std::less<const char*> lt;
        const bool own = block && !lt(from, block) && lt(from, block + m_aBytes.GetSpaceSize());
        const std::ptrdiff_t offset = own ? from - block : 0;
        if (end > oldLength)
            Lengthen(m_nCur, end);
        char* bytes = m_aBytes.begin();
        if (own)
            from = bytes + offset;
        if (m_nCur > oldLength)
            std::memset(bytes + oldLength, 0, static_cast<std::size_t>(m_nCur - oldLength));
        std::memmove(bytes + m_nCur, from, static_cast<std::size_t>(n));
        m_aBytes.MoveTo(end - 1);
    }
    m_nLength = m_aBytes.GetLength();
}

void OvDynArrayStream::Read(void* p, std::int32_t n) {
    const std::int32_t available = m_aBytes.GetLength() - m_nCur;
    const std::int32_t count = n < available ? n : available;
    if (count > 0)
        std::memcpy(p, m_aBytes.begin() + m_nCur, static_cast<std::size_t>(count));
    m_aBytes.MoveTo(m_nCur + (count > 0 ? count : 0));
}

// The inline path when it applies; otherwise OvStream's general one, which
// calls the slots (a derived stream's own, or this class's when it must grow).
void OvDynArrayStream::WriteChar(char v) {
    if (!ov_detail::OvStreamFast::Put(*this, ov_detail::StreamImage(v)))
        OvStream::WriteChar(v);
}
void OvDynArrayStream::WriteBool(bool v) {
    if (!ov_detail::OvStreamFast::Put(*this, ov_detail::StreamImage(v)))
        OvStream::WriteBool(v);
}
void OvDynArrayStream::WriteShort(std::int16_t v) {
    if (!ov_detail::OvStreamFast::Put(*this, ov_detail::StreamImage(v)))
        OvStream::WriteShort(v);
}
void OvDynArrayStream::WriteLong(std::int32_t v) {
    if (!ov_detail::OvStreamFast::Put(*this, ov_detail::StreamImage(v)))
        OvStream::WriteLong(v);
}
void OvDynArrayStream::WriteDouble(double v) {
    if (!ov_detail::OvStreamFast::Put(*this, ov_detail::StreamImage(v)))
        OvStream::WriteDouble(v);
}
void OvDynArrayStream::ReadChar(char& v) {
    ov_detail::StreamImageOf<char> bits;
    if (ov_detail::OvStreamFast::Get(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadChar(v);
}
void OvDynArrayStream::ReadBool(bool& v) {
    ov_detail::StreamImageOf<bool> bits;
    if (ov_detail::OvStreamFast::Get(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadBool(v);
}
void OvDynArrayStream::ReadShort(std::int16_t& v) {
    ov_detail::StreamImageOf<std::int16_t> bits;
    if (ov_detail::OvStreamFast::Get(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadShort(v);
}
void OvDynArrayStream::ReadLong(std::int32_t& v) {
    ov_detail::StreamImageOf<std::int32_t> bits;
    if (ov_detail::OvStreamFast::Get(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadLong(v);
}
void OvDynArrayStream::ReadDouble(double& v) {
    ov_detail::StreamImageOf<double> bits;
    if (ov_detail::OvStreamFast::Get(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadDouble(v);
}

void OvDynArrayStream::SetLength(std::int32_t n) {
    const std::int32_t oldLength = m_aBytes.GetLength();
    m_aBytes.SetLength(n, true);
    m_nLength = m_aBytes.GetLength();
    if (m_nLength > oldLength)
        std::memset(&m_aBytes[oldLength], 0, static_cast<std::size_t>(m_nLength - oldLength));
}

char& OvDynArrayStream::operator[](std::int32_t i) { return m_aBytes[i]; }
