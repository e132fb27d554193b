// GA_Instances.h - the container instantiations exported for the GA classes.
//
// Private to the library's GA sources, which include it in place of the GA
// headers. Two rules of the toolchain shape it:
//
// - g++ fixes a class template instance's visibility where the instance is
//   first completed, so each instance is named here before the class that
//   derives from it is declared;
// - the linker gives a symbol the most restrictive visibility of all its
//   copies, so no GA source may emit its own hidden copy of a member. Every
//   source but GA_Instances.cpp therefore sees declarations only, and
//   GA_Instances.cpp (which defines OV_GA_DEFINE_INSTANCES) the definitions.

#ifndef ORVANBASE_GA_GA_INSTANCES_H
#define ORVANBASE_GA_GA_INSTANCES_H

#include "base/OvExport.h"
#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvDynArrayBase.h"
#include "containers/OvDynPArray.h"
#include "containers/OvList.h"
#include "containers/OvOwningList.h"
#include "containers/OvPDList.h"
#include "ga/GA_Gene.h"
#include "text/OvArray.h"

#ifdef OV_GA_DEFINE_INSTANCES
#define OV_GA_INSTANCE template class OV_API
#else
#define OV_GA_INSTANCE extern template class OV_API
#endif

// The genes of an individual.
OV_GA_INSTANCE OvDynArrayBase<GA_Gene*>;
OV_GA_INSTANCE OvDynArray<GA_Gene*>;
OV_GA_INSTANCE OvDynPArray<GA_Gene>;

#include "ga/GA_Individual.h"

// The individuals of a population.
OV_GA_INSTANCE OvDynArrayBase<GA_Individual*>;
OV_GA_INSTANCE OvList<GA_Individual*>;
OV_GA_INSTANCE OvDList<GA_Individual*>;
OV_GA_INSTANCE OvOwningList<GA_Individual, OvDList<GA_Individual*>>; // OvPDList's members
OV_GA_INSTANCE OvPDList<GA_Individual>;

#undef OV_GA_INSTANCE

#include "ga/GA_Population.h"

#endif // ORVANBASE_GA_GA_INSTANCES_H
