#include "OvAll.h"
#include "high/High.h"
