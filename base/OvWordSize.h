// SPDX-License-Identifier: MIT
/// \file
/// The word-size probes: whether the system and the process are 64-bit.
///
/// \code
///   if (IsOS64() && !IsWow64()) ...   // always so: the library is built for 64-bit processes
/// \endcode
///
/// They answer what the build decided, so they sit beside the export header
/// rather than with any subsystem.

#ifndef ORVANBASE_BASE_OVWORDSIZE_H
#define ORVANBASE_BASE_OVWORDSIZE_H

#include "base/OvExport.h"

/// 1: the system is 64-bit (the library is built for 64-bit processes only).
OV_API int IsOS64();

/// 0: the process does not run under 32-bit emulation.
OV_API int IsWow64();

#endif // ORVANBASE_BASE_OVWORDSIZE_H
