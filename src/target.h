// What the target has, derived once from the compiler's predefined macros, for every other source
// to ask: whether its build can give the library's results at all, the arithmetic the conversions
// compute with, the register that holds a double, its vectors of doubles, its floating-point
// control register, and on x86 the instruction sets that the bulk unit chooses among at run time.
// No other file reads the compiler's target macros.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_TARGET_H
#define COMPUTATIONS_SRC_TARGET_H

// Under an earlier standard the compilation stops here, at this one error: a header that does
// not exist ends it before any code is read that would fail under that standard. (So each unit
// includes this header before the library's others.)
#if __cplusplus < 201703L
#error "computations: needs C++17 or later; compile these files with -std=c++17 (or gnu++17)"
#include <computations-stops-here>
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
    "computations: compiled with -ffinite-math-only, or Clang's -fno-honor-nans and -fno-honor-infinities (__FINITE_MATH_ONLY__ is 1), which assume away the NaNs and infinities the results promise; compile these files with -fno-finite-math-only added"
#endif
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == sizeof(std::uint64_t),
              "computations: double is not IEEE 754 binary64 on this target");
static_assert(1.8 != static_cast<double>(1.8F),
              "computations: compiled with -fsingle-precision-constant, which rounds the "
              "constants to single precision; compile these files without it");

// NOLINTBEGIN(cppcoreguidelines-macro-usage): facts of the target, read by #if

// COMPUTATIONS_OWN_ARITHMETIC: whether the conversions compute with the library's own integer
// binary64 arithmetic (binary64.h) rather than the processor's double arithmetic. The processor's
// is used where the compiler says that it is hardware rounding each operation once to binary64,
// and the library's own everywhere else: where double operations are calls into the runtime
// library (no FPU, or one for single precision only, or a soft-float option), where the FPU
// evaluates in a wider format (x87, m68k), and on any processor this list does not know. Where a
// compiler says nothing of a soft-float option (Clang's -msoft-float on PowerPC and s390x), the
// register that opaque() asks for does not exist, and the build stops there, saying so.
// COMPUTATIONS_FORCE_OWN_ARITHMETIC, defined by a user or the CMake option of that name,
// computes with the library's own on any processor.
#if defined(COMPUTATIONS_FORCE_OWN_ARITHMETIC)
#define COMPUTATIONS_OWN_ARITHMETIC 1
#elif defined(__x86_64__) || defined(__i386__)
// SSE2, not x87, and every double evaluated as a double: GCC's -mfpmath=sse,387 mixes the two and
// says FLT_EVAL_METHOD -1, Clang's -ffp-eval-method=extended says 2 (and Clang 15 says -1 under
// -freciprocal-math, though its doubles stay in SSE2).
#if defined(__SSE2_MATH__) && FLT_EVAL_METHOD == 0
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__aarch64__)
#if defined(__ARM_FP)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
// GCC's -mgeneral-regs-only and +nofp allow no double anywhere, the interface's among them.
// (Clang's still say __ARM_FP: its build stops at opaque(), saying what to define.)
#error \
    "computations: compiled with -mgeneral-regs-only or +nofp, which allow no double, and the operations take and give doubles; compile these files without it"
#endif
#elif defined(__arm__)
// A VFP that has double precision (bit 3 of __ARM_FP), in use (not the soft-float ABI, armel).
#if defined(__ARM_FP) && (__ARM_FP & 8) && !defined(__SOFTFP__)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__powerpc__)
// GCC says _SOFT_FLOAT (or __NO_FPRS__ for the e500's).
#if !defined(_SOFT_FLOAT) && !defined(__NO_FPRS__)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__sparc__)
// GCC says _SOFT_FLOAT for -msoft-float, Clang SOFT_FLOAT; for -mno-fpu, its synonym, GCC says
// only that the arithmetic is not IEEE 754's (__GCC_IEC_559 0), as it also says under
// -fno-signed-zeros, -freciprocal-math and -funsafe-math-optimizations: the library's own
// arithmetic for all of them, exact either way.
#if !defined(_SOFT_FLOAT) && !defined(SOFT_FLOAT) && !(defined(__GCC_IEC_559) && __GCC_IEC_559 == 0)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__mips__)
// A double-precision FPU, and not MIPS16 code, whose doubles are calls of the runtime's routines.
#if defined(__mips_hard_float) && !defined(__mips_single_float) && !defined(__mips16)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__riscv)
#if defined(__riscv_flen) && __riscv_flen >= 64
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__wasm__)
// WebAssembly's f64 operations are IEEE 754 binary64, rounded to nearest, by the standard itself.
#define COMPUTATIONS_OWN_ARITHMETIC 0
#elif defined(__s390x__) || defined(__alpha__) || defined(__hppa__)
// Their Linux ABIs have an FPU. Turned off (-msoft-float), GCC says only that the arithmetic is
// not IEEE 754's (__GCC_IEC_559 0), as it also says under -fno-signed-zeros, -freciprocal-math
// and -funsafe-math-optimizations: the library's own arithmetic then, exact either way.
#if defined(__GCC_IEC_559) && __GCC_IEC_559 == 0
#define COMPUTATIONS_OWN_ARITHMETIC 1
#else
#define COMPUTATIONS_OWN_ARITHMETIC 0
#endif
#else
// m68k, whose FPU evaluates in extended precision, and any other processor.
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif

// COMPUTATIONS_FPR: the inline assembly constraint of the register that holds a double, or a
// vector of them, for the processor's arithmetic (opaque(), arithmetic-inl.h). It is a
// floating-point register on every processor, so that a build whose doubles are calls of the
// runtime library (a soft-float option the compiler does not tell of) has no such register and
// stops where opaque() asks for it.
#if defined(__x86_64__) || defined(__i386__)
#define COMPUTATIONS_FPR "x"  // SSE or AVX
#elif defined(__aarch64__) || defined(__arm__)
#define COMPUTATIONS_FPR "w"  // FP or SIMD; on 32-bit ARM a VFP double
#elif defined(__powerpc__) && defined(__VSX__)
#define COMPUTATIONS_FPR "wa"  // VSX
#elif defined(__powerpc__)
#define COMPUTATIONS_FPR "d"  // an FPR
#elif defined(__s390x__) && defined(__VX__)
#define COMPUTATIONS_FPR "v"  // a vector
#elif defined(__sparc__)
#define COMPUTATIONS_FPR "e"  // FP double
#elif defined(__wasm__)
#define COMPUTATIONS_FPR "r"  // a local, of f64 or v128
#elif defined(__s390x__) || defined(__riscv) || defined(__mips__) || defined(__alpha__) || \
    defined(__hppa__)
#define COMPUTATIONS_FPR "f"
#endif

// COMPUTATIONS_VECTOR_BYTES: the width of the baseline instruction set's vectors of doubles, or 0
// where it has none that the processor's arithmetic can use.
#if !COMPUTATIONS_OWN_ARITHMETIC &&                                                               \
    (defined(__x86_64__) || defined(__i386__) || (defined(__aarch64__) && defined(__ARM_NEON)) || \
     defined(__VSX__) || (defined(__s390x__) && defined(__VX__)) || defined(__wasm_simd128__))
#define COMPUTATIONS_VECTOR_BYTES 16
#else
#define COMPUTATIONS_VECTOR_BYTES 0
#endif

// x86. COMPUTATIONS_X86_SSE2: the baseline computes on SSE2. COMPUTATIONS_X86_SSE2_AT_RUN_TIME: a
// 32-bit x86 baseline on x87 (plain i686, or -mfpmath=387), for which both units also compile a
// region for SSE2, which every x86 processor of the last twenty years has and which rounds each
// double operation once, and take it where CPUID says the processor has it: the library's own
// arithmetic stays for processors without it, and wherever the user forces it or the compiler
// says there is no FPU to use (GCC's _SOFT_FLOAT, for -msoft-float and -mno-80387).
// COMPUTATIONS_X86_SSE: either, so that there is code for SSE2's vectors, streaming stores and
// MXCSR, and for CPUID. On x86-64, COMPUTATIONS_X86_AVX2 and COMPUTATIONS_X86_AVX512: wider sets
// that the bulk unit compiles regions for and chooses at run time (AVX-512 unless the user defines
// COMPUTATIONS_NO_AVX512, as the CMake option COMPUTATIONS_AVX512 off does, to keep to AVX2 on
// processors that lower their clock for 512-bit code).
#if (defined(__x86_64__) || defined(__i386__)) && !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_X86_SSE2 1
#else
#define COMPUTATIONS_X86_SSE2 0
#endif
#if defined(__i386__) && !defined(__x86_64__) && COMPUTATIONS_OWN_ARITHMETIC && \
    !defined(COMPUTATIONS_FORCE_OWN_ARITHMETIC) && !defined(_SOFT_FLOAT)
#define COMPUTATIONS_X86_SSE2_AT_RUN_TIME 1
#else
#define COMPUTATIONS_X86_SSE2_AT_RUN_TIME 0
#endif
#define COMPUTATIONS_X86_SSE (COMPUTATIONS_X86_SSE2 || COMPUTATIONS_X86_SSE2_AT_RUN_TIME)
#if defined(__x86_64__) && COMPUTATIONS_X86_SSE2
#define COMPUTATIONS_X86_AVX2 1
#if !defined(COMPUTATIONS_NO_AVX512)
#define COMPUTATIONS_X86_AVX512 1
#else
#define COMPUTATIONS_X86_AVX512 0
#endif
#else
#define COMPUTATIONS_X86_AVX2 0
#define COMPUTATIONS_X86_AVX512 0
#endif
// The sets as a region names them. GCC computes a 32-bit x86's doubles on x87 even where it may
// use SSE2, unless told otherwise; Clang knows no such option, and uses SSE2.
#if defined(__clang__)
#define COMPUTATIONS_SET_SSE2 "sse2"
#else
#define COMPUTATIONS_SET_SSE2 "sse2,fpmath=sse"
#endif
#define COMPUTATIONS_SET_AVX2 "avx2"
#define COMPUTATIONS_SET_AVX512 "avx512f"

// The floating-point control register that holds the rounding mode and flush-to-zero, for the bulk
// unit to set the default environment in: COMPUTATIONS_CONTROL is one of these (on Alpha the
// system's control word, by which it completes the operations that trap to it), or CFENV where
// the unit knows no register and sets the rounding mode through <cfenv>, or NONE where the
// library's own arithmetic reads no environment or the target has only the default one.
#define COMPUTATIONS_CONTROL_NONE 0
#define COMPUTATIONS_CONTROL_CFENV 1
#define COMPUTATIONS_CONTROL_MXCSR 2
#define COMPUTATIONS_CONTROL_AARCH64_FPCR 3
#define COMPUTATIONS_CONTROL_ARM_FPSCR 4
#define COMPUTATIONS_CONTROL_POWERPC_FPSCR 5
#define COMPUTATIONS_CONTROL_MIPS_FCSR 6
#define COMPUTATIONS_CONTROL_ALPHA_IEEE 7
#define COMPUTATIONS_CONTROL_SPARC_FSR 8
#if COMPUTATIONS_X86_SSE
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_MXCSR
#elif COMPUTATIONS_OWN_ARITHMETIC || defined(__wasm__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_NONE
#elif defined(__aarch64__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_AARCH64_FPCR
#elif defined(__arm__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_ARM_FPSCR
#elif defined(__powerpc__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_POWERPC_FPSCR
#elif defined(__mips__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_MIPS_FCSR
#elif defined(__alpha__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_ALPHA_IEEE
#elif defined(__sparc__)
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_SPARC_FSR
#else
#define COMPUTATIONS_CONTROL COMPUTATIONS_CONTROL_CFENV
#endif

// A region of a source compiled for an instruction set whatever flags compile the file, such as
// "avx2": every function defined between COMPUTATIONS_REGION_BEGIN and COMPUTATIONS_REGION_END
// may use it, and is called only where the processor has it. Clang allows 256-bit vectors neither
// in asm constraints nor across calls in functions not compiled for AVX, so the code for an
// instruction set is compiled in such a region, as Google Highway does. A region opens after the
// standard headers, whose functions must not be compiled for it.
#define COMPUTATIONS_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define COMPUTATIONS_REGION_BEGIN(set) \
  COMPUTATIONS_PRAGMA(clang attribute push(__attribute__((target(set))), apply_to = function))
#define COMPUTATIONS_REGION_END COMPUTATIONS_PRAGMA(clang attribute pop)
#else
#define COMPUTATIONS_REGION_BEGIN(set) \
  COMPUTATIONS_PRAGMA(GCC push_options) COMPUTATIONS_PRAGMA(GCC target(set))
#define COMPUTATIONS_REGION_END COMPUTATIONS_PRAGMA(GCC pop_options)
#endif

// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATIONS_SRC_TARGET_H
