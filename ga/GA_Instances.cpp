// GA_Instances.cpp - the container instances of the GA classes, defined once
// and exported. The headers declare them before the classes that derive from
// them with the export attribute, which the definitions keep; every member is
// compiled here, so no other source emits a hidden copy
// (the linker would give the symbol the most restrictive visibility of all).
#include "ga/GA_Population.h"

template class OvDynArrayBase<GA_Gene*>;
template class OvDynArray<GA_Gene*>;
template class OvDynPArray<GA_Gene>;

template class OvDynArrayBase<GA_Individual*>;
template class OvList<GA_Individual*>;
template class OvDList<GA_Individual*>;
template class OvOwningList<GA_Individual, OvDList<GA_Individual*>>; // OvPDList's members
template class OvPDList<GA_Individual>;
