// SPDX-License-Identifier: MIT
// Quoted, by folder, downwards: allowed.
#include "low/Low.h"
