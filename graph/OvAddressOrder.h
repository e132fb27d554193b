// SPDX-License-Identifier: MIT
/// \file
/// The identity order that graph nodes and arcs default to.
///
/// Two objects are ordered by address: the result is the distance between
/// them counted in objects of type T, negative when a lies lower. The
/// distance is kept within int (distant objects saturate rather than wrap),
/// so that only an object compared with itself gives 0.

#ifndef ORVANBASE_GRAPH_OVADDRESSORDER_H
#define ORVANBASE_GRAPH_OVADDRESSORDER_H

#include <climits>
#include <cstdint>

namespace ov_detail {

template <class T>
int OvAddressOrder(const T* a, const T* b) {
    const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a);
    const std::uintptr_t y = reinterpret_cast<std::uintptr_t>(b);
    if (x == y)
        return 0;
    std::uintptr_t n = (x > y ? x - y : y - x) / sizeof(T);
    if (n == 0)
        n = 1;
    if (n > static_cast<std::uintptr_t>(INT_MAX))
        n = INT_MAX;
    return x > y ? static_cast<int>(n) : -static_cast<int>(n);
}

} // namespace ov_detail

#endif // ORVANBASE_GRAPH_OVADDRESSORDER_H
