// SPDX-License-Identifier: MIT
#include "OvHigh.h"
