// SPDX-License-Identifier: MIT
// OvGraphPath.cpp - the mesh search and the arcs of the mesh it traces.
#include "graph/OvGraphPath.h"

#include "graph/OvGraphNode.h"

#include <cstdint>
#include <memory>

OvGraphPath::OvGraphPath() : m_pBeginNode(nullptr) {}

OvGraphPath::~OvGraphPath() = default;

namespace {

// Tells when a walk takes a step it has taken before. In a graph whose arcs
// are listed exactly at their ends no walk does (the turning rule never
// leads two arrivals to the same next one), so a repeat means the lists and
// the ends disagree and the walk would never end. Brent's test: one saved
// step, moved on at every power of two, notices the repeat within a few
// rounds of the loop and allocates nothing.
class OvRepeatGuard {
public:
    OvRepeatGuard(const OvGraphArc* arc, const OvGraphNode* node) : m_pArc(arc), m_pNode(node) {}

    /// True when the step (arc, node) is the saved one; otherwise takes it.
    bool Repeats(const OvGraphArc* arc, const OvGraphNode* node) {
        if (arc == m_pArc && node == m_pNode)
            return true;
        if (++m_nTaken == m_nRound) {
            m_pArc = arc;
            m_pNode = node;
            m_nRound *= 2;
            m_nTaken = 0;
        }
        return false;
    }

private:
    const OvGraphArc* m_pArc;
    const OvGraphNode* m_pNode;
    std::uint64_t m_nRound = 1;
    std::uint64_t m_nTaken = 0;
};

} // namespace

OvGraphPath* OvGraphArc::FindMesh(int side) {
    std::unique_ptr<OvGraphPath> path(new OvGraphPath);
    OvGraphNode* const begin = side == 0 ? m_pStart : m_pEnd;
    path->m_pBeginNode = begin;
    if (!m_pStart || !m_pEnd) {
        path->Append(this); // no node to ask for the next arc
        return path.release();
    }

    // Forward: having arrived at w through c, go on with the arc after c at w.
    OvGraphArc* c = this;
    OvGraphNode* v = begin;
    OvRepeatGuard forward(c, v);
    for (;;) {
        path->Append(c);
        OvGraphNode* w = c->GetOtherNode(v);
        OvGraphArc* n = w ? w->FindNextArc(c) : nullptr;
        if (n == this)
            return path.release(); // the mesh is closed
        if (!n || forward.Repeats(n, w))
            break; // blocked: extend the open chain backwards
        c = n;
        v = w;
    }

    // Backward: step to the arc from which the turning rule leads into c.
    c = this;
    OvGraphNode* u = begin;
    OvRepeatGuard backward(c, u);
    while (u) {
        OvGraphArc* p = u->FindPreArc(c);
        if (!p)
            break;
        OvGraphNode* from = p->GetOtherNode(u);
        if (backward.Repeats(p, from))
            break;
        path->InsertHead(p);
        u = from;
        c = p;
    }
    path->m_pBeginNode = u;
    return path.release();
}
