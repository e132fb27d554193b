// SPDX-License-Identifier: MIT
// The container instantiations that the GA classes export; the headers
// declare them.
#include "ga/GA_Population.h"
// Every member of the instances, the plain-array ones included.
#include "containers/OvArray.h"

template class OV_EXPORT_TEMPLATE OvDynArrayBase<GA_Gene*>;
template class OV_EXPORT_TEMPLATE OvDynArray<GA_Gene*>;
template class OV_EXPORT_TEMPLATE OvDynPArray<GA_Gene>;

template class OV_EXPORT_TEMPLATE OvDynArrayBase<GA_Individual*>;
template class OV_EXPORT_TEMPLATE OvList<GA_Individual*>;
template class OV_EXPORT_TEMPLATE OvDList<GA_Individual*>;
template class OV_EXPORT_TEMPLATE OvOwningList<GA_Individual, OvDList<GA_Individual*>>;
template class OV_EXPORT_TEMPLATE OvPDList<GA_Individual>;
