// SPDX-License-Identifier: MIT
/// \file
/// Host byte order, byte swaps and trailing-zero counts, for the library's
/// own code (not part of the public interface).
///
/// \code
///   std::uint32_t le = ov_detail::OvLittleEndian(v);  // v's bytes least significant first
///   int k = ov_detail::OvCountTrailingZeros(unit);     // unit != 0
/// \endcode
///
/// The one place where the library asks the compiler about the machine, so
/// that the streams' byte format and the code pages' UTF-16 names agree on
/// every CPU (little-endian x86-64 and aarch64, big-endian s390x).

#ifndef ORVANBASE_BASE_OVBYTEORDER_H
#define ORVANBASE_BASE_OVBYTEORDER_H

#include <cstdint>

namespace ov_detail {

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && defined(__ORDER_BIG_ENDIAN__)
/// True on a host that stores the least significant byte first.
inline constexpr bool kOvHostLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#elif defined(_WIN32)
inline constexpr bool kOvHostLittleEndian = true; // every Windows target is little-endian
#else
#error "OrvanBase needs to know the host's byte order"
#endif

/// The bytes of v in reverse order.
inline std::uint16_t OvByteSwap(std::uint16_t v) { return __builtin_bswap16(v); }
inline std::uint32_t OvByteSwap(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t OvByteSwap(std::uint64_t v) { return __builtin_bswap64(v); }

/// v with its bytes least significant first in memory: unchanged on a little-endian
/// host, swapped on a big-endian one. Applying it twice gives v back.
inline std::uint8_t OvLittleEndian(std::uint8_t v) { return v; }
template <class U>
inline U OvLittleEndian(U v) {
    return kOvHostLittleEndian ? v : OvByteSwap(v);
}

/// The number of zero bits below the lowest set bit of v, which must not be 0.
inline int OvCountTrailingZeros(std::uint32_t v) { return __builtin_ctz(v); }
inline int OvCountTrailingZeros(std::uint64_t v) { return __builtin_ctzll(v); }

} // namespace ov_detail

#endif // ORVANBASE_BASE_OVBYTEORDER_H
