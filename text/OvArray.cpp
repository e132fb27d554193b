// The exported instantiations of the plain array: the storage of the 8-bit
// and the 16-bit strings.
#define OV_ARRAY_EXPORT_INSTANTIATIONS
#include "text/OvArray.h"

template class OV_API OvArray<char>;
template class OV_API OvArray<char16_t>;
