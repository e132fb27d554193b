// The descriptors of the two root classes, defined together so that they are
// constructed in this order (and destroyed in the reverse one).
#include "rtclass/OvRxDynCreateClass.h"
#include "rtclass/OvRxRunTimeClass.h"

OvRxClassInfo OvRxRunTimeClass::s_classInfo("OvRxRunTimeClass", 0, nullptr);
OvRxClassInfo OvRxDynCreateClass::s_classInfo("OvRxDynCreateClass", 1,
                                              &OvRxDynCreateClass::NewObject,
                                              &OvRxRunTimeClass::s_classInfo);
