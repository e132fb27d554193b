// SPDX-License-Identifier: MIT
// OvGrowthWork.h - growing without sizing first, OrvanBase and std side by
// side; each work returns something of its result so that it is not
// optimised away.
//
// The same works run in ov_bench_containers (Google Benchmark, many runs in
// one warm process) and in ov_fresh_containers, which runs one work once as
// the first thing a new process does (bench/run.py starts it anew for every
// repetition): that is where a growth policy that copies O(n^2) shows most.

#ifndef ORVANBASE_BENCH_OVGROWTHWORK_H
#define ORVANBASE_BENCH_OVGROWTHWORK_H

#include "OvContainers.h"
#include "OvStream.h"
#include "OvText.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ov_bench {

/// A small object for the owning containers.
struct Item {
    explicit Item(std::int32_t v) : value(v) {}
    virtual ~Item() = default;
    std::int32_t value;
};

/// Makes the compiler take the memory at p as read: the stores into it must be made
/// (an array whose elements are never read could otherwise lose them).
inline void Escape(const void* p) { asm volatile("" : : "g"(p) : "memory"); }

inline std::int64_t UnsizedAppendOv(std::int32_t n) {
    OvDynArray<std::int32_t> a; // space size 0, alloc unit 10
    for (std::int32_t i = 0; i < n; ++i)
        a.Append(i);
    Escape(a.begin());
    return *a.GetLast();
}
inline std::int64_t UnsizedAppendStd(std::int32_t n) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = 0; i < n; ++i)
        v.push_back(i);
    Escape(v.data());
    return v.back();
}

constexpr std::int32_t kChars = 1000000;

inline std::int64_t CharsOneByOneOv() {
    OvStringA s;
    for (std::int32_t i = 0; i < kChars; ++i)
        s << char('a' + (i & 15));
    return s.Length();
}
inline std::int64_t CharsOneByOneStd() {
    std::string s;
    for (std::int32_t i = 0; i < kChars; ++i)
        s += char('a' + (i & 15));
    return std::int64_t(s.size());
}

inline const char* Chunk64() {
    static const char chunk[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    return chunk;
}
inline std::int64_t CharsInChunksOv() {
    OvStringA s;
    for (std::int32_t i = 0; i < kChars / 64; ++i)
        s << Chunk64();
    return s.Length();
}
inline std::int64_t CharsInChunksStd() {
    std::string s;
    for (std::int32_t i = 0; i < kChars / 64; ++i)
        s += Chunk64();
    return std::int64_t(s.size());
}

/// The same one character at a time into a string sized first.
inline std::int64_t SizedCharsOv() {
    OvStringA s(kChars);
    for (std::int32_t i = 0; i < kChars; ++i)
        s << char('a' + (i & 15));
    return s.Length();
}
inline std::int64_t SizedCharsStd() {
    std::string s;
    s.reserve(kChars);
    for (std::int32_t i = 0; i < kChars; ++i)
        s.push_back(char('a' + (i & 15)));
    return std::int64_t(s.size());
}

constexpr std::int32_t kStreamBytes = 16 << 20;
constexpr std::int32_t kStreamChunk = 256;

inline std::int64_t StreamGrowOv() {
    char chunk[kStreamChunk];
    std::memset(chunk, 7, sizeof chunk);
    OvDynArrayStream s; // space size 1024, alloc unit 1024
    for (std::int32_t i = 0; i < kStreamBytes / kStreamChunk; ++i) {
        s.Write(chunk, kStreamChunk);
        s.MoveToNext(kStreamChunk);
    }
    return s.GetLength();
}
inline std::int64_t StreamGrowStd() {
    char chunk[kStreamChunk];
    std::memset(chunk, 7, sizeof chunk);
    std::vector<char> v;
    for (std::int32_t i = 0; i < kStreamBytes / kStreamChunk; ++i)
        v.insert(v.end(), chunk, chunk + kStreamChunk);
    return std::int64_t(v.size());
}

constexpr std::int32_t kOwned = 1000000;

/// Appends and then destroys the objects.
inline std::int64_t OwningAppendOv() {
    OvDynPArray<Item> a;
    for (std::int32_t i = 0; i < kOwned; ++i)
        a.Append(new Item(i));
    return a.GetPData(kOwned - 1).value;
}
inline std::int64_t OwningAppendStd() {
    std::vector<std::unique_ptr<Item>> v;
    for (std::int32_t i = 0; i < kOwned; ++i)
        v.push_back(std::make_unique<Item>(i));
    return v.back()->value;
}

/// One work by name, for the fresh-process program.
struct GrowthWork {
    const char* name;
    std::int64_t (*run)();
};

template <std::int32_t N>
std::int64_t UnsizedOv() {
    return UnsizedAppendOv(N);
}
template <std::int32_t N>
std::int64_t UnsizedStd() {
    return UnsizedAppendStd(N);
}

/// Every work, "<Work>/ov" and "<Work>/std" as the benchmarks name them.
inline const std::vector<GrowthWork>& GrowthWorks() {
    static const std::vector<GrowthWork> works = {
        {"UnsizedAppend/ov/1000", UnsizedOv<1000>},
        {"UnsizedAppend/std/1000", UnsizedStd<1000>},
        {"UnsizedAppend/ov/100000", UnsizedOv<100000>},
        {"UnsizedAppend/std/100000", UnsizedStd<100000>},
        {"UnsizedAppend/ov/1000000", UnsizedOv<1000000>},
        {"UnsizedAppend/std/1000000", UnsizedStd<1000000>},
        {"StringCharsUnsized/ov", CharsOneByOneOv},
        {"StringCharsUnsized/std", CharsOneByOneStd},
        {"StringChunksUnsized/ov", CharsInChunksOv},
        {"StringChunksUnsized/std", CharsInChunksStd},
        {"StreamGrow16MiB/ov", StreamGrowOv},
        {"StreamGrow16MiB/std", StreamGrowStd},
        {"OwningArrayAppend/ov", OwningAppendOv},
        {"OwningArrayAppend/std", OwningAppendStd},
    };
    return works;
}

} // namespace ov_bench

#endif // ORVANBASE_BENCH_OVGROWTHWORK_H
