// OvStringA: the shared string members, and the conversion from UTF-16.

#include "text/OvStringA.h"

#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvStringCore.h"

#define OV_STRING OvStringA
#define OV_CHAR char
#include "text/OvStringMembers.inc"
#undef OV_CHAR
#undef OV_STRING

OvStringA::OvStringA(const char16_t* text) {
    Core::InitConverted(*this, text, ov_detail::OvNarrowBufferSize, ov_detail::OvNarrowFromWide);
}
