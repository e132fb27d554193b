// SPDX-License-Identifier: MIT
/// \file
/// How far a block really grows behind the size it shows.
///
/// The arrays and strings show exact sizes (an array's space size, a plain
/// array's length, a string's capacity), and those figures follow their own
/// rules. For element types whose construction nobody can observe (trivially
/// copyable and trivially default-constructible: characters, integers,
/// pointers, plain structs), the block behind the figure may be larger, so
/// that growing one element at a time costs O(n) copies in total:
///
/// \code
///   if (need > room)                      // room: slots the block really has
///       room = ov_detail::OvGrownRoom(room, need);
/// \endcode
///
/// Class-type elements keep blocks of exactly the figure: their constructions
/// and assignments are counted by callers. Asking for an exact size (SetLength,
/// SetSpaceSize, FreeExtra, the plain array's ReAllocate) still gives a block
/// of exactly that size.

#ifndef ORVANBASE_CONTAINERS_OVGROWTH_H
#define ORVANBASE_CONTAINERS_OVGROWTH_H

#include <cstdint>
#include <limits>
#include <type_traits>

namespace ov_detail {

/// True when a block of T may hold spare slots beyond the figure it shows:
/// making and copying them runs no code a caller could see.
template <class T>
inline constexpr bool kOvSpareSlotsUnseen =
    std::conjunction_v<std::is_trivially_copyable<T>, std::is_trivially_default_constructible<T>>;

/// Slots for a new block that must hold need (> room) when the block in use
/// has room: twice room, at least need, never more than twice need (so the
/// memory stays within twice the figure shown) nor more than a 32-bit count.
inline std::int32_t OvGrownRoom(std::int32_t room, std::int32_t need) {
    std::int64_t grown = std::int64_t(room) * 2;
    if (grown < need)
        grown = need;
    if (grown > std::int64_t(need) * 2)
        grown = std::int64_t(need) * 2;
    if (grown < 8) // small blocks skip the first steps
        grown = need < 4 ? std::int64_t(need) * 2 : 8;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(grown > kMax ? kMax : grown);
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVGROWTH_H
