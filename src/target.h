// What the target has, derived once from the compiler's predefined macros, for every other source
// to ask: whether its build can give the library's results at all, and then, in one block per
// processor, every fact about it that the sources read:
//   COMPUTATIONS_OWN_ARITHMETIC  1 where the conversions compute with the library's own integer
//                                binary64 arithmetic (binary64.h), 0 where with the processor's;
//   COMPUTATIONS_FPR             the inline assembly constraint of the register that holds a
//                                double, or a vector of them (opaque(), arithmetic-inl.h);
//   COMPUTATIONS_VECTOR_BYTES    the width of the baseline's vectors of doubles, or 0;
//   COMPUTATIONS_CONTROL         the floating-point control register that the bulk unit sets the
//                                default environment in (fp_environment.h);
//   COMPUTATIONS_BULK_SETS, COMPUTATIONS_SINGLE_SETS
//                                the instruction sets that each unit compiles a region for besides
//                                the baseline, and takes where the processor has them (sets.h),
//                                with each set's COMPUTATIONS_SET_<SET>_ATTRIBUTE and _BYTES (0
//                                for scalable vectors);
//   COMPUTATIONS_MACHINE         how the processor is asked which of those sets it has
//                                (machine.h);
//   COMPUTATIONS_STREAMS, COMPUTATIONS_STREAMING_SETS
//                                whether the baseline, and which sets, have streaming stores;
//   COMPUTATIONS_NANS            how the own arithmetic makes its NaNs quiet;
//   COMPUTATIONS_MULTIPLIES_HALVES  0 where the processor multiplies to 32 bits only;
//   COMPUTATIONS_QUALIFIED_OPERATIONS  1 where each operation is written as the instruction
//                                itself, with its rounding and traps in its qualifiers (Alpha);
//   COMPUTATIONS_INSTRUCTIONS    the instructions that each operation is written as elsewhere,
//                                where opaque()'s copies of the constants cost instructions: on
//                                PowerPC VSX's or its FPU's, on s390x those of its binary
//                                floating point or of its vector facility, and on aarch64 its
//                                floating point's and NEON's, or SVE's; with each set's
//                                COMPUTATIONS_SET_<SET>_INSTRUCTIONS;
//   COMPUTATIONS_SWAPPING_LOADS  1 where the baseline loads and stores its vectors with lxvd2x and
//                                stxvd2x, whose swaps of the two doubles cancel out;
// No other file reads the compiler's target macros.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_TARGET_H
#define COMPUTATIONS_SRC_TARGET_H

// Under an earlier standard the compilation stops here, at one error that says what to change: a
// header that cannot exist, whose name is the message, ends it before any code is read that would
// fail under that standard. (So each unit includes this header before the library's others.)
#if __cplusplus < 201703L
#include <computations: needs C++17 or later, compile these files with -std=c++17 or gnu++17>
#endif

#include <cfloat>
#include <cstdint>
#include <limits>

// Options whose purpose is other results cannot be given their way: refused, each with what was
// found and what undoes it.
#if !defined(__GNUC__)
#error "computations: needs GCC or Clang, whose inline assembly holds each rounding in place"
#endif
#if !defined(FLT_EVAL_METHOD)
#error "computations: <cfloat> defines no FLT_EVAL_METHOD, by which the arithmetic is chosen"
#endif
#if defined(__FAST_MATH__)
#error \
    "computations: compiled with fast-math (-ffast-math, -Ofast or Clang's -ffp-model=fast define __FAST_MATH__), which changes the results; compile these files with -fno-fast-math added"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error \
    "computations: compiled assuming no NaNs or infinities (__FINITE_MATH_ONLY__ is 1: -ffinite-math-only, or -ffast-math with a part of it taken back, as -fsigned-zeros, or Clang's -fno-honor-nans with -fno-honor-infinities), which the results promise; compile these files with -fno-finite-math-only added"
#endif
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == sizeof(std::uint64_t),
              "computations: double is not IEEE 754 binary64 on this target");
static_assert(1.8 != static_cast<double>(1.8F),
              "computations: compiled with -fsingle-precision-constant, which rounds the "
              "constants to single precision; compile these files without it");

// NOLINTBEGIN(cppcoreguidelines-macro-usage): facts of the target, read by #if

// The instruction sets that the units can compile regions for besides the baseline, each a bit of
// COMPUTATIONS_BULK_SETS and COMPUTATIONS_SINGLE_SETS; sets.h includes each one's code.
#define COMPUTATIONS_SET_AVX512 0x1U   // x86-64: AVX-512 Foundation
#define COMPUTATIONS_SET_AVX2 0x2U     // x86-64: AVX2
#define COMPUTATIONS_SET_SSE2 0x4U     // 32-bit x86 on x87: SSE2
#define COMPUTATIONS_SET_SVE 0x8U      // aarch64: the Scalable Vector Extension
#define COMPUTATIONS_SET_POWER9 0x10U  // 64-bit PowerPC with VSX: POWER9's instructions (ISA 3.0)
#define COMPUTATIONS_SET_Z13 0x20U     // s390x: the vector facility of the z13

// The control registers (COMPUTATIONS_CONTROL): NONE where the library's own arithmetic reads no
// environment or the target has only the default one, CFENV where the unit knows no register and
// sets the rounding mode through <cfenv>, or the register (on Alpha the system's control word,
// by which it completes the operations that trap to it, beside the processor's).
#define COMPUTATIONS_CONTROL_NONE 0
#define COMPUTATIONS_CONTROL_CFENV 1
#define COMPUTATIONS_CONTROL_MXCSR 2
#define COMPUTATIONS_CONTROL_AARCH64_FPCR 3
#define COMPUTATIONS_CONTROL_ARM_FPSCR 4
#define COMPUTATIONS_CONTROL_POWERPC_FPSCR 5
#define COMPUTATIONS_CONTROL_MIPS_FCSR 6
#define COMPUTATIONS_CONTROL_ALPHA_FPCR 7
#define COMPUTATIONS_CONTROL_SPARC_FSR 8
#define COMPUTATIONS_CONTROL_HPPA_FPSR 9

// How each operation is written where it is not the compiler's operator between opaque()
// statements (COMPUTATIONS_INSTRUCTIONS): as the instruction itself of PowerPC's VSX or, without
// it, of its FPU; of the binary floating point of z/Architecture, whose instructions have two
// operands, the result taking the place of the first, or of its vector facility (s390x); of
// aarch64's floating point and NEON, or of SVE, whose vectors are as long as the processor makes
// them (the bulk unit's loops on them ask it their length); of RISC-V's D extension.
#define COMPUTATIONS_INSTRUCTIONS_NONE 0
#define COMPUTATIONS_INSTRUCTIONS_VSX 1
#define COMPUTATIONS_INSTRUCTIONS_POWERPC_FPU 2
#define COMPUTATIONS_INSTRUCTIONS_BFP 3
#define COMPUTATIONS_INSTRUCTIONS_ZVECTOR 4
#define COMPUTATIONS_INSTRUCTIONS_NEON 5
#define COMPUTATIONS_INSTRUCTIONS_SVE 6
#define COMPUTATIONS_INSTRUCTIONS_RISCV 7

// How the processor is asked which sets it has (COMPUTATIONS_MACHINE): not at all, by CPUID, or
// by the hardware capabilities Linux gives a program (getauxval).
#define COMPUTATIONS_MACHINE_NONE 0
#define COMPUTATIONS_MACHINE_CPUID 1
#define COMPUTATIONS_MACHINE_AUXV 2

// How the library's own arithmetic makes a NaN quiet (COMPUTATIONS_NANS): as IEEE 754-2008 has
// it, with the first bit of the significand set, or as MIPS before release 6 and PA-RISC have it,
// with that bit clear, where a NaN operand that signals gives the processor's default NaN.
#define COMPUTATIONS_NANS_IEEE 0
#define COMPUTATIONS_NANS_MIPS_LEGACY 1
#define COMPUTATIONS_NANS_HPPA 2

// COMPUTATIONS_FORCE_OWN_ARITHMETIC, defined by a user or the CMake option of that name,
// computes with the library's own arithmetic on any processor.
#if defined(COMPUTATIONS_FORCE_OWN_ARITHMETIC)
#define COMPUTATIONS_FORCED 1
#else
#define COMPUTATIONS_FORCED 0
#endif

// The processor's double arithmetic is used where the compiler says that it is hardware rounding
// each operation once to binary64, and the library's own everywhere else: where double operations
// are calls into the runtime library (no FPU, or one for single precision only, or a soft-float
// option), where the FPU evaluates in a wider format (x87, m68k), and on any processor this list
// does not know. Where a compiler says nothing of a soft-float option (Clang's -msoft-float on
// PowerPC and s390x), the register that opaque() asks for does not exist, and the build stops
// there, saying so. The FPR is a floating-point register on every processor for that reason.

#if defined(__x86_64__) || defined(__i386__)
// SSE2, not x87, and every double evaluated as a double: GCC's -mfpmath=sse,387 mixes the two and
// says FLT_EVAL_METHOD -1, Clang's -ffp-eval-method=extended says 2 (and Clang 15 says -1 under
// -freciprocal-math, though its doubles stay in SSE2).
#if COMPUTATIONS_FORCED || !defined(__SSE2_MATH__) || FLT_EVAL_METHOD != 0
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#endif
#define COMPUTATIONS_FPR "x"  // SSE or AVX
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_VECTOR_BYTES 16
#define COMPUTATIONS_STREAMS 1
#if defined(__x86_64__)
// AVX2 and AVX-512, chosen at run time by the bulk unit (AVX-512 unless the user defines
// COMPUTATIONS_NO_AVX512, as the CMake option COMPUTATIONS_AVX512 off does, to keep to AVX2 on
// processors that lower their clock for 512-bit code).
#if defined(COMPUTATIONS_NO_AVX512)
#define COMPUTATIONS_BULK_SETS COMPUTATIONS_SET_AVX2
#else
#define COMPUTATIONS_BULK_SETS (COMPUTATIONS_SET_AVX512 | COMPUTATIONS_SET_AVX2)
#endif
#endif
#elif defined(__i386__) && !defined(__x86_64__) && !COMPUTATIONS_FORCED && !defined(_SOFT_FLOAT)
// A 32-bit x86 on x87 (plain i686, or -mfpmath=387): both units also compile a region for SSE2,
// which every x86 processor of the last twenty years has and which rounds each double operation
// once, and take it where CPUID says the processor has it. The library's own arithmetic stays for
// processors without it, and wherever the user forces it or the compiler says there is no FPU to
// use (GCC's _SOFT_FLOAT, for -msoft-float and -mno-80387).
#define COMPUTATIONS_BULK_SETS COMPUTATIONS_SET_SSE2
#define COMPUTATIONS_SINGLE_SETS COMPUTATIONS_SET_SSE2
#endif
#if defined(COMPUTATIONS_BULK_SETS) || !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_MXCSR
#define COMPUTATIONS_MACHINE COMPUTATIONS_MACHINE_CPUID
#endif
// The sets as a region names them. GCC computes a 32-bit x86's doubles on x87 even where it may
// use SSE2, unless told otherwise; Clang knows no such option, and uses SSE2.
#if defined(__clang__)
#define COMPUTATIONS_SET_SSE2_ATTRIBUTE "sse2"
#else
#define COMPUTATIONS_SET_SSE2_ATTRIBUTE "sse2,fpmath=sse"
#endif
#define COMPUTATIONS_SET_SSE2_BYTES 16
#define COMPUTATIONS_SET_AVX2_ATTRIBUTE "avx2"
#define COMPUTATIONS_SET_AVX2_BYTES 32
#define COMPUTATIONS_SET_AVX512_ATTRIBUTE "avx512f"
#define COMPUTATIONS_SET_AVX512_BYTES 64
// x86's vectors, in each set, have streaming stores.
#define COMPUTATIONS_STREAMING_SETS \
  (COMPUTATIONS_SET_SSE2 | COMPUTATIONS_SET_AVX2 | COMPUTATIONS_SET_AVX512)

#elif defined(__aarch64__)
#if !defined(__ARM_FP)
// GCC's -mgeneral-regs-only and +nofp allow no double anywhere, the interface's among them.
// (Clang's still say __ARM_FP: its build stops at opaque(), saying what to define.)
#error \
    "computations: compiled with -mgeneral-regs-only or +nofp, which allow no double, and the operations take and give doubles; compile these files without it"
#endif
#define COMPUTATIONS_OWN_ARITHMETIC COMPUTATIONS_FORCED
#define COMPUTATIONS_FPR "w"  // FP or SIMD
#if !COMPUTATIONS_OWN_ARITHMETIC
#if defined(__ARM_NEON)
#define COMPUTATIONS_VECTOR_BYTES 16
#endif
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_AARCH64_FPCR
// The Scalable Vector Extension, whose vectors are as long as the processor makes them (128 to
// 2048 bits), unknown until it runs: the bulk unit's loops on it are written once for every
// length. Where the flags already compile for SVE, those loops are the baseline's own; elsewhere
// on Linux the unit compiles a region for it and takes it where the system says the processor has
// it (HWCAP_SVE), unless the user defines COMPUTATIONS_NO_SVE, as the CMake option
// COMPUTATIONS_SVE off does, to keep to NEON. Only with the compilers these loops are proven with,
// GCC 12 and Clang 14 on, and little-endian, as Clang's SVE is.
#if !defined(COMPUTATIONS_NO_SVE) && defined(__AARCH64EL__) && \
    ((defined(__clang__) && __clang_major__ >= 14) || (!defined(__clang__) && __GNUC__ >= 12))
#if defined(__ARM_FEATURE_SVE)
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_SVE
#elif defined(__linux__)
#define COMPUTATIONS_BULK_SETS COMPUTATIONS_SET_SVE
#define COMPUTATIONS_MACHINE COMPUTATIONS_MACHINE_AUXV
#endif
#endif
#if !defined(COMPUTATIONS_INSTRUCTIONS)
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_NEON
#endif
#endif
// SVE as a region names it; its vectors have no width known when the library is compiled (0).
#if defined(__clang__)
#define COMPUTATIONS_SET_SVE_ATTRIBUTE "sve"
#else
#define COMPUTATIONS_SET_SVE_ATTRIBUTE "+sve"
#endif
#define COMPUTATIONS_SET_SVE_BYTES 0
#define COMPUTATIONS_SET_SVE_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_SVE

#elif defined(__arm__)
// A VFP that has double precision (bit 3 of __ARM_FP), in use (not the soft-float ABI, armel).
#if COMPUTATIONS_FORCED || !defined(__ARM_FP) || !(__ARM_FP & 8) || defined(__SOFTFP__)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_ARM_FPSCR
#endif
#define COMPUTATIONS_FPR "w"  // a VFP double
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
// ARMv6-M and ARMv8-M Baseline (Cortex-M0, M0+, M23) multiply to 32 bits only.
#define COMPUTATIONS_MULTIPLIES_HALVES 0
#endif

#elif defined(__powerpc__)
// GCC says _SOFT_FLOAT (or __NO_FPRS__ for the e500's).
#if COMPUTATIONS_FORCED || defined(_SOFT_FLOAT) || defined(__NO_FPRS__)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_POWERPC_FPSCR
#endif
#if defined(__VSX__)
#define COMPUTATIONS_FPR "wa"  // VSX
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_VECTOR_BYTES 16
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_VSX
// Little-endian before ISA 3.0 (POWER9) the processor's vector loads and stores, lxvd2x and
// stxvd2x, swap the two doubles of a vector, and GCC adds a swap after each load and before each
// store, which it takes away only where it can see every use of the vector: an asm statement
// stops it. Written as those instructions themselves, the swaps cancel out, since every step
// works lane by lane on constants the same in both lanes.
#if defined(__LITTLE_ENDIAN__) && !defined(_ARCH_PWR9)
#define COMPUTATIONS_SWAPPING_LOADS 1
#endif
#endif
#else
#define COMPUTATIONS_FPR "d"  // an FPR
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_POWERPC_FPU
#endif
#endif
// POWER9's instructions (ISA 3.0), whose loads keep a vector's order, chosen at run time by the
// bulk unit on 64-bit Linux where the baseline lacks them (-mcpu=power9 and later have them),
// unless the user defines COMPUTATIONS_NO_POWER9, as the CMake option COMPUTATIONS_POWER9 off does.
// Where the baseline has no VSX (Debian's big-endian ppc64), the set brings vectors too.
#if !COMPUTATIONS_OWN_ARITHMETIC && defined(__powerpc64__) && defined(__linux__) && \
    !defined(_ARCH_PWR9) && !defined(COMPUTATIONS_NO_POWER9)
#define COMPUTATIONS_BULK_SETS COMPUTATIONS_SET_POWER9
#define COMPUTATIONS_MACHINE COMPUTATIONS_MACHINE_AUXV
#endif
// The region names AltiVec and VSX as well, which -mno-altivec or -mno-vsx in the flags would
// otherwise keep out of it.
#if defined(__clang__)
#define COMPUTATIONS_SET_POWER9_ATTRIBUTE "arch=pwr9,altivec,vsx"
#else
#define COMPUTATIONS_SET_POWER9_ATTRIBUTE "cpu=power9,altivec,vsx"
#endif
#define COMPUTATIONS_SET_POWER9_BYTES 16
#define COMPUTATIONS_SET_POWER9_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_VSX

#elif defined(__sparc__)
// GCC says _SOFT_FLOAT for -msoft-float, Clang SOFT_FLOAT; for -mno-fpu, its synonym, GCC says
// only that the arithmetic is not IEEE 754's (__GCC_IEC_559 0), as it also says under
// -fno-signed-zeros, -freciprocal-math and -funsafe-math-optimizations: the library's own
// arithmetic for all of them, exact either way.
#if COMPUTATIONS_FORCED || defined(_SOFT_FLOAT) || defined(SOFT_FLOAT) || \
    (defined(__GCC_IEC_559) && __GCC_IEC_559 == 0)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_SPARC_FSR
#endif
#define COMPUTATIONS_FPR "e"  // FP double

#elif defined(__mips__)
// A double-precision FPU, and not MIPS16 code, whose doubles are calls of the runtime's routines.
#if COMPUTATIONS_FORCED || !defined(__mips_hard_float) || defined(__mips_single_float) || \
    defined(__mips16)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_MIPS_FCSR
#endif
#define COMPUTATIONS_FPR "f"
#if !defined(__mips_nan2008)
#define COMPUTATIONS_NANS COMPUTATIONS_NANS_MIPS_LEGACY
#endif

#elif defined(__riscv)
#if COMPUTATIONS_FORCED || !defined(__riscv_flen) || __riscv_flen < 64
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_CFENV
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_RISCV
#endif
#define COMPUTATIONS_FPR "f"

#elif defined(__wasm__)
// WebAssembly's f64 operations are IEEE 754 binary64, rounded to nearest, by the standard itself,
// in its one environment, the default.
#define COMPUTATIONS_OWN_ARITHMETIC COMPUTATIONS_FORCED
#define COMPUTATIONS_FPR "r"  // a local, of f64 or v128
#if !COMPUTATIONS_OWN_ARITHMETIC && defined(__wasm_simd128__)
#define COMPUTATIONS_VECTOR_BYTES 16
#endif

#elif defined(__s390x__) || defined(__alpha__) || defined(__hppa__)
// Their Linux ABIs have an FPU. Turned off (-msoft-float), GCC says only that the arithmetic is
// not IEEE 754's (__GCC_IEC_559 0), as it also says under -fno-signed-zeros, -freciprocal-math
// and -funsafe-math-optimizations: the library's own arithmetic then, exact either way.
#if COMPUTATIONS_FORCED || (defined(__GCC_IEC_559) && __GCC_IEC_559 == 0)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#endif
#if defined(__s390x__)
#if defined(__VX__)
#define COMPUTATIONS_FPR "v"  // a vector
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_VECTOR_BYTES 16
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_ZVECTOR
#endif
#else
#define COMPUTATIONS_FPR "f"
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_BFP
// The z13's vector facility, chosen at run time by the bulk unit on Linux where the baseline
// lacks it (-march=z13 and later have it), unless the user defines COMPUTATIONS_NO_Z13, as the
// CMake option COMPUTATIONS_Z13 off does. Its operations round as the FPC's rounding mode says,
// as the binary floating point's do.
#if defined(__linux__) && !defined(COMPUTATIONS_NO_Z13)
#define COMPUTATIONS_BULK_SETS COMPUTATIONS_SET_Z13
#define COMPUTATIONS_MACHINE COMPUTATIONS_MACHINE_AUXV
#endif
#endif
#endif
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_CFENV
#endif
// The region names the vector facility as well, which -mno-vx in the flags would otherwise keep
// out of it.
#if defined(__clang__)
#define COMPUTATIONS_SET_Z13_ATTRIBUTE "arch=z13,vector"
#else
#define COMPUTATIONS_SET_Z13_ATTRIBUTE "arch=z13,vx"
#endif
#define COMPUTATIONS_SET_Z13_BYTES 16
#define COMPUTATIONS_SET_Z13_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_ZVECTOR
#elif defined(__alpha__)
#define COMPUTATIONS_FPR "f"
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_ALPHA_FPCR
// Each operation's instruction names its rounding and its traps, which options change.
#define COMPUTATIONS_QUALIFIED_OPERATIONS 1
#endif
#else
#define COMPUTATIONS_FPR "f"
#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_HPPA_FPSR
#endif
#define COMPUTATIONS_NANS COMPUTATIONS_NANS_HPPA
#endif

#else
// m68k, whose FPU evaluates in extended precision, and any other processor.
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif

// What a block leaves unsaid: no vectors, no sets, no register, nothing to ask, no streaming
// stores, NaNs as IEEE 754 has them, a 32-by-32-bit multiplication to 64 bits, and each operation
// the compiler's operator between opaque() statements, its vectors loaded as any other bytes.
#if !defined(COMPUTATIONS_VECTOR_BYTES)
#define COMPUTATIONS_VECTOR_BYTES 0
#endif
#if !defined(COMPUTATIONS_BULK_SETS)
#define COMPUTATIONS_BULK_SETS 0U
#endif
#if !defined(COMPUTATIONS_SINGLE_SETS)
#define COMPUTATIONS_SINGLE_SETS 0U
#endif
#if !defined(COMPUTATIONS_CONTROL)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_NONE
#endif
#if !defined(COMPUTATIONS_MACHINE)
#define COMPUTATIONS_MACHINE COMPUTATIONS_MACHINE_NONE
#endif
#if !defined(COMPUTATIONS_STREAMS)
#define COMPUTATIONS_STREAMS 0
#endif
#if !defined(COMPUTATIONS_STREAMING_SETS)
#define COMPUTATIONS_STREAMING_SETS 0U
#endif
#if !defined(COMPUTATIONS_NANS)
#define COMPUTATIONS_NANS COMPUTATIONS_NANS_IEEE
#endif
#if !defined(COMPUTATIONS_MULTIPLIES_HALVES)
#define COMPUTATIONS_MULTIPLIES_HALVES 1
#endif
#if !defined(COMPUTATIONS_QUALIFIED_OPERATIONS)
#define COMPUTATIONS_QUALIFIED_OPERATIONS 0
#endif
#if !defined(COMPUTATIONS_INSTRUCTIONS)
#define COMPUTATIONS_INSTRUCTIONS COMPUTATIONS_INSTRUCTIONS_NONE
#endif
#if !defined(COMPUTATIONS_SWAPPING_LOADS)
#define COMPUTATIONS_SWAPPING_LOADS 0
#endif

// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATIONS_SRC_TARGET_H
