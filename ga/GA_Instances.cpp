// Defines the exported container instantiations declared in GA_Instances.h.
#define OV_GA_DEFINE_INSTANCES
#include "ga/GA_Instances.h"
