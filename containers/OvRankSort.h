// SPDX-License-Identifier: MIT
/// \file
/// The stable comparison-counting sort shared by the arrays.
///
/// OvDynArray, OvArray and the owning arrays sort in place by counting, for
/// every pair i < j, whether the pair is out of order, which gives each
/// element its final index; the elements are then permuted cycle by cycle so
/// that each is written once, straight into its place:
///
/// \code
///   OvRankSort(data, n, [&](const T& lo, const T& hi) { return compare(lo, hi) > 0; });
/// \endcode
///
/// The predicate is called exactly n(n-1)/2 times, always with the element of
/// lower index first; true means the pair is out of order.

#ifndef ORVANBASE_CONTAINERS_OVRANKSORT_H
#define ORVANBASE_CONTAINERS_OVRANKSORT_H

#include "containers/OvSortMend.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace ov_detail {

/// True when rank[0..n) holds every index exactly once. Ranks always lie in
/// 0..n-1; only an inconsistent ordering produces duplicates. The table is
/// marked in place (bitwise complement) and restored, so nothing is allocated.
inline bool OvRanksArePermutation(std::int32_t* rank, std::int32_t n) {
    bool ok = true;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t v = rank[i] < 0 ? ~rank[i] : rank[i];
        if (v < 0 || v >= n || rank[v] < 0) {
            ok = false;
            break;
        }
        rank[v] = ~rank[v];
    }
    for (std::int32_t i = 0; i < n; ++i)
        if (rank[i] < 0)
            rank[i] = ~rank[i];
    return ok;
}

/// A copy of x; when that throws, spare receives missing first.
template <class T>
T OvCopyOrMend(const T& x, T& spare, T& missing) {
    try {
        return x;
    } catch (...) {
        OvPutBack(spare, missing);
        throw;
    }
}

} // namespace ov_detail

/// Stable rank sort of data[0..n). outOfOrder(lo, hi) is called once per
/// pair, lower index first. When an inconsistent predicate yields ranks that
/// are not a permutation, the elements are left in their input order.
template <class T, class OutOfOrder>
void OvRankSort(T* data, std::int32_t n, OutOfOrder outOfOrder) {
    if (n < 2)
        return;
    std::unique_ptr<std::int32_t[]> rank(new std::int32_t[n]);
    for (std::int32_t i = 0; i < n; ++i)
        rank[i] = i;
    for (std::int32_t i = 0; i < n - 1; ++i)
        for (std::int32_t j = i + 1; j < n; ++j)
            if (outOfOrder(data[i], data[j])) {
                ++rank[i];
                --rank[j];
            }
    if (!ov_detail::OvRanksArePermutation(rank.get(), n))
        return;
    for (std::int32_t i = 0; i < n; ++i) {
        if (rank[i] == i)
            continue;
        // Slot i's value is in carry; whatever else stands in slot i is spare, so a
        // throwing copy puts the one value missing there and leaves a permutation.
        T carry = data[i];
        std::int32_t k = rank[i];
        do {
            T held = ov_detail::OvCopyOrMend(data[k], data[i], carry);
            try {
                data[k] = carry;
            } catch (...) {
                ov_detail::OvPutBack(data[k], held); // whole again unless half-assigned
                ov_detail::OvPutBack(data[i], carry);
                throw;
            }
            const std::int32_t next = rank[k];
            rank[k] = k;
            try {
                carry = held;
            } catch (...) {
                ov_detail::OvPutBack(data[i], held);
                throw;
            }
            k = next;
        } while (k != i);
        try {
            data[i] = carry;
        } catch (...) {
            ov_detail::OvPutBack(data[i], carry); // once more: the slot is spare
            throw;
        }
        rank[i] = i;
    }
}

/// OvRankSort on a sequence's own storage, given by reference to its data pointer and
/// length: a comparison that reallocates or resizes the sequence ends the sort there,
/// before any element moved, and the sequence stays as that edit left it (the sort
/// would read storage that is gone).
template <class T, class OutOfOrder>
void OvRankSortWatched(T* const& data, const std::int32_t& n, OutOfOrder outOfOrder) {
    struct Edited {};
    T* const at = data;
    const std::int32_t count = n;
    try {
        OvRankSort(at, count, [&](const T& lo, const T& hi) {
            const bool out = outOfOrder(lo, hi);
            if (data != at || n != count)
                throw Edited{};
            return out;
        });
    } catch (const Edited&) {
    }
}

#endif // ORVANBASE_CONTAINERS_OVRANKSORT_H
