// SPDX-License-Identifier: MIT
// Helpers shared by the stream tests.
#ifndef ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H
#define ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H

#include "OvStream.h"

#include <cstdint>
#include <vector>

/// The bytes from 0 to the length, read back through Read (the position is kept).
inline std::vector<unsigned> StreamBytes(OvStream& s) {
    std::vector<unsigned char> raw(static_cast<std::size_t>(s.GetLength()) + 1, 0xEE);
    const std::int32_t cur = s.GetCur();
    s.MoveTo(0);
    s.Read(raw.data(), s.GetLength());
    s.MoveTo(cur);
    return std::vector<unsigned>(raw.begin(), raw.end() - 1);
}

/// Forwards Write, Read and MoveTo to Base and counts the calls; being derived, it makes the
/// typed operations go through those slots, whatever Base does for a plain stream.
template <class Base>
class CountingStream : public Base {
public:
    using Base::Base;
    void Write(void* p, std::int32_t n) override {
        ++writes;
        Base::Write(p, n);
    }
    void Read(void* p, std::int32_t n) override {
        ++reads;
        Base::Read(p, n);
    }
    void MoveTo(std::int32_t i) override {
        ++moves;
        Base::MoveTo(i);
    }
    int writes = 0, reads = 0, moves = 0;
};

/// Typed writes and reads of every type at the start, inside, across a gap beyond the end
/// and over the end; returns what each step leaves: values read, position, length, bytes.
/// The operators are those of S: a stream class's own (inline) ones, or OvStream's.
template <class S>
std::vector<std::vector<unsigned>> TypedScript(S& s, std::int32_t gapAt) {
    std::vector<std::vector<unsigned>> log;
    auto note = [&](std::vector<unsigned> values) {
        values.push_back(static_cast<unsigned>(s.GetCur()));
        values.push_back(static_cast<unsigned>(s.GetLength()));
        log.push_back(values);
        log.push_back(StreamBytes(s));
    };
    s << 'a' << true << std::int16_t(-2) << std::int32_t(0x04030201) << 2.5;
    note({});
    s.MoveTo(gapAt); // beyond the end: the bytes in between read as 0
    s << std::int32_t(-7) << 'z';
    note({});
    s.MoveTo(1);
    s << std::int16_t(0x7788); // overwrites inside
    note({});
    s.MoveToFirst();
    char c = 0;
    bool b = false;
    std::int16_t h = 0;
    std::int32_t l = 0;
    double d = 0;
    s >> c >> b >> h >> l >> d;
    note({static_cast<unsigned>(c), b, static_cast<unsigned>(h), static_cast<unsigned>(l),
          static_cast<unsigned>(d * 4)});
    s.MoveTo(s.GetLength() - 2);
    std::int32_t part = 0x11223344; // two bytes left: the high two stay
    double none = 1.5;
    s >> part >> none;
    note({static_cast<unsigned>(part), static_cast<unsigned>(none * 4)});
    return log;
}

#endif // ORVANBASE_TESTS_STREAM_OVSTREAMTESTUTIL_H
