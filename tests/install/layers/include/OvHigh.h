// SPDX-License-Identifier: MIT
#include "OvAll.h"
#include "high/High.h"
