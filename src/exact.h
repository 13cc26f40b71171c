// The checks that refuse a build whose results could not be the library's, and the choice of the
// arithmetic that the conversions compute with.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_EXACT_H
#define COMPUTATIONS_SRC_EXACT_H

// Under an earlier standard the compilation stops here, at this one error: a header that does
// not exist ends it before any code is read that would fail under that standard.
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

// Whether the conversions compute with the library's own integer binary64 arithmetic
// (binary64.h) rather than the processor's double arithmetic. The processor's is used where the
// compiler says that it is hardware rounding each operation once to binary64, and the library's
// own everywhere else: where double operations are calls into the runtime library (no FPU, or
// one for single precision only, or a soft-float option), where the FPU evaluates in a wider
// format (x87, m68k), and on any processor this list does not know. Where a compiler says
// nothing of a soft-float option (Clang's -msoft-float on PowerPC and s390x), the register that
// held() asks for (formulas-inl.h) does not exist, and the build stops there, saying so.
// COMPUTATIONS_FORCE_OWN_ARITHMETIC, defined by a user or the CMake option of that name,
// computes with the library's own on any processor.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): chosen from the compiler's macros, read by #if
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
#define COMPUTATIONS_OWN_ARITHMETIC 1  // -mgeneral-regs-only
#endif
#elif defined(__arm__)
// A VFP that has double precision (bit 3 of __ARM_FP), in use (not the soft-float ABI, armel).
#if defined(__ARM_FP) && (__ARM_FP & 8) && !defined(__SOFTFP__)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__powerpc__) || defined(__sparc__)
// GCC says _SOFT_FLOAT (or __NO_FPRS__ for the e500's), Clang on SPARC SOFT_FLOAT.
#if !defined(_SOFT_FLOAT) && !defined(__NO_FPRS__) && !defined(SOFT_FLOAT)
#define COMPUTATIONS_OWN_ARITHMETIC 0
#else
#define COMPUTATIONS_OWN_ARITHMETIC 1
#endif
#elif defined(__mips__)
#if defined(__mips_hard_float) && !defined(__mips_single_float)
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
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATIONS_SRC_EXACT_H
