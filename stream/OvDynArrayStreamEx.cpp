// SPDX-License-Identifier: MIT
// OvDynArrayStreamEx.cpp - the block stream: block growth, block-wise writes
// and reads, and the typed operations through stream/OvStreamFast.h.

#include "stream/OvDynArrayStreamEx.h"

#include "stream/OvStreamFast.h"

#include <algorithm>
#include <limits>
#include <memory>

OvDynArrayStreamEx::OvDynArrayStreamEx() : OvDynArrayStreamEx(1024) {}

// Replacing a zero or negative unit with 1024 keeps the divisor that Write and Read use to split a
// position above zero.
OvDynArrayStreamEx::OvDynArrayStreamEx(std::int32_t unitSize)
    : m_nUnitSize(unitSize > 0 ? unitSize : 1024), m_aBlocks(0, 10) {}

OvDynArrayStreamEx::OvDynArrayStreamEx(const OvDynArrayStreamEx& other)
    : OvStream(other), m_nUnitSize(other.m_nUnitSize), m_aBlocks(other.m_aBlocks) {}

OvDynArrayStreamEx& OvDynArrayStreamEx::operator=(const OvDynArrayStreamEx& other) {
    if (this == &other)
        return *this;
    // The copies of the blocks are made aside first: when they cannot be made, the
    // stream stays as it was, and its length never runs ahead of its blocks.
    OvDynPArray<OvDynArrayStream> blocks(other.m_aBlocks);
    // Read in its own statement because the evaluation order of call arguments is not fixed, and
    // Detach could otherwise run first.
    const std::int32_t count = blocks.GetLength();
    m_aBlocks.Attach(count, blocks.Detach());
    AssignFields(other);
    // The unit must change together with the blocks, because it decides which block and offset a
    // position means.
    m_nUnitSize = other.m_nUnitSize;
    return *this;
}

OvDynArrayStreamEx::~OvDynArrayStreamEx() = default;

void OvDynArrayStreamEx::Reset() {
    OvStream::Reset();
    m_aBlocks.Reset();
}

// The block is released if sizing or filing it fails.
void OvDynArrayStreamEx::AppendBlock() {
    std::unique_ptr<OvDynArrayStream> block(new OvDynArrayStream(m_nUnitSize, 1024));
    // The block gets its full length at once, filled with zeros, so block->Read can deliver any
    // part of it, including bytes not yet written.
    block->SetLength(m_nUnitSize);
    m_aBlocks.Append(block.get());
    block.release();
}

// Splits the bytes over the blocks and leaves the position alone. With a unit of 1024, 100 bytes
// at position 1000 need blocks 0 and 1: 24 bytes go to offset 1000 of the first, 76 to the start
// of the second, and the length becomes at least 1100.
void OvDynArrayStreamEx::Write(void* p, std::int32_t n) {
    // Compared by subtraction because m_nCur + n could overflow 32 bits.
    if (n > std::numeric_limits<std::int32_t>::max() - m_nCur)
        return; // would pass the largest length
    const std::int64_t last = (std::int64_t(m_nCur) + n - 1) / m_nUnitSize;
    // All blocks exist before the first byte is copied. If one cannot be made, the stored bytes
    // and the length are unchanged, and blocks already appended remain as room.
    while (m_aBlocks.GetLength() <= last)
        AppendBlock();

    auto* bytes = static_cast<char*>(p);
    m_aBlocks.MoveTo(m_nCur / m_nUnitSize);
    for (std::int32_t written = 0; written < n;) {
        OvDynArrayStream* block = m_aBlocks.GetCurData();
        block->MoveTo(written == 0 ? m_nCur % m_nUnitSize : 0);
        // Capping the count at the block's remaining room means block->Write never grows a block
        // beyond the unit size.
        const std::int32_t count = std::min(m_nUnitSize - block->GetCur(), n - written);
        block->Write(bytes + written, count);
        m_aBlocks.MoveToNext();
        written += count;
    }
    // Overwriting earlier bytes never shortens the stream. The length counts bytes up to the
    // furthest write, not the capacity of the blocks.
    if (m_nCur + n > m_nLength)
        m_nLength = m_nCur + n;
}

void OvDynArrayStreamEx::Read(void* p, std::int32_t n) {
    // Zero or negative at or past the end, in which case nothing is copied. On a short read the
    // rest of p stays untouched and the caller is not told.
    const std::int32_t wanted = std::min(n, m_nLength - m_nCur);
    auto* bytes = static_cast<char*>(p);
    m_aBlocks.MoveTo(m_nCur / m_nUnitSize);
    for (std::int32_t done = 0; done < wanted && !m_aBlocks.IsOut();) {
        OvDynArrayStream* block = m_aBlocks.GetCurData();
        block->MoveTo(done == 0 ? m_nCur % m_nUnitSize : 0);
        const std::int32_t count = std::min(m_nUnitSize - block->GetCur(), wanted - done);
        block->Read(bytes + done, count);
        m_aBlocks.MoveToNext();
        done += count;
    }
}

// The inline path when it applies; otherwise OvStream's general one, which
// calls the slots (a derived stream's own, or this class's when it must grow).
void OvDynArrayStreamEx::WriteChar(char v) {
    // PutBlock must leave the stream unchanged when it returns false, or the fallback would store
    // the value a second time.
    if (!ov_detail::OvStreamFast::PutBlock(*this, ov_detail::StreamImage(v)))
        OvStream::WriteChar(v);
}
void OvDynArrayStreamEx::WriteBool(bool v) {
    if (!ov_detail::OvStreamFast::PutBlock(*this, ov_detail::StreamImage(v)))
        OvStream::WriteBool(v);
}
void OvDynArrayStreamEx::WriteShort(std::int16_t v) {
    if (!ov_detail::OvStreamFast::PutBlock(*this, ov_detail::StreamImage(v)))
        OvStream::WriteShort(v);
}
void OvDynArrayStreamEx::WriteLong(std::int32_t v) {
    // The fallback reaches Write, which can split a value: with a unit of 1024, a long at position
    // 1022 puts two bytes in each of two blocks.
    if (!ov_detail::OvStreamFast::PutBlock(*this, ov_detail::StreamImage(v)))
        OvStream::WriteLong(v);
}
void OvDynArrayStreamEx::WriteDouble(double v) {
    if (!ov_detail::OvStreamFast::PutBlock(*this, ov_detail::StreamImage(v)))
        OvStream::WriteDouble(v);
}
void OvDynArrayStreamEx::ReadChar(char& v) {
    ov_detail::StreamImageOf<char> bits;
    if (ov_detail::OvStreamFast::GetBlock(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadChar(v);
}
void OvDynArrayStreamEx::ReadBool(bool& v) {
    // The byte is converted by FromImage rather than copied into v, since a byte such as 02 is not
    // a valid bool representation.
    ov_detail::StreamImageOf<bool> bits;
    if (ov_detail::OvStreamFast::GetBlock(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadBool(v);
}
void OvDynArrayStreamEx::ReadShort(std::int16_t& v) {
    ov_detail::StreamImageOf<std::int16_t> bits;
    if (ov_detail::OvStreamFast::GetBlock(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadShort(v);
}
void OvDynArrayStreamEx::ReadLong(std::int32_t& v) {
    ov_detail::StreamImageOf<std::int32_t> bits;
    if (ov_detail::OvStreamFast::GetBlock(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadLong(v);
}
void OvDynArrayStreamEx::ReadDouble(double& v) {
    ov_detail::StreamImageOf<double> bits;
    // The fallback goes through Read, which can join a value from two blocks: with a unit of 1024,
    // a double at position 1020 has four bytes in each.
    if (ov_detail::OvStreamFast::GetBlock(*this, bits))
        ov_detail::FromImage(bits, v);
    else
        OvStream::ReadDouble(v);
}
