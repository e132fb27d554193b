// OvCodePageConv.h - the library's conversions between UTF-16 and the
// calling thread's 8-bit code page (not part of the public interface).
//
// Both directions convert a counted source (no terminator is read) into a
// caller's buffer and write a terminating zero behind the result. They
// never stop midway on input that does not convert: a character the code
// page cannot represent becomes '?' (one per character, a surrogate pair
// being one character), a lone surrogate becomes '?' (EF BF BD in UTF-8),
// and bytes that do not decode become U+FFFD. 1252 and UTF-8 are converted
// here; other code pages go through the C library's iconv. A result never
// holds a zero before its terminator: a source without a zero converts to a
// text without one (what iconv might make of one is cut there).
//
//   std::size_t size = OvNarrowBufferSize(n);
//   std::unique_ptr<char[]> buf(new char[size]);
//   std::ptrdiff_t bytes = OvNarrowFromWide(w, n, buf.get(), size);

#ifndef ORVANBASE_TEXT_OVCODEPAGECONV_H
#define ORVANBASE_TEXT_OVCODEPAGECONV_H

#include <cstddef>

namespace ov_detail {

/// Size in bytes, terminator included, that always holds n UTF-16 units
/// converted to the thread's code page: 2 (n + 1) for single- and double-
/// byte code pages, more where one unit can need three or four bytes.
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
