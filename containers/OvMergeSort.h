// SPDX-License-Identifier: MIT
/// \file
/// The stable O(n log n) sort behind every StableSort.
///
/// The described Sort overloads rank every pair (n(n-1)/2 comparisons, in a
/// fixed order that callers may count). StableSort is the one for long
/// sequences: halves are sorted on their own until a piece is small enough to
/// stay in the cache, pieces are sorted bottom-up (short runs by insertion,
/// then merged pairwise through a buffer), and the halves are merged back
/// through the same buffer of n elements:
///
/// \code
///   OvMergeSort(data, n, [](const T& a, const T& b) { return a < b; });
/// \endcode
///
/// less(a, b) is true when a belongs strictly before b; equal elements keep
/// their order. Every index is bounded by the run it walks, never by what
/// less answered, so a comparison that is not a consistent ordering gives
/// some order of the same elements and never reaches outside the block.
///
/// Exceptions: a throwing less (or a throwing allocation) leaves data[0..n) a
/// permutation of what it held. Every step that has lifted elements out
/// (insertion, merge) puts the pieces back, without comparing, before the
/// exception goes on. Elements move where that cannot throw and are copied
/// otherwise, so a throwing copy leaves its source whole; the copy that failed
/// is made once more while the pieces go back, which keeps a permutation
/// whenever that one succeeds. Elements that do not lie in one block (a
/// list's) are sorted through a table of indices and then moved along the
/// cycles of the order (OvMergeSortThrough), where a throwing copy puts the
/// value in hand back into the slot whose value stands twice.

#ifndef ORVANBASE_CONTAINERS_OVMERGESORT_H
#define ORVANBASE_CONTAINERS_OVMERGESORT_H

#include "containers/OvSortMend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace ov_detail {

/// Elements sorted by insertion before the first merge; a sequence of up to this many
/// needs no buffer.
inline constexpr std::int32_t kOvSortRun = 16;

/// dst[k] = src[k] for k up to end, by move where that cannot throw. A throwing copy
/// leaves k on the element that failed, so that the caller can go on from there.
template <class T>
void OvMoveAcross(T* src, T* dst, std::int32_t& k, std::int32_t end) {
    for (; k < end; ++k)
        dst[k] = OvMoveIfNoexcept(src[k]);
}
/// dst[k...] = src[i, end) in order; i and k stand on the element that failed.
template <class T>
void OvMoveRest(T* src, std::int32_t& i, std::int32_t end, T* dst, std::int32_t& k) {
    for (; i < end; ++i, ++k)
        dst[k] = OvMoveIfNoexcept(src[i]);
}

/// Merges a[i, aEnd) and b[j, bEnd), both sorted, into out[k, ...). b may be out
/// itself, its run standing right after the gap the merge fills (k + aEnd - i == j):
/// the merge then never writes past b's next unread element. When less or a copy
/// throws, the rest of a and then of b goes across in its order (a failed copy is
/// made once more), so the gap ends holding exactly the elements of both runs.
template <class T, class Less>
void OvMergeInto(T* a, std::int32_t i, std::int32_t aEnd, T* b, std::int32_t j, std::int32_t bEnd,
                 T* out, std::int32_t k, Less& less) {
    try {
        while (i < aEnd && j < bEnd) {
            if (less(b[j], a[i])) {
                out[k] = OvMoveIfNoexcept(b[j]);
                ++j;
            } else {
                out[k] = OvMoveIfNoexcept(a[i]);
                ++i;
            }
            ++k;
        }
        OvMoveRest(a, i, aEnd, out, k);
        if (b != out) // else b's rest already stands where it belongs
            OvMoveRest(b, j, bEnd, out, k);
    } catch (...) {
        OvMoveRest(a, i, aEnd, out, k);
        if (b != out)
            OvMoveRest(b, j, bEnd, out, k);
        throw;
    }
}

/// Merges src[lo, mid) and src[mid, hi), both sorted, into dst[lo, hi), which ends
/// holding the elements of src[lo, hi) also when less or a copy throws.
template <class T, class Less>
void OvMergeRuns(T* src, T* dst, std::int32_t lo, std::int32_t mid, std::int32_t hi, Less& less) {
    bool ordered = mid == lo || mid == hi;
    try {
        if (!ordered)
            ordered = !less(src[mid], src[mid - 1]);
    } catch (...) {
        OvMergeInto(src, lo, hi, src, hi, hi, dst, lo, less);
        throw;
    }
    const std::int32_t split = ordered ? hi : mid; // runs already in order only move across
    OvMergeInto(src, lo, split, src, split, hi, dst, lo, less);
}

/// Sorts each run of kOvSortRun elements of data[0..n) by insertion.
template <class T, class Less>
void OvSortRuns(T* data, std::int32_t n, Less& less) {
    for (std::int32_t lo = 0; lo < n; lo += kOvSortRun) {
        const std::int32_t hi = n - lo < kOvSortRun ? n : lo + kOvSortRun;
        for (std::int32_t i = lo + 1; i < hi; ++i) {
            if (!less(data[i], data[i - 1]))
                continue;
            T held;
            held = OvMoveIfNoexcept(data[i]);
            std::int32_t j = i;
            try {
                do {
                    data[j] = OvMoveIfNoexcept(data[j - 1]);
                    --j;
                } while (j > lo && less(held, data[j - 1]));
                data[j] = OvMoveIfNoexcept(held);
            } catch (...) {
                data[j] = OvMoveIfNoexcept(held); // the gap that the shift left
                throw;
            }
        }
    }
}

/// Sorts data[0..n) bottom-up: runs by insertion, then merges that go back and forth
/// between data and buf[0..n), ending in data (also when less or a copy throws).
template <class T, class Less>
void OvSortPiece(T* data, T* buf, std::int32_t n, Less& less) {
    OvSortRuns(data, n, less);
    T* src = data;
    T* dst = buf;
    for (std::int64_t width = kOvSortRun; width < n; width *= 2) {
        std::int64_t lo = 0;
        try {
            for (; lo < n; lo += 2 * width) {
                const auto mid = static_cast<std::int32_t>(lo + width < n ? lo + width : n);
                const auto hi = static_cast<std::int32_t>(lo + 2 * width < n ? lo + 2 * width : n);
                OvMergeRuns(src, dst, static_cast<std::int32_t>(lo), mid, hi, less);
            }
        } catch (...) {
            // Pairs before lo, and the one that threw, are in dst; the rest follows.
            auto k = static_cast<std::int32_t>(lo + 2 * width < n ? lo + 2 * width : n);
            OvMoveAcross(src, dst, k, n);
            if (dst != data) {
                k = 0;
                OvMoveAcross(dst, data, k, n);
            }
            throw;
        }
        std::swap(src, dst);
    }
    if (src != data)
        OvMergeInto(src, 0, n, src, n, n, data, 0, less);
}

/// Sorts data[0..n) with buf[0..n): pieces of up to kPiece elements bottom-up, larger
/// ranges as two halves merged back through buf, where the left half waits.
template <class T, class Less>
void OvSortRange(T* data, T* buf, std::int32_t n, Less& less) {
    constexpr std::int32_t kPiece = 1024;
    if (n <= kPiece) {
        OvSortPiece(data, buf, n, less);
        return;
    }
    const std::int32_t h = n / 2;
    OvSortRange(data, buf, h, less);
    OvSortRange(data + h, buf + h, n - h, less);
    if (!less(data[h], data[h - 1]))
        return;
    std::int32_t k = 0;
    OvMoveAcross(data, buf, k, h); // a throwing copy leaves data whole
    OvMergeInto(buf, 0, h, data, h, n, data, 0, less);
}

/// Sorts data[0..n); a buffer of n default-constructed elements only when the
/// sequence is longer than one run.
template <class T, class Less>
void OvSortAll(T* data, std::int32_t n, Less& less) {
    if (n <= kOvSortRun) {
        OvSortRuns(data, n, less);
        return;
    }
    std::unique_ptr<T[]> buffer(new T[std::size_t(n)]);
    OvSortRange(data, buffer.get(), n, less);
}

/// Puts the values in the order that from gives: slot j receives the value that stood
/// in slot from[j]; elem(i) is the slot of index i. Each value is assigned once, along
/// the cycles. from ends as the identity.
template <class Elem>
void OvApplyOrder(std::int32_t* from, std::int32_t n, Elem elem) {
    using T = std::remove_reference_t<decltype(elem(0))>;
    for (std::int32_t i = 0; i < n; ++i) {
        if (from[i] == i)
            continue;
        T carry(std::move_if_noexcept(elem(i)));
        std::int32_t j = i;
        try {
            for (;;) {
                const std::int32_t next = from[j];
                if (next == i) {
                    elem(j) = OvMoveIfNoexcept(carry);
                    from[j] = j;
                    break;
                }
                elem(j) = OvMoveIfNoexcept(elem(next));
                from[j] = j;
                j = next;
            }
        } catch (...) {
            // Slot j's value already stands in the slot before it (or in carry, at
            // the cycle's start): carry is the one missing.
            OvPutBack(elem(j), carry);
            throw;
        }
    }
}

} // namespace ov_detail

/// Stable sort of the n slots elem(0) ... elem(n-1) (references to T) by less,
/// through a table of indices: comparing never touches the elements, which then
/// move once along the cycles of the order.
template <class Elem, class Less>
void OvMergeSortThrough(std::int32_t n, Elem elem, Less less) {
    if (n < 2)
        return;
    std::unique_ptr<std::int32_t[]> from(new std::int32_t[std::size_t(n)]);
    for (std::int32_t i = 0; i < n; ++i)
        from[i] = i;
    auto byIndex = [&](std::int32_t a, std::int32_t b) { return less(elem(a), elem(b)); };
    ov_detail::OvSortAll(from.get(), n, byIndex);
    ov_detail::OvApplyOrder(from.get(), n, elem);
}

/// Stable sort of data[0..n) by less; about n log2 n comparisons, one buffer of n
/// default-constructed elements for n above one run. A throwing less, and a throwing
/// copy of T when the copy that mends after it succeeds, leave a permutation of data.
template <class T, class Less>
void OvMergeSort(T* data, std::int32_t n, Less less) {
    if (n < 2)
        return;
    ov_detail::OvSortAll(data, n, less);
}

#endif // ORVANBASE_CONTAINERS_OVMERGESORT_H
