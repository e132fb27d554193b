#include "OvHigh.h"
