// SPDX-License-Identifier: MIT
// OvBenchAlloc.h - counts every allocation of the program that links
// OvBenchAlloc.cpp (it replaces the global operator new), so that a
// benchmark can show how many allocations a piece of work makes.

#ifndef ORVANBASE_BENCH_OVBENCHALLOC_H
#define ORVANBASE_BENCH_OVBENCHALLOC_H

#include <cstddef>

namespace ov_bench {

/// Allocations made through operator new and new[] since the program started.
std::size_t AllocationCount();

} // namespace ov_bench

#endif // ORVANBASE_BENCH_OVBENCHALLOC_H
