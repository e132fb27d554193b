// SPDX-License-Identifier: MIT
// Upwards three ways, none written as "high/...": each is a fault.
#include "OvAll.h"
#include "OvHigh.h"

#include <high/High.h>
