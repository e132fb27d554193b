// SPDX-License-Identifier: MIT
// TourSearch.h - local search for round trips, for ov-tsp: 2-opt and Or-opt
// moves over each city's nearest neighbours, repeated until neither finds a
// shorter tour, an order crossover and a double-bridge kick.
//
//   ovtour::Cities map(xs, ys);             // distances and neighbour lists
//   std::vector<int> tour = ...;            // a permutation of 0 .. n-1
//   ovtour::Improve(map, tour);             // a 2-opt and Or-opt local optimum
//
// Random choices take a draw function (returning 0 .. RAND_MAX), so that the
// caller decides the generator.

#ifndef ORVANBASE_TOOLS_TOURSEARCH_H
#define ORVANBASE_TOOLS_TOURSEARCH_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace ovtour {

/// The distances between n cities and each city's nearest others.
class Cities {
public:
    /// Neighbour lists this long find nearly every improving move.
    static constexpr int kNeighbours = 10;

    Cities(const std::vector<double>& x, const std::vector<double>& y)
        : m_n(static_cast<int>(x.size())), m_d(x.size() * x.size()) {
        for (int a = 0; a < m_n; ++a)
            for (int b = 0; b < m_n; ++b)
                m_d[Cell(a, b)] = std::hypot(x[a] - x[b], y[a] - y[b]);
        m_k = std::min(kNeighbours, m_n - 1);
        m_near.resize(static_cast<std::size_t>(m_n) * static_cast<std::size_t>(m_k));
        std::vector<int> others;
        for (int a = 0; a < m_n; ++a) {
            others.resize(static_cast<std::size_t>(m_n));
            std::iota(others.begin(), others.end(), 0);
            others.erase(others.begin() + a);
            std::partial_sort(others.begin(), others.begin() + m_k, others.end(),
                              [&](int p, int q) { return D(a, p) < D(a, q); });
            std::copy(others.begin(), others.begin() + m_k,
                      m_near.begin() + static_cast<std::ptrdiff_t>(a) * m_k);
        }
    }

    int Size() const { return m_n; }
    double D(int a, int b) const { return m_d[Cell(a, b)]; }
    /// The k nearest other cities of a, nearest first.
    const int* Near(int a) const { return &m_near[static_cast<std::size_t>(a) * m_k]; }
    int NearCount() const { return m_k; }

    double Length(const std::vector<int>& tour) const {
        double length = 0;
        for (std::size_t i = 0; i < tour.size(); ++i)
            length += D(tour[i], tour[(i + 1) % tour.size()]);
        return length;
    }

private:
    std::size_t Cell(int a, int b) const {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(m_n) +
               static_cast<std::size_t>(b);
    }

    int m_n, m_k = 0;
    std::vector<double> m_d;
    std::vector<int> m_near;
};

namespace detail {

// Gains below this are rounding, not progress; it keeps the search finite.
constexpr double kEpsilon = 1e-9;

/// The least gain that is progress for a move whose distances sum to
/// `terms`: far above the rounding of a sum of that size, so that every
/// move taken shortens the tour's exact sum of distances and a run of moves
/// can never come back to a tour it left (as it can when coordinates near
/// 1e9 make the rounding itself exceed kEpsilon).
inline double Slack(double terms) { return kEpsilon + 1e-12 * terms; }

/// A tour with the position of every city in it.
struct Ring {
    std::vector<int>& t;
    std::vector<int> pos;
    int n;

    explicit Ring(std::vector<int>& tour)
        : t(tour), pos(tour.size()), n(static_cast<int>(tour.size())) {
        for (int i = 0; i < n; ++i)
            pos[t[i]] = i;
    }
    int Next(int c) const { return t[(pos[c] + 1) % n]; }
    int Prev(int c) const { return t[(pos[c] + n - 1) % n]; }
    /// Reverses the run of positions i .. j (cyclic), or the rest of the ring
    /// when that is shorter, which gives the same round trip.
    void Reverse(int i, int j) {
        int len = (j - i + n) % n + 1;
        if (2 * len > n) {
            const int k = i;
            i = (j + 1) % n;
            j = (k + n - 1) % n;
            len = n - len;
        }
        for (int s = 0; s < len / 2; ++s) {
            const int a = (i + s) % n, b = (j - s + n) % n;
            std::swap(t[a], t[b]);
            pos[t[a]] = a;
            pos[t[b]] = b;
        }
    }
};

/// 2-opt over the neighbour lists with a queue of cities to look at; true
/// when the tour got shorter.
inline bool TwoOpt(const Cities& map, Ring& r, std::vector<int>& queue, std::vector<char>& queued) {
    bool better = false;
    while (!queue.empty()) {
        const int a = queue.back();
        queue.pop_back();
        queued[a] = 0;
        bool moved = false;
        for (int dir = 0; dir < 2 && !moved; ++dir) {
            const int b = dir == 0 ? r.Next(a) : r.Prev(a);
            const double ab = map.D(a, b);
            for (int k = 0; k < map.NearCount(); ++k) {
                const int c = map.Near(a)[k];
                const double ac = map.D(a, c);
                if (ac >= ab)
                    break;
                const int d = dir == 0 ? r.Next(c) : r.Prev(c);
                if (c == b || d == a)
                    continue;
                const double cd = map.D(c, d), bd = map.D(b, d);
                if (ab + cd - ac - bd > Slack(ab + cd + ac + bd)) {
                    // Edges a-b and c-d become a-c and b-d.
                    if (dir == 0)
                        r.Reverse(r.pos[b], r.pos[c]);
                    else
                        r.Reverse(r.pos[a], r.pos[d]);
                    for (int e : {a, b, c, d})
                        if (!queued[e]) {
                            queued[e] = 1;
                            queue.push_back(e);
                        }
                    moved = better = true;
                    break;
                }
            }
        }
    }
    return better;
}

/// One sweep of Or-opt: a run of 1 to 3 cities moves, either way round,
/// between two neighbours of its ends; true when the tour got shorter.
inline bool OrOpt(const Cities& map, Ring& r) {
    bool better = false;
    const int n = r.n;
    if (n < 5)
        return false;
    for (int start = 0; start < n; ++start)
        for (int len = 1; len <= 3; ++len) {
            const int i = r.pos[start];
            const int s1 = r.t[i], sl = r.t[(i + len - 1) % n];
            const int p = r.Prev(s1), q = r.Next(sl);
            const double cut = map.D(p, s1) + map.D(sl, q), pq = map.D(p, q);
            const double removed = cut - pq;
            if (removed <= Slack(cut + pq))
                continue;
            auto inside = [&](int c) { return (r.pos[c] - i + n) % n < len; };
            double best = kEpsilon;
            int bestX = -1;
            bool bestReversed = false;
            for (int end : {s1, sl})
                for (int k = 0; k < map.NearCount(); ++k) {
                    const int c = map.Near(end)[k];
                    if (inside(c))
                        continue;
                    // The gaps c-next and prev-c of the ring without the run.
                    for (int side = 0; side < 2; ++side) {
                        int x = side == 0 ? c : r.Prev(c), y = side == 0 ? r.Next(c) : c;
                        if (inside(x))
                            x = p;
                        if (inside(y))
                            y = q;
                        const double xy = map.D(x, y);
                        const double forward = map.D(x, s1) + map.D(sl, y) - xy;
                        const double backward = map.D(x, sl) + map.D(s1, y) - xy;
                        const double gain = removed - std::min(forward, backward);
                        const double terms = cut + pq + forward + backward + 3 * xy;
                        if (gain > best && gain > Slack(terms)) {
                            best = gain;
                            bestX = x;
                            bestReversed = backward < forward;
                        }
                    }
                }
            if (bestX < 0)
                continue;
            std::vector<int> run(static_cast<std::size_t>(len));
            for (int k = 0; k < len; ++k)
                run[k] = r.t[(i + k) % n];
            if (bestReversed)
                std::reverse(run.begin(), run.end());
            std::vector<int> rest;
            rest.reserve(static_cast<std::size_t>(n));
            for (int k = 0; k < n - len; ++k)
                rest.push_back(r.t[(i + len + k) % n]);
            const auto at = std::find(rest.begin(), rest.end(), bestX) + 1;
            rest.insert(at, run.begin(), run.end());
            r.t = rest;
            for (int k = 0; k < n; ++k)
                r.pos[r.t[k]] = k;
            better = true;
        }
    return better;
}

} // namespace detail

/// Makes tour a local optimum of 2-opt and Or-opt.
inline void Improve(const Cities& map, std::vector<int>& tour) {
    if (tour.size() < 4)
        return;
    detail::Ring r(tour);
    std::vector<int> queue(tour.rbegin(), tour.rend());
    std::vector<char> queued(tour.size(), 1);
    for (;;) {
        detail::TwoOpt(map, r, queue, queued);
        if (!detail::OrOpt(map, r))
            break;
        for (int c = 0; c < r.n; ++c)
            if (!queued[c]) {
                queued[c] = 1;
                queue.push_back(c);
            }
    }
}

/// Order crossover: the child keeps a's cities at positions i .. j (cyclic)
/// and takes the others in the order they follow in b from position j + 1.
inline std::vector<int> OrderCrossover(const std::vector<int>& a, const std::vector<int>& b, int i,
                                       int j) {
    const int n = static_cast<int>(a.size());
    std::vector<int> child(a.size());
    std::vector<char> taken(a.size(), 0);
    const int len = (j - i + n) % n + 1;
    for (int k = 0; k < len; ++k) {
        const int p = (i + k) % n;
        child[p] = a[p];
        taken[a[p]] = 1;
    }
    int at = (j + 1) % n;
    for (int k = 0; k < n && len < n; ++k) {
        const int c = b[(j + 1 + k) % n];
        if (taken[c])
            continue;
        child[at] = c;
        at = (at + 1) % n;
    }
    return child;
}

/// The double bridge: cut the tour into four runs A B C D at three positions
/// and join them as A C B D, a change that 2-opt and Or-opt cannot undo at once.
template <class Draw>
std::vector<int> DoubleBridge(const std::vector<int>& tour, Draw draw) {
    const int n = static_cast<int>(tour.size());
    if (n < 8)
        return tour;
    int cut[3];
    for (int& c : cut)
        c = 1 + draw() % (n - 1);
    std::sort(cut, cut + 3);
    std::vector<int> out(tour.begin(), tour.begin() + cut[0]);
    out.insert(out.end(), tour.begin() + cut[1], tour.begin() + cut[2]);
    out.insert(out.end(), tour.begin() + cut[0], tour.begin() + cut[1]);
    out.insert(out.end(), tour.begin() + cut[2], tour.end());
    return out;
}

} // namespace ovtour

#endif // ORVANBASE_TOOLS_TOURSEARCH_H
