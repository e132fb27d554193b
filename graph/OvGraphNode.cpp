// SPDX-License-Identifier: MIT
// OvGraphNode.cpp - a node's cyclic arc list and filing arcs into it.
#include "graph/OvGraphNode.h"

#include "containers/OvDList.h"
#include "graph/OvAddressOrder.h"
#include "graph/OvPushVar.h"

// Keeps a node's arcs as a sorted list of borrowed pointers and keeps the arcs' end pointers in
// step when the node is detached or merged. Filing goes through AppendArc, which publishes the
// node in s_pStartNode while the list compares arcs. Removal and neighbour lookup go through
// SeekArc, which leaves the list's cursor on the arc found. Emptying goes through DropArcs, so the
// owning list has nothing to delete.
OV_EXPORTED_THREAD_LOCAL OvGraphNode* OvGraphNode::s_pStartNode = nullptr;

#if !defined(_MSC_VER)
static_assert(sizeof(void*) != 8 || sizeof(OvGraphNode) == 56,
              "the filed mark must stay in OvBitData's tail padding");
#endif

OvGraphNode::OvGraphNode() : OvBitData(0) {}

// The list is filled pointer by pointer: the owning list's own copy would
// duplicate the arcs.
OvGraphNode::OvGraphNode(const OvGraphNode& other) : OvBitData(other) {
    for (OvGraphArc* const* p = other.m_ArcList.GetFirst(); p; p = other.m_ArcList.GetNext(p))
        m_ArcList.Append(*p);
}

OvGraphNode& OvGraphNode::operator=(const OvGraphNode& other) {
    // Without this test, DropArcs would empty the source before its pointers are copied.
    if (&other == this)
        return *this;
    OvBitData::operator=(other);
    DropArcs();
    for (OvGraphArc* const* p = other.m_ArcList.GetFirst(); p; p = other.m_ArcList.GetNext(p))
        m_ArcList.Append(*p);
    return *this;
}

OvGraphNode::~OvGraphNode() { UnConnect(); }

int OvGraphNode::CmpNode(const OvGraphNode& other) const {
    return ov_detail::OvAddressOrder<OvGraphNode>(this, &other);
}

bool OvGraphNode::AppendArc(OvGraphArc* arc) {
    if (!arc)
        return false;
    // The previous value comes back on return or exception, so one node may file an arc while
    // another is still filing.
    OvPushVar<OvGraphNode*> push(s_pStartNode, this);
    return m_ArcList.SortInto(arc, false);
}

bool OvGraphNode::RemoveArc(OvGraphArc* arc) {
    // SeekArc also places the cursor that the next two calls act on.
    if (SeekArc(arc) < 0)
        return false;
    m_ArcList.SetCurData(nullptr); // so that the entry goes without the arc
    m_ArcList.DelCur();
    return true;
}

void OvGraphNode::UnConnect() {
    for (m_ArcList.MoveToFirst(); !m_ArcList.IsOut(); m_ArcList.MoveToNext()) {
        OvGraphArc* arc = m_ArcList.GetCurData();
        if (!arc)
            continue;
        // Both ends are tested independently because a loop names this node twice. An arc that
        // names another node, as in a copied node's list, keeps its ends.
        if (arc->GetNode(0) == this)
            arc->SetNode(0, nullptr);
        if (arc->GetNode(1) == this)
            arc->SetNode(1, nullptr);
    }
    DropArcs();
}

void OvGraphNode::ClearArc() { DropArcs(); }

void OvGraphNode::Conbine(OvGraphNode* other) {
    if (!other || other == this)
        return;
    for (std::int32_t i = 0; i < other->GetArcNum(); ++i) {
        OvGraphArc* arc = other->GetArc(i);
        if (!arc)
            continue;
        // The ends change before AppendArc, since a derived CmpArc may order by them.
        if (arc->GetNode(0) == other)
            arc->SetNode(0, this);
        if (arc->GetNode(1) == other)
            arc->SetNode(1, this);
        AppendArc(arc);
    }
    other->DropArcs();
}

OvGraphArc* OvGraphNode::FindNextArc(OvGraphArc* arc) {
    const std::int32_t n = m_ArcList.GetLength();
    if (n < 2)
        return nullptr;
    const std::int32_t c = SeekArc(arc);
    // With three arcs, index 2 gives (2 + 1) % 3 = 0, so the last wraps to the first.
    return c < 0 ? nullptr : m_ArcList[(c + 1) % n];
}

OvGraphArc* OvGraphNode::FindPreArc(OvGraphArc* arc) {
    const std::int32_t n = m_ArcList.GetLength();
    if (n < 2)
        return nullptr;
    const std::int32_t c = SeekArc(arc);
    // Adding n keeps the dividend from going negative: with three arcs, index 0 gives (3 + 0 - 1)
    // % 3 = 2.
    return c < 0 ? nullptr : m_ArcList[(n + c - 1) % n];
}

void OvGraphNode::GetArcOut(OvDynArrayBase<OvGraphArc*>& array) {
    for (m_ArcList.MoveToFirst(); !m_ArcList.IsOut(); m_ArcList.MoveToNext()) {
        OvGraphArc* arc = m_ArcList.GetCurData();
        // A loop starts and ends here, so both GetArcOut and GetArcIn report it.
        if (arc && arc->GetNode(0) == this)
            array.Append(arc);
    }
}

void OvGraphNode::GetArcIn(OvDynArrayBase<OvGraphArc*>& array) {
    for (m_ArcList.MoveToFirst(); !m_ArcList.IsOut(); m_ArcList.MoveToNext()) {
        OvGraphArc* arc = m_ArcList.GetCurData();
        if (arc && arc->GetNode(1) == this)
            array.Append(arc);
    }
}

void OvGraphNode::DropArcs() {
    // Entries emptied first, so that the arcs survive; nothing is allocated, as the
    // destructor runs this.
    for (m_ArcList.MoveToFirst(); !m_ArcList.IsOut(); m_ArcList.MoveToNext())
        m_ArcList.SetCurData(nullptr);
    m_ArcList.Reset();
}

std::int32_t OvGraphNode::SeekArc(OvGraphArc* arc) {
    return m_ArcList.FindTo(arc, 0) ? m_ArcList.GetCur() : -1;
}
