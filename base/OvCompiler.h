// SPDX-License-Identifier: MIT
/// \file
/// Compiler facts the library's sources share (not part of the public
/// interface): silencing one warning around one statement.
///
/// \code
///   OV_DIAGNOSTIC_PUSH
///   OV_DIAGNOSTIC_IGNORE("-Wformat-nonliteral")  // the pattern is built and checked here
///   std::snprintf(out, size, pattern, value);
///   OV_DIAGNOSTIC_POP
/// \endcode

#ifndef ORVANBASE_BASE_OVCOMPILER_H
#define ORVANBASE_BASE_OVCOMPILER_H

#if defined(__GNUC__) || defined(__clang__)
#define OV_PRAGMA(x) _Pragma(#x)
#define OV_DIAGNOSTIC_PUSH OV_PRAGMA(GCC diagnostic push)
#define OV_DIAGNOSTIC_IGNORE(warning) OV_PRAGMA(GCC diagnostic ignored warning)
#define OV_DIAGNOSTIC_POP OV_PRAGMA(GCC diagnostic pop)
#else
#define OV_DIAGNOSTIC_PUSH
#define OV_DIAGNOSTIC_IGNORE(warning)
#define OV_DIAGNOSTIC_POP
#endif

#endif // ORVANBASE_BASE_OVCOMPILER_H
