// SPDX-License-Identifier: MIT
/// \file
/// The graph of OrvanBase: nodes, arcs, the graph and mesh search.
///
/// Nodes keep their arcs in a cyclic order defined by the arcs' own CmpArc;
/// OvGraph owns nodes and arcs, keeps them sorted and merges duplicates;
/// OvGraphArc::FindMesh walks the cyclic orders around one face and returns
/// the arcs as an OvGraphPath. Derive from OvGraphNode and OvGraphArc to add
/// keys or geometry and override CmpNode and CmpArc.

#ifndef ORVANBASE_OVGRAPH_H
#define ORVANBASE_OVGRAPH_H

#include "graph/OvGraph.h"
#include "graph/OvGraphArc.h"
#include "graph/OvGraphNode.h"
#include "graph/OvGraphPath.h"
#include "graph/OvPushVar.h"

#endif // ORVANBASE_OVGRAPH_H
