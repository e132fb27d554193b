// SPDX-License-Identifier: MIT
/// \file
/// Natural ordering of labels that mix letters and numbers.
///
/// A label splits into its text part (every unit that is not a decimal digit,
/// in order) and its number (every digit, joined in order). Text parts decide
/// first, unit by unit as unsigned values; only equal text parts fall back to
/// the numbers, so 'Item2' sorts before 'Item10' and 'Item007' equals 'Item7':
///
/// \code
///   OvRankSort(names, n, [](const char* a, const char* b) {
///       return CompareLabelA(a, b) > 0;
///   });
/// \endcode
///
/// Both functions scan the labels in place and allocate nothing.

#ifndef ORVANBASE_TEXT_OVCOMPARELABEL_H
#define ORVANBASE_TEXT_OVCOMPARELABEL_H

#include "base/OvExport.h"

/// Three-way label order of two 8-bit texts: exactly -1, 0 or 1; null is the
/// empty label. A byte of 0x80 or more is text together with the byte behind it.
/// Numbers of any length order by value (equal digit strings compare equal).
OV_API int CompareLabelA(const char* left, const char* right);

/// The same order for 16-bit texts; every unit is classified by itself.
/// Numbers of any length order by value (equal digit strings compare equal).
OV_API int CompareLabelW(const char16_t* left, const char16_t* right);

#endif // ORVANBASE_TEXT_OVCOMPARELABEL_H
