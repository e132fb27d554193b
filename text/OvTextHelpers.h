/// \file
/// Free helpers that belong to no class: a separately
/// owned copy of a 16-bit text, and the two word-size probes.
///
/// \code
///   char16_t* copy = CloneString(u"name");
///   ...
///   delete[] copy;
/// \endcode

#ifndef ORVANBASE_TEXT_OVTEXTHELPERS_H
#define ORVANBASE_TEXT_OVTEXTHELPERS_H

#include "base/OvExport.h"

/// A new array (array new) holding source's units and its terminator; the
/// caller releases it with delete[].
/// A null source gives a new empty text (one unit holding zero).
OV_API char16_t* CloneString(const char16_t* source);

/// 1: the system is 64-bit (the library is built for 64-bit processes only).
OV_API int IsOS64();

/// 0: the process does not run under 32-bit emulation.
OV_API int IsWow64();

#endif // ORVANBASE_TEXT_OVTEXTHELPERS_H
