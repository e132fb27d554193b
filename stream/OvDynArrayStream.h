// OvDynArrayStream.h - a stream over one growable byte array held inside it.
//
// Byte i of the stream is element i of an OvDynArray<char>. Writes at or
// beyond the end grow the array through its own policy (to the needed length
// plus the alloc unit when it is full), so with the default alloc unit of
// 1024 appending costs one reallocation per kilobyte:
//
//   OvDynArrayStream s;                 // space size 1024, alloc unit 1024
//   s << std::int32_t(258) << std::int16_t(-2);   // 02 01 00 00 FE FF
//   s.SetLength(4);                     // exact, keeps the first 4 bytes
//
// The stream's length equals the byte array's length, except that
// operator[] may grow the array beyond it until the next Write.

#ifndef ORVANBASE_STREAM_OVDYNARRAYSTREAM_H
#define ORVANBASE_STREAM_OVDYNARRAYSTREAM_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "base/OvExport.h"
#include "containers/OvDynArray.h"
#include "stream/OvStream.h"

/// On allocation failure: a write, SetLength or assignment that fails leaves the stream as it was.
class OV_API OvDynArrayStream : public OvStream {
public:
    /// Position 0, length 0; the byte array gets this space size and alloc unit.
    explicit OvDynArrayStream(std::int32_t spaceSize = 1024, std::int32_t allocUnit = 1024);
    /// Same bytes, position and length; the byte array is a copy (space size = its length,
    /// alloc unit 10).
    OvDynArrayStream(const OvDynArrayStream& other);
    /// Takes the position and length, then assigns the byte array.
    OvDynArrayStream& operator=(const OvDynArrayStream& other);
    /// Slot 14: releases the byte array.
    ~OvDynArrayStream() override;

    /// Slot 1: position 0, length 0; the byte storage stays allocated.
    void Reset() override;
    /// Slot 2: stores n bytes from p at the position, growing the array when they reach
    /// beyond it; the length becomes the array's length. The position does not move.
    /// Bytes between the old end and a position beyond it read as 0. Bytes that would lie
    /// at or past index 2^31 - 1 are not written.
    void Write(void* p, std::int32_t n) override {
        // One growth and one copy give the bytes, the length and the space size that
        // storing byte by byte through the array's operator[] gives.
        const std::int32_t room = std::numeric_limits<std::int32_t>::max() - m_nCur;
        n = n < room ? n : room;
        if (n > 0) {
            const std::int32_t end = m_nCur + n;
            const std::int32_t oldLength = m_aBytes.GetLength();
            if (end > oldLength)
                Lengthen(m_nCur, end);
            char* bytes = m_aBytes.begin();
            if (m_nCur > oldLength)
                std::memset(bytes + oldLength, 0, static_cast<std::size_t>(m_nCur - oldLength));
            std::memcpy(bytes + m_nCur, p, static_cast<std::size_t>(n));
            m_aBytes.MoveTo(end - 1);
        }
        m_nLength = m_aBytes.GetLength();
    }
    /// Slot 3: copies at most n bytes from the position, never past the array's end.
    void Read(void* p, std::int32_t n) override {
        const std::int32_t available = m_aBytes.GetLength() - m_nCur;
        const std::int32_t count = n < available ? n : available;
        if (count > 0)
            std::memcpy(p, m_aBytes.begin() + m_nCur, static_cast<std::size_t>(count));
        m_aBytes.MoveTo(m_nCur + (count > 0 ? count : 0));
    }

    // The typed operations of OvStream: Write or Read, then MoveTo past the
    // value. On an OvDynArrayStream itself they run inline; a derived
    // stream's own Write, Read and MoveTo are called as OvStream calls them.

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

    /// Exact reallocation to n bytes, keeping the first min(old, n); the position stays.
    /// A negative n is taken as 0; the bytes it adds are 0.
    void SetLength(std::int32_t n);
    /// Byte i, growing the byte array to i + 1 bytes when i is beyond it; changes neither
    /// the position nor the length.
    char& operator[](std::int32_t i);

protected:
    OvDynArray<char> m_aBytes; ///< byte i of the stream is element i

private:
    friend class OvDynArrayStreamEx; // writes its blocks the same way

    /// Grows the byte array to end bytes, more than it holds, as storing the bytes from
    /// first to end - 1 one at a time through its operator[] would: each byte stored at the
    /// end of the space grows it to that index + 1 + the alloc unit.
    void Grow(std::int32_t first, std::int32_t end);
    /// The byte array's length becomes end, more than it is; Grow when it needs more room.
    void Lengthen(std::int32_t first, std::int32_t end) {
        if (end > m_aBytes.GetSpaceSize())
            Grow(first, end);
        else
            m_aBytes.ReAllocate(end);
    }

    /// True when the host stores values least significant byte first, as the stream does.
    static constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

    /// True when this is an OvDynArrayStream itself, whose Write, Read and MoveTo are known.
    /// The type_info objects are compared by address: equal ones are the same type for sure,
    /// and a copy of the same type_info elsewhere only sends a call down the general path.
    bool IsPlain() const { return &typeid(*this) == &typeid(OvDynArrayStream); }

    /// Write(p, n), then MoveTo(position + n), inline; false, doing nothing, unless this is a
    /// plain stream on a little-endian host and the value fits below position 2^31 - 1.
    bool PutFast(const void* p, std::int32_t n) {
        if (!kLittleEndian || m_nCur > std::numeric_limits<std::int32_t>::max() - n || !IsPlain())
            return false;
        PutAt(p, n);
        return true;
    }
    /// Write(p, n) and MoveTo(position + n) of a plain stream, for position + n < 2^31.
    void PutAt(const void* p, std::int32_t n) {
        const std::int32_t at = m_nCur;
        const std::int32_t end = at + n;
        const std::int32_t oldLength = m_aBytes.GetLength();
        if (end > oldLength) {
            if (oldLength > 0 && at <= oldLength && end <= m_aBytes.GetSpaceSize()) {
                // Appending inside the room, the common case: the byte array's length
                // goes up after the bytes are in (see WriteIn).
                char* bytes = m_aBytes.begin();
                const bool grown = m_nLength != end;
                std::memcpy(bytes + at, p, static_cast<std::size_t>(n));
                m_aBytes.ReAllocate(end);
                m_aBytes.MoveTo(end - 1);
                if (grown)
                    m_nLength = end;
                m_nCur = end;
                return;
            }
            Lengthen(at, end);
            if (at > oldLength)
                std::memset(m_aBytes.begin() + oldLength, 0,
                            static_cast<std::size_t>(at - oldLength));
        }
        WriteIn(p, n, at);
        m_nCur = end;
    }
    /// Write(p, n) at position at, for 0 < n bytes that fit in the byte array from there.
    /// Every field is read before the bytes are stored and written after them: a field
    /// store followed by the byte store would hold up the next call's reading of it.
    void WriteIn(const void* p, std::int32_t n, std::int32_t at) {
        char* bytes = m_aBytes.begin();
        const std::int32_t length = m_aBytes.GetLength();
        const bool grown = m_nLength != length;
        std::memcpy(bytes + at, p, static_cast<std::size_t>(n));
        m_aBytes.MoveTo(at + n - 1);
        if (grown) // stored only when it changes, so as not to merge with the position's store
            m_nLength = length;
    }
    /// Read(p, n), then MoveTo(position + n), inline; false, doing nothing, unless this is a
    /// plain stream on a little-endian host with all n bytes there.
    bool GetFast(void* p, std::int32_t n) {
        if (!kLittleEndian || m_aBytes.GetLength() - m_nCur < n || !IsPlain())
            return false;
        GetAt(p, n);
        return true;
    }
    /// Read(p, n) and MoveTo(position + n) of a plain stream holding n bytes from the position.
    void GetAt(void* p, std::int32_t n) {
        const std::int32_t at = m_nCur;
        ReadIn(p, n, at);
        m_nCur = at + n;
    }
    /// Read(p, n) at position at, for n bytes that lie in the byte array from there. The
    /// value is stored before any field, as in WriteIn; the fence keeps the compiler from
    /// sinking that store (into the caller's variable) below the caller's field stores.
    void ReadIn(void* p, std::int32_t n, std::int32_t at) {
        std::memcpy(p, m_aBytes.begin() + at, static_cast<std::size_t>(n));
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_aBytes.MoveTo(at + n);
    }
};

#endif // ORVANBASE_STREAM_OVDYNARRAYSTREAM_H
