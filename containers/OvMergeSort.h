// OvMergeSort.h - the stable O(n log n) sort behind every StableSort.
//
// The described Sort overloads rank every pair (n(n-1)/2 comparisons, in a
// fixed order that callers may count). StableSort is the one for long
// sequences: halves are sorted on their own until a piece is small enough to
// stay in the cache, pieces are sorted bottom-up (short runs by insertion,
// then merged pairwise through a buffer), and the halves are merged back
// through the same buffer of n elements:
//
//   OvMergeSort(data, n, [](const T& a, const T& b) { return a < b; });
//
// less(a, b) is true when a belongs strictly before b; equal elements keep
// their order. Every index is bounds-checked, so a comparison that is not a
// consistent ordering gives some order of the same elements and never
// reaches outside the block.
//
// Exceptions: a throwing less (or a throwing allocation) leaves data[0..n) a
// permutation of what it held. Elements whose move assignment cannot throw
// are sorted in place, and every step that has lifted an element out
// (insertion, merge) puts the pieces back without comparing before the
// exception goes on. Other elements are sorted through a table of indices,
// so that comparing never touches them, and then moved along the cycles of
// the permutation; a throwing copy there puts the value in hand back into the
// slot that duplicates another (one more assignment), which keeps a
// permutation whenever that assignment succeeds.

#ifndef ORVANBASE_CONTAINERS_OVMERGESORT_H
#define ORVANBASE_CONTAINERS_OVMERGESORT_H

#include "containers/OvSortMend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace ov_detail {

/// Elements that the in-place sort may lift out and put back without a throw.
template <class T>
constexpr bool kOvSortsInPlace =
    std::is_nothrow_move_assignable<T>::value&& std::is_nothrow_move_constructible<T>::value;

/// Merges src[lo, mid) and src[mid, hi), both sorted, into dst[lo, hi). When less
/// throws, the unmerged rest moves across in its order: dst[lo, hi) always ends
/// holding the elements of src[lo, hi).
template <class T, class Less>
void OvMergeRuns(T* src, T* dst, std::int32_t lo, std::int32_t mid, std::int32_t hi, Less& less) {
    std::int32_t i = lo, j = mid, k = lo;
    try {
        if (mid < hi && mid > lo && !less(src[mid], src[mid - 1])) {
            // Already in order: the runs only move across.
            for (; k < hi; ++k)
                dst[k] = std::move(src[k]);
            return;
        }
        while (i < mid && j < hi) {
            if (less(src[j], src[i])) {
                dst[k] = std::move(src[j]);
                ++j;
            } else {
                dst[k] = std::move(src[i]);
                ++i;
            }
            ++k;
        }
    } catch (...) {
        while (i < mid)
            dst[k++] = std::move(src[i++]);
        while (j < hi)
            dst[k++] = std::move(src[j++]);
        throw;
    }
    while (i < mid)
        dst[k++] = std::move(src[i++]);
    while (j < hi)
        dst[k++] = std::move(src[j++]);
}

/// Sorts data[0..n) bottom-up: runs of kRun by insertion, then merges that go back and
/// forth between data and buf[0..n), ending in data (also when less throws).
template <class T, class Less>
void OvSortPiece(T* data, T* buf, std::int32_t n, Less& less) {
    constexpr std::int32_t kRun = 16;
    for (std::int32_t lo = 0; lo < n; lo += kRun) {
        const std::int32_t hi = n - lo < kRun ? n : lo + kRun;
        for (std::int32_t i = lo + 1; i < hi; ++i) {
            if (!less(data[i], data[i - 1]))
                continue;
            T held;
            held = std::move(data[i]);
            std::int32_t j = i;
            try {
                do {
                    data[j] = std::move(data[j - 1]);
                    --j;
                } while (j > lo && less(held, data[j - 1]));
            } catch (...) {
                data[j] = std::move(held); // the gap the shift left
                throw;
            }
            data[j] = std::move(held);
        }
    }
    T* src = data;
    T* dst = buf;
    for (std::int64_t width = kRun; width < n; width *= 2) {
        std::int64_t lo = 0;
        try {
            for (; lo < n; lo += 2 * width) {
                const auto mid = static_cast<std::int32_t>(lo + width < n ? lo + width : n);
                const auto hi = static_cast<std::int32_t>(lo + 2 * width < n ? lo + 2 * width : n);
                OvMergeRuns(src, dst, static_cast<std::int32_t>(lo), mid, hi, less);
            }
        } catch (...) {
            // Pairs before lo (and the one that threw) are in dst; the rest follows.
            for (auto k = static_cast<std::int32_t>(lo + 2 * width < n ? lo + 2 * width : n); k < n;
                 ++k)
                dst[k] = std::move(src[k]);
            if (dst != data)
                for (std::int32_t k = 0; k < n; ++k)
                    data[k] = std::move(dst[k]);
            throw;
        }
        std::swap(src, dst);
    }
    if (src != data)
        for (std::int32_t i = 0; i < n; ++i)
            data[i] = std::move(src[i]);
}

/// Sorts data[0..n) with buf[0..n): pieces of up to kPiece elements bottom-up, larger
/// ranges as two halves merged back through buf (the left half waits there; the merge
/// never writes past the right half's next unread element, and when less throws the
/// waiting rest fills exactly the gap in front of it).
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
    for (std::int32_t i = 0; i < h; ++i)
        buf[i] = std::move(data[i]);
    std::int32_t i = 0, j = h, k = 0;
    try {
        while (i < h && j < n) {
            if (less(data[j], buf[i])) {
                data[k] = std::move(data[j]);
                ++j;
            } else {
                data[k] = std::move(buf[i]);
                ++i;
            }
            ++k;
        }
    } catch (...) {
        while (i < h)
            data[k++] = std::move(buf[i++]);
        throw;
    }
    while (i < h)
        data[k++] = std::move(buf[i++]);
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
    if (n <= 16) {
        ov_detail::OvSortPiece(from.get(), static_cast<std::int32_t*>(nullptr), n, byIndex);
    } else {
        std::unique_ptr<std::int32_t[]> buffer(new std::int32_t[std::size_t(n)]);
        ov_detail::OvSortRange(from.get(), buffer.get(), n, byIndex);
    }
    ov_detail::OvApplyOrder(from.get(), n, elem);
}

/// Stable sort of data[0..n) by less; about n log2 n comparisons, one buffer of n
/// default-constructed elements for n above one run (n indices and n more for an
/// element whose move may throw). A throwing less leaves a permutation of data.
template <class T, class Less>
void OvMergeSort(T* data, std::int32_t n, Less less) {
    if (n < 2)
        return;
    if constexpr (!ov_detail::kOvSortsInPlace<T>) {
        OvMergeSortThrough(
            n, [data](std::int32_t i) -> T& { return data[i]; }, less);
    } else {
        if (n <= 16) {
            ov_detail::OvSortPiece(data, static_cast<T*>(nullptr), n, less); // one run, no merge
            return;
        }
        std::unique_ptr<T[]> buffer(new T[std::size_t(n)]);
        ov_detail::OvSortRange(data, buffer.get(), n, less);
    }
}

#endif // ORVANBASE_CONTAINERS_OVMERGESORT_H
