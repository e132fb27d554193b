// SPDX-License-Identifier: MIT
// ov-faces - lists the faces of a planar map drawn as line segments.
//
// Each input line holds one segment, "x1 y1 x2 y2"; blank lines and text
// from '#' on are skipped. Segments must meet only at their end points: the
// program finds every pair that crosses, overlaps or touches elsewhere
// (exactly, Segments.h), reports them with their coordinates and exits with
// 1, unless --split cuts the segments there first, so that any set of
// segments gives the faces of the map it draws.
//
// Every segment then becomes an arc between two point nodes; the graph
// merges equal end points and equal segments. Arcs order themselves around
// the node that files them by direction, counter-clockwise, so that turning
// from the arc one arrives by to the next arc in that order goes around the
// face on the right. Each side of each arc lies on one face boundary; at a
// node with a single arc (a dead end) the walk turns back along the same
// arc, so a face with a dangling segment in it is walked along both sides of
// that segment:
//
//   ov-faces map.txt             the faces of the segments in map.txt
//   ov-faces --split soup.txt    cut the segments where they meet, then the faces
//   ov-faces --map grid          a built-in 3 x 2 grid of squares cut by diagonals
//   ov-faces --map arrow         a built-in triangulated arrow-shaped polygon
//
// It checks what it finds: Euler's formula for the map, V - E + F = 1 + C
// with F counting the unbounded face and C the connected parts, and the
// inner areas against the outer boundaries.

#include "OvGraph.h"
#include "OvTool.h"
#include "Segments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using ovseg::Point;

const char kUsage[] =
    "usage: ov-faces [--split] [--map grid|arrow] [FILE...]\n"
    "Reads line segments 'x1 y1 x2 y2', one per line, from the files (or standard\n"
    "input, also for '-'), builds the planar map they draw and lists every face\n"
    "once with its corners and area, and the outer boundary of each connected part,\n"
    "then checks Euler's formula. A face with a dangling segment inside lists that\n"
    "segment from both sides. Segments must meet at their end points: crossings,\n"
    "overlaps and ends lying on another segment are listed on standard error with\n"
    "their coordinates (exit status 1), unless --split cuts the segments there.\n"
    "'#' starts a comment.\n"
    "  --split        cut the segments where they cross, overlap or touch\n"
    "  --map grid     a built-in 3 x 2 grid of squares cut by diagonals\n"
    "  --map arrow    a built-in arrow-shaped polygon cut into triangles\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n"
    "Exit status: 0 when the map is planar and the checks hold, 1 when segments\n"
    "meet between their end points (without --split) or a check fails, 2 on bad input.\n";

// Within these the orientation test is exact (Segments.h).
constexpr double kCoordinateLimit = 1e12;
constexpr double kCoordinateTiny = 1e-100;
constexpr std::size_t kSegmentLimit = 1000000;
constexpr std::size_t kArcsAtPointLimit = 10000;
// Contacts listed on standard error; the rest are counted.
constexpr std::size_t kContactsShown = 10;
// Cutting at rounded crossing points can make new contacts nearby; cut again
// this many times at most.
constexpr int kCutRounds = 8;

struct Triangle {
    Point a, b, c;
};

// A 3 x 2 grid of unit squares, each cut by a diagonal, the diagonals alternating.
const Triangle kGrid[] = {
    {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {1, 1}},
    {{2, 0}, {2, 1}, {1, 1}}, {{2, 0}, {3, 0}, {3, 1}}, {{2, 0}, {3, 1}, {2, 1}},
    {{0, 1}, {1, 1}, {0, 2}}, {{1, 1}, {1, 2}, {0, 2}}, {{1, 1}, {2, 1}, {2, 2}},
    {{1, 1}, {2, 2}, {1, 2}}, {{2, 1}, {3, 1}, {2, 2}}, {{3, 1}, {3, 2}, {2, 2}},
};

// An arrow pointing right: a shaft of 4 x 2 and a head of base 6, cut into triangles.
const Triangle kArrow[] = {
    {{0, 2}, {4, 2}, {4, 4}}, {{0, 2}, {4, 4}, {0, 4}}, {{4, 0}, {7, 3}, {4, 2}},
    {{4, 2}, {7, 3}, {4, 4}}, {{4, 4}, {7, 3}, {4, 6}},
};

int Sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

class PointNode : public OvGraphNode {
public:
    PointNode(Point p) : m_Point(p) {}

    int CmpNode(const OvGraphNode& other) const override {
        const Point& o = static_cast<const PointNode&>(other).m_Point;
        return m_Point.x != o.x ? Sign(m_Point.x - o.x) : Sign(m_Point.y - o.y);
    }
    const Point& GetPoint() const { return m_Point; }
    /// The node an arc is being filed at, or null outside an insertion.
    static const PointNode* Pivot() { return static_cast<const PointNode*>(s_pStartNode); }
    /// The arcs in their cyclic order, walked once.
    template <class Take>
    void ForEachArc(Take take) const {
        for (OvGraphArc* arc : m_ArcList)
            take(arc);
    }

    std::int32_t m_nIndex = -1; ///< position among the graph's nodes

private:
    Point m_Point;
};

// Around the node that files it, an arc is ordered by the direction in which
// it leaves that node, counter-clockwise from the positive x axis. Anywhere
// else by its two ends taken without direction, so that a segment drawn
// twice (once each way) is one arc.
class Segment : public OvGraphArc {
public:
    Segment(Point a, Point b) : OvGraphArc(new PointNode(a), new PointNode(b)) {}

    int CmpArc(const OvGraphArc& other) const override {
        const PointNode* pivot = PointNode::Pivot();
        const Segment& o = static_cast<const Segment&>(other);
        if (pivot && Touches(pivot) && o.Touches(pivot)) {
            const Point& from = pivot->GetPoint();
            const Point d = Away(pivot), e = o.Away(pivot);
            const int hd = Half(from, d), he = Half(from, e);
            if (hd != he)
                return hd - he;
            return -ovseg::Orient(from, d, e);
        }
        const int low = Low()->CmpNode(*o.Low());
        return low != 0 ? low : High()->CmpNode(*o.High());
    }

    PointNode* End(int side) const { return static_cast<PointNode*>(GetNode(side)); }

    std::int32_t m_nIndex = -1; ///< position among the graph's arcs

private:
    bool Touches(const PointNode* n) const { return End(0) == n || End(1) == n; }
    /// The far end of the arc seen from n.
    Point Away(const PointNode* n) const { return (End(0) == n ? End(1) : End(0))->GetPoint(); }
    /// 0 for directions from "from" to "to" in [0, 180) degrees, 1 for [180, 360).
    static int Half(Point from, Point to) {
        return (to.y < from.y || (to.y == from.y && to.x < from.x)) ? 1 : 0;
    }
    const PointNode* Low() const { return End(0)->CmpNode(*End(1)) <= 0 ? End(0) : End(1); }
    const PointNode* High() const { return Low() == End(0) ? End(1) : End(0); }
};

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v == 0 ? 0.0 : v); // no "-0"
    return text;
}

std::string Text(Point p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

std::string Text(const ovseg::Segment& s) { return Text(s.a) + "-" + Text(s.b); }

std::string Text(const ovseg::Contact& c, const std::vector<ovseg::Segment>& segments) {
    const std::string both = Text(segments[c.s]) + " and " + Text(segments[c.t]);
    switch (c.kind) {
    case ovseg::Meet::kCross:
        return "segments cross at " + Text(c.at) + ": " + both;
    case ovseg::Meet::kOverlap:
        return "segments overlap from " + Text(c.at) + " to " + Text(c.to) + ": " + both;
    case ovseg::Meet::kTouch:
        break;
    }
    return "an end of one segment lies on the other at " + Text(c.at) + ": " + both;
}

// One boundary walk: the darts it runs along, from their start nodes.
struct Walk {
    std::vector<Point> corners;
    double twiceArea = 0; // signed: < 0 clockwise, as the inner faces are walked
    bool outer = false;
};

// The connected parts among the nodes, by union-find over the arcs.
struct Parts {
    explicit Parts(std::size_t n) : parent(n) {
        for (std::size_t i = 0; i < n; ++i)
            parent[i] = i;
    }
    std::size_t Root(std::size_t n) {
        while (parent[n] != n)
            n = parent[n] = parent[parent[n]];
        return n;
    }
    std::vector<std::size_t> parent;
};

} // namespace

int main(int argc, char** argv) {
    const ovtool::Tool tool{"ov-faces", kUsage};
    std::string map;
    bool split = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (tool.IsInfo(argv[i]))
            return 0;
        if (arg == "--map") {
            map = tool.Value(argc, argv, i);
            if (map != "grid" && map != "arrow")
                tool.Fail("unknown map '" + map + "' (choose grid or arrow)");
        } else if (arg == "--split") {
            split = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            tool.Fail("unknown option '" + arg + "'");
        } else {
            inputs.push_back(arg);
        }
    }
    if (!map.empty() && !inputs.empty())
        tool.Fail("--map and input files exclude each other");

    std::vector<ovseg::Segment> segments;
    double drawnArea = 0; // twice the area of the built-in triangles, counter-clockwise
    if (!map.empty()) {
        const bool grid = map == "grid";
        const Triangle* table = grid ? kGrid : kArrow;
        const std::size_t count = grid ? std::size(kGrid) : std::size(kArrow);
        for (std::size_t t = 0; t < count; ++t) {
            const Point corner[3] = {table[t].a, table[t].b, table[t].c};
            for (int k = 0; k < 3; ++k) {
                const Point& p = corner[k];
                const Point& q = corner[(k + 1) % 3];
                segments.push_back(ovseg::MakeSegment(p, q));
                drawnArea += p.x * q.y - q.x * p.y;
            }
        }
    } else {
        tool.ForEachLine(inputs, [&](const std::string& line, const std::string& where) {
            // Five kept tell a line of too many fields.
            const std::vector<std::string> fields = ovtool::Fields(line, 5);
            if (fields.empty())
                return;
            double v[4];
            bool ok = fields.size() == 4;
            for (std::size_t k = 0; ok && k < 4; ++k)
                ok = ovtool::ParseCoordinate(fields[k], kCoordinateLimit, v[k]) &&
                     (v[k] == 0 || std::fabs(v[k]) >= kCoordinateTiny);
            if (!ok)
                tool.Fail(where + ": expected a segment 'x1 y1 x2 y2' of numbers within +-1e12, "
                                  "none below 1e-100 but 0");
            if (v[0] == v[2] && v[1] == v[3])
                tool.Fail(where + ": the segment's two ends are the same point");
            if (segments.size() >= kSegmentLimit)
                tool.Fail(where + ": more than " + std::to_string(kSegmentLimit) + " segments");
            segments.push_back(
                ovseg::MakeSegment({v[0] + 0.0, v[1] + 0.0}, {v[2] + 0.0, v[3] + 0.0}));
        });
        if (segments.empty())
            tool.Fail("no segments in the input");
    }
    const std::size_t read = segments.size();
    ovseg::Unique(segments);

    // A node files each arc by a search of its arc list, a linked list whose
    // positioned moves cost time with its length: bound the arcs at a point.
    auto checkCrowd = [&] {
        std::vector<Point> ends;
        ends.reserve(2 * segments.size());
        for (const ovseg::Segment& s : segments) {
            ends.push_back(s.a);
            ends.push_back(s.b);
        }
        std::sort(ends.begin(), ends.end());
        for (std::size_t k = 0, run = 0; k < ends.size(); ++k) {
            run = k > 0 && ends[k] == ends[k - 1] ? run + 1 : 1;
            if (run > kArcsAtPointLimit)
                tool.Fail("more than " + std::to_string(kArcsAtPointLimit) + " segments end at " +
                          Text(ends[k]));
        }
    };
    checkCrowd();

    // Segments must meet at their ends only; --split makes them.
    std::size_t cuts = 0;
    for (int round = 0;; ++round) {
        std::vector<ovseg::Contact> contacts;
        Point crowded{};
        if (!ovseg::FindContacts(
                segments, [&](const ovseg::Contact& c) { contacts.push_back(c); }, crowded))
            tool.Fail("too many segments crowd the place near " + Text(crowded) +
                      " to test them all for crossings");
        if (contacts.empty())
            break;
        if (!split || round == kCutRounds) {
            for (std::size_t k = 0; k < contacts.size() && k < kContactsShown; ++k)
                std::cerr << "ov-faces: " << Text(contacts[k], segments) << '\n';
            std::cerr << "ov-faces: " << contacts.size()
                      << (contacts.size() == 1 ? " place where segments meet"
                                               : " places where segments meet")
                      << " between their end points"
                      << (split ? " after cutting " + std::to_string(kCutRounds) + " times"
                                : "; --split cuts them there")
                      << '\n';
            return 1;
        }
        cuts += contacts.size();
        segments = ovseg::Cut(segments, contacts);
        if (segments.size() > kSegmentLimit)
            tool.Fail("more than " + std::to_string(kSegmentLimit) + " segments after cutting");
        checkCrowd();
    }

    // The graph keeps one node per point and one arc per segment.
    OvGraph graph;
    for (const ovseg::Segment& s : segments)
        graph.Create(new Segment(s.a, s.b));
    const std::int32_t nodes = graph.GetNodeNum(), arcs = graph.GetArcNum();
    std::cout << read << " segments read; ";
    if (split)
        std::cout << "cut at " << cuts << (cuts == 1 ? " meeting" : " meetings") << " into "
                  << segments.size() << " segments; ";
    std::cout << nodes << " nodes and " << arcs << " arcs after merging\n";

    // Dart 2a runs along arc a from its start node, 2a + 1 from its end node.
    // A dart arriving at node v by arc a goes on with the arc after a in v's
    // cyclic order, which is a again at a dead end.
    std::vector<PointNode*> node(static_cast<std::size_t>(nodes));
    std::vector<Segment*> arc(static_cast<std::size_t>(arcs));
    for (std::int32_t i = 0; i < nodes; ++i)
        (node[i] = static_cast<PointNode*>(graph[i]))->m_nIndex = i;
    for (std::int32_t i = 0; i < arcs; ++i)
        (arc[i] = static_cast<Segment*>(graph(i)))->m_nIndex = i;
    std::vector<std::int64_t> next(2 * static_cast<std::size_t>(arcs));
    std::vector<std::int64_t> firstDart(static_cast<std::size_t>(nodes), -1);
    for (PointNode* v : node) {
        std::vector<Segment*> around;
        v->ForEachArc([&](OvGraphArc* a) { around.push_back(static_cast<Segment*>(a)); });
        const std::size_t n = around.size();
        for (std::size_t k = 0; k < n; ++k) {
            Segment* in = around[k];
            Segment* out = around[(k + 1) % n];
            const std::int64_t arrive = 2 * std::int64_t{in->m_nIndex} + (in->End(1) == v ? 0 : 1);
            next[arrive] = 2 * std::int64_t{out->m_nIndex} + (out->End(0) == v ? 0 : 1);
        }
        if (n > 0) {
            Segment* first = around[0];
            firstDart[v->m_nIndex] =
                2 * std::int64_t{first->m_nIndex} + (first->End(0) == v ? 0 : 1);
        }
    }
    auto from = [&](std::int64_t dart) { return arc[dart / 2]->End(static_cast<int>(dart % 2)); };

    // The connected parts, and in each the lowest node (then leftmost): all of
    // its arcs point upwards or to the right, so the walk that leaves it by its
    // first arc runs around the part's outside.
    Parts parts(node.size());
    std::size_t partCount = node.size();
    for (Segment* a : arc) {
        const std::size_t r = parts.Root(a->End(0)->m_nIndex), s = parts.Root(a->End(1)->m_nIndex);
        if (r != s) {
            parts.parent[r] = s;
            --partCount;
        }
    }
    std::vector<PointNode*> lowest(node.size(), nullptr);
    for (PointNode* v : node) {
        PointNode*& low = lowest[parts.Root(v->m_nIndex)];
        const Point p = v->GetPoint();
        if (!low || p.y < low->GetPoint().y ||
            (p.y == low->GetPoint().y && p.x < low->GetPoint().x))
            low = v;
    }
    std::vector<char> outerDart(next.size(), 0);
    for (PointNode* low : lowest)
        if (low && firstDart[low->m_nIndex] >= 0)
            outerDart[firstDart[low->m_nIndex]] = 1;

    std::vector<char> done(next.size(), 0);
    std::vector<Walk> walks;
    for (std::int32_t i = 0; i < arcs; ++i)
        for (std::int64_t start : {2 * std::int64_t{i}, 2 * std::int64_t{i} + 1}) {
            if (done[start])
                continue;
            Walk walk;
            std::int64_t d = start;
            do {
                done[d] = 1;
                walk.outer = walk.outer || outerDart[d];
                const Point& a = from(d)->GetPoint();
                const Point& b = from(d ^ 1)->GetPoint();
                walk.corners.push_back(a);
                walk.twiceArea += a.x * b.y - b.x * a.y;
                d = next[d];
            } while (d != start && !done[d]);
            walks.push_back(std::move(walk));
        }

    double inner = 0, outer = 0;
    std::int64_t faces = 0;
    for (const Walk& w : walks) {
        if (w.outer) {
            outer += w.twiceArea;
            std::cout << "outer boundary: " << w.corners.size() << " arcs, encloses "
                      << Number(w.twiceArea / 2) << ":";
        } else {
            inner -= w.twiceArea;
            std::cout << "face " << ++faces << ": " << w.corners.size() << " arcs, area "
                      << Number(-w.twiceArea / 2) << ":";
        }
        for (const Point& p : w.corners)
            std::cout << " " << Text(p);
        std::cout << '\n';
    }

    // F counts the unbounded face too.
    const std::int64_t f = faces + 1, c = static_cast<std::int64_t>(partCount);
    const std::int64_t euler = std::int64_t{nodes} - arcs + f;
    std::cout << faces << " inner faces, total area " << Number(inner / 2) << "; " << c
              << (c == 1 ? " connected part" : " connected parts")
              << "; Euler's check: V - E + F = " << nodes << " - " << arcs << " + " << f << " = "
              << euler << ", 1 + C = " << 1 + c << '\n';
    const double slack = 1e-9 * (outer > 1 ? outer : 1);
    const bool areasMatch =
        std::fabs(inner - outer) <= slack && (map.empty() || std::fabs(inner - drawnArea) <= slack);
    if (euler != 1 + c || static_cast<std::int64_t>(walks.size()) != faces + c || !areasMatch) {
        std::cerr << "ov-faces: the faces do not form a planar map\n";
        return 1;
    }
    return 0;
}
