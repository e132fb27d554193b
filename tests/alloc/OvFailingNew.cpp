// SPDX-License-Identifier: MIT
#include "OvFailingNew.h"

#include <cstdlib>
#include <new>

namespace {

long g_live = 0;      // blocks allocated minus blocks freed
long g_countdown = 0; // > 0: allocations left until the failing one
bool g_fired = false;

void* Allocate(std::size_t n) {
    // Testing for > 0 first keeps a disarmed counter at 0. After FailAt(3) the count goes 2, 1, 0
    // and the third call throws; the counter then rests at 0, so later calls succeed.
    if (g_countdown > 0 && --g_countdown == 0) {
        g_fired = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory; one byte gives a
    // zero-size request its own block.
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    // Counted only once malloc has succeeded, so a call that throws leaves Live() unchanged.
    ++g_live;
    return p;
}

void Free(void* p) noexcept {
    if (p) {
        --g_live;
        std::free(p);
    }
}

} // namespace

namespace OvFailingNew {

void FailAt(long k) {
    g_countdown = k;
    g_fired = false;
}
void Disarm() { g_countdown = 0; }
long Live() { return g_live; }
bool Fired() { return g_fired; }

} // namespace OvFailingNew

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The armed failure is caught here too: the caller gets null, and Fired() still reports it.
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
