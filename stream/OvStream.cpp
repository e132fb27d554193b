// SPDX-License-Identifier: MIT
// OvStream.cpp - the base stream: positions and the general typed path.

#include "stream/OvStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "sizes differ");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

} // namespace

OvStream::~OvStream() = default;

OvStream& OvStream::operator=(const OvStream& other) {
    if (this == &other)
        return *this;
    if (typeid(*this) == typeid(OvStream)) { // no bytes of its own to keep in step
        AssignFields(other);
        return *this;
    }
    // There is no reading slot that leaves the position alone, so the source is read at
    // its own positions and its position is put back, also when a write here throws.
    OvStream& source = const_cast<OvStream&>(other);
    const std::int32_t length = other.m_nLength;
    const std::int32_t position = other.m_nCur;
    struct PutBack {
        OvStream& s;
        std::int32_t at;
        ~PutBack() { s.MoveTo(at); }
    } putBack{source, position};
    Reset();
    char chunk[4096];
    for (std::int32_t done = 0; done < length;) {
        const std::int32_t n = std::min<std::int32_t>(length - done, sizeof chunk);
        std::memset(chunk, 0, sizeof chunk); // bytes the source cannot read come out as 0
        source.MoveTo(done);
        source.Read(chunk, n);
        MoveTo(done);
        Write(chunk, n);
        done += n;
    }
    MoveTo(position);
    return *this;
}

void OvStream::MoveTo(std::int32_t i) { m_nCur = i < 0 ? 0 : i; }

void OvStream::Reset() {
    MoveTo(0);
    m_nLength = 0;
}

void OvStream::Write(void*, std::int32_t) {}

void OvStream::Read(void*, std::int32_t) {}

void OvStream::Advance(std::int64_t step) {
    std::int64_t to = m_nCur + step;
    if (to > kMaxPosition)
        to = kMaxPosition;
    if (to < 0)
        to = 0;
    MoveTo(static_cast<std::int32_t>(to));
}

void OvStream::MoveToNext(std::int32_t n) { Advance(n); }

void OvStream::MoveToPre(std::int32_t n) { Advance(-static_cast<std::int64_t>(n)); }

// The value's bytes go out least significant first, so the stored layout is
// the same on every host. A value that would end past the largest position is
// refused whole rather than cut.
void OvStream::WriteBytes(std::uint64_t bits, int size) {
    if (m_nCur > kMaxPosition - size)
        return;
    unsigned char bytes[8];
    for (int b = 0; b < size; ++b)
        bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
    Write(bytes, size);
    Advance(size);
}

// Reads size bytes, least significant first, into the variable at value; the
// bytes that Read does not find keep the variable's own. Those are only ever
// copied, never read as a number, so an uninitialised variable is no fault.
void OvStream::ReadBytes(void* value, int size) {
    static const std::uint16_t one = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&one) == 1;
    unsigned char host[8], bytes[8];
    std::memcpy(host, value, static_cast<std::size_t>(size));
    for (int b = 0; b < size; ++b)
        bytes[b] = host[little ? b : size - 1 - b];
    Read(bytes, size);
    Advance(size);
    for (int b = 0; b < size; ++b)
        host[little ? b : size - 1 - b] = bytes[b];
    std::memcpy(value, host, static_cast<std::size_t>(size));
}

void OvStream::WriteChar(char v) { WriteBytes(static_cast<unsigned char>(v), 1); }

void OvStream::WriteBool(bool v) { WriteBytes(v ? 1 : 0, 1); }

void OvStream::WriteShort(std::int16_t v) { WriteBytes(static_cast<std::uint16_t>(v), 2); }

void OvStream::WriteLong(std::int32_t v) { WriteBytes(static_cast<std::uint32_t>(v), 4); }

void OvStream::WriteDouble(double v) { WriteBytes(BitCast<std::uint64_t>(v), 8); }

void OvStream::ReadChar(char& v) { ReadBytes(&v, 1); }

void OvStream::ReadBool(bool& v) {
    // The variable's byte is taken as it is (it may not be a valid bool yet)
    // and v is assigned only when the read changed it.
    unsigned char before, after;
    std::memcpy(&before, &v, 1);
    after = before;
    ReadBytes(&after, 1);
    if (after != before)
        v = after != 0;
}

void OvStream::ReadShort(std::int16_t& v) { ReadBytes(&v, 2); }

void OvStream::ReadLong(std::int32_t& v) { ReadBytes(&v, 4); }

void OvStream::ReadDouble(double& v) { ReadBytes(&v, 8); }
