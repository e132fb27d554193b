// SPDX-License-Identifier: MIT
// planar_faces - the rooms of a floor plan, found by walking a graph's faces.
//
// Every wall is an arc between two corner nodes. A node keeps its arcs in
// the order of the arcs' CmpArc, which the derived Segment makes the
// direction in which the arc leaves the node (counter-clockwise from the x
// axis) while OvGraphNode::s_pStartNode names the node filing it. FindMesh
// then walks a face: at each node it turns to the next arc in that order, so
// a face is walked clockwise and the outer boundary counter-clockwise. At a
// wall that ends in the open (a dead end) the walk cannot turn: the search
// returns the face as an open chain that begins and ends at the free end and
// runs along both sides of that wall.

#include "OvGraph.h"

#include <cstdint>
#include <cstdio>

namespace {

struct Point {
    int x, y;
};

int Sign(long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

class Corner : public OvGraphNode {
public:
    explicit Corner(Point p) : m_Point(p) {}
    int CmpNode(const OvGraphNode& other) const override {
        const Point& o = static_cast<const Corner&>(other).m_Point;
        return m_Point.x != o.x ? Sign(m_Point.x - o.x) : Sign(m_Point.y - o.y);
    }
    Point At() const { return m_Point; }
    /// The corner filing an arc just now, or null outside a filing.
    static const Corner* Pivot() { return static_cast<const Corner*>(s_pStartNode); }

private:
    Point m_Point;
};

class Wall : public OvGraphArc {
public:
    Wall(Point a, Point b) : OvGraphArc(new Corner(a), new Corner(b)) {}

    int CmpArc(const OvGraphArc& other) const override {
        const Corner* pivot = Corner::Pivot();
        const Wall& o = static_cast<const Wall&>(other);
        if (pivot && Touches(pivot) && o.Touches(pivot)) { // around the node being filed
            const Point d = Away(pivot), e = o.Away(pivot);
            if (Half(d) != Half(e))
                return Half(d) - Half(e);
            return -Sign(static_cast<long>(d.x) * e.y - static_cast<long>(d.y) * e.x);
        }
        // In the graph's list: by the two ends, whichever way the wall was drawn.
        const int low = Low()->CmpNode(*o.Low());
        return low != 0 ? low : High()->CmpNode(*o.High());
    }
    const Corner* End(int side) const { return static_cast<const Corner*>(GetNode(side)); }

private:
    bool Touches(const Corner* n) const { return End(0) == n || End(1) == n; }
    Point Away(const Corner* n) const {
        const Point from = n->At(), to = (End(0) == n ? End(1) : End(0))->At();
        return {to.x - from.x, to.y - from.y};
    }
    static int Half(Point d) { return (d.y < 0 || (d.y == 0 && d.x < 0)) ? 1 : 0; }
    const Corner* Low() const { return End(0)->CmpNode(*End(1)) <= 0 ? End(0) : End(1); }
    const Corner* High() const { return Low() == End(0) ? End(1) : End(0); }
};

enum : int { kWalked0 = 1, kWalked1 = 2 }; // flag bits: the side already walked

} // namespace

int main() {
    // A 6 x 4 flat split into two rooms by a wall at x = 4, with a short
    // partition sticking into the left room from the top.
    const Point walls[][2] =
        {
            {{0, 0}, {4, 0}}, {{4, 0}, {6, 0}}, {{6, 0}, {6, 4}},
            {{6, 4}, {4, 4}}, {{4, 4}, {2, 4}}, {{2, 4}, {0, 4}},
            {{0, 4}, {0, 0}}, {{4, 0}, {4, 4}}, {{2, 4}, {2, 2}}, // the partition: a dead end
            {{2, 4}, {4, 4}}, // drawn twice, the other way round: merged into one wall
        };
    OvGraph plan;
    for (const auto& w : walls)
        plan.Create(new Wall(w[0], w[1])); // equal corners and walls merge
    std::printf("%d corners, %d walls\n", plan.GetNodeNum(), plan.GetArcNum());

    int rooms = 0, outlines = 0;
    for (std::int32_t i = 0; i < plan.GetArcNum(); ++i) {
        for (int side = 0; side < 2; ++side) {
            OvGraphArc* wall = plan(i);
            if (wall->Is(side == 0 ? kWalked0 : kWalked1))
                continue;
            OvGraphPath* face = wall->FindMesh(side);
            // Walk from the begin node, noting each wall's side and the signed area.
            long twiceArea = 0;
            std::int32_t steps = 0;
            OvGraphNode* at = face->m_pBeginNode;
            for (OvGraphArc* const* p = face->GetFirst(); p; p = face->GetNext(p), ++steps) {
                OvGraphNode* next = (*p)->GetOtherNode(at);
                (*p)->AddFlag((*p)->GetNode(0) == at ? kWalked0 : kWalked1);
                const Point a = static_cast<Corner*>(at)->At(),
                            b = static_cast<Corner*>(next)->At();
                twiceArea += static_cast<long>(a.x) * b.y - static_cast<long>(b.x) * a.y;
                at = next;
            }
            delete face;
            if (twiceArea < 0)
                std::printf("room %d: %d walls walked, area %ld\n", ++rooms, steps, -twiceArea / 2);
            else
                std::printf("outline: %d walls walked, encloses %ld\n", steps, twiceArea / 2),
                    ++outlines;
        }
    }
    // Euler's formula for one connected plan: V - E + F = 2 (the outside is a face).
    const int euler = plan.GetNodeNum() - plan.GetArcNum() + rooms + outlines;
    std::printf("V - E + F = %d\n", euler);
    return rooms == 2 && outlines == 1 && euler == 2 ? 0 : 1;
}
