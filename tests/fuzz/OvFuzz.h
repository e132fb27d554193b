// SPDX-License-Identifier: MIT
// OvFuzz.h - the input reader and the checks shared by the fuzz targets.
//
// Each target decodes its input into a run of operations with OvFuzzInput,
// applies them to a library object and to a small model of it, and checks
// after every operation that the two agree. A disagreement aborts with the
// failed condition, which libFuzzer records as a finding; the plain replay
// build (OvFuzzReplay.cpp) reports it as a failed test.
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       OvFuzzInput in(data, size);
//       while (!in.Done())
//           switch (in.Byte() % 3) { ... OV_FUZZ_CHECK(model == actual); }
//       return 0;
//   }
//
// Set OV_FUZZ_TRACE=1 to print the decoded operations of a replayed input.

#ifndef ORVANBASE_TESTS_FUZZ_OVFUZZ_H
#define ORVANBASE_TESTS_FUZZ_OVFUZZ_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ov_fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

inline bool Tracing() {
    static const bool on = [] {
        const char* v = std::getenv("OV_FUZZ_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}

} // namespace ov_fuzz

#define OV_FUZZ_CHECK(cond)                                                                        \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::ov_fuzz::Fail(#cond, __FILE__, __LINE__);                                            \
    } while (0)

#define OV_FUZZ_TRACE(...)                                                                         \
    do {                                                                                           \
        if (::ov_fuzz::Tracing())                                                                  \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
    } while (0)

/// Reads the fuzz input front to back; past its end every read gives 0.
class OvFuzzInput {
public:
    OvFuzzInput(const std::uint8_t* data, std::size_t size) : m_p(data), m_n(size) {}

    bool Done() const { return m_n == 0; }
    std::size_t Left() const { return m_n; }

    std::uint8_t Byte() {
        if (m_n == 0)
            return 0;
        --m_n;
        return *m_p++;
    }
    bool Bool() { return (Byte() & 1) != 0; }
    std::uint16_t U16() {
        const std::uint16_t lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (std::uint32_t(U16()) << 16);
    }
    /// A value in lo ..= hi (lo <= hi, a span of at most 2^16).
    std::int32_t Range(std::int32_t lo, std::int32_t hi) {
        const std::uint32_t span = std::uint32_t(hi - lo) + 1;
        const std::uint32_t raw = span <= 256 ? Byte() : U16();
        return lo + std::int32_t(raw % span);
    }
    /// Up to n bytes, as they stand; returns how many were copied.
    std::size_t Bytes(void* out, std::size_t n) {
        std::size_t k = n < m_n ? n : m_n;
        auto* o = static_cast<std::uint8_t*>(out);
        for (std::size_t i = 0; i < k; ++i)
            o[i] = m_p[i];
        m_p += k;
        m_n -= k;
        return k;
    }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
};

#endif // ORVANBASE_TESTS_FUZZ_OVFUZZ_H
