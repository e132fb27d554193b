// OvStringW: the shared string members, and the conversion from the
// thread's code page.

#include "text/OvStringW.h"

#include "text/internal/OvCodePageConv.h"
#include "text/internal/OvStringCore.h"

#define OV_STRING OvStringW
#define OV_CHAR char16_t
#include "text/OvStringMembers.inc"
#undef OV_CHAR
#undef OV_STRING

OvStringW::OvStringW(const char* text) {
    // Every byte gives at most one unit, and four bytes at most two.
    Core::InitConverted(
        *this, text, [](std::size_t n) { return n + 1; }, ov_detail::OvWideFromNarrow);
}
