// SPDX-License-Identifier: MIT
/// \file
/// The library's conversions between UTF-16 and the
/// calling thread's 8-bit code page (not part of the public interface).
///
/// Both directions convert a counted source (no terminator is read) into a
/// caller's buffer and write a terminating zero behind the result. They
/// never stop midway on input that does not convert: a character the code
/// page cannot represent becomes '?' (one per character, a surrogate pair
/// being one character), a lone surrogate becomes '?' (EF BF BD in UTF-8),
/// and bytes that do not decode become U+FFFD; in a double-byte page a lead
/// byte takes the byte behind it (a zero excepted) as its trail, and a pair
/// the page does not define, or a lead byte at the end, gives one U+FFFD.
/// The Windows ANSI code pages (874, 932, 936, 949, 950, 1250 to 1258) give
/// exactly what their Windows tables give without best fit; UTF-8 follows
/// the Unicode rules (one U+FFFD per maximal ill-formed subpart). A result
/// never holds a zero before its terminator: a source without a zero
/// converts to a text without one.
///
/// \code
///   std::size_t size = OvNarrowBufferSize(n);
///   std::unique_ptr<char[]> buf(new char[size]);
///   std::ptrdiff_t bytes = OvNarrowFromWide(w, n, buf.get(), size);
/// \endcode

#ifndef ORVANBASE_TEXT_OVCODEPAGECONV_H
#define ORVANBASE_TEXT_OVCODEPAGECONV_H

#include <cstddef>

namespace ov_detail {

/// Size in bytes, terminator included, that always holds n UTF-16 units
/// converted to the thread's code page: sized by the page's longest form of
/// one unit (n + 1 on a single-byte Windows page, 2 (n + 1) on a double-byte
/// one, 3n + 1 in UTF-8, more where iconv can need three or four bytes).
std::size_t OvNarrowBufferSize(std::size_t n);

/// Converts w[0..n) to the thread's code page into out[0..outSize) and
/// terminates it. Returns the bytes written before the terminator, or -1
/// when they do not fit or the code page's converter fails.
std::ptrdiff_t OvNarrowFromWide(const char16_t* w, std::size_t n, char* out, std::size_t outSize);

/// Converts a[0..n) from the thread's code page to UTF-16 into
/// out[0..outSize) and terminates it; n + 1 units always suffice. Returns
/// the units written before the terminator, or -1 on failure.
std::ptrdiff_t OvWideFromNarrow(const char* a, std::size_t n, char16_t* out, std::size_t outSize);

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVCODEPAGECONV_H
