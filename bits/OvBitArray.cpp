// SPDX-License-Identifier: MIT
// OvBitArray.cpp - packed units: storage, sizes, whole-array fills and the conversions.

#include "bits/OvBitArray.h"

#include "bits/OvBit2dArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Manages the byte buffer behind an array of packed units: allocating, borrowing, resizing,
// copying and reading it back as numbers. Sizes pass through the checked helpers before storage is
// replaced, so an oversized request throws while the old buffer is still in place. Assignment runs
// through AssignBits, which rescales the unit size, resizes and then copies bytes. Whether a
// buffer is deleted depends on two flags, one fixed at construction and one set when a borrowing
// array allocates for itself.
std::int32_t SupportedUnit(std::int32_t u) { return (u == 1 || u == 2 || u == 4) ? u : 4; }

// Bits are indexed in 32 bits, so no array holds more than 2^31 - 1 of them:
// a larger one cannot be had, as if the memory could not be.
std::int64_t CheckedBits(std::int64_t bits) {
    if (bits > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    return bits;
}

// The length of units of unitSize bits, checked; 0 for none.
std::int32_t CheckedLength(std::int64_t n, std::int32_t unitSize) {
    if (n <= 0)
        return 0;
    // Called only for its throw. The product is 64-bit, and since a unit has at least one bit,
    // passing here also proves that n fits the cast below.
    CheckedBits(n * unitSize);
    return static_cast<std::int32_t>(n);
}

std::size_t BytesOf(std::int32_t length, std::int32_t unitSize) {
    std::int64_t bits = static_cast<std::int64_t>(length) * unitSize;
    // Rounds up to whole bytes: 5 two-bit units are 10 bits, and (10 + 7) / 8 gives 2.
    return bits <= 0 ? 0 : static_cast<std::size_t>((bits + 7) / 8);
}

} // namespace

OvBitArray::OvBitArray(std::int32_t length, std::int32_t unitSize)
    : m_nUnitSize(SupportedUnit(unitSize)), m_nLength(CheckedLength(length, m_nUnitSize)),
      m_bOwner(true) {
    if (m_nLength > 0) {
        std::size_t bytes = BytesOf(m_nLength, m_nUnitSize);
        m_pData = new char[bytes];
        std::memset(m_pData, 0, bytes);
    }
}

OvBitArray::OvBitArray(void* buffer, std::int32_t bytes, bool attach)
    : m_nUnitSize(1), m_nLength(CheckedLength(static_cast<std::int64_t>(bytes) * 8, 1)),
      m_bOwner(!attach) {
    if (attach) {
        m_pData = static_cast<char*>(buffer);
    } else if (bytes > 0) {
        m_pData = new char[bytes];
        std::memcpy(m_pData, buffer, static_cast<std::size_t>(bytes));
    }
}

OvBitArray::~OvBitArray() { FreeStorage(); }

void OvBitArray::FreeStorage() {
    if (m_pData && (m_bOwner || m_bSelfAllocated))
        delete[] m_pData;
    m_pData = nullptr;
    m_bSelfAllocated = false;
}

OvBitArray& OvBitArray::operator=(const OvBitArray& src) {
    if (this == &src)
        return *this;
    AssignBits(src);
    // The destructor and assignment are not virtual, so this flag, set by the grid's constructor,
    // is what makes the downcast valid.
    if (m_bGrid)
        static_cast<OvBit2dArray*>(this)->TakeShape(src);
    return *this;
}

void OvBitArray::AssignBits(const OvBitArray& src) {
    if (this == &src)
        return;
    const std::int32_t unit = m_nUnitSize, length = m_nLength;
    try {
        // Must precede ReAllocate, which sizes the new block with the current unit size.
        SetUnitSize(src.m_nUnitSize);
        ReAllocate(src.m_nLength);
    } catch (...) {
        // No storage was replaced: put the figures back, so that they (and a grid's
        // counts) still describe the bytes.
        m_nUnitSize = unit;
        m_nLength = length;
        throw;
    }
    std::size_t bytes = BytesOf(src.m_nLength, src.m_nUnitSize);
    if (bytes > 0 && m_pData && src.m_pData)
        std::memmove(m_pData, src.m_pData, bytes); // two views may share a buffer
}

void OvBitArray::SetUnitSize(std::int32_t u) {
    u = SupportedUnit(u);
    // Uses the old unit size, so it has to run before that field is overwritten: 5 one-bit units
    // become 5 * 1 / 4 = 1 four-bit unit.
    m_nLength = CheckedLength(static_cast<std::int64_t>(m_nLength) * m_nUnitSize / u, u);
    m_nUnitSize = u;
}

std::int32_t OvBitArray::GetBitSize() const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(m_nLength) * m_nUnitSize);
}

std::int32_t OvBitArray::GetByteSize() const {
    return static_cast<std::int32_t>(BytesOf(m_nLength, m_nUnitSize));
}

// Adding the remainder test instead of 7 keeps counts near the 32-bit maximum from overflowing; 9
// bits give 2.
std::int32_t OvBitArray::BitToByte(std::int32_t bits) { return bits / 8 + (bits % 8 != 0 ? 1 : 0); }

void OvBitArray::SetAll(char v) {
    for (std::int32_t i = 0; i < m_nLength; ++i)
        SetValue(i, v);
}

void OvBitArray::SetAll() {
    if (m_pData)
        std::memset(m_pData, 0xFF, BytesOf(m_nLength, m_nUnitSize));
}

void OvBitArray::ResetAll() {
    if (m_pData)
        std::memset(m_pData, 0, BytesOf(m_nLength, m_nUnitSize));
}

void OvBitArray::ReAllocate(std::int32_t n) {
    if (n == m_nLength)
        return;
    CheckedLength(n, m_nUnitSize);
    char* data = nullptr;
    if (n > 0) {
        std::size_t bytes = BytesOf(n, m_nUnitSize);
        data = new char[bytes];
        // Counted in whole bytes: growing from 10 to 20 one-bit units copies 2 bytes and clears
        // the third.
        std::size_t kept = m_pData ? BytesOf(std::min(m_nLength, n), m_nUnitSize) : 0;
        if (kept > 0)
            std::memcpy(data, m_pData, kept);
        std::memset(data + kept, 0, bytes - kept);
    }
    // The old block goes only after the new one is allocated and filled, since it is the source of
    // the copy.
    FreeStorage();
    m_pData = data;
    m_nLength = n > 0 ? n : 0;
    m_bSelfAllocated = data != nullptr && !m_bOwner;
}

void OvBitArray::Attach(std::int32_t bytes, char* buffer) {
    const std::int32_t length =
        CheckedLength(static_cast<std::int64_t>(bytes) * 8 / m_nUnitSize, m_nUnitSize);
    // Attaching the current buffer again must not free it, so only the length changes.
    if (buffer != m_pData) {
        FreeStorage();
        // The ownership flag stays as constructed: an owning array will delete[] this buffer, so
        // it must come from new char[].
        m_pData = buffer;
    }
    m_nLength = length;
}

char* OvBitArray::Detach() {
    char* data = m_pData;
    m_pData = nullptr;
    m_nLength = 0;
    m_bSelfAllocated = false;
    return data;
}

std::uint64_t OvBitArray::ReadLittleEndian(int bytes) const {
    std::int32_t available = m_pData ? GetByteSize() : 0;
    std::uint64_t value = 0;
    // Shifting bytes makes the result independent of the host's byte order: 0x34, 0x12 read as
    // 0x1234. The unsigned cast prevents sign extension.
    for (int b = 0; b < bytes && b < available; ++b)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_pData[b])) << (8 * b);
    return value;
}

OvBitArray::operator char() const { return static_cast<char>(ReadLittleEndian(1)); }

OvBitArray::operator int() const {
    auto bits = static_cast<std::uint32_t>(ReadLittleEndian(4));
    int value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

OvBitArray::operator float() const {
    auto bits = static_cast<std::uint32_t>(ReadLittleEndian(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

OvBitArray::operator double() const {
    std::uint64_t bits = ReadLittleEndian(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
