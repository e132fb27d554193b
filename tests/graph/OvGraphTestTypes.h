// SPDX-License-Identifier: MIT
// OvGraphTestTypes.h - derived nodes and arcs for the graph tests.
//
// KeyNode and KeyArc compare by an integer key, so that a test decides which
// objects are equal; both count the live objects of their class, so that a
// test can prove what the graph deleted. PointNode sits at an integer point,
// and AngleArc orders the arcs around OvGraphNode::s_pStartNode by direction
// (counter-clockwise from the positive x axis), which makes FindMesh go
// around the faces of a planar drawing. Outside an insertion AngleArc orders
// by its two ends regardless of direction, so a segment filed twice is one arc.

#ifndef ORVANBASE_TESTS_OVGRAPHTESTTYPES_H
#define ORVANBASE_TESTS_OVGRAPHTESTTYPES_H

#include "OvGraph.h"

#include <vector>

inline int OvTestCmp(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

/// Reads and sets the protected start node for tests.
struct StartNode : OvGraphNode {
    static OvGraphNode* Get() { return s_pStartNode; }
    static void Set(OvGraphNode* node) { s_pStartNode = node; }
};

class KeyNode : public OvGraphNode {
public:
    explicit KeyNode(int key) : m_nKey(key) { ++live; }
    KeyNode(const KeyNode& other) : OvGraphNode(other), m_nKey(other.m_nKey) { ++live; }
    KeyNode& operator=(const KeyNode&) = default;
    ~KeyNode() override { --live; }
    int CmpNode(const OvGraphNode& other) const override {
        return OvTestCmp(m_nKey, static_cast<const KeyNode&>(other).m_nKey);
    }
    /// The arcs in list order.
    std::vector<OvGraphArc*> Arcs() const {
        std::vector<OvGraphArc*> v;
        for (std::int32_t i = 0; i < GetArcNum(); ++i)
            v.push_back(GetArc(i));
        return v;
    }

    int m_nKey;
    inline static int live = 0;
};

class KeyArc : public OvGraphArc {
public:
    explicit KeyArc(int key, OvGraphNode* start = nullptr, OvGraphNode* end = nullptr)
        : OvGraphArc(start, end), m_nKey(key) {
        ++live;
    }
    ~KeyArc() override { --live; }
    int CmpArc(const OvGraphArc& other) const override {
        seen.push_back(StartNode::Get());
        asked.push_back(this);
        if (throwOn == m_nKey)
            throw m_nKey;
        return OvTestCmp(m_nKey, static_cast<const KeyArc&>(other).m_nKey);
    }

    int m_nKey;
    inline static int live = 0;
    /// s_pStartNode at every comparison.
    inline static std::vector<OvGraphNode*> seen;
    /// The arc whose CmpArc was called, at every comparison.
    inline static std::vector<const OvGraphArc*> asked;
    /// A comparison made by the arc with this key throws it.
    inline static int throwOn = -1;
};

class PointNode : public OvGraphNode {
public:
    PointNode(int x, int y) : m_nX(x), m_nY(y) {}
    int CmpNode(const OvGraphNode& other) const override {
        const PointNode& o = static_cast<const PointNode&>(other);
        return m_nX != o.m_nX ? OvTestCmp(m_nX, o.m_nX) : OvTestCmp(m_nY, o.m_nY);
    }
    /// The node an arc is being filed at, or null.
    static const PointNode* Pivot() { return static_cast<const PointNode*>(s_pStartNode); }

    int m_nX;
    int m_nY;
};

class AngleArc : public OvGraphArc {
public:
    AngleArc(PointNode* start, PointNode* end) : OvGraphArc(start, end) {}
    AngleArc(int x0, int y0, int x1, int y1)
        : OvGraphArc(new PointNode(x0, y0), new PointNode(x1, y1)) {}

    int CmpArc(const OvGraphArc& other) const override {
        const PointNode* pivot = PointNode::Pivot();
        const OvGraphArc& o = other;
        if (pivot && Touches(*this, pivot) && Touches(o, pivot)) {
            const int a = Half(*this, pivot), b = Half(o, pivot);
            if (a != b)
                return OvTestCmp(a, b);
            int ax, ay, bx, by;
            Direction(*this, pivot, ax, ay);
            Direction(o, pivot, bx, by);
            const long long cross =
                static_cast<long long>(ax) * by - static_cast<long long>(ay) * bx;
            return cross > 0 ? -1 : (cross < 0 ? 1 : 0);
        }
        const int low = CmpEnds(Low(*this), Low(o));
        return low != 0 ? low : CmpEnds(High(*this), High(o));
    }

private:
    static const PointNode* End(const OvGraphArc& a, int side) {
        return static_cast<const PointNode*>(a.GetNode(side));
    }
    static bool Touches(const OvGraphArc& a, const PointNode* n) {
        return End(a, 0) == n || End(a, 1) == n;
    }
    static void Direction(const OvGraphArc& a, const PointNode* from, int& dx, int& dy) {
        const PointNode* to = End(a, 0) == from ? End(a, 1) : End(a, 0);
        dx = to ? to->m_nX - from->m_nX : 0;
        dy = to ? to->m_nY - from->m_nY : 0;
    }
    /// 0 for angles in [0, 180), 1 for [180, 360).
    static int Half(const OvGraphArc& a, const PointNode* from) {
        int dx, dy;
        Direction(a, from, dx, dy);
        return (dy < 0 || (dy == 0 && dx < 0)) ? 1 : 0;
    }
    static int CmpEnds(const PointNode* a, const PointNode* b) {
        if (!a || !b)
            return OvTestCmp(a != nullptr, b != nullptr);
        return a->CmpNode(*b);
    }
    static const PointNode* Low(const OvGraphArc& a) {
        const PointNode *s = End(a, 0), *e = End(a, 1);
        return CmpEnds(s, e) <= 0 ? s : e;
    }
    static const PointNode* High(const OvGraphArc& a) {
        const PointNode *s = End(a, 0), *e = End(a, 1);
        return CmpEnds(s, e) <= 0 ? e : s;
    }
};

#endif // ORVANBASE_TESTS_OVGRAPHTESTTYPES_H
