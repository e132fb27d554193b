// Compiles the container headers once inside the library, so that a header
// that does not stand on its own breaks the library build.
#include "OvContainers.h"
