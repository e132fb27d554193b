// SPDX-License-Identifier: MIT
/// \class OvStream
/// The base binary stream: a position and a length over some
/// byte store, raw block Write and Read at the position, and typed writes and
/// reads in the library's stream byte format.
///
/// Typed values are stored back to back, without tags, padding or alignment,
/// least significant byte first whatever the host's byte order:
///
/// \code
///   type           bytes  encoding
///   char           1      the byte itself
///   bool           1      0x00 false, 0x01 true
///   std::int16_t   2      two's complement
///   std::int32_t   4      two's complement
///   double         8      IEEE 754 binary64
/// \endcode
///
/// The typed operations write or read at the position and move it past the
/// value; Write and Read never move it. A typical use:
///
/// \code
///   OvDynArrayStream s;
///   s << std::int32_t(258) << 2.5 << true;
///   s.MoveToFirst();
///   std::int32_t n; double d; bool b;
///   s >> n >> d >> b;           // until s.IsOut()
/// \endcode
///
/// OvStream itself stores nothing (its Write and Read do nothing); derived
/// streams supply the byte store by overriding Reset, Write and Read.

#ifndef ORVANBASE_STREAM_OVSTREAM_H
#define ORVANBASE_STREAM_OVSTREAM_H

#include "base/OvExport.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace ov_detail {

/// Values that would silently turn into a bool and be written as one byte: pointers,
/// arrays (string literals among them) and classes that convert to a pointer (the strings).
template <class T>
inline constexpr bool kStreamsAsPointer = std::is_pointer_v<T> || std::is_array_v<T> ||
                                          std::is_null_pointer_v<T> ||
                                          (std::is_class_v<T> &&
                                           std::is_convertible_v<const T&, const volatile void*>);

/// Integers that none of the stream widths takes without a choice (unsigned, long, size_t):
/// those whose promotion is not int.
template <class T>
inline constexpr bool kStreamsWithoutWidth =
    std::is_integral_v<T> && !std::is_same_v<decltype(+std::declval<T>()), int>;

template <class T>
inline constexpr bool kNever = false;

} // namespace ov_detail

class OV_API OvStream {
public:
    /// Position 0, length 0.
    OvStream() = default;
    /// Copies the position and the length.
    OvStream(const OvStream& other) = default;
    /// Copies the bytes through the slots (Reset; other's Read, then Write); position other's.
    /// A plain OvStream, which holds no bytes, takes only the position and length.
    OvStream& operator=(const OvStream& other);

    // Virtual slots 0 to 14, in this order.

    /// The position becomes i, or 0 when i < 0; it may lie beyond the length.
    ///
    /// Virtual slot 0.
    virtual void MoveTo(std::int32_t i);
    /// MoveTo(0), then length 0.
    ///
    /// Virtual slot 1.
    virtual void Reset();
    /// Writes n bytes from p at the position without moving it. Here: nothing.
    ///
    /// Virtual slot 2.
    virtual void Write(void* p, std::int32_t n);
    /// Reads up to n bytes at the position into p without moving it. Here: nothing.
    ///
    /// Virtual slot 3.
    virtual void Read(void* p, std::int32_t n);
    /// Writes 1 byte and moves the position past it. Every typed write that would
    /// end past position 2^31 - 1 is refused: nothing is written and the position stays.
    ///
    /// Virtual slot 4.
    virtual void WriteChar(char v);
    /// Writes 0x01 for true, 0x00 for false.
    ///
    /// Virtual slot 5.
    virtual void WriteBool(bool v);
    /// Writes 2 bytes, least significant first.
    ///
    /// Virtual slot 6.
    virtual void WriteShort(std::int16_t v);
    /// Writes 4 bytes, least significant first.
    ///
    /// Virtual slot 7.
    virtual void WriteLong(std::int32_t v);
    /// Writes the 8 bytes of the binary64 value, least significant first.
    ///
    /// Virtual slot 8.
    virtual void WriteDouble(double v);
    /// Reads 1 byte. Every typed read moves the position past the value even when
    /// fewer bytes were left; the bytes not found leave those of v as they were.
    ///
    /// Virtual slot 9.
    virtual void ReadChar(char& v);
    /// Reads 1 byte. Any byte other than 0x00 reads as true.
    ///
    /// Virtual slot 10.
    virtual void ReadBool(bool& v);
    /// Reads 2 bytes.
    ///
    /// Virtual slot 11.
    virtual void ReadShort(std::int16_t& v);
    /// Reads 4 bytes.
    ///
    /// Virtual slot 12.
    virtual void ReadLong(std::int32_t& v);
    /// Reads 8 bytes.
    ///
    /// Virtual slot 13.
    virtual void ReadDouble(double& v);
    // Slot 14.
    virtual ~OvStream();

    /// The position.
    std::int32_t GetCur() const { return m_nCur; }
    /// The number of bytes the stream holds.
    std::int32_t GetLength() const { return m_nLength; }
    /// True when the position is at or beyond the length.
    bool IsOut() const { return m_nCur >= m_nLength; }

    /// MoveTo(0).
    void MoveToFirst() { MoveTo(0); }
    /// MoveTo(length - 1), which is 0 on an empty stream.
    void MoveToLast() { MoveTo(m_nLength - 1); }
    /// MoveTo(length).
    void MoveOut() { MoveTo(m_nLength); }
    /// MoveTo(position + n). Positions stop at 2^31 - 1.
    void MoveToNext(std::int32_t n);
    /// MoveTo(position - n); a step below 0 stops at 0.
    void MoveToPre(std::int32_t n);

    /// \name Typed writes
    ///@{
    /// Typed write; returns the stream so that writes chain.
    OvStream& operator<<(char v) {
        WriteChar(v);
        return *this;
    }
    OvStream& operator<<(bool v) {
        WriteBool(v);
        return *this;
    }
    OvStream& operator<<(std::int16_t v) {
        WriteShort(v);
        return *this;
    }
    OvStream& operator<<(std::int32_t v) {
        WriteLong(v);
        return *this;
    }
    OvStream& operator<<(double v) {
        WriteDouble(v);
        return *this;
    }
    ///@}

    /// A pointer, an array or a string would be written as one bool byte: refused.
    template <class T, std::enable_if_t<ov_detail::kStreamsAsPointer<T>, int> = 0>
    OvStream& operator<<(const T&) = delete;
    /// An integer of none of the stream widths is refused; convert it to one first.
    template <class T, std::enable_if_t<ov_detail::kStreamsWithoutWidth<T>, int> = 0>
    OvStream& operator<<(T) {
        static_assert(ov_detail::kNever<T>,
                      "OvStream writes char, bool, std::int16_t, std::int32_t and double only: "
                      "convert the value to one of them");
        return *this;
    }

    /// \name Typed reads
    ///@{
    /// Typed read; returns the stream so that reads chain.
    OvStream& operator>>(char& v) {
        ReadChar(v);
        return *this;
    }
    OvStream& operator>>(bool& v) {
        ReadBool(v);
        return *this;
    }
    OvStream& operator>>(std::int16_t& v) {
        ReadShort(v);
        return *this;
    }
    OvStream& operator>>(std::int32_t& v) {
        ReadLong(v);
        return *this;
    }
    OvStream& operator>>(double& v) {
        ReadDouble(v);
        return *this;
    }
    ///@}

    /// Reading into a pointer or a string is refused.
    template <class T, std::enable_if_t<ov_detail::kStreamsAsPointer<T>, int> = 0>
    OvStream& operator>>(T&) = delete;
    /// Reading into an integer of none of the stream widths is refused.
    template <class T, std::enable_if_t<ov_detail::kStreamsWithoutWidth<T>, int> = 0>
    OvStream& operator>>(T&) {
        static_assert(ov_detail::kNever<T>,
                      "OvStream reads char, bool, std::int16_t, std::int32_t and double only: "
                      "read into one of them");
        return *this;
    }

    /// Streams are not ordered: each of the four comparisons is false for any two streams.
    bool operator==(const OvStream&) const { return false; }
    bool operator!=(const OvStream&) const { return false; }
    bool operator<(const OvStream&) const { return false; }
    bool operator>(const OvStream&) const { return false; }

protected:
    /// The position and length of other, nothing else: for the derived streams' own
    /// assignments, which copy their bytes beside them.
    void AssignFields(const OvStream& other) {
        m_nCur = other.m_nCur;
        m_nLength = other.m_nLength;
    }
    /// MoveTo(position + step), stopping at 2^31 - 1 (and at 0 by MoveTo).
    void Advance(std::int64_t step);

    std::int32_t m_nCur = 0;    ///< the position; never negative
    std::int32_t m_nLength = 0; ///< bytes held

private:
    OV_LOCAL void WriteBytes(std::uint64_t bits, int size);
    OV_LOCAL void ReadBytes(void* value, int size);
};

#endif // ORVANBASE_STREAM_OVSTREAM_H
