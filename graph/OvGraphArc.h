// SPDX-License-Identifier: MIT
/// \class OvGraphArc
/// An arc of a graph, joining a start node to an end node.
///
/// An arc names its two ends (side 0 the start, side 1 the end) and is
/// connected when it is listed at both of them. Creating an arc does not
/// connect it; Connect() lists it at its ends, each in its own cyclic order,
/// and UnConnect() undoes that and clears the ends:
///
/// \code
///   OvGraphArc* arc = new OvGraphArc(a, b);
///   arc->Connect();              // a and b now list arc
///   arc->UnConnect();            // neither does; both ends are null
/// \endcode
///
/// The order in which a node keeps its arcs is the arcs' own virtual CmpArc.
/// A derived arc overrides it, for instance to order the arcs around
/// OvGraphNode::s_pStartNode by direction; the mesh search FindMesh walks that
/// order to go around a face. The default order is by address.
///
/// How the face search turns: having arrived at a node through an arc, it
/// leaves by the arc that follows in that node's cyclic order (the next one
/// in ascending CmpArc order, the first after the last). With the arcs
/// ordered counter-clockwise by the direction in which they leave the node,
/// that is the first arc counter-clockwise from the way back, the rightmost
/// turn: the walk keeps the face on its right, so a bounded face comes out
/// clockwise and the outer boundary of a connected drawing counter-clockwise.
/// At a dead end (a node with one arc) the walk cannot turn; the search then
/// extends the run backwards from the arc it started with and returns an open
/// chain, which for a face with a spur begins and ends at the spur's free end
/// and runs along both sides of the spur. examples/planar_faces.cpp walks
/// every face of a floor plan.
///
/// The arc owns neither node. SetNode and assignment change the arc's side of
/// the relation only; keeping the nodes' lists in step is the caller's
/// business (OvGraph's CheckArc and CheckNode re-file what changed).

#ifndef ORVANBASE_GRAPH_OVGRAPHARC_H
#define ORVANBASE_GRAPH_OVGRAPHARC_H

#include "base/OvExport.h"
#include "bits/OvBitData.h"

#include <cstdint>

class OvGraphNode;
class OvGraphPath;

class OV_API OvGraphArc : public OvBitData {
public:
    /// Flag word 0 and the two ends; does not connect.
    OvGraphArc(OvGraphNode* start = nullptr, OvGraphNode* end = nullptr);
    /// Copies the flag word and both ends; connects nothing.
    OvGraphArc(const OvGraphArc& other);
    /// Copies the flag word and both ends; neither connects nor disconnects.
    OvGraphArc& operator=(const OvGraphArc& other);
    /// Disconnects the arc from both ends.
    ~OvGraphArc() override;

    /// Order of arcs: < 0 when this belongs before other, 0 when the two are
    /// the same arc, > 0 after. By default the address difference counted in
    /// arcs, kept within int so that distinct arcs never compare equal.
    virtual int CmpArc(const OvGraphArc& other) const;

    /// The start node for side 0, the end node for any other side.
    OvGraphNode* GetNode(std::int32_t side) const { return side == 0 ? m_pStart : m_pEnd; }
    /// Stores one end (0 start, otherwise end); no node's list changes.
    void SetNode(std::int32_t side, OvGraphNode* node) {
        if (side == 0)
            m_pStart = node;
        else
            m_pEnd = node;
    }
    /// The end node when node is the start node, otherwise the start node.
    OvGraphNode* GetOtherNode(OvGraphNode* node) const {
        return node == m_pStart ? m_pEnd : m_pStart;
    }
    /// Both ends are set.
    bool IsValid() const { return m_pStart && m_pEnd; }
    /// Both ends are the same node (a loop), or both are null.
    bool IsClosed() const { return m_pStart == m_pEnd; }

    /// Lists the arc at its start node, then at its end node; a null end is skipped.
    void Connect();
    /// Takes the arc out of its start node's list, then its end node's; both ends become null.
    void UnConnect();

    bool operator==(const OvGraphArc& other) const { return CmpArc(other) == 0; }
    bool operator!=(const OvGraphArc& other) const { return CmpArc(other) != 0; }
    bool operator<(const OvGraphArc& other) const { return CmpArc(other) < 0; }
    bool operator>(const OvGraphArc& other) const { return CmpArc(other) > 0; }

    /// The mesh on one side of the arc: side 0 walks along the arc from its
    /// start, any other side against it from its end. Never null; the caller
    /// deletes the path. The graph is not changed; node cursors move.
    /// An arc with a null end gives a path holding only the arc, begun at the chosen end.
    /// A walk over lists that disagree with the arcs' ends stops once it repeats a step.
    OvGraphPath* FindMesh(int side);

private:
    friend class OvGraph;
    /// Set while a graph holds the arc (see OvGraphNode); never copied.
    bool m_bFiled = false;

protected:
    OvGraphNode* m_pStart; ///< side 0; not owned, null when not set
    OvGraphNode* m_pEnd;   ///< side 1; not owned, null when not set
};

#endif // ORVANBASE_GRAPH_OVGRAPHARC_H
