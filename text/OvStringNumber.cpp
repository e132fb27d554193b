// Number text and Format for OvStringA and OvStringW.

#include "text/OvStringA.h"
#include "text/OvStringW.h"
#include "text/internal/OvFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#define OV_STRING OvStringA
#define OV_CHAR char
#include "text/OvStringNumberMembers.inc"
#undef OV_CHAR
#undef OV_STRING

#define OV_STRING OvStringW
#define OV_CHAR char16_t
#include "text/OvStringNumberMembers.inc"
#undef OV_CHAR
#undef OV_STRING

bool OvStringA::IsFloatNumber() const {
    // atof's reading, through strtod, which atof is defined as: Windows' own
    // atof does not read "nan" or "inf". NaN is not equal to 0 and so counts.
    return *this == ".0" || *this == "0.0" || *this == "0." || std::strtod(m_pData, nullptr) != 0.0;
}

bool OvStringW::IsFloatNumber() const {
    // Read through the thread's code page; a text that does not convert is no number.
    return OvStringA(m_pData).IsFloatNumber();
}
