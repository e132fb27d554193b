// planar_faces - lists the faces of a small planar map and their areas.
//
// The map comes from a built-in table of triangles with integer corners.
// Each triangle side becomes an arc between two point nodes; the graph
// merges the corners and sides that triangles share. Arcs order themselves
// around the node that files them by direction, counter-clockwise, so the
// mesh search, which turns to the next arc in that order, goes once around
// the face on its right. Every side of every arc lies on exactly one face;
// the program walks each face once and prints it:
//
//   planar_faces                 a 3 x 2 grid of squares cut by diagonals
//   planar_faces --map arrow     a triangulated arrow-shaped polygon
//
// It checks what it finds (Euler's formula, the inner areas against the
// outer boundary) and exits with 1 when a check fails.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "OvGraph.h"

namespace {

struct Point {
    int x, y;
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

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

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
// else by its two ends taken without direction, so that a side drawn by two
// triangles (once each way) is one arc.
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
            return -Sign(static_cast<long long>(d.x) * e.y - static_cast<long long>(d.y) * e.x);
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

// Marks in an arc's flag word: the side whose face has been listed.
enum : int { kSideDone0 = 1, kSideDone1 = 2 };

struct Face {
    std::vector<Point> corners;
    long long twiceArea = 0; // signed: < 0 clockwise, as the inner faces are walked
    bool closed = false;
};

// Walks a mesh from its begin node, marking the side of each arc it runs along.
Face Trace(OvGraphPath& path) {
    Face face;
    OvGraphNode* v = path.m_pBeginNode;
    for (OvGraphArc* const* p = path.GetFirst(); p; p = path.GetNext(p)) {
        OvGraphArc* arc = *p;
        arc->AddFlag(arc->GetNode(0) == v ? kSideDone0 : kSideDone1);
        OvGraphNode* w = arc->GetOtherNode(v);
        const Point& a = static_cast<PointNode*>(v)->GetPoint();
        const Point& b = static_cast<PointNode*>(w)->GetPoint();
        face.corners.push_back(a);
        face.twiceArea += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
        v = w;
    }
    face.closed = v == path.m_pBeginNode;
    return face;
}

std::string Area(long long twice) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld%s", twice / 2, twice % 2 ? ".5" : "");
    return text;
}

void PrintUsage(std::ostream& out) {
    out << "usage: planar_faces [--map grid|arrow]\n"
           "Builds a planar map from a built-in table of triangles and lists every face\n"
           "once with its area, found by walking the arcs around each face.\n"
           "  --map grid   a 3 x 2 grid of squares cut by diagonals (the default)\n"
           "  --map arrow  an arrow-shaped polygon cut into triangles\n"
           "  --help       show this text\n";
}

} // namespace

int main(int argc, char** argv) {
    std::string map = "grid";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage(std::cout);
            return 0;
        } else if (!std::strcmp(argv[i], "--map")) {
            if (i + 1 == argc) {
                std::cerr << "planar_faces: --map needs a name (grid or arrow)\n";
                return 2;
            }
            map = argv[++i];
        } else {
            std::cerr << "planar_faces: unknown argument '" << argv[i] << "'\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }
    const Triangle* table;
    std::size_t count;
    if (map == "grid") {
        table = kGrid;
        count = sizeof kGrid / sizeof kGrid[0];
    } else if (map == "arrow") {
        table = kArrow;
        count = sizeof kArrow / sizeof kArrow[0];
    } else {
        std::cerr << "planar_faces: unknown map '" << map << "' (choose grid or arrow)\n";
        return 2;
    }

    // Every side of every triangle; the graph keeps one node per point and
    // one arc per segment.
    OvGraph graph;
    long long tableArea = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const Point corner[3] = {table[t].a, table[t].b, table[t].c};
        for (int k = 0; k < 3; ++k) {
            const Point& p = corner[k];
            const Point& q = corner[(k + 1) % 3];
            graph.Create(new Segment(p, q));
            tableArea += static_cast<long long>(p.x) * q.y - static_cast<long long>(q.x) * p.y;
        }
    }
    const std::int32_t nodes = graph.GetNodeNum(), arcs = graph.GetArcNum();
    std::cout << map << ": " << count << " triangles, " << 3 * count << " sides drawn; " << nodes
              << " nodes and " << arcs << " arcs after merging\n";

    std::vector<Face> faces;
    for (std::int32_t i = 0; i < arcs; ++i)
        for (int side : {0, 1}) {
            OvGraphArc* arc = graph(i);
            if (arc->Is(side == 0 ? kSideDone0 : kSideDone1))
                continue;
            OvGraphPath* mesh = arc->FindMesh(side);
            faces.push_back(Trace(*mesh));
            delete mesh;
        }

    // With the face on the right, inner faces run clockwise and the outer
    // boundary counter-clockwise. The triangles of the table run counter-clockwise.
    bool ok = true;
    long long inner = 0, outer = 0;
    int number = 0;
    for (const Face& f : faces) {
        ok = ok && f.closed;
        if (f.twiceArea < 0) {
            inner -= f.twiceArea;
            std::cout << "face " << ++number << ": " << f.corners.size() << " arcs, area "
                      << Area(-f.twiceArea) << ":";
        } else {
            outer += f.twiceArea;
            std::cout << "outer boundary: " << f.corners.size() << " arcs, encloses "
                      << Area(f.twiceArea) << ":";
        }
        for (const Point& p : f.corners)
            std::cout << " (" << p.x << "," << p.y << ")";
        std::cout << '\n';
    }

    const long long euler =
        static_cast<long long>(nodes) - arcs + static_cast<long long>(faces.size());
    std::cout << number << " inner faces, total area " << Area(inner) << "; V - E + F = " << euler
              << '\n';
    if (!ok || euler != 2 || inner != outer || inner != tableArea) {
        std::cerr << "planar_faces: the faces found do not match the map\n";
        return 1;
    }
    return 0;
}
