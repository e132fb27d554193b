// SPDX-License-Identifier: MIT
/// \class OvBitArray
/// A packed array of 1-, 2- or 4-bit units in a byte buffer.
///
/// Unit i of an array with unit size u occupies bits (i * u) % 8 and up of
/// byte (i * u) / 8, bit 0 being the least significant bit of a byte; since u
/// divides 8, no unit crosses a byte border. The buffer is either owned (the
/// array allocated or copied it) or borrowed from the caller:
///
/// \code
///   OvBitArray marks(100, 2);          // 100 two-bit units, all 0
///   marks.SetValue(7, 3);              // ORs 3 into unit 7
///   long v = marks.GetValue(7);        // 3
///   marks.Set(0);                      // bit 0 of byte 0, whatever the unit size
///
///   unsigned char raw[4] = {...};
///   OvBitArray view(raw, 4, true);     // 32 one-bit units over raw itself
/// \endcode
///
/// Unit writes only OR bits in: clear them first (Reset, ResetAll) to lower a
/// value. Unit and bit indexes are not range-tested (IsValidIndex is offered).

#ifndef ORVANBASE_BITS_OVBITARRAY_H
#define ORVANBASE_BITS_OVBITARRAY_H

#include "base/OvExport.h"

#include <cstdint>

/// \details On allocation failure: ReAllocate changes nothing; an assignment may take the unit
/// size. No array holds more than 2^31 - 1 bits (bit indexes are 32-bit): a construction,
/// ReAllocate or Attach asking for more throws std::bad_alloc and changes nothing.
class OV_API OvBitArray {
public:
    /// Owning array of length zero-filled units; null storage when length <= 0.
    /// A unit size other than 1, 2 or 4 is taken as 4 (the widest unit; every value of 3 bits
    /// fits).
    OvBitArray(std::int32_t length, std::int32_t unitSize);
    /// One-bit units over bytes bytes: buffer itself (borrowed) with attach, else an owned copy.
    OvBitArray(void* buffer, std::int32_t bytes, bool attach);
    OvBitArray(const OvBitArray&) = delete;
    /// Frees the storage when the array owns it.
    ~OvBitArray();

    /// Takes src's unit size (rescaling as SetUnitSize), its length and its bytes.
    /// A grid reached through this class takes src's shape (a grid's counts, else one row).
    OvBitArray& operator=(const OvBitArray& src);

    /// Bits per unit: 1, 2 or 4.
    std::int32_t GetUnitSize() const { return m_nUnitSize; }
    /// Number of units.
    std::int32_t GetLength() const { return m_nLength; }
    /// Changes the unit size over the same bytes.
    /// To a larger unit the bit count is kept: the length becomes length * old / u (rounded down).
    void SetUnitSize(std::int32_t u);
    /// length * unit size.
    std::int32_t GetBitSize() const;
    /// Bytes the units occupy: (length * unit size) / 8, rounded up.
    std::int32_t GetByteSize() const;
    /// Bytes that bits bits occupy, for bits >= 0.
    static std::int32_t BitToByte(std::int32_t bits);
    /// True for a unit index with 0 <= i < length.
    bool IsValidIndex(std::int32_t i) const { return i >= 0 && i < m_nLength; }

    // Unit and bit access are defined here, so that loops over them inline.

    /// The value of unit i.
    std::int32_t GetValue(std::int32_t i) const {
        const std::uint64_t k = UnitBit(i);
        const unsigned mask = (1u << m_nUnitSize) - 1;
        return static_cast<std::int32_t>((static_cast<unsigned char>(m_pData[k >> 3]) >> (k & 7)) &
                                         mask);
    }
    /// ORs v, shifted to unit i, into its byte; bits of v beyond the unit reach the next units.
    void SetValue(std::int32_t i, char v) {
        const std::uint64_t k = UnitBit(i);
        char& byte = m_pData[k >> 3];
        byte = static_cast<char>(static_cast<unsigned char>(byte) |
                                 ((static_cast<unsigned char>(v) << (k & 7)) & 0xFF));
    }
    /// Bit k of the buffer (a bit index, whatever the unit size).
    bool operator[](std::int32_t k) const {
        std::int32_t byte, bit;
        BitToByte(k, byte, bit);
        return (static_cast<unsigned char>(m_pData[byte]) >> bit) & 1u;
    }
    /// Sets bit k.
    void Set(std::int32_t k) {
        std::int32_t byte, bit;
        BitToByte(k, byte, bit);
        m_pData[byte] = static_cast<char>(static_cast<unsigned char>(m_pData[byte]) | (1u << bit));
    }
    /// Clears bit k.
    void Reset(std::int32_t k) {
        std::int32_t byte, bit;
        BitToByte(k, byte, bit);
        m_pData[byte] = static_cast<char>(static_cast<unsigned char>(m_pData[byte]) & ~(1u << bit));
    }
    /// ORs v into every unit.
    void SetAll(char v);
    /// Every byte becomes 0xFF; nothing when the storage is null.
    void SetAll();
    /// Every byte becomes 0; nothing when the storage is null.
    void ResetAll();

    /// Changes the length to n units, keeping the bytes of the common units.
    /// The bytes it adds are cleared to 0.
    /// A borrowing array frees what it allocates here itself (the ownership flag stays false).
    void ReAllocate(std::int32_t n);
    /// Uses buffer (bytes bytes) as the storage, freeing the current one when owned.
    void Attach(std::int32_t bytes, char* buffer);
    /// Hands the storage to the caller and leaves null storage and length 0.
    char* Detach();

    /// The first byte of the storage.
    /// Conversions read bytes missing from the storage (a null or short one) as 0.
    operator char() const;
    /// The first 4 bytes as a little-endian int.
    operator int() const;
    /// The first 4 bytes as a little-endian float.
    operator float() const;
    /// The first 8 bytes as a little-endian double.
    operator double() const;
    /// The storage.
    operator const char*() const { return m_pData; }
    // The three typed views below give the storage's address only: reading through them
    // breaks the aliasing rules, may be misaligned and runs past a storage shorter than the
    // type. Read values with the copying conversions above (int(a), double(a), ...), as
    // the library itself does.

    /// The storage's address, not to be read through.
    operator const int*() const { return reinterpret_cast<const int*>(m_pData); }
    /// The storage's address, not to be read through.
    operator const float*() const { return reinterpret_cast<const float*>(m_pData); }
    /// The storage's address, not to be read through.
    operator const double*() const { return reinterpret_cast<const double*>(m_pData); }

protected:
    /// Byte index and bit offset of unit i.
    void UnitToByte(std::int32_t i, std::int32_t& byte, std::int32_t& bit) const {
        const std::int64_t k = static_cast<std::int64_t>(i) * m_nUnitSize;
        byte = static_cast<std::int32_t>(k / 8);
        bit = static_cast<std::int32_t>(k % 8);
    }
    /// Byte index and bit offset of bit k.
    void BitToByte(std::int32_t k, std::int32_t& byte, std::int32_t& bit) const {
        byte = k / 8;
        bit = k % 8;
    }

    /// The bit-array assignment alone: unit size, length and bytes of src. When the storage
    /// cannot be had the array is left as it was.
    void AssignBits(const OvBitArray& src);

    char* m_pData = nullptr;
    std::int32_t m_nUnitSize = 1;
    std::int32_t m_nLength = 0;
    bool m_bOwner = true;

private:
    /// The first bit of unit i over the whole buffer, for a valid (non-negative) i.
    std::uint64_t UnitBit(std::int32_t i) const {
        return std::uint64_t(std::uint32_t(i)) * std::uint32_t(m_nUnitSize);
    }
    OV_LOCAL void FreeStorage();
    OV_LOCAL std::uint64_t ReadLittleEndian(int bytes) const;

    friend class OvBit2dArray; // marks its arrays as grids

    // Storage that a borrowing array allocated itself (ReAllocate); freed like owned storage.
    bool m_bSelfAllocated = false;
    // The array is an OvBit2dArray, whose counts an assignment through this class keeps
    // in step with the length.
    bool m_bGrid = false;
};

#endif // ORVANBASE_BITS_OVBITARRAY_H
