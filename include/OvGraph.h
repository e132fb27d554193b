// OvGraph.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVGRAPH_H
#define ORVANBASE_OVGRAPH_H

#endif // ORVANBASE_OVGRAPH_H
