// SPDX-License-Identifier: MIT
/// \file
/// The 8-bit code page of the calling thread.
///
/// OvStringA holds 8-bit text in the code page of the thread that made it;
/// the conversions between OvStringA and OvStringW follow the calling
/// thread's setting. On Linux and the other CPUs every thread starts with
/// 1252 (Windows Western); in the Windows DLL a thread that has set none uses
/// its locale's ANSI code page (CP_THREAD_ACP), which need not be 1252:
///
/// \code
///   OvSetThreadCodePage(932);        // Shift-JIS from here on, on this thread
///   OvStringA sjis(u"\u3042");       // the bytes 0x82 0xA0
///   OvSetThreadCodePage(65001);      // UTF-8
/// \endcode
///
/// Known code pages on Linux: the Windows ANSI code pages 874, 932, 936, 949, 950 and
/// 1250 to 1258, which convert exactly as their Windows tables do without
/// best fit; 65001 (UTF-8); and the Windows numbers of other code pages that
/// the C library's iconv provides (437, 850, 1361, 28591 to 28605, 51932,
/// 54936, ...). Everywhere a character the code page cannot represent becomes
/// '?', and bytes that do not decode become U+FFFD (in 932, 936, 949 and 950
/// a lead byte and the byte behind it are one character, or one U+FFFD).
/// The Windows DLL accepts every code page the system has installed and that
/// takes the conversion flags (not UTF-7, the ISO-2022 and ISCII pages or
/// Symbol), converting with the system's own tables under the same rules.

#ifndef ORVANBASE_TEXT_OVTHREADCODEPAGE_H
#define ORVANBASE_TEXT_OVTHREADCODEPAGE_H

#include "base/OvExport.h"

#include <cstdint>

/// Sets the calling thread's 8-bit code page; false, and the current one
/// kept, for a code page that is not known or whose converter is missing.
/// This layer stands in for the Windows thread ANSI code page (CP_THREAD_ACP).
OV_API bool OvSetThreadCodePage(std::uint32_t codePage);

/// The calling thread's 8-bit code page: 1252 until set, in the Windows DLL the
/// thread locale's ANSI code page.
OV_API std::uint32_t OvGetThreadCodePage();

#endif // ORVANBASE_TEXT_OVTHREADCODEPAGE_H
