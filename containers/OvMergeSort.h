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
/// their order. Every index is bounds-checked, so a comparison that is not a
/// consistent ordering gives some order of the same elements and never
/// reaches outside the block.

#ifndef ORVANBASE_CONTAINERS_OVMERGESORT_H
#define ORVANBASE_CONTAINERS_OVMERGESORT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace ov_detail {

/// Merges src[lo, mid) and src[mid, hi), both sorted, into dst[lo, hi).
template <class T, class Less>
void OvMergeRuns(T* src, T* dst, std::int32_t lo, std::int32_t mid, std::int32_t hi, Less& less) {
    std::int32_t i = lo, j = mid, k = lo;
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
    while (i < mid)
        dst[k++] = std::move(src[i++]);
    while (j < hi)
        dst[k++] = std::move(src[j++]);
}

/// Sorts data[0..n) bottom-up: runs of kRun by insertion, then merges that go back and
/// forth between data and buf[0..n), ending in data.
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
            do {
                data[j] = std::move(data[j - 1]);
                --j;
            } while (j > lo && less(held, data[j - 1]));
            data[j] = std::move(held);
        }
    }
    T* src = data;
    T* dst = buf;
    for (std::int64_t width = kRun; width < n; width *= 2) {
        for (std::int64_t lo = 0; lo < n; lo += 2 * width) {
            const auto mid = static_cast<std::int32_t>(lo + width < n ? lo + width : n);
            const auto hi = static_cast<std::int32_t>(lo + 2 * width < n ? lo + 2 * width : n);
            OvMergeRuns(src, dst, static_cast<std::int32_t>(lo), mid, hi, less);
        }
        std::swap(src, dst);
    }
    if (src != data)
        for (std::int32_t i = 0; i < n; ++i)
            data[i] = std::move(src[i]);
}

/// Sorts data[0..n) with buf[0..n): pieces of up to kPiece elements bottom-up, larger
/// ranges as two halves merged back through buf (the left half waits there; the merge
/// never writes past the right half's next unread element).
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
    while (i < h)
        data[k++] = std::move(buf[i++]);
}

} // namespace ov_detail

/// Stable sort of data[0..n) by less; about n log2 n comparisons, one buffer of n
/// default-constructed elements for n above one run.
template <class T, class Less>
void OvMergeSort(T* data, std::int32_t n, Less less) {
    if (n < 2)
        return;
    if (n <= 16) {
        ov_detail::OvSortPiece(data, static_cast<T*>(nullptr), n, less); // one run, no merge
        return;
    }
    std::unique_ptr<T[]> buffer(new T[std::size_t(n)]);
    ov_detail::OvSortRange(data, buffer.get(), n, less);
}

#endif // ORVANBASE_CONTAINERS_OVMERGESORT_H
