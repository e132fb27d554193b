// Helpers shared by the stream tests.
#ifndef ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H
#define ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H

#include <cstdint>
#include <vector>

#include "OvStream.h"

/// The bytes from 0 to the length, read back through Read (the position is kept).
inline std::vector<unsigned> StreamBytes(OvStream& s) {
    std::vector<unsigned char> raw(static_cast<std::size_t>(s.GetLength()) + 1, 0xEE);
    const std::int32_t cur = s.GetCur();
    s.MoveTo(0);
    s.Read(raw.data(), s.GetLength());
    s.MoveTo(cur);
    return std::vector<unsigned>(raw.begin(), raw.end() - 1);
}

#endif // ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H
