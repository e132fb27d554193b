// SPDX-License-Identifier: MIT
// OvFuzzTools.cpp - fuzzing of what the command-line tools parse and compute.
//
// The input is read as the text ov-faces reads: lines of fields, a segment
// where four of them are coordinates (Fields, ParseCoordinate). Then:
// - the grid's contacts must be exactly those that testing every pair finds;
// - Orient must be exact: cyclic, antisymmetric, and equal to an integer
//   determinant where the coordinates are small whole numbers;
// - cutting at contacts that have no rounded crossing point must leave
//   segments that meet only at their ends, and keep each piece inside its
//   segment;
// - the tour search must keep a permutation and never lengthen a tour.

#include "OvFuzz.h"
#include "OvTool.h"
#include "Segments.h"
#include "TourSearch.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

using ovseg::Contact;
using ovseg::Point;
using ovseg::Segment;

bool SmallWhole(Point p) {
    return p.x == std::floor(p.x) && p.y == std::floor(p.y) && std::fabs(p.x) < 1e6 &&
           std::fabs(p.y) < 1e6;
}

void CheckOrient(Point a, Point b, Point c) {
    const int o = ovseg::Orient(a, b, c);
    OV_FUZZ_CHECK(o == ovseg::Orient(b, c, a) && o == ovseg::Orient(c, a, b));
    OV_FUZZ_CHECK(o == -ovseg::Orient(b, a, c));
    if (SmallWhole(a) && SmallWhole(b) && SmallWhole(c)) {
        const auto i = [](double v) { return static_cast<std::int64_t>(v); };
        const std::int64_t det =
            (i(b.x) - i(a.x)) * (i(c.y) - i(a.y)) - (i(b.y) - i(a.y)) * (i(c.x) - i(a.x));
        OV_FUZZ_CHECK(o == (det > 0) - (det < 0));
    }
}

std::vector<Contact> AllPairs(const std::vector<Segment>& s) {
    std::vector<Contact> found;
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            Contact c;
            if (ovseg::Meeting(s[i], s[j], c)) {
                c.s = i;
                c.t = j;
                found.push_back(c);
            }
        }
    return found;
}

void CheckTours(const std::vector<Point>& points) {
    if (points.size() < 4)
        return;
    std::vector<double> x, y;
    for (const Point& p : points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    const ovtour::Cities map(x, y);
    std::vector<int> tour(points.size());
    std::iota(tour.begin(), tour.end(), 0);
    const double before = map.Length(tour);
    ovtour::Improve(map, tour);
    std::vector<char> seen(tour.size(), 0);
    for (int c : tour) {
        OV_FUZZ_CHECK(c >= 0 && c < static_cast<int>(tour.size()) && !seen[c]);
        seen[c] = 1;
    }
    OV_FUZZ_CHECK(map.Length(tour) <= before * (1 + 1e-12) + 1e-9);
    const std::vector<int> child = ovtour::OrderCrossover(
        tour, std::vector<int>(tour.rbegin(), tour.rend()), 1, static_cast<int>(tour.size()) / 2);
    std::vector<char> inChild(tour.size(), 0);
    for (int c : child) {
        OV_FUZZ_CHECK(!inChild[c]);
        inChild[c] = 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Segment> segments;
    std::vector<Point> points;
    std::size_t from = 0;
    while (from <= text.size() && segments.size() < 48) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos)
            to = text.size();
        const std::vector<std::string> fields = ovtool::Fields(text.substr(from, to - from));
        from = to + 1;
        double v[4];
        bool ok = fields.size() == 4;
        for (std::size_t k = 0; ok && k < 4; ++k)
            ok = ovtool::ParseCoordinate(fields[k], 1e12, v[k]) &&
                 (v[k] == 0 || std::fabs(v[k]) >= 1e-100);
        if (!ok || (v[0] == v[2] && v[1] == v[3]))
            continue;
        segments.push_back(ovseg::MakeSegment({v[0] + 0.0, v[1] + 0.0}, {v[2] + 0.0, v[3] + 0.0}));
        points.push_back(segments.back().a);
        points.push_back(segments.back().b);
    }
    OV_FUZZ_TRACE("%zu segments\n", segments.size());
    ovseg::Unique(segments);

    for (std::size_t i = 0; i + 2 < points.size() && i < 30; ++i)
        CheckOrient(points[i], points[i + 1], points[i + 2]);

    std::vector<Contact> grid;
    Point crowded{};
    OV_FUZZ_CHECK(ovseg::FindContacts(
        segments, [&](const Contact& c) { grid.push_back(c); }, crowded));
    const std::vector<Contact> all = AllPairs(segments);
    OV_FUZZ_CHECK(grid.size() == all.size());
    bool crossing = false;
    for (std::size_t k = 0; k < grid.size() && k < all.size(); ++k) {
        OV_FUZZ_CHECK(grid[k].s == all[k].s && grid[k].t == all[k].t &&
                      grid[k].kind == all[k].kind);
        crossing = crossing || grid[k].kind == ovseg::Meet::kCross;
    }

    const std::vector<Segment> cut = ovseg::Cut(segments, grid);
    for (const Segment& piece : cut) {
        OV_FUZZ_CHECK(piece.a < piece.b);
        bool within = false; // on one of the segments it came from
        for (const Segment& s : segments)
            within = within || (!(piece.a < s.a) && !(s.b < piece.b) &&
                                (crossing || (ovseg::Orient(s.a, s.b, piece.a) == 0 &&
                                              ovseg::Orient(s.a, s.b, piece.b) == 0)));
        OV_FUZZ_CHECK(within);
    }
    // Ends and overlaps are cut exactly; only rounded crossings may leave contacts.
    if (!crossing)
        OV_FUZZ_CHECK(AllPairs(cut).empty());

    CheckTours(std::vector<Point>(points.begin(),
                                  points.begin() + std::min<std::size_t>(points.size(), 24)));
    return 0;
}
