// SPDX-License-Identifier: MIT
// OvCpu.h - which optional instruction sets the running processor has, for
// code that picks a faster path at run time (not part of the public
// interface). Each answer is asked of the processor once and kept.
//
//   if (OvCpuHasAvx2())
//       ConvertAvx2(...);

#ifndef ORVANBASE_BASE_OVCPU_H
#define ORVANBASE_BASE_OVCPU_H

#include <cstdlib>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define OV_CPU_X86_DISPATCH 1
#endif

/// True when AVX2 may be used: the processor has it, the system saves its
/// registers, and the environment variable OV_CPU_NO_AVX2 is unset or empty
/// (set, it lets tests run the other paths on any processor). Always false
/// where the library has no AVX2 path.
inline bool OvCpuHasAvx2() {
#if defined(OV_CPU_X86_DISPATCH)
    static const bool has = [] {
        const char* off = std::getenv("OV_CPU_NO_AVX2");
        return __builtin_cpu_supports("avx2") && !(off && *off);
    }();
    return has;
#else
    return false;
#endif
}

#endif // ORVANBASE_BASE_OVCPU_H
