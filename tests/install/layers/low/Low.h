// SPDX-License-Identifier: MIT
// Fine: the system header and a public header that reaches nothing above.
#include "OvLow.h"

#include <sys/types.h>
