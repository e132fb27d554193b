// SPDX-License-Identifier: MIT
// OvFuzzGraph.cpp - fuzzing of the graph against an adjacency model.
//
// Nodes are points of a 4 x 4 grid and arcs join neighbouring points (one
// step in one of eight directions), ordered around the node being filed by
// direction, counter-clockwise (AngleArc of the graph tests). The input files
// arcs with new or already filed ends, files nodes, deletes arcs, moves lone
// nodes and re-files them (merging into a node already at the new point),
// re-files arcs, tries to file filed objects again (refused), finds nodes
// and arcs, and searches meshes. The model is a set of points and of arcs
// (start, end), with each node's arcs in counter-clockwise order worked out
// from the coordinates, and its own walk of the turning rule.
//
// After every operation the graph must hold the model's nodes and arcs in
// ascending order, list every arc at both its ends (filed nodes) in the
// model's cyclic order, and every mesh search must give the model's walk.

#include "../graph/OvGraphTestTypes.h"
#include "OvFuzz.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kGrid = 4;

using Point = std::pair<int, int>;
using Seg = std::pair<Point, Point>; // start, end as filed

Point Of(const OvGraphNode* n) {
    const auto* p = static_cast<const PointNode*>(n);
    return {p->m_nX, p->m_nY};
}
Seg Of(const OvGraphArc* a) { return {Of(a->GetNode(0)), Of(a->GetNode(1))}; }
/// The arc without its direction, as the graph orders arcs outside a filing.
std::pair<Point, Point> Key(const Seg& s) { return std::minmax(s.first, s.second); }

/// Counter-clockwise from the positive x axis: the half, then the cross product.
bool Before(Point from, Point a, Point b) {
    const int ax = a.first - from.first, ay = a.second - from.second;
    const int bx = b.first - from.first, by = b.second - from.second;
    const int ha = (ay < 0 || (ay == 0 && ax < 0)) ? 1 : 0;
    const int hb = (by < 0 || (by == 0 && bx < 0)) ? 1 : 0;
    if (ha != hb)
        return ha < hb;
    return ax * by - ay * bx > 0;
}

struct Model {
    std::set<Point> nodes;
    std::map<std::pair<Point, Point>, Seg> arcs; // by key, ascending as the graph's list

    Point Other(const Seg& s, Point v) const { return s.first == v ? s.second : s.first; }
    /// The arcs at v in their cyclic order.
    std::vector<Seg> At(Point v) const {
        std::vector<Seg> out;
        for (const auto& [k, s] : arcs)
            if (s.first == v || s.second == v)
                out.push_back(s);
        std::sort(out.begin(), out.end(),
                  [&](const Seg& a, const Seg& b) { return Before(v, Other(a, v), Other(b, v)); });
        return out;
    }
    /// The arc after (step 1) or before (step -1) s in v's cyclic order; false for none.
    bool Turn(Point v, const Seg& s, int step, Seg& out) const {
        const std::vector<Seg> at = At(v);
        if (at.size() < 2)
            return false;
        const auto it = std::find(at.begin(), at.end(), s);
        if (it == at.end())
            return false;
        const auto n = std::ptrdiff_t(at.size());
        out = at[std::size_t(((it - at.begin()) + step + n) % n)];
        return true;
    }
    /// The mesh search's walk, as the arcs and the begin node.
    std::pair<std::vector<Seg>, Point> Mesh(const Seg& arc, int side) const {
        std::vector<Seg> path;
        const Point b = side == 0 ? arc.first : arc.second;
        Seg c = arc;
        Point v = b;
        for (;;) {
            path.push_back(c);
            const Point w = Other(c, v);
            Seg n;
            if (!Turn(w, c, 1, n))
                break;
            if (n == arc)
                return {path, b};
            c = n;
            v = w;
        }
        c = arc;
        Point u = b;
        for (Seg p; Turn(u, c, -1, p);) {
            path.insert(path.begin(), p);
            u = Other(p, u);
            c = p;
        }
        return {path, u};
    }
    int NodeIndex(Point p) const {
        const auto it = nodes.find(p);
        return it == nodes.end() ? -1 : int(std::distance(nodes.begin(), it));
    }
    int ArcIndex(const Seg& s) const {
        const auto it = arcs.find(Key(s));
        return it == arcs.end() ? -1 : int(std::distance(arcs.begin(), it));
    }
};

class Harness {
public:
    explicit Harness(OvFuzzInput& in) : m_in(in) {}

    void Run() {
        for (int steps = 0; steps < 120 && !m_in.Done(); ++steps) {
            Step();
            Check();
        }
    }

private:
    Point RandomPoint() { return {m_in.Range(0, kGrid - 1), m_in.Range(0, kGrid - 1)}; }
    /// A neighbour of p inside the grid (p itself when none is drawn).
    Point Neighbour(Point p) {
        static const int kSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        const int* d = kSteps[m_in.Byte() % 8];
        const Point q{p.first + d[0], p.second + d[1]};
        if (q.first < 0 || q.first >= kGrid || q.second < 0 || q.second >= kGrid)
            return p;
        return q;
    }
    OvGraphNode* Filed(Point p) {
        const int i = m_model.NodeIndex(p);
        return i < 0 ? nullptr : m_g[i];
    }

    void Step() {
        static const char* const kNames[] = {"Create",    "<< arc",   "<< node", "DelArc",
                                             "move node", "CheckArc", "refile",  "Find",
                                             "FindMesh",  "ClearArc"};
        const int op = m_in.Byte() % 10;
        OV_FUZZ_TRACE("%s nodes %zu arcs %zu\n", kNames[op], m_model.nodes.size(),
                      m_model.arcs.size());
        switch (op) {
        case 0: { // Create: both ends new objects, merged into equal filed nodes
            const Point p = RandomPoint(), q = Neighbour(p);
            if (p == q)
                break;
            const std::int32_t r = m_g.Create(new AngleArc(p.first, p.second, q.first, q.second));
            Add({p, q});
            OV_FUZZ_CHECK(r == m_model.ArcIndex({p, q}));
            break;
        }
        case 1: { // << an arc whose ends are filed nodes
            if (m_model.nodes.empty())
                break;
            const Point p =
                *std::next(m_model.nodes.begin(), m_in.Range(0, int(m_model.nodes.size()) - 1));
            const Point q = Neighbour(p);
            if (p == q || !Filed(q))
                break;
            auto* arc =
                new AngleArc(static_cast<PointNode*>(Filed(p)), static_cast<PointNode*>(Filed(q)));
            const std::int32_t r = m_g << arc;
            Add({p, q});
            OV_FUZZ_CHECK(r == m_model.ArcIndex({p, q}));
            break;
        }
        case 2: { // << a node, merged into an equal one
            const Point p = RandomPoint();
            const std::int32_t r = m_g
                                   << static_cast<OvGraphNode*>(new PointNode(p.first, p.second));
            m_model.nodes.insert(p);
            OV_FUZZ_CHECK(r == m_model.NodeIndex(p));
            break;
        }
        case 3: { // DelArc, also with an index that names no arc
            const int i = m_in.Range(-1, int(m_model.arcs.size()));
            m_g.DelArc(i);
            if (i >= 0 && i < int(m_model.arcs.size()))
                m_model.arcs.erase(std::next(m_model.arcs.begin(), i));
            break;
        }
        case 4: { // move a node without arcs, then re-file it by its index
            if (m_model.nodes.empty())
                break;
            const int i = m_in.Range(0, int(m_model.nodes.size()) - 1);
            if (!m_g[i]->IsAloneNode())
                break;
            auto* node = static_cast<PointNode*>(m_g[i]);
            const Point p = RandomPoint();
            m_model.nodes.erase(Of(node));
            node->m_nX = p.first;
            node->m_nY = p.second;
            const std::int32_t r = m_g.CheckNode(i, nullptr);
            m_model.nodes.insert(p);
            OV_FUZZ_CHECK(r == m_model.NodeIndex(p));
            break;
        }
        case 5: { // CheckArc of an unchanged arc keeps it where it is
            const int i = m_in.Range(-1, int(m_model.arcs.size()));
            const bool valid = i >= 0 && i < int(m_model.arcs.size());
            OV_FUZZ_CHECK(m_g.CheckArc(i) == (valid ? i : -1));
            break;
        }
        case 6: { // filing a filed node or arc again is refused
            if (!m_model.nodes.empty()) {
                OvGraphNode* n = m_g[m_in.Range(0, int(m_model.nodes.size()) - 1)];
                OV_FUZZ_CHECK((m_g << n) == -1);
            }
            if (!m_model.arcs.empty()) {
                OvGraphArc* a = m_g(m_in.Range(0, int(m_model.arcs.size()) - 1));
                OV_FUZZ_CHECK((m_g << a) == -1);
                OV_FUZZ_CHECK(m_g.Create(a) == -1);
            }
            break;
        }
        case 7: { // Find by equal objects that are not filed
            const Point p = RandomPoint(), q = Neighbour(p);
            PointNode n(p.first, p.second);
            OV_FUZZ_CHECK(m_g.Find(n) == m_model.NodeIndex(p));
            if (p != q) {
                PointNode a(p.first, p.second), b(q.first, q.second);
                AngleArc arc(&a, &b);
                OV_FUZZ_CHECK(m_g.Find(arc) == m_model.ArcIndex({p, q}));
            }
            break;
        }
        case 8: { // FindMesh on both sides of an arc
            if (m_model.arcs.empty())
                break;
            const int i = m_in.Range(0, int(m_model.arcs.size()) - 1);
            const int side = m_in.Range(0, 1);
            OvGraphPath* path = m_g(i)->FindMesh(side);
            const auto want = m_model.Mesh(std::next(m_model.arcs.begin(), i)->second, side);
            std::vector<Seg> got;
            for (OvGraphArc* const* a = path->GetFirst(); a; a = path->GetNext(a))
                got.push_back(Of(*a));
            OV_FUZZ_CHECK(got == want.first);
            OV_FUZZ_CHECK(path->m_pBeginNode && Of(path->m_pBeginNode) == want.second);
            delete path;
            break;
        }
        default: // ClearArc: every arc goes, the nodes stay
            m_g.ClearArc();
            m_model.arcs.clear();
            break;
        }
    }

    void Add(const Seg& s) {
        m_model.nodes.insert(s.first);
        m_model.nodes.insert(s.second);
        m_model.arcs.emplace(Key(s), s); // a duplicate is deleted: the first one stays
    }

    void Check() {
        OV_FUZZ_CHECK(m_g.GetNodeNum() == std::int32_t(m_model.nodes.size()));
        OV_FUZZ_CHECK(m_g.GetArcNum() == std::int32_t(m_model.arcs.size()));
        std::int32_t i = 0;
        for (const Point& p : m_model.nodes) {
            OvGraphNode* n = m_g[i++];
            OV_FUZZ_CHECK(n && Of(n) == p);
            const std::vector<Seg> at = m_model.At(p);
            OV_FUZZ_CHECK(n->GetArcNum() == std::int32_t(at.size()));
            // Listed in the model's cyclic order, starting anywhere in it.
            for (std::int32_t k = 0; k < n->GetArcNum(); ++k) {
                OvGraphArc* a = n->GetArc(k);
                OV_FUZZ_CHECK(a->GetNode(0) == n || a->GetNode(1) == n);
                OV_FUZZ_CHECK(m_g.Find(*a) >= 0 && m_g(m_g.Find(*a)) == a);
                OvGraphArc* next = n->FindNextArc(a);
                if (at.size() >= 2) {
                    Seg want;
                    OV_FUZZ_CHECK(m_model.Turn(p, Of(a), 1, want) && next && Of(next) == want);
                } else {
                    OV_FUZZ_CHECK(next == nullptr);
                }
            }
        }
        i = 0;
        for (const auto& [key, s] : m_model.arcs) {
            OvGraphArc* a = m_g(i++);
            OV_FUZZ_CHECK(a && Of(a) == s);
            for (int side = 0; side < 2; ++side) {
                OvGraphNode* end = a->GetNode(side);
                OV_FUZZ_CHECK(end && end->FindArc(a) >= 0 && m_g[m_g.Find(*end)] == end);
            }
        }
    }

    OvFuzzInput& m_in;
    OvGraph m_g;
    Model m_model;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    Harness(in).Run();
    return 0;
}
