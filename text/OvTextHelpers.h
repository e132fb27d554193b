// SPDX-License-Identifier: MIT
/// \file
/// A free helper that belongs to no class: a separately owned copy of a
/// 16-bit text. (The word-size probes IsOS64 and IsWow64 are in
/// base/OvWordSize.h.)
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

#endif // ORVANBASE_TEXT_OVTEXTHELPERS_H
