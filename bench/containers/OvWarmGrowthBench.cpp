// SPDX-License-Identifier: MIT
// The growth works on warm pages: this program fixes the allocator's
// thresholds before any work runs, so that freed blocks stay with the
// process and neither side pays first-touch page faults that the other does
// not (with the default, moving thresholds, which side gets fresh pages
// depends on what ran before). The same works on cold pages run in fresh
// processes (ov_fresh_containers).

#include "OvGrowthWork.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

[[maybe_unused]] const bool kWarm = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 30); // every block from the heap
    mallopt(M_TRIM_THRESHOLD, 1 << 30); // and the heap never handed back
#endif
    return true;
}();

[[maybe_unused]] const bool kRegistered = [] {
    for (const ov_bench::GrowthWork& w : ov_bench::GrowthWorks()) {
        const std::string name = std::string("Warm") + w.name;
        benchmark::RegisterBenchmark(name.c_str(), [run = w.run](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(run());
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
