// SPDX-License-Identifier: MIT
// Fine: the system header and a public header that reaches nothing above.
#include <sys/types.h>
#include "OvLow.h"
