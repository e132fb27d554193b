// SPDX-License-Identifier: MIT
// OvGraph.cpp - filing, merging and re-filing the nodes and arcs of a graph.

#include "graph/OvGraph.h"

#include "containers/OvDList.h"

// Nothing reads the lists' node index but the lists themselves, so they keep
// block indexes: filing costs the binary search, not a shift of every entry
// behind the new object.
OvGraph::OvGraph() {
    m_NodeList.UseBlockIndex();
    m_GraphArcList.UseBlockIndex();
}

OvGraph::~OvGraph() {
    UnConnect(); // so that no destructor below reaches an object already gone
    ClearArc();
    ClearNode();
}

// A filed mark, not a search, tells that an object is held already: its key may
// have changed since it was filed, so no search would find it.
std::int32_t OvGraph::operator<<(OvGraphNode* node) {
    if (!node || node->m_bFiled)
        return -1; // merging a filed node would delete it while it is listed
    if (m_NodeList.SortInto(node, false)) {
        node->m_bFiled = true;
        return m_NodeList.GetCur();
    }
    const std::int32_t i = m_NodeList.GetCur();
    m_NodeList.GetCurData()->Conbine(node);
    delete node;
    return i;
}

std::int32_t OvGraph::operator<<(OvGraphArc* arc) {
    if (!arc || arc->m_bFiled)
        return -1;
    if (m_GraphArcList.SortInto(arc, false)) {
        arc->m_bFiled = true;
        const std::int32_t i = m_GraphArcList.GetCur();
        try {
            arc->Connect();
        } catch (...) {
            // Taken back whole, so that the caller, who owns it again, may delete it.
            // Neither removal allocates.
            for (int end = 0; end < 2; ++end)
                if (OvGraphNode* n = arc->GetNode(end))
                    n->RemoveArc(arc);
            m_GraphArcList.TakeOff(i);
            arc->m_bFiled = false;
            throw;
        }
        return i;
    }
    const std::int32_t i = m_GraphArcList.GetCur();
    delete arc; // redundant; its destructor disconnects it if the caller had connected it
    return i;
}

std::int32_t OvGraph::Create(OvGraphArc* arc) {
    if (!arc)
        return -1;
    OvGraphNode* start = arc->GetNode(0);
    OvGraphNode* end = arc->GetNode(1);
    if (!start || !end || start->m_bFiled || end->m_bFiled || arc->m_bFiled)
        return -1;

    // The caller handed everything over: what a failure leaves unfiled goes with it.
    bool startTaken = false; // filed, or merged and deleted
    bool endTaken = end == start;
    try {
        arc->SetNode(0, m_NodeList.GetAt(*this << start));
        startTaken = true;
        // One node object at both ends is filed once: filing it again would delete it.
        if (end == start) {
            arc->SetNode(1, arc->GetNode(0));
        } else {
            const std::int32_t b = *this << end;
            endTaken = true;
            arc->SetNode(1, m_NodeList.GetAt(b));
        }
        return *this << arc;
    } catch (...) {
        delete arc; // never connected: its destructor finds nothing at either end
        if (!startTaken)
            delete start;
        if (!endTaken)
            delete end;
        throw;
    }
}

std::int32_t OvGraph::Find(const OvGraphNode& node) {
    return m_NodeList.BFindDataTo(node, 0, -1) ? m_NodeList.GetCur() : -1;
}

std::int32_t OvGraph::Find(const OvGraphArc& arc) {
    return m_GraphArcList.BFindDataTo(arc, 0, -1) ? m_GraphArcList.GetCur() : -1;
}

OvGraphNode* OvGraph::operator[](std::int32_t i) {
    return m_NodeList.IsValidIndex(i) ? m_NodeList[i] : nullptr;
}

OvGraphArc* OvGraph::operator()(std::int32_t i) {
    return m_GraphArcList.IsValidIndex(i) ? m_GraphArcList[i] : nullptr;
}

void OvGraph::DelNode(std::int32_t i) {
    if (m_NodeList.IsValidIndex(i))
        m_NodeList.Del(i);
}

void OvGraph::DelArc(std::int32_t i) {
    if (m_GraphArcList.IsValidIndex(i))
        m_GraphArcList.Del(i);
}

void OvGraph::ClearNode() { m_NodeList.Reset(); }

void OvGraph::ClearArc() { m_GraphArcList.Reset(); }

void OvGraph::UnConnect() {
    for (OvGraphNode* const* p = m_NodeList.GetFirst(); p; p = m_NodeList.GetNext(p))
        if (*p)
            (*p)->UnConnect();
    for (OvGraphArc* const* p = m_GraphArcList.GetFirst(); p; p = m_GraphArcList.GetNext(p))
        if (*p)
            (*p)->UnConnect();
}

void OvGraph::Reset() {
    UnConnect();
    ClearNode();
    ClearArc();
}

std::int32_t OvGraph::CheckArc(std::int32_t i) {
    if (!m_GraphArcList.IsValidIndex(i))
        return -1;
    OvGraphArc* arc = m_GraphArcList.TakeOff(i);
    if (!arc)
        return -1;
    arc->m_bFiled = false;
    OvGraphNode* start = arc->GetNode(0);
    OvGraphNode* end = arc->GetNode(1);
    arc->UnConnect();
    arc->SetNode(0, start);
    arc->SetNode(1, end);
    return *this << arc;
}

std::int32_t OvGraph::CheckArc(OvGraphArc* arc) { return arc ? CheckArc(Find(*arc)) : -1; }

std::int32_t OvGraph::CheckNode(std::int32_t i, OvDynArrayBase<OvGraphArc*>* array) {
    if (!m_NodeList.IsValidIndex(i))
        return -1;
    OvGraphNode* node = m_NodeList.TakeOff(i);
    if (!node)
        return -1;
    node->m_bFiled = false;

    // Every arc of the node once, in the node's order, disconnected but still
    // naming its ends.
    OvDList<OvGraphArc*> arcs; // owns nothing
    for (std::int32_t k = 0; k < node->GetArcNum(); ++k) {
        OvGraphArc* arc = node->GetArc(k);
        if (arc && arcs.Find(arc, 0, -1) < 0)
            arcs.Append(arc);
    }
    for (OvGraphArc* const* p = arcs.GetFirst(); p; p = arcs.GetNext(p)) {
        OvGraphArc* arc = *p;
        OvGraphNode* start = arc->GetNode(0);
        OvGraphNode* end = arc->GetNode(1);
        arc->UnConnect();
        arc->SetNode(0, start);
        arc->SetNode(1, end);
    }
    node->ClearArc(); // drops an arc listed here that does not name this node

    // The node may be merged into an equal one and deleted; from here on its
    // pointer is only compared, never followed.
    const std::int32_t r = *this << node;
    OvGraphNode* kept = m_NodeList.GetAt(r);

    // Every collected arc names the surviving node before any is filed again:
    // the arcs still waiting are filed, and a CmpArc that reads their ends
    // must not reach a merged node that is gone.
    for (OvGraphArc* const* p = arcs.GetFirst(); p; p = arcs.GetNext(p)) {
        OvGraphArc* arc = *p;
        if (arc->GetNode(0) == node)
            arc->SetNode(0, kept);
        if (arc->GetNode(1) == node)
            arc->SetNode(1, kept);
    }
    for (OvGraphArc* const* p = arcs.GetFirst(); p; p = arcs.GetNext(p)) {
        OvGraphArc* arc = *p;
        if (m_GraphArcList.FindTo(arc, 0)) {
            m_GraphArcList.SetCurData(nullptr); // the entry goes, the arc stays
            m_GraphArcList.DelCur();
            arc->m_bFiled = false;
            *this << arc;
        } else if (array) {
            array->Append(arc); // not filed here: left to the caller, disconnected
        }
    }
    return r;
}

std::int32_t OvGraph::CheckNode(OvGraphNode* node, OvDynArrayBase<OvGraphArc*>* array) {
    return node ? CheckNode(Find(*node), array) : -1;
}
