// SPDX-License-Identifier: MIT
/// \class OvGraphNode
/// A node of a graph, keeping its arcs in a cyclic order.
///
/// A node lists every arc that touches it, each once, in ascending CmpArc
/// order; read cyclically (the last arc's next is the first), that order is
/// what the mesh search turns by. While a node files an arc (AppendArc),
/// s_pStartNode points to it, so that a derived CmpArc knows around which
/// node it orders:
///
/// \code
///   class PointArc : public OvGraphArc {
///       int CmpArc(const OvGraphArc& other) const override;  // by angle
///   };                                                      // around the node
/// \endcode
///
/// The node never owns its arcs: the arc list is an owning list for its
/// ordered operations only, and every removal takes the pointer out before
/// the entry goes, so the list never deletes an arc. Destroying a node
/// detaches its arcs (their end on this side becomes null; they stay listed at
/// their other end). A copy of a node copies the arc pointers and duplicates
/// no arc; the arcs keep naming the source.

#ifndef ORVANBASE_GRAPH_OVGRAPHNODE_H
#define ORVANBASE_GRAPH_OVGRAPHNODE_H

#include "base/OvExport.h"
#include "bits/OvBitData.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvPDList.h"
#include "graph/OvGraphArc.h"

#include <cstdint>

class OV_API OvGraphNode : public OvBitData {
public:
    /// Flag word 0, no arcs.
    OvGraphNode();
    /// Copies the flag word and the source's arc pointers in order; the arcs
    /// are not changed and keep naming the source.
    OvGraphNode(const OvGraphNode& other);
    /// Copies the flag word and replaces the arc pointers by the source's; no
    /// arc is deleted or changed.
    OvGraphNode& operator=(const OvGraphNode& other);
    /// Detaches every arc (UnConnect); deletes none.
    ~OvGraphNode() override;

    /// Order of nodes: < 0 when this belongs before other, 0 when equal, > 0
    /// after. By default the address difference counted in nodes, kept
    /// within int so that distinct nodes never compare equal.
    virtual int CmpNode(const OvGraphNode& other) const;

    /// Files arc at its CmpArc place with s_pStartNode set to this node; false
    /// when an equal arc is listed already. A null arc is refused with false.
    bool AppendArc(OvGraphArc* arc);
    /// Takes this very arc out of the list without deleting it; false when absent.
    bool RemoveArc(OvGraphArc* arc);
    /// Detaches every arc: its end on this side becomes null and the list empties.
    void UnConnect();
    /// Empties the list only; the arcs still name this node.
    void ClearArc();
    /// Moves other's arcs here, making them name this node, and leaves other
    /// alone. A null other, or this node itself, changes nothing.
    void Conbine(OvGraphNode* other);

    std::int32_t GetArcNum() const { return m_ArcList.GetLength(); }
    /// No arc.
    bool IsAloneNode() const { return m_ArcList.GetLength() == 0; }
    /// Exactly one arc.
    bool IsEndNode() const { return m_ArcList.GetLength() == 1; }
    /// Arc i of the list; i must be a valid index.
    OvGraphArc* GetArc(std::int32_t i) const { return m_ArcList.GetAt(i); }
    /// Index of this very arc, -1 when absent; the cursor stays.
    std::int32_t FindArc(OvGraphArc* arc) const { return m_ArcList.Find(arc, 0, -1); }
    /// The arc after arc in the cyclic order; null when the node has fewer
    /// than two arcs or does not list arc.
    OvGraphArc* FindNextArc(OvGraphArc* arc);
    /// The arc before arc in the cyclic order; null as for FindNextArc.
    OvGraphArc* FindPreArc(OvGraphArc* arc);
    /// Appends every arc that starts here, in list order; array is not emptied first.
    void GetArcOut(OvDynArrayBase<OvGraphArc*>& array);
    /// Appends every arc that ends here, in list order; array is not emptied first.
    void GetArcIn(OvDynArrayBase<OvGraphArc*>& array);

    bool operator==(const OvGraphNode& other) const { return CmpNode(other) == 0; }
    bool operator!=(const OvGraphNode& other) const { return CmpNode(other) != 0; }
    bool operator<(const OvGraphNode& other) const { return CmpNode(other) < 0; }
    bool operator>(const OvGraphNode& other) const { return CmpNode(other) > 0; }

private:
    friend class OvGraph;
    /// Set while a graph holds the node, so that filing it twice is refused whatever its
    /// key is now. Never copied. It sits in the base's tail padding: no field moves.
    bool m_bFiled = false;

protected:
    /// The arcs, ascending by CmpArc; the list never deletes them.
    OvPDList<OvGraphArc> m_ArcList;

    /// The node filing an arc during AppendArc, otherwise what it was before (null at start).
    /// It is protected: a derived arc's CmpArc reaches it through a static member of the
    /// derived node class, e.g. `static const MyNode* Pivot() { return
    /// static_cast<const MyNode*>(s_pStartNode); }`.
    /// One per thread, so that graphs built in different threads do not see each other's
    /// (one per process with the Windows DLL, which cannot export thread-local data).
    static OV_EXPORTED_THREAD_LOCAL OvGraphNode* s_pStartNode;

private:
    /// Drops every arc pointer from the list without touching the arcs.
    OV_LOCAL void DropArcs();
    /// Index of arc in the list with the cursor on it, or -1.
    OV_LOCAL std::int32_t SeekArc(OvGraphArc* arc);
};

#endif // ORVANBASE_GRAPH_OVGRAPHNODE_H
