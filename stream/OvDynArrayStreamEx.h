// OvDynArrayStreamEx.h - a stream over a chain of fixed-size blocks.
//
// Stream byte i lies in block i / unit size at offset i % unit size. Each
// block is an OvDynArrayStream of exactly one unit size, owned by the block
// array. Growing never moves bytes already written: a write that runs past
// the last block appends whole new blocks (every block up to the one that
// receives the last byte), and a typed value may straddle two blocks.
//
//   OvDynArrayStreamEx s(4096);         // blocks of 4 KiB
//   for (std::int32_t i = 0; i < n; ++i)
//       s << i;                         // one new block per 4 KiB
//   s.MoveToFirst();
//
// Copies copy every block, so that two streams never share one.

#ifndef ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H
#define ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H

#include <cstdint>
#include <limits>
#include <typeinfo>

#include "base/OvExport.h"
#include "containers/OvDynPArray.h"
#include "stream/OvDynArrayStream.h"
#include "stream/OvStream.h"

/// On allocation failure: a failed write keeps the bytes and length; a failed copy changes nothing.
class OV_API OvDynArrayStreamEx : public OvStream {
public:
    /// Position 0, length 0, no blocks.
    /// A unit size of 0 or less is replaced by 1024.
    explicit OvDynArrayStreamEx(std::int32_t unitSize = 1024);
    /// Position, length and unit size of other, and a copy of each of its blocks.
    OvDynArrayStreamEx(const OvDynArrayStreamEx& other);
    /// Position, length and unit size of other, and a copy of each of its blocks.
    OvDynArrayStreamEx& operator=(const OvDynArrayStreamEx& other);
    /// Slot 14: deletes every block.
    ~OvDynArrayStreamEx() override;

    /// The block that holds stream byte i: i / unit size.
    std::int32_t IndexToUnit(std::int32_t i) const { return i / m_nUnitSize; }
    /// The offset of byte i in its block: i % unit size.
    std::int32_t GetIndexInUnit(std::int32_t i) const { return i % m_nUnitSize; }

    /// Slot 1: position 0, length 0, and every block deleted.
    void Reset() override;
    /// Slot 2: stores n bytes from p at the position, appending the blocks up to the one
    /// that receives the last byte. The position does not move. Bytes that would lie at
    /// or past index 2^31 - 1 are not written.
    void Write(void* p, std::int32_t n) override;
    /// Slot 3: copies at most n bytes from the position, never past the length.
    void Read(void* p, std::int32_t n) override;

    // The typed operations of OvStream: Write or Read, then MoveTo past the
    // value. On an OvDynArrayStreamEx itself a value inside one block is
    // stored or fetched inline; everything else runs as OvStream runs it.

    void WriteChar(char v) override {
        if (!PutFast(&v, 1))
            OvStream::WriteChar(v);
    }
    void WriteBool(bool v) override {
        const char byte = v ? 1 : 0;
        if (!PutFast(&byte, 1))
            OvStream::WriteBool(v);
    }
    void WriteShort(std::int16_t v) override {
        if (!PutFast(&v, 2))
            OvStream::WriteShort(v);
    }
    void WriteLong(std::int32_t v) override {
        if (!PutFast(&v, 4))
            OvStream::WriteLong(v);
    }
    void WriteDouble(double v) override {
        if (!PutFast(&v, 8))
            OvStream::WriteDouble(v);
    }
    void ReadChar(char& v) override {
        if (!GetFast(&v, 1))
            OvStream::ReadChar(v);
    }
    void ReadShort(std::int16_t& v) override {
        if (!GetFast(&v, 2))
            OvStream::ReadShort(v);
    }
    void ReadLong(std::int32_t& v) override {
        if (!GetFast(&v, 4))
            OvStream::ReadLong(v);
    }
    void ReadDouble(double& v) override {
        if (!GetFast(&v, 8))
            OvStream::ReadDouble(v);
    }

protected:
    std::int32_t m_nUnitSize;                ///< bytes per block, > 0
    OvDynPArray<OvDynArrayStream> m_aBlocks; ///< block k holds bytes k * unit to (k + 1) * unit - 1

private:
    void AppendBlock();

    /// The block holding stream byte i >= 0 and the offset in it, without a
    /// division when the unit size is a power of two (the default is).
    void Locate(std::int32_t i, std::int32_t& block, std::int32_t& offset) const {
        const auto unit = static_cast<std::uint32_t>(m_nUnitSize);
        const auto u = static_cast<std::uint32_t>(i);
        if ((unit & (unit - 1)) == 0) {
            block = static_cast<std::int32_t>(u >> __builtin_ctz(unit));
            offset = static_cast<std::int32_t>(u & (unit - 1));
        } else {
            block = static_cast<std::int32_t>(u / unit);
            offset = static_cast<std::int32_t>(u % unit);
        }
    }

    /// Write(p, n), then MoveTo(position + n), inline; false, doing nothing, unless this is
    /// an OvDynArrayStreamEx itself on a little-endian host and the n bytes lie in one block
    /// below position 2^31 - 1.
    bool PutFast(const void* p, std::int32_t n) {
        if (!OvDynArrayStream::kLittleEndian ||
            m_nCur > std::numeric_limits<std::int32_t>::max() - n ||
            &typeid(*this) != &typeid(OvDynArrayStreamEx))
            return false;
        std::int32_t k, offset;
        Locate(m_nCur, k, offset);
        if (offset > m_nUnitSize - n)
            return false; // the value straddles two blocks
        while (m_aBlocks.GetLength() <= k)
            AppendBlock();
        // The block made by AppendBlock is a plain one: its MoveTo, then its Write inside
        // its bytes, then the block array's cursor moves on to the next block. The bytes
        // are stored before the fields (see WriteIn).
        OvDynArrayStream* block = m_aBlocks.GetAt(k);
        const std::int32_t end = m_nCur + n;
        block->WriteIn(p, n, offset);
        block->m_nCur = offset;
        m_aBlocks.MoveTo(k + 1);
        m_nCur = end;
        if (end > m_nLength)
            m_nLength = end;
        return true;
    }
    /// Read(p, n), then MoveTo(position + n), inline; false, doing nothing, unless this is
    /// an OvDynArrayStreamEx itself on a little-endian host and all n bytes lie in one block
    /// before the length.
    bool GetFast(void* p, std::int32_t n) {
        if (!OvDynArrayStream::kLittleEndian || m_nLength - m_nCur < n ||
            &typeid(*this) != &typeid(OvDynArrayStreamEx))
            return false;
        std::int32_t k, offset;
        Locate(m_nCur, k, offset);
        if (offset > m_nUnitSize - n || k >= m_aBlocks.GetLength())
            return false;
        // The block's MoveTo, then its Read; the block array's cursor moves on. The value is
        // stored before the fields (see OvDynArrayStream::ReadIn).
        OvDynArrayStream* block = m_aBlocks.GetAt(k);
        const std::int32_t end = m_nCur + n;
        block->ReadIn(p, n, offset);
        block->m_nCur = offset;
        m_aBlocks.MoveTo(k + 1);
        m_nCur = end;
        return true;
    }
};

#endif // ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H
