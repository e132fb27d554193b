// SPDX-License-Identifier: MIT
// Replaces the global allocation functions with counting ones. Kept in a
// translation unit of its own, so that no call site inlines them.

#include "OvBenchAlloc.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
} // namespace

std::size_t ov_bench::AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
