// SPDX-License-Identifier: MIT
#include "OvGraph.h"
#include "OvGraphTestTypes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using Arcs = std::vector<OvGraphArc*>;

struct Mesh {
    Arcs arcs;
    OvGraphNode* begin;
};

Mesh Take(OvGraphPath* path) {
    Mesh m{{}, path->m_pBeginNode};
    for (OvGraphArc* const* p = path->GetFirst(); p; p = path->GetNext(p))
        m.arcs.push_back(*p);
    delete path;
    return m;
}

void ExpectMesh(OvGraphArc& arc, int side, const Arcs& arcs, OvGraphNode* begin) {
    const Mesh m = Take(arc.FindMesh(side));
    EXPECT_EQ(m.arcs, arcs);
    EXPECT_EQ(m.begin, begin);
}

/// Connects each arc; the nodes and arcs are the caller's.
void ConnectAll(std::initializer_list<OvGraphArc*> arcs) {
    for (OvGraphArc* a : arcs)
        a->Connect();
}

/// Twice the signed area that the path encloses, walked from its begin node.
long long TwiceArea(const Mesh& m) {
    long long sum = 0;
    const OvGraphNode* v = m.begin;
    for (OvGraphArc* a : m.arcs) {
        const OvGraphNode* w = a->GetOtherNode(const_cast<OvGraphNode*>(v));
        const auto* p = static_cast<const PointNode*>(v);
        const auto* q = static_cast<const PointNode*>(w);
        sum +=
            static_cast<long long>(p->m_nX) * q->m_nY - static_cast<long long>(q->m_nX) * p->m_nY;
        v = w;
    }
    return sum;
}

} // namespace

TEST(OvGraphPath, TriangleFromEitherSide) {
    OvGraphNode a, b, c;
    OvGraphArc ab(&a, &b), bc(&b, &c), ca(&c, &a);
    ConnectAll({&ab, &bc, &ca});
    ExpectMesh(ab, 0, {&ab, &bc, &ca}, &a);
    ExpectMesh(ab, 1, {&ab, &ca, &bc}, &b);
    ExpectMesh(bc, 7, {&bc, &ab, &ca}, &c); // any side but 0 starts at the end
}

TEST(OvGraphPath, BlockedWalksExtendBackwards) {
    OvGraphNode a, b, c, d;
    OvGraphArc ab(&a, &b), bc(&b, &c);
    ConnectAll({&ab, &bc});
    ExpectMesh(ab, 0, {&ab, &bc}, &a);
    ExpectMesh(bc, 1, {&bc, &ab}, &c);

    OvGraphArc cd(&c, &d);
    cd.Connect();
    ExpectMesh(bc, 0, {&ab, &bc, &cd}, &a);
    ExpectMesh(bc, 1, {&cd, &bc, &ab}, &d);
}

TEST(OvGraphPath, SingleArcPaths) {
    OvGraphNode a, b;
    OvGraphArc unlisted(&a, &b);
    ExpectMesh(unlisted, 0, {&unlisted}, &a);
    ExpectMesh(unlisted, 1, {&unlisted}, &b);

    OvGraphArc loop(&a, &a);
    loop.Connect();
    ExpectMesh(loop, 0, {&loop}, &a);
    ExpectMesh(loop, 1, {&loop}, &a);
}

TEST(OvGraphPath, NullEnds) {
    OvGraphNode a, b;
    OvGraphArc half(&a, nullptr);
    half.Connect();
    ExpectMesh(half, 0, {&half}, &a);
    ExpectMesh(half, 1, {&half}, nullptr);

    // Reaching an arc with a null end on the way ends the walk there.
    OvGraphArc ab(&a, &b);
    ab.Connect();
    ASSERT_EQ(a.GetArcNum(), 2);
    const Mesh m = Take(ab.FindMesh(0));
    EXPECT_EQ(m.arcs, (Arcs{&half, &ab}));
    EXPECT_EQ(m.begin, nullptr);
}

TEST(OvGraphPath, WalksOverDisagreeingListsEnd) {
    // p and q run between x and y and are listed there; z and s list arcs that
    // do not name them, which leads the walks into the p-q loop for good.
    OvGraphNode s, z, x, y;
    OvGraphArc t(&s, &z), p(&x, &y), q(&x, &y);
    for (OvGraphNode* n : {&x, &y}) {
        n->AppendArc(&p);
        n->AppendArc(&q);
    }
    z.AppendArc(&t);
    z.AppendArc(&p); // forward: t arrives at z, turns onto p, never back to t
    Mesh m = Take(t.FindMesh(0));
    EXPECT_EQ(m.arcs.front(), &t);
    EXPECT_LE(m.arcs.size(), 16u);

    z.ClearArc();
    s.AppendArc(&t);
    s.AppendArc(&p); // backward: before t at s comes p, then the p-q loop
    m = Take(t.FindMesh(0));
    EXPECT_EQ(m.arcs.back(), &t);
    EXPECT_LE(m.arcs.size(), 16u);

    for (OvGraphNode* n : {&s, &z, &x, &y})
        n->ClearArc(); // the lists disagree with the ends: drop them before the arcs go
}

TEST(OvGraphPath, FacesOfAPlanarDrawing) {
    // A square with its centre joined to the four corners.
    OvGraph g;
    const int segments[][4] = {
        {0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 0}, {1, 1, 0, 0},
        {1, 1, 2, 0}, {2, 2, 1, 1}, {0, 2, 1, 1}, {2, 0, 0, 0}}; // the last one repeats the first
    for (const auto& s : segments)
        g.Create(new AngleArc(s[0], s[1], s[2], s[3]));
    ASSERT_EQ(g.GetNodeNum(), 5);
    ASSERT_EQ(g.GetArcNum(), 8);

    // Around the centre the arcs go counter-clockwise from the x axis.
    OvGraphNode* centre = g[g.Find(PointNode(1, 1))];
    std::vector<std::pair<int, int>> around;
    for (std::int32_t i = 0; i < centre->GetArcNum(); ++i) {
        const auto* n = static_cast<PointNode*>(centre->GetArc(i)->GetOtherNode(centre));
        around.emplace_back(n->m_nX, n->m_nY);
    }
    EXPECT_EQ(around, (std::vector<std::pair<int, int>>{{2, 2}, {0, 2}, {0, 0}, {2, 0}}));

    // Every side of every arc lies on one closed face. Turning to the next arc
    // counter-clockwise keeps the face on the right, so the four triangles of
    // area 1 come out clockwise and the outer face counter-clockwise.
    std::set<std::pair<OvGraphArc*, bool>> sides;
    std::vector<long long> areas;
    for (std::int32_t i = 0; i < g.GetArcNum(); ++i)
        for (int side : {0, 1}) {
            if (sides.count({g(i), side == 0}))
                continue;
            const Mesh m = Take(g(i)->FindMesh(side));
            ASSERT_EQ(m.arcs.front(), g(i));
            const OvGraphNode* v = m.begin;
            for (OvGraphArc* a : m.arcs) {
                EXPECT_TRUE(sides.insert({a, a->GetNode(0) == v}).second);
                v = a->GetOtherNode(const_cast<OvGraphNode*>(v));
            }
            EXPECT_EQ(v, m.begin); // closed
            areas.push_back(TwiceArea(m));
        }
    EXPECT_EQ(sides.size(), 16u);
    std::multiset<long long> got(areas.begin(), areas.end());
    EXPECT_EQ(got, (std::multiset<long long>{-2, -2, -2, -2, 8}));
}

TEST(OvGraphPath, CheckNodeMergeClosesAFace) {
    // A square drawn open: its fourth side ends at (0, 3) instead of (0, 2).
    OvGraph g;
    const int segments[][4] = {{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 3, 0, 0}};
    for (const auto& s : segments)
        g.Create(new AngleArc(s[0], s[1], s[2], s[3]));
    ASSERT_EQ(g.GetNodeNum(), 5);
    PointNode p00(0, 0), p20(2, 0);
    AngleArc probe(&p00, &p20);
    OvGraphArc* ab = g(g.Find(probe));
    ASSERT_NE(ab, nullptr);

    const Mesh open = Take(ab->FindMesh(0)); // blocked at (0, 2), extended to (0, 3)
    EXPECT_EQ(open.arcs.size(), 4u);
    EXPECT_EQ(open.arcs[1], ab);
    EXPECT_EQ(static_cast<PointNode*>(open.begin)->m_nY, 3);

    const std::int32_t loose = g.Find(PointNode(0, 3));
    static_cast<PointNode*>(g[loose])->m_nY = 2;
    const std::int32_t kept = g.CheckNode(loose, nullptr);
    EXPECT_EQ(g.GetNodeNum(), 4);
    EXPECT_EQ(kept, g.Find(PointNode(0, 2)));
    EXPECT_EQ(g[kept]->GetArcNum(), 2);

    const Mesh outside = Take(ab->FindMesh(0)); // closed now, around the outside
    EXPECT_EQ(outside.arcs.size(), 4u);
    EXPECT_EQ(outside.begin, ab->GetNode(0));
    EXPECT_EQ(TwiceArea(outside), 8);
    EXPECT_EQ(TwiceArea(Take(ab->FindMesh(1))), -8); // the inside, clockwise
}
