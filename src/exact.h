// The checks that refuse a build in which the library's roundings cannot be held (formulas.h
// holds them in every other build), and what formulas.h needs from the standard library. Included
// once, at file scope, before formulas.h.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_EXACT_H
#define COMPUTATIONS_SRC_EXACT_H

#include <cfloat>
#include <cstddef>
#include <limits>
#include <type_traits>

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

#endif  // COMPUTATIONS_SRC_EXACT_H
