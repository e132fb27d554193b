// SPDX-License-Identifier: MIT
/// \class OvDynArrayStreamEx
/// A stream over a chain of fixed-size blocks.
///
/// Stream byte i lies in block i / unit size at offset i % unit size. Each
/// block is an OvDynArrayStream of exactly one unit size, owned by the block
/// array. Growing never moves bytes already written: a write that runs past
/// the last block appends whole new blocks (every block up to the one that
/// receives the last byte), and a typed value may straddle two blocks.
///
/// \code
///   OvDynArrayStreamEx s(4096);         // blocks of 4 KiB
///   for (std::int32_t i = 0; i < n; ++i)
///       s << i;                         // one new block per 4 KiB
///   s.MoveToFirst();
/// \endcode
///
/// Copies copy every block, so that two streams never share one. Growth
/// rule: the block array's slots grow as OvDynArray's pointer blocks do
/// (geometrically behind the space size), so n blocks cost O(n) to file.

#ifndef ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H
#define ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H

#include "base/OvExport.h"
#include "containers/OvDynPArray.h"
#include "stream/OvDynArrayStream.h"
#include "stream/OvStream.h"

#include <cstdint>

/// \details On allocation failure: a failed write keeps the bytes and length; a failed copy changes
/// nothing.
class OV_API OvDynArrayStreamEx : public OvStream {
public:
    /// Position 0, length 0, no blocks of 1024 bytes yet.
    OvDynArrayStreamEx();
    /// Position 0, length 0, no blocks.
    /// A unit size of 0 or less is replaced by 1024.
    explicit OvDynArrayStreamEx(std::int32_t unitSize);
    /// Position, length and unit size of other, and a copy of each of its blocks.
    OvDynArrayStreamEx(const OvDynArrayStreamEx& other);
    /// Position, length and unit size of other, and a copy of each of its blocks.
    OvDynArrayStreamEx& operator=(const OvDynArrayStreamEx& other);
    /// Deletes every block.
    ///
    /// Virtual slot 14.
    ~OvDynArrayStreamEx() override;

    /// The block that holds stream byte i: i / unit size.
    std::int32_t IndexToUnit(std::int32_t i) const { return i / m_nUnitSize; }
    /// The offset of byte i in its block: i % unit size.
    std::int32_t GetIndexInUnit(std::int32_t i) const { return i % m_nUnitSize; }

    /// Position 0, length 0, and every block deleted.
    ///
    /// Virtual slot 1.
    void Reset() override;
    /// Stores n bytes from p at the position, appending the blocks up to the one
    /// that receives the last byte. The position does not move. A write that would reach
    /// past index 2^31 - 2 is refused: nothing changes.
    ///
    /// Virtual slot 2.
    void Write(void* p, std::int32_t n) override;
    /// Copies at most n bytes from the position, never past the length.
    ///
    /// Virtual slot 3.
    void Read(void* p, std::int32_t n) override;

    // The typed operations of OvStream: Write or Read, then MoveTo past the
    // value. On an OvDynArrayStreamEx itself a value inside one block is
    // copied in one step; everything else runs as OvStream runs it. The
    // operators below do the same inline (stream/OvStreamFast.h).

    void WriteChar(char v) override;
    void WriteBool(bool v) override;
    void WriteShort(std::int16_t v) override;
    void WriteLong(std::int32_t v) override;
    void WriteDouble(double v) override;
    void ReadChar(char& v) override;
    /// Any byte other than 0x00 reads as true.
    void ReadBool(bool& v) override;
    void ReadShort(std::int16_t& v) override;
    void ReadLong(std::int32_t& v) override;
    void ReadDouble(double& v) override;

    using OvStream::operator<<;
    using OvStream::operator>>;
    /// \name Typed writes
    ///@{
    /// Typed write (the virtual WriteChar, ... slot, inline on an OvDynArrayStreamEx
    /// itself for a value inside a block that exists); returns the stream.
    OvDynArrayStreamEx& operator<<(char v) { return Put(v); }
    OvDynArrayStreamEx& operator<<(bool v) { return Put(v); }
    OvDynArrayStreamEx& operator<<(std::int16_t v) { return Put(v); }
    OvDynArrayStreamEx& operator<<(std::int32_t v) { return Put(v); }
    OvDynArrayStreamEx& operator<<(double v) { return Put(v); }
    ///@}
    /// \name Typed reads
    ///@{
    /// Typed read (the virtual ReadChar, ... slot, inline on an OvDynArrayStreamEx itself
    /// for a value inside one block before the length); returns the stream.
    OvDynArrayStreamEx& operator>>(char& v) { return Get(v); }
    OvDynArrayStreamEx& operator>>(bool& v) { return Get(v); }
    OvDynArrayStreamEx& operator>>(std::int16_t& v) { return Get(v); }
    OvDynArrayStreamEx& operator>>(std::int32_t& v) { return Get(v); }
    OvDynArrayStreamEx& operator>>(double& v) { return Get(v); }
    ///@}

protected:
    std::int32_t m_nUnitSize;                ///< bytes per block, > 0
    OvDynPArray<OvDynArrayStream> m_aBlocks; ///< block k holds bytes k * unit to (k + 1) * unit - 1

private:
    friend struct ov_detail::OvStreamFast;

    void AppendBlock();
    template <class V>
    OvDynArrayStreamEx& Put(V v) {
        ov_detail::OvStreamFast::WriteBlock(*this, v);
        return *this;
    }
    template <class V>
    OvDynArrayStreamEx& Get(V& v) {
        ov_detail::OvStreamFast::ReadBlock(*this, v);
        return *this;
    }
};

#endif // ORVANBASE_STREAM_OVDYNARRAYSTREAMEX_H
