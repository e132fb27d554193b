// ov-faces - lists the faces of a planar map drawn as line segments.
//
// Each input line holds one segment, "x1 y1 x2 y2"; blank lines and text
// from '#' on are skipped. Every segment becomes an arc between two point
// nodes; the graph merges the end points and the segments that are equal.
// Arcs order themselves around the node that files them by direction,
// counter-clockwise, so the mesh search, which turns to the next arc in that
// order, goes once around the face on its right. Every side of every arc lies
// on exactly one face, or on an open chain where a dangling segment blocks the
// walk; the program walks each once and prints it:
//
//   ov-faces map.txt             the faces of the segments in map.txt
//   ov-faces --map grid          a built-in 3 x 2 grid of squares cut by diagonals
//   ov-faces --map arrow         a built-in triangulated arrow-shaped polygon
//
// It checks what it finds: Euler's formula (V - E + F = 2 per connected part,
// F counting each part's outer boundary) and the inner areas against the
// outer boundaries, and exits with 1 when a check fails, which happens when
// segments cross without a shared end point. Segments must meet at their end
// points; crossings are not split.

#include "OvGraph.h"
#include "OvTool.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char kUsage[] =
    "usage: ov-faces [--map grid|arrow] [FILE...]\n"
    "Reads line segments 'x1 y1 x2 y2', one per line, from the files (or standard\n"
    "input, also for '-'), builds the planar map they draw and lists every face\n"
    "once with its corners and area, the outer boundary of each connected part and\n"
    "every open chain (a walk blocked by a dangling segment), then checks Euler's\n"
    "formula. Segments must meet at their end points; '#' starts a comment.\n"
    "  --map grid     a built-in 3 x 2 grid of squares cut by diagonals\n"
    "  --map arrow    a built-in arrow-shaped polygon cut into triangles\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n"
    "Exit status: 0 when the checks hold, 1 when they fail, 2 on bad input.\n";

// Coordinates beyond this lose the exactness of the direction test.
constexpr double kCoordinateLimit = 1e12;
constexpr std::size_t kSegmentLimit = 1000000;

struct Point {
    double x, y;
};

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
            const Point d = Away(pivot), e = o.Away(pivot);
            if (Half(d) != Half(e))
                return Half(d) - Half(e);
            return -Sign(d.x * e.y - d.y * e.x);
        }
        const int low = Low()->CmpNode(*o.Low());
        return low != 0 ? low : High()->CmpNode(*o.High());
    }

    const PointNode* End(int side) const { return static_cast<const PointNode*>(GetNode(side)); }

private:
    bool Touches(const PointNode* n) const { return End(0) == n || End(1) == n; }
    /// The direction from n along the arc.
    Point Away(const PointNode* n) const {
        const Point& from = n->GetPoint();
        const Point& to = (End(0) == n ? End(1) : End(0))->GetPoint();
        return {to.x - from.x, to.y - from.y};
    }
    /// 0 for directions in [0, 180) degrees, 1 for [180, 360).
    static int Half(Point d) { return (d.y < 0 || (d.y == 0 && d.x < 0)) ? 1 : 0; }
    const PointNode* Low() const { return End(0)->CmpNode(*End(1)) <= 0 ? End(0) : End(1); }
    const PointNode* High() const { return Low() == End(0) ? End(1) : End(0); }
};

// Marks in an arc's flag word: the side whose walk has been listed.
enum : int { kSideDone0 = 1, kSideDone1 = 2 };

struct Walk {
    std::vector<Point> corners; // the nodes passed, the last one included for open chains
    double twiceArea = 0;       // signed: < 0 clockwise, as the inner faces are walked
    bool closed = false;
};

// Walks a path from its begin node, marking the side of each arc it runs along.
Walk Trace(OvGraphPath& path) {
    Walk walk;
    OvGraphNode* v = path.m_pBeginNode;
    for (OvGraphArc* const* p = path.GetFirst(); p; p = path.GetNext(p)) {
        OvGraphArc* arc = *p;
        arc->AddFlag(arc->GetNode(0) == v ? kSideDone0 : kSideDone1);
        OvGraphNode* w = arc->GetOtherNode(v);
        const Point& a = static_cast<PointNode*>(v)->GetPoint();
        const Point& b = static_cast<PointNode*>(w)->GetPoint();
        walk.corners.push_back(a);
        walk.twiceArea += a.x * b.y - b.x * a.y;
        v = w;
    }
    // Closed when the turning rule leads on from the last arc to the first; a
    // walk blocked at a dangling end can come back to where it began.
    OvGraphArc* const* first = path.GetFirst();
    OvGraphArc* const* last = path.GetLast();
    walk.closed = first && v == path.m_pBeginNode && v->FindNextArc(*last) == *first;
    if (!walk.closed)
        walk.corners.push_back(static_cast<PointNode*>(v)->GetPoint());
    return walk;
}

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v == 0 ? 0.0 : v); // no "-0"
    return text;
}

// The connected parts among the graph's nodes, by union-find over its arcs.
std::int64_t CountParts(OvGraph& graph) {
    std::unordered_map<OvGraphNode*, OvGraphNode*> parent;
    auto root = [&parent](OvGraphNode* n) {
        while (parent[n] != n)
            n = parent[n] = parent[parent[n]];
        return n;
    };
    for (std::int32_t i = 0; i < graph.GetArcNum(); ++i)
        for (int side : {0, 1})
            parent.emplace(graph(i)->GetNode(side), graph(i)->GetNode(side));
    std::int64_t parts = static_cast<std::int64_t>(parent.size());
    for (std::int32_t i = 0; i < graph.GetArcNum(); ++i) {
        OvGraphNode* a = root(graph(i)->GetNode(0));
        OvGraphNode* b = root(graph(i)->GetNode(1));
        if (a != b) {
            parent[a] = b;
            --parts;
        }
    }
    return parts;
}

} // namespace

int main(int argc, char** argv) {
    const ovtool::Tool tool{"ov-faces", kUsage};
    std::string map;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (tool.IsInfo(argv[i]))
            return 0;
        if (arg == "--map") {
            map = tool.Value(argc, argv, i);
            if (map != "grid" && map != "arrow")
                tool.Fail("unknown map '" + map + "' (choose grid or arrow)");
        } else if (arg.size() > 1 && arg[0] == '-') {
            tool.Fail("unknown option '" + arg + "'");
        } else {
            inputs.push_back(arg);
        }
    }
    if (!map.empty() && !inputs.empty())
        tool.Fail("--map and input files exclude each other");

    std::vector<Point> ends; // two per segment
    double drawnArea = 0;    // twice the area of the built-in triangles, counter-clockwise
    if (!map.empty()) {
        const bool grid = map == "grid";
        const Triangle* table = grid ? kGrid : kArrow;
        const std::size_t count = grid ? std::size(kGrid) : std::size(kArrow);
        for (std::size_t t = 0; t < count; ++t) {
            const Point corner[3] = {table[t].a, table[t].b, table[t].c};
            for (int k = 0; k < 3; ++k) {
                const Point& p = corner[k];
                const Point& q = corner[(k + 1) % 3];
                ends.push_back(p);
                ends.push_back(q);
                drawnArea += p.x * q.y - q.x * p.y;
            }
        }
    } else {
        tool.ForEachLine(inputs, [&](const std::string& line, const std::string& where) {
            const std::vector<std::string> fields = ovtool::Fields(line);
            if (fields.empty())
                return;
            double v[4];
            bool ok = fields.size() == 4;
            for (std::size_t k = 0; ok && k < 4; ++k)
                ok = ovtool::ParseCoordinate(fields[k], kCoordinateLimit, v[k]);
            if (!ok)
                tool.Fail(where + ": expected a segment 'x1 y1 x2 y2' of numbers within +-1e12");
            if (v[0] == v[2] && v[1] == v[3])
                tool.Fail(where + ": the segment's two ends are the same point");
            if (ends.size() / 2 >= kSegmentLimit)
                tool.Fail(where + ": more than " + std::to_string(kSegmentLimit) + " segments");
            ends.push_back({v[0], v[1]});
            ends.push_back({v[2], v[3]});
        });
        if (ends.empty())
            tool.Fail("no segments in the input");
    }

    // The graph keeps one node per point and one arc per segment.
    OvGraph graph;
    for (std::size_t s = 0; s < ends.size(); s += 2)
        graph.Create(new Segment(ends[s], ends[s + 1]));
    const std::int64_t nodes = graph.GetNodeNum(), arcs = graph.GetArcNum();
    std::cout << ends.size() / 2 << " segments read; " << nodes << " nodes and " << arcs
              << " arcs after merging\n";

    std::vector<Walk> walks;
    for (std::int32_t i = 0; i < graph.GetArcNum(); ++i)
        for (int side : {0, 1}) {
            OvGraphArc* arc = graph(i);
            if (arc->Is(side == 0 ? kSideDone0 : kSideDone1))
                continue;
            OvGraphPath* path = arc->FindMesh(side);
            walks.push_back(Trace(*path));
            delete path;
        }

    // With the face on the right, inner faces run clockwise and the outer
    // boundaries counter-clockwise.
    double inner = 0, outer = 0;
    std::int64_t faces = 0, boundaries = 0, chains = 0;
    for (const Walk& w : walks) {
        if (!w.closed) {
            ++chains;
            std::cout << "open chain: " << w.corners.size() - 1 << " arcs:";
        } else if (w.twiceArea < 0) {
            inner -= w.twiceArea;
            std::cout << "face " << ++faces << ": " << w.corners.size() << " arcs, area "
                      << Number(-w.twiceArea / 2) << ":";
        } else {
            ++boundaries;
            outer += w.twiceArea;
            std::cout << "outer boundary: " << w.corners.size() << " arcs, encloses "
                      << Number(w.twiceArea / 2) << ":";
        }
        for (const Point& p : w.corners)
            std::cout << " (" << Number(p.x) << "," << Number(p.y) << ")";
        std::cout << '\n';
    }

    const std::int64_t parts = CountParts(graph);
    const std::int64_t euler = nodes - arcs + static_cast<std::int64_t>(walks.size());
    std::cout << faces << " inner faces, total area " << Number(inner / 2) << "; " << parts
              << (parts == 1 ? " connected part" : " connected parts");
    if (chains > 0) {
        std::cout << "; " << chains << (chains == 1 ? " open chain" : " open chains")
                  << ", so Euler's check is not made\n";
        return 0;
    }
    std::cout << "; Euler's check: V - E + F = " << nodes << " - " << arcs << " + " << walks.size()
              << " = " << euler << ", 2 per connected part: " << 2 * parts << '\n';
    const double slack = 1e-9 * (outer > 1 ? outer : 1);
    const bool areasMatch =
        std::fabs(inner - outer) <= slack && (map.empty() || std::fabs(inner - drawnArea) <= slack);
    if (euler != 2 * parts || !areasMatch) {
        std::cerr << "ov-faces: the faces do not form a planar map (do segments cross between "
                     "their end points?)\n";
        return 1;
    }
    return 0;
}
