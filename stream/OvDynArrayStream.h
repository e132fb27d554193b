// SPDX-License-Identifier: MIT
/// \class OvDynArrayStream
/// A stream over one growable byte array held inside it.
///
/// Byte i of the stream is element i of an OvDynArray<char>. Writes at or
/// beyond the end grow the array through its own policy (to the needed length
/// plus the alloc unit when it is full), so with the default alloc unit of
/// 1024 appending costs one reallocation per kilobyte:
///
/// \code
///   OvDynArrayStream s;                 // space size 1024, alloc unit 1024
///   s << std::int32_t(258) << std::int16_t(-2);   // 02 01 00 00 FE FF
///   s.SetLength(4);                     // exact, keeps the first 4 bytes
/// \endcode
///
/// Growth rule: the space size follows the alloc unit exactly; the block
/// behind it grows as OvDynArray<char>'s does (geometrically, at most twice
/// the space size), so writing n bytes costs O(n) whatever the unit.
///
/// The stream's length equals the byte array's length, except that
/// operator[] may grow the array beyond it until the next Write.

#ifndef ORVANBASE_STREAM_OVDYNARRAYSTREAM_H
#define ORVANBASE_STREAM_OVDYNARRAYSTREAM_H

#include "base/OvExport.h"
#include "containers/OvDynArray.h"
#include "stream/OvStream.h"

#include <cstdint>

namespace ov_detail {
struct OvStreamFast;
}

/// \details On allocation failure: a write, SetLength or assignment that fails leaves the stream as
/// it was.
class OV_API OvDynArrayStream : public OvStream {
public:
    /// Position 0, length 0; the byte array has space size 1024 and alloc unit 1024.
    OvDynArrayStream();
    /// Position 0, length 0; the byte array gets this space size and alloc unit.
    explicit OvDynArrayStream(std::int32_t spaceSize, std::int32_t allocUnit = 1024);
    /// Same bytes, position and length; the byte array is a copy (space size = its length,
    /// alloc unit 10).
    OvDynArrayStream(const OvDynArrayStream& other);
    /// Takes the position and length, then assigns the byte array.
    OvDynArrayStream& operator=(const OvDynArrayStream& other);
    /// Releases the byte array.
    ///
    /// Virtual slot 14.
    ~OvDynArrayStream() override;

    /// Position 0, length 0; the byte storage stays allocated.
    ///
    /// Virtual slot 1.
    void Reset() override;
    /// Stores n bytes from p at the position, growing the array when they reach
    /// beyond it; the length becomes the array's length. The position does not move.
    /// Bytes between the old end and a position beyond it read as 0. p may point into the
    /// stream's own bytes: they are copied as they stood before the call. A write that
    /// would reach past index 2^31 - 2 is refused: nothing changes.
    ///
    /// Virtual slot 2.
    void Write(void* p, std::int32_t n) override;
    /// Copies at most n bytes from the position, never past the array's end.
    ///
    /// Virtual slot 3.
    void Read(void* p, std::int32_t n) override;

    // The typed operations of OvStream: Write or Read, then MoveTo past the
    // value. On an OvDynArrayStream itself they copy the value in one step; a
    // derived stream's own Write, Read and MoveTo are called as OvStream calls them.
    // The operators below do the same inline (stream/OvStreamFast.h).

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
    /// Typed write (the virtual WriteChar, ... slot, inline on an OvDynArrayStream itself
    /// while the byte array has the room); returns the stream so that writes chain.
    OvDynArrayStream& operator<<(char v);
    OvDynArrayStream& operator<<(bool v);
    OvDynArrayStream& operator<<(std::int16_t v);
    OvDynArrayStream& operator<<(std::int32_t v);
    OvDynArrayStream& operator<<(double v);
    ///@}
    /// \name Typed reads
    ///@{
    /// Typed read (the virtual ReadChar, ... slot, inline on an OvDynArrayStream itself
    /// while the whole value is there); returns the stream so that reads chain.
    OvDynArrayStream& operator>>(char& v);
    OvDynArrayStream& operator>>(bool& v);
    OvDynArrayStream& operator>>(std::int16_t& v);
    OvDynArrayStream& operator>>(std::int32_t& v);
    OvDynArrayStream& operator>>(double& v);
    ///@}

    /// Exact reallocation to n bytes, keeping the first min(old, n); the position stays.
    /// A negative n is taken as 0; the bytes it adds are 0.
    void SetLength(std::int32_t n);
    /// Byte i, growing the byte array to i + 1 bytes when i is beyond it; changes neither
    /// the position nor the length. The largest 32-bit i throws std::bad_alloc.
    char& operator[](std::int32_t i);

protected:
    OvDynArray<char> m_aBytes; ///< byte i of the stream is element i

private:
    friend struct ov_detail::OvStreamFast;
    friend class OvDynArrayStreamEx; // sizes its blocks the same way

    /// Grows the byte array to end bytes, more than it holds, as storing the bytes from
    /// first to end - 1 one at a time through its operator[] would: each byte stored at the
    /// end of the space grows it to that index + 1 + the alloc unit.
    void Grow(std::int32_t first, std::int32_t end);
    /// The byte array's length becomes end, more than it is; Grow when it needs more room.
    void Lengthen(std::int32_t first, std::int32_t end);
};

// The inline typed operators, which need the class complete.
#include "stream/OvStreamFast.h"

#endif // ORVANBASE_STREAM_OVDYNARRAYSTREAM_H
