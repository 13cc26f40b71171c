// The region of a source compiled for AVX2 whatever flags compile the file: every function
// defined between COMPUTATIONS_AVX2_REGION_BEGIN and COMPUTATIONS_AVX2_REGION_END may use AVX2,
// and is called only where the processor has it.
//
// Clang allows 256-bit vectors neither in asm constraints nor across calls in functions not
// compiled for AVX, so the code for AVX2 is compiled in such a region, as Google Highway does.
// The region opens after the standard headers, whose functions must not be compiled for AVX2.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_TARGET_REGION_H
#define COMPUTATIONS_SRC_TARGET_REGION_H

// NOLINTBEGIN(cppcoreguidelines-macro-usage): a pragma can only be given by a macro
#if defined(__clang__)
#define COMPUTATIONS_AVX2_REGION_BEGIN \
  _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define COMPUTATIONS_AVX2_REGION_END _Pragma("clang attribute pop")
#else
#define COMPUTATIONS_AVX2_REGION_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define COMPUTATIONS_AVX2_REGION_END _Pragma("GCC pop_options")
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATIONS_SRC_TARGET_REGION_H
