// SPDX-License-Identifier: MIT
// Segments.h - exact geometry on line segments for ov-faces: the orientation
// of three points, where two segments cross, overlap or touch, a grid that
// finds the pairs worth testing, and cutting segments where they meet.
//
//   std::vector<ovseg::Segment> s = ...;          // each with a < b
//   ovseg::FindContacts(s, [](const ovseg::Contact& c) { ... return true; });
//   s = ovseg::Cut(s, contacts);                  // the arrangement's segments
//
// Orient is exact for every pair of doubles whose products neither overflow
// nor underflow, which the caller ensures by bounding the coordinates (within
// +-1e12, and 0 or at least 1e-100 in magnitude). Everything decided here
// (which side, whether two segments meet, where along a segment a point lies)
// rests on it; only the crossing point of two segments that cross between
// their ends is rounded, to the nearest double.

#ifndef ORVANBASE_TOOLS_SEGMENTS_H
#define ORVANBASE_TOOLS_SEGMENTS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovseg {

struct Point {
    double x, y;
};

inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Point a, Point b) { return !(a == b); }
/// x first, then y: along a line, this is the order of its points.
inline bool operator<(Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

/// A segment with a < b.
struct Segment {
    Point a, b;
};

inline Segment MakeSegment(Point p, Point q) { return q < p ? Segment{q, p} : Segment{p, q}; }
inline bool operator<(const Segment& s, const Segment& t) {
    return s.a != t.a ? s.a < t.a : s.b < t.b;
}
inline bool operator==(const Segment& s, const Segment& t) { return s.a == t.a && s.b == t.b; }

namespace detail {

inline void TwoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bv = sum - a;
    const double av = sum - bv;
    error = (a - av) + (b - bv);
}

} // namespace detail

/// The sign of (b - a) x (c - a): 1 when c lies left of the line from a to b,
/// -1 right of it, 0 on it; exact.
inline int Orient(Point a, Point b, Point c) {
    const double l = (b.x - a.x) * (c.y - a.y), r = (b.y - a.y) * (c.x - a.x);
    const double det = l - r;
    // A bound on the rounding error of det; beyond it the sign is certain.
    const double bound = 4e-16 * (std::fabs(l) + std::fabs(r));
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    // The same determinant as a sum of six exact products, each split into
    // its rounded value and its error, summed exactly as an expansion whose
    // largest part carries the sign.
    const double f[6][2] = {{a.x, b.y},  {-a.y, b.x}, {b.x, c.y},
                            {-b.y, c.x}, {c.x, a.y},  {-c.y, a.x}};
    double h[12];
    int n = 0;
    for (const auto& pair : f) {
        const double product = pair[0] * pair[1];
        const double terms[2] = {std::fma(pair[0], pair[1], -product), product};
        for (double q : terms) {
            int m = 0;
            for (int i = 0; i < n; ++i) {
                double e;
                detail::TwoSum(q, h[i], q, e);
                if (e != 0)
                    h[m++] = e;
            }
            if (q != 0)
                h[m++] = q;
            n = m;
        }
    }
    return n == 0 ? 0 : (h[n - 1] > 0 ? 1 : -1);
}

enum class Meet {
    kCross,   ///< the two cross at a point inside both
    kTouch,   ///< an end of one lies inside the other
    kOverlap, ///< they share a stretch of a line
};

/// Where two segments s and t of a list meet other than at a shared end.
struct Contact {
    Meet kind;
    std::size_t s, t; ///< their indices, s < t
    Point at;         ///< the crossing (rounded), the touching end, or where the overlap begins
    Point to;         ///< where the overlap ends
};

/// How s and t meet, into contact; false when they do not, or only at a
/// shared end, or are equal.
inline bool Meeting(const Segment& s, const Segment& t, Contact& contact) {
    if (s == t || std::max(s.a.x, t.a.x) > std::min(s.b.x, t.b.x) ||
        std::max(std::min(s.a.y, s.b.y), std::min(t.a.y, t.b.y)) >
            std::min(std::max(s.a.y, s.b.y), std::max(t.a.y, t.b.y)))
        return false;
    const int o1 = Orient(s.a, s.b, t.a), o2 = Orient(s.a, s.b, t.b);
    if (o1 == 0 && o2 == 0) {
        const Point from = std::max(s.a, t.a), to = std::min(s.b, t.b);
        if (!(from < to))
            return false;
        contact.kind = Meet::kOverlap;
        contact.at = from;
        contact.to = to;
        return true;
    }
    if (o1 * o2 > 0)
        return false;
    const int o3 = Orient(t.a, t.b, s.a), o4 = Orient(t.a, t.b, s.b);
    if (o3 * o4 > 0)
        return false;
    if (o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0) {
        // The point where the lines meet, rounded once.
        using L = long double;
        const L d3 =
            (L(t.b.x) - t.a.x) * (L(s.a.y) - t.a.y) - (L(t.b.y) - t.a.y) * (L(s.a.x) - t.a.x);
        const L d4 =
            (L(t.b.x) - t.a.x) * (L(s.b.y) - t.a.y) - (L(t.b.y) - t.a.y) * (L(s.b.x) - t.a.x);
        L k = d3 / (d3 - d4);
        // d3 and d4 lose their signs to rounding only when both ends of s lie
        // that close to t's line; then any point of s is as near the crossing,
        // and 0 / 0 must not become a NaN point.
        if (!(k >= 0 && k <= 1))
            k = k > 1 ? 1 : k < 0 ? 0 : 0.5;
        Point p{static_cast<double>(s.a.x + k * (L(s.b.x) - s.a.x)),
                static_cast<double>(s.a.y + k * (L(s.b.y) - s.a.y))};
        // Inside both boxes, and no coordinate too small for Orient.
        p.x = std::min(std::max(p.x, std::max(s.a.x, t.a.x)), std::min(s.b.x, t.b.x));
        const double lowY = std::max(std::min(s.a.y, s.b.y), std::min(t.a.y, t.b.y));
        const double highY = std::min(std::max(s.a.y, s.b.y), std::max(t.a.y, t.b.y));
        p.y = std::min(std::max(p.y, lowY), highY);
        if (std::fabs(p.x) < 1e-100)
            p.x = 0;
        if (std::fabs(p.y) < 1e-100)
            p.y = 0;
        contact.kind = Meet::kCross;
        contact.at = p;
        return true;
    }
    // The lines meet in one point, an end of one of them at least.
    const Point p = o1 == 0 ? t.a : o2 == 0 ? t.b : o3 == 0 ? s.a : s.b;
    const bool endOfS = p == s.a || p == s.b, endOfT = p == t.a || p == t.b;
    if (endOfS && endOfT)
        return false;
    contact.kind = Meet::kTouch;
    contact.at = p;
    return true;
}

/// Pairs of segments tested at most, so that segments crowded into one
/// place (thousands through one point) are refused rather than tested for
/// hours; far above what maps of a million segments need.
constexpr double kPairBudget = 2e8;

/// Calls visit(i, j), i < j, for every pair of segments whose cells of a
/// uniform grid over their bounding box share one (some pairs more than
/// once). The grid has about one cell per segment, coarser when long
/// segments would fill too many cells; segments crowded into one cell are
/// all tested against each other there. False, with crowded set to the
/// middle of the cell, when that would take more than kPairBudget tests.
template <class Visit>
bool ForEachNearPair(const std::vector<Segment>& segments, Visit visit, Point& crowded) {
    const std::size_t n = segments.size();
    if (n < 2)
        return true;
    double minX = segments[0].a.x, maxX = minX, minY = segments[0].a.y, maxY = minY;
    for (const Segment& s : segments)
        for (Point p : {s.a, s.b}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    const double span = std::max(maxX - minX, maxY - minY);
    std::int64_t grid = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    grid = std::min<std::int64_t>(std::max<std::int64_t>(grid, 1), 1 << 15);
    double cell = 0;
    for (;; grid /= 2) {
        cell = span / static_cast<double>(grid);
        double entries = 0;
        for (const Segment& s : segments)
            entries += (s.b.x - s.a.x) / cell + std::fabs(s.b.y - s.a.y) / cell + 3;
        if (grid == 1 || entries <= 16.0 * static_cast<double>(n))
            break;
    }
    const double pad = span * 1e-9;
    auto index = [&](double v, double low) {
        const double k = std::floor((v - low) / cell);
        return static_cast<std::int64_t>(std::min(std::max(k, 0.0), static_cast<double>(grid - 1)));
    };
    // Every cell that the segment's strip through each column reaches.
    auto forEachCell = [&](const Segment& s, auto take) {
        const std::int64_t c0 = index(s.a.x - pad, minX), c1 = index(s.b.x + pad, minX);
        for (std::int64_t c = c0; c <= c1; ++c) {
            double y0 = s.a.y, y1 = s.b.y;
            if (s.b.x > s.a.x) {
                const double x0 = std::max(s.a.x, minX + static_cast<double>(c) * cell);
                const double x1 = std::min(s.b.x, minX + static_cast<double>(c + 1) * cell);
                const double slope = (s.b.y - s.a.y) / (s.b.x - s.a.x);
                y0 = s.a.y + slope * (x0 - s.a.x);
                y1 = s.a.y + slope * (x1 - s.a.x);
            }
            const std::int64_t r0 = index(std::min(y0, y1) - pad, minY);
            const std::int64_t r1 = index(std::max(y0, y1) + pad, minY);
            for (std::int64_t r = r0; r <= r1; ++r)
                take(static_cast<std::size_t>(c * grid + r));
        }
    };
    const std::size_t cells = static_cast<std::size_t>(grid * grid);
    std::vector<std::uint32_t> start(cells + 1, 0);
    for (const Segment& s : segments)
        forEachCell(s, [&](std::size_t c) { ++start[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        start[c + 1] += start[c];
    std::vector<std::uint32_t> members(start[cells]);
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        forEachCell(segments[i],
                    [&](std::size_t c) { members[fill[c]++] = static_cast<std::uint32_t>(i); });
    double pairs = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        const double m = start[c + 1] - start[c];
        pairs += m * (m - 1) / 2;
        if (pairs > kPairBudget) {
            crowded = {minX + (static_cast<double>(c / grid) + 0.5) * cell,
                       minY + (static_cast<double>(c % grid) + 0.5) * cell};
            return false;
        }
    }
    for (std::size_t c = 0; c < cells; ++c)
        for (std::uint32_t p = start[c]; p < start[c + 1]; ++p)
            for (std::uint32_t q = p + 1; q < start[c + 1]; ++q)
                visit(std::min(members[p], members[q]), std::max(members[p], members[q]));
    return true;
}

/// Calls take(contact) for every pair of segments that meet other than at a
/// shared end, each pair once, in ascending order of (s, t). False, taking
/// nothing, when the segments are too crowded near the point crowded.
template <class Take>
bool FindContacts(const std::vector<Segment>& segments, Take take, Point& crowded) {
    std::vector<Contact> found;
    const bool done = ForEachNearPair(
        segments,
        [&](std::size_t i, std::size_t j) {
            Contact c;
            if (Meeting(segments[i], segments[j], c)) {
                c.s = i;
                c.t = j;
                found.push_back(c);
            }
        },
        crowded);
    if (!done)
        return false;
    std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) {
        return x.s != y.s ? x.s < y.s : x.t < y.t;
    });
    for (std::size_t k = 0; k < found.size(); ++k)
        if (k == 0 || found[k].s != found[k - 1].s || found[k].t != found[k - 1].t)
            take(found[k]);
    return true;
}

/// Sorts the segments and drops repeated ones (a segment drawn twice is one).
inline void Unique(std::vector<Segment>& segments) {
    std::sort(segments.begin(), segments.end());
    segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
}

/// The segments cut at every point where the contacts put a point inside
/// them: crossings, touching ends and the ends of overlaps, so that
/// overlapping stretches become equal segments. Sorted and without repeats.
inline std::vector<Segment> Cut(const std::vector<Segment>& segments,
                                const std::vector<Contact>& contacts) {
    std::vector<std::vector<Point>> cuts(segments.size());
    auto cutInside = [&](std::size_t i, Point p) {
        if (p != segments[i].a && p != segments[i].b)
            cuts[i].push_back(p);
    };
    for (const Contact& c : contacts) {
        const Segment &s = segments[c.s], &t = segments[c.t];
        if (c.kind == Meet::kOverlap) {
            for (Point p : {t.a, t.b})
                if (s.a < p && p < s.b)
                    cutInside(c.s, p);
            for (Point p : {s.a, s.b})
                if (t.a < p && p < t.b)
                    cutInside(c.t, p);
        } else {
            cutInside(c.s, c.at);
            cutInside(c.t, c.at);
        }
    }
    std::vector<Segment> out;
    out.reserve(segments.size() + 2 * contacts.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::vector<Point>& points = cuts[i];
        if (points.empty()) {
            out.push_back(segments[i]);
            continue;
        }
        // Along a segment with a < b, the order of its points is theirs.
        points.push_back(segments[i].a);
        points.push_back(segments[i].b);
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            out.push_back({points[k], points[k + 1]});
    }
    Unique(out);
    return out;
}

} // namespace ovseg

#endif // ORVANBASE_TOOLS_SEGMENTS_H
