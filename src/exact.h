// Separately rounded IEEE 754 binary64 operations, held so by the source whatever flags compile
// it, and the checks that refuse a build in which they cannot be.
//
// An optimiser is allowed, by default or when asked, to fuse a multiplication and the addition
// that follows into one fused multiply-add (GCC does wherever the processor has one, even across
// a call inlined at link time, and ignores the standard pragma that forbids it), to replace a
// division by a multiplication with a reciprocal (-freciprocal-math, -funsafe-math-optimizations)
// and to regroup a sequence of operations (-fassociative-math). The library's CMake build turns
// all of that off, but those options reach only the files it compiles itself: a file compiled by
// hand into another build, or inlined into a caller by link-time optimisation, gets the caller's
// options. So each operation here stands between empty assembler statements that claim to read
// and rewrite the register that holds each operand and the result. The optimiser must then
// compute exactly that one operation, on operands it cannot know, into a result it cannot look
// through: it can neither fuse it with a neighbour, nor regroup it, nor divide by a constant it
// does not see. The statements emit no instruction. They are volatile, so that once inlined into
// a caller's loop they are neither merged nor hoisted out of it.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_EXACT_H
#define COMPUTATIONS_SRC_EXACT_H

#include <cfloat>
#include <limits>

// What no statement can hold must not compile.
#if !defined(__GNUC__)
#error "computations: needs GCC or Clang, whose inline assembly holds each rounding in place"
#endif
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
// Fast-math assumes that no NaN or infinity occurs, and the results promise both.
#error \
    "computations: fast-math (-ffast-math, -Ofast, -ffinite-math-only) would change the results; build these files without it"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
// Evaluating in wider precision (FLT_EVAL_METHOD 2, as x87 does, or -1 for a mix) rounds twice;
// SSE2 arithmetic rounds each double operation once.
#error \
    "computations: double arithmetic is carried in wider precision (x87); build with -msse2 -mfpmath=sse"
#endif
static_assert(std::numeric_limits<double>::is_iec559,
              "computations needs IEEE 754 binary64 doubles");
static_assert(1.8 != static_cast<double>(1.8F),
              "computations: -fsingle-precision-constant would round the constants to single "
              "precision; build these files without it");

namespace computation::exact {

// The value, as the optimiser must take it: computed, in a register, and unknown. T is double or
// a vector of doubles that the target's vector registers hold.
template <typename T>
[[gnu::always_inline]] inline T held(T value) noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("" : "+x"(value));  // an SSE or AVX register
#elif defined(__aarch64__)
  __asm__ volatile("" : "+w"(value));  // a floating-point and SIMD register
#elif defined(__arm__) && defined(__ARM_FP) && (__ARM_FP & 8)
  __asm__ volatile("" : "+w"(value));  // a VFP double register
#elif defined(__powerpc__) && defined(__VSX__)
  __asm__ volatile("" : "+wa"(value));  // a VSX register
#elif defined(__s390x__) || (defined(__riscv) && defined(__riscv_flen) && __riscv_flen >= 64)
  __asm__ volatile("" : "+f"(value));  // a floating-point register
#else
  __asm__ volatile("" : "+m"(value));  // any other processor: through memory, at a small cost
#endif
  return value;
}

// One operation each, rounded to nearest on its own.
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  return held(held(a) + held(b));
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  return held(held(a) - held(b));
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  return held(held(a) * held(b));
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  return held(held(a) / held(b));
}

}  // namespace computation::exact

#endif  // COMPUTATIONS_SRC_EXACT_H
