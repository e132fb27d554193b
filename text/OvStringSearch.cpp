// Pattern search, replace and delete for OvStringA and OvStringW.

#include "text/internal/OvStringSearch.h"

#include "containers/OvListQuene.h"
#include "text/OvStringA.h"
#include "text/OvStringW.h"
#include "text/internal/OvStringCore.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// The same member text is compiled once per string class; each pass undefines both macros, because
// redefining a macro with a different value is ill-formed.
#define OV_STRING OvStringA
#define OV_CHAR char
#include "text/OvStringSearchMembers.inc"
#undef OV_CHAR
#undef OV_STRING

#define OV_STRING OvStringW
#define OV_CHAR char16_t
#include "text/OvStringSearchMembers.inc"
#undef OV_CHAR
#undef OV_STRING
