// SPDX-License-Identifier: MIT
// The word-size probes: answers fixed by the 64-bit build.

#include "base/OvWordSize.h"

static_assert(sizeof(void*) == 8, "OrvanBase is built for 64-bit processes only");

int IsOS64() { return 1; }

int IsWow64() { return 0; }
