// SPDX-License-Identifier: MIT
/// \class OvGraphPath
/// A run of arcs in walking order, the mesh search's result.
///
/// OvGraphArc::FindMesh returns the mesh on one side of an arc as a path: a
/// doubly linked list of arc pointers together with the node at which the
/// first arc is entered. Walking from m_pBeginNode, each arc leaves the node
/// at which the previous one arrived:
///
/// \code
///   OvGraphPath* mesh = arc->FindMesh(0);
///   OvGraphNode* v = mesh->m_pBeginNode;
///   for (OvGraphArc* const* p = mesh->GetFirst(); p; p = mesh->GetNext(p))
///       v = (*p)->GetOtherNode(v);          // the node the arc arrives at
///   delete mesh;
/// \endcode
///
/// The path owns neither arcs nor nodes; it is meant to be used before the
/// graph changes again, since deleting an arc leaves a dangling pointer here.
///
/// A path is either a closed mesh (the arc after the last one, by the
/// turning rule, is the first) or, when the walk met a dead end, an open
/// chain; nothing in the path says which. The list's members are those of
/// OvDList<OvGraphArc*>: where the reference writes `const T*` or `const T&`
/// for them, read `OvGraphArc* const*` and `OvGraphArc* const&` (GetFirst,
/// GetNext, GetAt, ...).

#ifndef ORVANBASE_GRAPH_OVGRAPHPATH_H
#define ORVANBASE_GRAPH_OVGRAPHPATH_H

#include "base/OvExport.h"
#include "containers/OvDList.h"
#include "graph/OvGraphArc.h"

class OV_API OvGraphPath : public OvDList<OvGraphArc*> {
public:
    /// An empty path with no begin node.
    OvGraphPath();
    ~OvGraphPath() override;

    /// The node at which the first arc is entered; not owned.
    OvGraphNode* m_pBeginNode;
};

#endif // ORVANBASE_GRAPH_OVGRAPHPATH_H
