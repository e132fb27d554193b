// Quoted, by folder, downwards: allowed.
#include "low/Low.h"
