// SPDX-License-Identifier: MIT
// OvBenchSupport.h - data and helpers shared by the benchmark programs.
//
// Every OrvanBase benchmark is registered next to its standard-library
// counterpart under the same work name, "<Work>/ov" and "<Work>/std", and
// both read the same data, built once by the generators below from a fixed
// seed, so that runs are repeatable. bench/report.py pairs them by name.

#ifndef ORVANBASE_BENCH_OVBENCHSUPPORT_H
#define ORVANBASE_BENCH_OVBENCHSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ov_bench {

constexpr std::int32_t kMillion = 1000000;

/// A small, fast, fixed-seed generator (64-bit LCG, high bits out).
class Lcg {
public:
    explicit Lcg(std::uint64_t seed = 0x2545F4914F6CDD1Dull) : m_state(seed) {}
    std::uint32_t Next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    /// Uniform in 0..n-1 (n > 0).
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>((std::uint64_t(Next()) * n) >> 31);
    }

private:
    std::uint64_t m_state;
};

/// About `bytes` bytes of lower-case words separated by single spaces,
/// drawn from a fixed vocabulary ("lorem" among them).
inline std::string WordText(std::size_t bytes, std::uint64_t seed = 1) {
    static const char* const kWords[] = {
        "lorem",       "ipsum",         "dolor",      "sit",     "amet",
        "consectetur", "adipiscing",    "elit",       "sed",     "do",
        "eiusmod",     "tempor",        "incididunt", "ut",      "labore",
        "et",          "dolore",        "magna",      "aliqua",  "enim",
        "ad",          "minim",         "veniam",     "quis",    "nostrud",
        "ullamco",     "laboris",       "nisi",       "aliquip", "ex",
        "ea",          "commodo",       "duis",       "aute",    "irure",
        "in",          "reprehenderit", "voluptate",  "velit",   "esse",
        "cillum",      "fugiat"};
    constexpr std::uint32_t kCount = sizeof kWords / sizeof kWords[0];
    Lcg rng(seed);
    std::string text;
    text.reserve(bytes + 16);
    while (text.size() < bytes) {
        text += kWords[rng.Below(kCount)];
        text += ' ';
    }
    text.resize(bytes);
    return text;
}

} // namespace ov_bench

#endif // ORVANBASE_BENCH_OVBENCHSUPPORT_H
