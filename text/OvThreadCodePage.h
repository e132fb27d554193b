// OvThreadCodePage.h - the 8-bit code page of the calling thread.
//
// OvStringA holds 8-bit text in the code page of the thread that made it;
// the conversions between OvStringA and OvStringW follow the calling
// thread's setting. Every thread starts with 1252 (Windows Western):
//
//   OvSetThreadCodePage(932);        // Shift-JIS from here on, on this thread
//   OvStringA sjis(u"\u3042");       // the bytes 0x82 0xA0
//   OvSetThreadCodePage(65001);      // UTF-8
//
// Known code pages: 1252 and 65001 (built in), and the Windows numbers of the
// code pages that the C library's iconv provides (874, 932, 936, 949, 950,
// 1250 to 1258, 28591 to 28605, ...). A character the code page cannot
// represent becomes '?', bytes that do not decode become U+FFFD.

#ifndef ORVANBASE_TEXT_OVTHREADCODEPAGE_H
#define ORVANBASE_TEXT_OVTHREADCODEPAGE_H

#include "base/OvExport.h"

#include <cstdint>

/// Sets the calling thread's 8-bit code page; false, and the current one
/// kept, for a code page that is not known or whose converter is missing.
OV_API bool OvSetThreadCodePage(std::uint32_t codePage);

/// The calling thread's 8-bit code page (1252 until set).
OV_API std::uint32_t OvGetThreadCodePage();

#endif // ORVANBASE_TEXT_OVTHREADCODEPAGE_H
