// SPDX-License-Identifier: MIT
/// \file
/// The binary search shared by the sequences and plain arrays.
///
/// Searches an ascending run lo..hi of n elements that at(i) reads, comparing
/// with ov_detail::OvLess (x lies before e when x < e, after it when e < x)
/// or with a given less that may compare a key with an element of another type:
///
/// \code
///   std::int32_t i = OvBinarySearch(x, GetLength(), from, to,
///                                   [this](std::int32_t k) -> const T& { return GetAt(k); });
/// \endcode
///
/// With several equal elements the index returned is whichever the halving
/// meets first, not necessarily the first of them.

#ifndef ORVANBASE_CONTAINERS_OVBINARYSEARCH_H
#define ORVANBASE_CONTAINERS_OVBINARYSEARCH_H

#include "containers/OvElementLess.h"

#include <cstdint>

/// Index of an element equal to x in the ascending run lo..hi, or -1, with
/// less(x, e) and less(e, x) telling whether x lies before or after the
/// element e = at(i). A hi below 0 or at or beyond n means n - 1. A value
/// before element lo or after element hi returns -1 without halving. A lo
/// below 0 (with a non-empty run) returns -1, so at is only ever called with
/// indices in 0..n-1.
template <class K, class At, class Less>
std::int32_t OvBinarySearch(const K& x, std::int32_t n, std::int32_t lo, std::int32_t hi, At at,
                            Less less) {
    if (hi < 0 || hi >= n)
        hi = n - 1;
    if (lo > hi || lo < 0)
        return -1;
    if (less(x, at(lo)) || less(at(hi), x))
        return -1;
    while (lo <= hi) {
        const std::int32_t mid = lo + (hi - lo) / 2; // (lo + hi) / 2 without overflow
        const auto& e = at(mid);
        if (less(e, x))
            lo = mid + 1;
        else if (less(x, e))
            hi = mid - 1;
        else
            return mid;
    }
    return -1;
}

/// The same with the element type's own ordering (ov_detail::OvLess).
template <class T, class At>
std::int32_t OvBinarySearch(const T& x, std::int32_t n, std::int32_t lo, std::int32_t hi, At at) {
    return OvBinarySearch(x, n, lo, hi, at,
                          [](const T& a, const T& b) { return ov_detail::OvLess<T>(a, b); });
}

#endif // ORVANBASE_CONTAINERS_OVBINARYSEARCH_H
