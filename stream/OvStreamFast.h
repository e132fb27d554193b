// SPDX-License-Identifier: MIT
/// \class OvStreamFast
/// The inline path of the typed stream operations.
///
/// A typed write is defined as the virtual Write of the value's bytes, then
/// the virtual MoveTo past them; a typed read likewise. On an OvDynArrayStream
/// or an OvDynArrayStreamEx itself the same effect is reached with one copy:
/// the value's little-endian image goes straight into the bytes, and the
/// fields those calls would leave are stored directly. The stream classes'
/// operator<< and operator>> run this path in the caller's code, so that
/// writing or reading a value costs no call when nothing has to grow:
///
/// \code
///   OvDynArrayStream s(1 << 20);
///   for (std::int32_t i = 0; i < n; ++i)
///       s << i;                        // inline: a type test, a copy, the fields
/// \endcode
///
/// The path is taken only when the stream's dynamic type is the library's own
/// class, told by comparing its type_info by address; a derived stream (whose
/// own Write, Read and MoveTo must be called), a write that needs more room or
/// a new block, a value that would end past position 2^31 - 1, a read with
/// fewer bytes left than the value needs and a value that straddles two blocks
/// call the virtual typed operation instead, which runs the general path. The
/// virtual typed operations (WriteLong, ...) take this path too.

#ifndef ORVANBASE_STREAM_OVSTREAMFAST_H
#define ORVANBASE_STREAM_OVSTREAMFAST_H

#include "base/OvByteOrder.h"
#include "stream/OvDynArrayStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace ov_detail {

/// v with its bytes in stream order, least significant first on every host (see
/// base/OvByteOrder.h). Applying it twice gives v back, so it serves reads as well.
template <class U>
inline U StreamOrder(U v) {
    return OvLittleEndian(v);
}

/// The bits of a double as an integer and back.
inline std::uint64_t DoubleBits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
inline double BitsDouble(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

/// The stream-order image of each typed value, and the value of an image.
inline std::uint8_t StreamImage(char v) { return static_cast<std::uint8_t>(v); }
inline std::uint8_t StreamImage(bool v) { return v ? 1 : 0; }
inline std::uint16_t StreamImage(std::int16_t v) {
    return StreamOrder(static_cast<std::uint16_t>(v));
}
inline std::uint32_t StreamImage(std::int32_t v) {
    return StreamOrder(static_cast<std::uint32_t>(v));
}
inline std::uint64_t StreamImage(double v) { return StreamOrder(DoubleBits(v)); }

inline void FromImage(std::uint8_t bits, char& v) { v = static_cast<char>(bits); }
inline void FromImage(std::uint8_t bits, bool& v) { v = bits != 0; }
inline void FromImage(std::uint16_t bits, std::int16_t& v) {
    v = static_cast<std::int16_t>(StreamOrder(bits));
}
inline void FromImage(std::uint32_t bits, std::int32_t& v) {
    v = static_cast<std::int32_t>(StreamOrder(bits));
}
inline void FromImage(std::uint64_t bits, double& v) { v = BitsDouble(StreamOrder(bits)); }

/// The image type of each typed value.
template <class V>
using StreamImageOf = decltype(StreamImage(V()));

struct OvStreamFast {
    static constexpr std::int32_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

    /// True when s is of class S itself, whose Write, Read and MoveTo are known. The
    /// type_info objects are compared by address: equal ones are the same type for sure,
    /// and a second copy of the same type_info only sends a call down the general path.
    template <class S>
    static bool IsPlain(const S& s) {
        return &typeid(s) == &typeid(S);
    }

    // --- the array stream ---------------------------------------------------------

    /// Write(&bits, sizeof bits) and MoveTo past it on a plain array stream whose byte
    /// array has the room; false, doing nothing, when the general path must run. bits is
    /// in stream order already.
    template <class U>
    static bool Put(OvDynArrayStream& s, U bits) {
        constexpr std::int32_t n = sizeof(U);
        const std::int32_t at = s.m_nCur;
        OvDynArray<char>& bytes = s.m_aBytes;
        const std::int32_t length = bytes.GetLength();
        if (at > kMaxPosition - n || at + n > bytes.GetSpaceSize() || !IsPlain(s))
            return false;
        if (at + n > length) {
            // What the byte array's growth gives when the room is there: the length only.
            bytes.OvDynArray<char>::ReAllocate(at + n);
            if (at > length)
                std::memset(bytes.begin() + length, 0, static_cast<std::size_t>(at - length));
        }
        WriteIn(s, &bits, n, at);
        s.m_nCur = at + n;
        return true;
    }

    /// Read(&bits, sizeof bits) and MoveTo past it on a plain array stream holding the
    /// whole value; false, doing nothing, otherwise. bits comes back in stream order.
    template <class U>
    static bool Get(OvDynArrayStream& s, U& bits) {
        constexpr std::int32_t n = sizeof(U);
        const std::int32_t at = s.m_nCur;
        if (s.m_aBytes.GetLength() - at < n || !IsPlain(s))
            return false;
        ReadIn(s, &bits, n, at);
        s.m_nCur = at + n;
        return true;
    }

    /// Write(p, n) at position at, for 0 < n bytes that lie in the byte array from there:
    /// the bytes, the byte array's cursor on the last of them, the length.
    static void WriteIn(OvDynArrayStream& s, const void* p, std::int32_t n, std::int32_t at) {
        OvDynArray<char>& bytes = s.m_aBytes;
        const std::int32_t length = bytes.GetLength();
        std::memcpy(bytes.begin() + at, p, static_cast<std::size_t>(n));
        bytes.OvDynArrayBase<char>::MoveTo(at + n - 1);
        s.m_nLength = length;
    }

    /// Read(p, n) at position at, for n bytes that lie in the byte array from there.
    static void ReadIn(OvDynArrayStream& s, void* p, std::int32_t n, std::int32_t at) {
        std::memcpy(p, s.m_aBytes.begin() + at, static_cast<std::size_t>(n));
        s.m_aBytes.OvDynArrayBase<char>::MoveTo(at + n);
    }

    // --- the block stream (S is OvDynArrayStreamEx, complete where these are used) -----

    /// The block holding stream byte i >= 0 and the offset in it, without a division when
    /// the unit size is a power of two (the default is).
    static void Locate(std::int32_t unitSize, std::int32_t i, std::int32_t& block,
                       std::int32_t& offset) {
        const auto unit = static_cast<std::uint32_t>(unitSize);
        const auto u = static_cast<std::uint32_t>(i);
        if ((unit & (unit - 1)) == 0) {
            block = static_cast<std::int32_t>(u >> OvCountTrailingZeros(unit));
            offset = static_cast<std::int32_t>(u & (unit - 1));
        } else {
            block = static_cast<std::int32_t>(u / unit);
            offset = static_cast<std::int32_t>(u % unit);
        }
    }

    /// The block array's cursor to block k + 1, stored only when it moves: stores, not
    /// loads, are what a run of typed values inside one block waits for.
    template <class S>
    static void NextBlock(S& s, std::int32_t k) {
        if (s.m_aBlocks.GetCur() != k + 1)
            s.m_aBlocks.OvDynArrayBase<OvDynArrayStream*>::MoveTo(k + 1);
    }

    /// As Put, on a plain block stream for a value inside one block that exists.
    template <class S, class U>
    static bool PutBlock(S& s, U bits) {
        constexpr std::int32_t n = sizeof(U);
        const std::int32_t at = s.m_nCur;
        if (at > kMaxPosition - n || !IsPlain(s))
            return false;
        std::int32_t k, offset;
        Locate(s.m_nUnitSize, at, k, offset);
        if (offset > s.m_nUnitSize - n || k >= s.m_aBlocks.GetLength())
            return false; // the value straddles two blocks, or its block is still to come
        // The block is a plain one: its MoveTo, then its Write inside its bytes, then the
        // block array's cursor moves on to the next block.
        OvDynArrayStream* block = s.m_aBlocks.begin()[k];
        const std::int32_t end = at + n;
        const std::int32_t length = s.m_nLength;
        WriteIn(*block, &bits, n, offset);
        block->m_nCur = offset;
        NextBlock(s, k);
        s.m_nCur = end;
        if (end > length)
            s.m_nLength = end;
        return true;
    }

    /// As Get, on a plain block stream for a value inside one block before the length.
    template <class S, class U>
    static bool GetBlock(S& s, U& bits) {
        constexpr std::int32_t n = sizeof(U);
        const std::int32_t at = s.m_nCur;
        if (s.m_nLength - at < n || !IsPlain(s))
            return false;
        std::int32_t k, offset;
        Locate(s.m_nUnitSize, at, k, offset);
        if (offset > s.m_nUnitSize - n || k >= s.m_aBlocks.GetLength())
            return false;
        OvDynArrayStream* block = s.m_aBlocks.begin()[k];
        ReadIn(*block, &bits, n, offset);
        block->m_nCur = offset;
        NextBlock(s, k);
        s.m_nCur = at + n;
        return true;
    }

    /// A typed write on the stream s: inline when it applies, else its virtual slot.
    template <class V>
    static void Write(OvDynArrayStream& s, V v) {
        if (!Put(s, StreamImage(v)))
            s.OvStream::operator<<(v);
    }
    template <class V>
    static void Read(OvDynArrayStream& s, V& v) {
        StreamImageOf<V> bits;
        if (Get(s, bits))
            FromImage(bits, v);
        else
            s.OvStream::operator>>(v);
    }
    template <class S, class V>
    static void WriteBlock(S& s, V v) {
        if (!PutBlock(s, StreamImage(v)))
            s.OvStream::operator<<(v);
    }
    template <class S, class V>
    static void ReadBlock(S& s, V& v) {
        StreamImageOf<V> bits;
        if (GetBlock(s, bits))
            FromImage(bits, v);
        else
            s.OvStream::operator>>(v);
    }
};

} // namespace ov_detail

inline OvDynArrayStream& OvDynArrayStream::operator<<(char v) {
    ov_detail::OvStreamFast::Write(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator<<(bool v) {
    ov_detail::OvStreamFast::Write(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator<<(std::int16_t v) {
    ov_detail::OvStreamFast::Write(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator<<(std::int32_t v) {
    ov_detail::OvStreamFast::Write(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator<<(double v) {
    ov_detail::OvStreamFast::Write(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator>>(char& v) {
    ov_detail::OvStreamFast::Read(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator>>(bool& v) {
    ov_detail::OvStreamFast::Read(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator>>(std::int16_t& v) {
    ov_detail::OvStreamFast::Read(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator>>(std::int32_t& v) {
    ov_detail::OvStreamFast::Read(*this, v);
    return *this;
}
inline OvDynArrayStream& OvDynArrayStream::operator>>(double& v) {
    ov_detail::OvStreamFast::Read(*this, v);
    return *this;
}

#endif // ORVANBASE_STREAM_OVSTREAMFAST_H
