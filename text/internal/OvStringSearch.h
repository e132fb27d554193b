// SPDX-License-Identifier: MIT
/// \file
/// The pattern search shared by OvStringA and OvStringW.
///
/// A Knuth-Morris-Pratt search over raw units: the pattern first builds its
/// next table, then the text range is scanned once without stepping back, so
/// a search costs the range plus the pattern. While nothing of the pattern
/// is matched the scan skips to the next unit equal to its first (memchr
/// for 8-bit text). Before it, a filter on the pattern's first and last units
/// passes over the text 16 positions at a time (OvSearch). Internal to the
/// library.
///
/// \code
///   std::int32_t at = ov_detail::OvSearchFirst(text, len, pat, m, 0, -1);
/// \endcode
///
/// Ranges are clamped to the text before anything is read: a negative from
/// counts as 0, to = -1 or a to at or beyond the text as the last unit; a to
/// below -1 is an empty range.

#ifndef ORVANBASE_TEXT_OVSTRINGSEARCH_H
#define ORVANBASE_TEXT_OVSTRINGSEARCH_H

#include "text/internal/OvVector.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace ov_detail {

/// Fills next[0 .. m-1] for the pattern p of m units; writes nothing for m <= 0.
/// The fall-back skip (a position whose unit equals the failed one takes that
/// position's own entry) is applied only while a match is extended, so next[1]
/// and every entry written right after a restart are 0.
template <class Unit>
void OvCreateNextTable(const Unit* p, std::int32_t m, std::int32_t* next) {
    if (m <= 0)
        return;
    next[0] = -1;
    if (m == 1)
        return;
    next[1] = 0;
    std::int32_t i = 1, k = 0;
    while (i < m - 1) {
        if (p[k] == p[i]) {
            ++k;
            ++i;
            next[i] = p[i] == p[k] ? next[k] : k;
        } else {
            k = next[k];
            if (k == -1) {
                ++i;
                k = 0;
                next[i] = 0;
            }
        }
    }
}

/// from and to clamped to the text of length len, as the file comment says.
/// Returns false when the range is empty.
inline bool OvClampRange(std::int32_t len, std::int32_t& from, std::int32_t& to) {
    if (from < 0)
        from = 0;
    if (to == -1 || to >= len)
        to = len - 1;
    return from <= to;
}

/// The first position in i .. to holding c, or to + 1: the scan's skip
/// while nothing of the pattern is matched (memchr for 8-bit text).
template <class Unit>
std::int32_t OvSkipTo(const Unit* text, std::int32_t i, std::int32_t to, Unit c) {
    while (i <= to && !(text[i] == c))
        ++i;
    return i;
}
inline std::int32_t OvSkipTo(const char* text, std::int32_t i, std::int32_t to, char c) {
    if (i > to)
        return to + 1;
    const void* hit = std::memchr(text + i, c, std::size_t(to - i + 1));
    return hit ? static_cast<std::int32_t>(static_cast<const char*>(hit) - text) : to + 1;
}

/// The Knuth-Morris-Pratt scan of text[i .. to] for p with its next table,
/// starting with nothing matched; found(start) as for OvSearch. Returns false
/// when found asked to stop.
template <class Unit, class Found>
bool OvScanKmp(const Unit* text, std::int32_t i, std::int32_t to, const Unit* p, std::int32_t m,
               const std::int32_t* next, Found& found) {
    // With nothing matched (k = 0), every unit other than p[0] only steps i
    // on (next[0] is -1): those are skipped at once, still forwards only.
    i = OvSkipTo(text, i, to, p[0]);
    std::int32_t k = 0;
    while (i <= to) {
        if (text[i] == p[k]) {
            ++i;
            if (++k == m) {
                if (!found(i - m))
                    return false;
                k = 0; // start afresh behind it: no overlaps
                i = OvSkipTo(text, i, to, p[0]);
            }
        } else {
            k = next[k];
            if (k == -1) {
                k = 0;
                i = OvSkipTo(text, i + 1, to, p[0]);
            }
        }
    }
    return true;
}

/// Runs the scan of text[from .. to] for p, calling found(start) for each
/// non-overlapping occurrence in ascending order until it returns false.
///
/// Patterns of two units or more are first looked for 16 start positions at a
/// time: a position whose unit is p[0] and whose unit m - 1 further on is
/// p[m - 1] is compared in full. That finds the same occurrences in the same
/// order, reads only text[from .. to], and hands over to the Knuth-Morris-Pratt
/// scan (at a position before which every start is settled) where the
/// filter's full comparisons would cost more than a linear scan, and for the
/// last positions.
template <class Unit, class Found>
void OvSearch(const Unit* text, std::int32_t len, const Unit* p, std::int32_t m, std::int32_t from,
              std::int32_t to, Found found) {
    if (!OvClampRange(len, from, to) || to - from + 1 < m)
        return;
    std::unique_ptr<std::int32_t[]> next(new std::int32_t[m]);
    OvCreateNextTable(p, m, next.get());
    std::int32_t i = from;
    if (kOvVectorFast && m >= 2) {
        const Unit first = p[0], last = p[m - 1];
        const std::size_t middle = std::size_t(m - 2) * sizeof(Unit);
        // Units compared in full beyond what the filter passed.
        std::int64_t spent = 0;
        // While the 16 units from i + m - 1 lie in the range.
        while (std::int64_t(i) + m - 1 + 15 <= to) {
            std::uint32_t starts =
                OvMaskEqual(text + i, first) & OvMaskEqual(text + i + m - 1, last);
            std::int32_t behind = i + 16;
            while (starts) {
                const std::int32_t at = i + std::int32_t(OvLowestBit(starts));
                starts &= starts - 1;
                if (std::memcmp(text + at + 1, p + 1, middle) == 0) {
                    if (!found(at))
                        return;
                    behind = at + m; // the next occurrence starts behind this one
                    break;
                }
                spent += m;
                if (spent > 2 * std::int64_t(at - from) + 16 * std::int64_t(m)) {
                    OvScanKmp(text, at, to, p, m, next.get(), found);
                    return;
                }
            }
            i = behind;
        }
    }
    OvScanKmp(text, i, to, p, m, next.get(), found);
}

/// Start of the first occurrence of p lying wholly in text[from .. to], or -1
/// (also for an empty pattern).
template <class Unit>
std::int32_t OvSearchFirst(const Unit* text, std::int32_t len, const Unit* p, std::int32_t m,
                           std::int32_t from, std::int32_t to) {
    std::int32_t at = -1;
    if (m > 0)
        OvSearch(text, len, p, m, from, to, [&at](std::int32_t start) {
            at = start;
            return false;
        });
    return at;
}

/// Pushes the start of every non-overlapping occurrence into positions and
/// returns its length afterwards; -1 for an empty pattern, queue untouched.
template <class Unit, class Queue>
std::int32_t OvSearchAll(const Unit* text, std::int32_t len, const Unit* p, std::int32_t m,
                         std::int32_t from, std::int32_t to, Queue& positions) {
    if (m <= 0)
        return -1;
    OvSearch(text, len, p, m, from, to, [&positions](std::int32_t start) {
        positions.Push(start);
        return true;
    });
    return positions.GetLength();
}

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVSTRINGSEARCH_H
