// SPDX-License-Identifier: MIT
/// \class OvGraph
/// A graph that owns its nodes and arcs and keeps each set sorted.
///
/// Nodes are kept ascending by CmpNode, arcs ascending by CmpArc (with
/// OvGraphNode::s_pStartNode as it stands outside any node's insertion), and
/// no two filed nodes or arcs compare equal: filing a duplicate node merges it
/// into the one already there, filing a duplicate arc deletes it.
///
/// \code
///   OvGraph g;
///   g.Create(new MyArc(new MyNode(0, 0), new MyNode(1, 0)));
///   g.Create(new MyArc(new MyNode(1, 0), new MyNode(1, 1)));  // (1, 0) merges
///   ...
///   std::int32_t i = g.Find(*node); // while the key is still the filed one
///   node->Move(2, 0);               // the key changes:
///   i = g.CheckNode(i, nullptr);    // re-file it by index, merging and re-sorting
/// \endcode
///
/// Re-file by the index taken before the change: the pointer forms of
/// CheckNode and CheckArc find by the key the object has now, which may name
/// another, equal object.
///
/// Everything filed belongs to the graph and must come from new. Because a
/// duplicate is deleted at once, read an object back by the returned index
/// rather than through the pointer handed in. An object counts as filed from
/// the moment a graph files it until the graph deletes it or takes it off
/// again to re-file it; filing it again, here or in another graph, is refused.
///
/// A graph belongs to one thread at a time, as every container does; graphs
/// in different threads are independent (OvGraphNode::s_pStartNode is per thread).
///
/// Invariants, as long as objects enter only through operator<<, Create,
/// CheckNode and CheckArc: both lists are ascending without equal neighbours,
/// and every filed arc is listed at both its ends, which are filed nodes.
///
/// A graph is not copyable: its nodes and arcs are usually of derived classes
/// that a copy would slice.

#ifndef ORVANBASE_GRAPH_OVGRAPH_H
#define ORVANBASE_GRAPH_OVGRAPH_H

#include "base/OvExport.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvPXList.h"
#include "graph/OvGraphArc.h"
#include "graph/OvGraphNode.h"

#include <cstdint>

class OV_API OvGraph {
public:
    /// No nodes, no arcs.
    OvGraph();
    /// Not copyable: a copy would slice derived nodes and arcs.
    OvGraph(const OvGraph&) = delete;
    OvGraph& operator=(const OvGraph&) = delete;
    /// Disconnects everything, then deletes every arc and every node.
    virtual ~OvGraph();

    /// Files node, or merges it into an equal filed node and deletes it;
    /// returns the index of the node now standing for it.
    /// A null node, or one filed already (whatever its key is now), is refused with -1 and
    /// the graph untouched. On allocation failure while filing it throws with the node not
    /// filed and the caller's again.
    std::int32_t operator<<(OvGraphNode* node);
    /// Files and connects arc, or deletes it when an equal arc is filed;
    /// returns the index of the arc now standing for it.
    /// A null arc, or one filed already (whatever its key is now), is refused with -1 and the
    /// graph untouched. On allocation failure it throws with the arc neither filed nor
    /// connected, the caller's again, and the graph as it was.
    std::int32_t operator<<(OvGraphArc* arc);
    /// Files arc with its two new end nodes (merged into equal filed nodes).
    /// Refused with -1, graph untouched: a null arc or end, an end or the arc filed already.
    /// On allocation failure it throws, having deleted the arc and every end it had not
    /// filed yet; an end filed before the failure stays filed.
    std::int32_t Create(OvGraphArc* arc);

    /// Index of the filed node equal to node, -1 when none.
    std::int32_t Find(const OvGraphNode& node);
    /// Index of the filed arc equal to arc, -1 when none.
    std::int32_t Find(const OvGraphArc& arc);

    /// Node i, read through the list's operator[] (the list's cursor moves).
    /// An i that names no node gives null; the list does not grow.
    OvGraphNode* operator[](std::int32_t i);
    /// Arc i, read the same way; null for an i that names no arc.
    OvGraphArc* operator()(std::int32_t i);
    std::int32_t GetNodeNum() const { return m_NodeList.GetLength(); }
    std::int32_t GetArcNum() const { return m_GraphArcList.GetLength(); }

    /// Deletes node i; its arcs stay filed with a null end. An invalid i does nothing.
    void DelNode(std::int32_t i);
    /// Deletes arc i, which disconnects it. An invalid i does nothing.
    void DelArc(std::int32_t i);
    /// Deletes every node; the arcs stay filed with null ends.
    void ClearNode();
    /// Deletes every arc; the nodes stay filed, without arcs.
    void ClearArc();
    /// Disconnects every node, then every arc; nothing is deleted.
    void UnConnect();
    /// UnConnect(), ClearNode(), ClearArc().
    void Reset();

    /// Re-files arc i after it changed; returns its new index, or that of the
    /// equal arc it was deleted for.
    /// An i that names no arc is refused with -1 and the graph untouched.
    std::int32_t CheckArc(std::int32_t i);
    /// CheckArc(Find(*arc)): acts on the filed arc equal to arc.
    /// A null arc, or one with no equal filed, gives -1.
    std::int32_t CheckArc(OvGraphArc* arc);
    /// Re-files node i and its arcs after the node changed; returns the index
    /// of the node now standing for it. Arcs of the node that are not filed
    /// here are appended to array (when not null), left disconnected.
    /// An i that names no node is refused with -1 and the graph untouched.
    std::int32_t CheckNode(std::int32_t i, OvDynArrayBase<OvGraphArc*>* array);
    /// CheckNode(Find(*node), array): acts on the filed node equal to node.
    /// A null node, or one with no equal filed, gives -1.
    std::int32_t CheckNode(OvGraphNode* node, OvDynArrayBase<OvGraphArc*>* array);

protected:
    OvPXList<OvGraphNode> m_NodeList;    ///< the nodes, ascending by CmpNode; owned
    OvPXList<OvGraphArc> m_GraphArcList; ///< the arcs, ascending by CmpArc; owned
};

#endif // ORVANBASE_GRAPH_OVGRAPH_H
