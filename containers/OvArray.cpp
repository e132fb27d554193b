// SPDX-License-Identifier: MIT
// The exported instantiations of the plain array: the storage of the 8-bit
// and the 16-bit strings.
#include "containers/OvArray.h"

template class OV_EXPORT_TEMPLATE OvArray<char>;
template class OV_EXPORT_TEMPLATE OvArray<char16_t>;
