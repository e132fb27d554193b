// SPDX-License-Identifier: MIT
/// \file
/// Element counts checked against the 32-bit sizes the containers store.
///
/// Sizes, lengths and capacities are std::int32_t. A count computed wider, or one
/// more than the largest size, cannot be stored; these turn it into the
/// std::bad_alloc that every other unsatisfiable size gives:
///
/// \code
///   ReAllocate(ov_detail::OvNextCount(m_nLength));
/// \endcode

#ifndef ORVANBASE_CONTAINERS_OVSIZECHECK_H
#define ORVANBASE_CONTAINERS_OVSIZECHECK_H

#include <cstdint>
#include <limits>
#include <new>

namespace ov_detail {

/// count as a 32-bit element count: std::bad_alloc when it lies beyond that
/// range, as for every other size that cannot be stored.
inline std::int32_t OvCheckedCount(std::int64_t count) {
    if (count > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    return static_cast<std::int32_t>(count);
}

/// n + 1 for a count n >= 0; std::bad_alloc when n is the largest 32-bit count.
inline std::int32_t OvNextCount(std::int32_t n) {
    if (n == std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    return n + 1;
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVSIZECHECK_H
