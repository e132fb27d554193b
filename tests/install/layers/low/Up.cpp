// SPDX-License-Identifier: MIT
// Upwards three ways, none written as "high/...": each is a fault.
#include <high/High.h>
#include "OvHigh.h"
#include "OvAll.h"
