// OvCpu.h - which optional instruction sets the running processor has, for
// code that picks a faster path at run time (not part of the public
// interface). Each answer is asked of the processor once and kept.
//
//   if (OvCpuHasAvx2())
//       ConvertAvx2(...);

#ifndef ORVANBASE_BASE_OVCPU_H
#define ORVANBASE_BASE_OVCPU_H

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define OV_CPU_X86_DISPATCH 1
#endif

/// True when AVX2 may be used: the processor has it and the system saves
/// its registers. Always false where the library has no AVX2 path.
inline bool OvCpuHasAvx2() {
#if defined(OV_CPU_X86_DISPATCH)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

#endif // ORVANBASE_BASE_OVCPU_H
