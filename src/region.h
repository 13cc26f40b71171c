// The wrappers of an instruction set's code in the files included once for each set (the -inl.h
// files, through sets.h): COMPUTATIONS_BEGIN_SET and COMPUTATIONS_END_SET open and close the
// region compiled for the set, where it is not the baseline, and the set's namespace,
// computation::(anonymous)::COMPUTATIONS_TARGET: each set's copies have names of their own,
// internal linkage and that set's code, as Google Highway's per-target files have.
//
// A region compiles every function defined in it for its set whatever flags compile the file, and
// such a function is called only where the processor has the set. Clang allows 256-bit vectors
// neither in asm constraints nor across calls in functions not compiled for AVX, so the code for
// a set is compiled in such a region, as Highway does. A region opens after the standard headers,
// whose functions must not be compiled for it.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_REGION_H
#define COMPUTATIONS_SRC_REGION_H

#include "target.h"

// NOLINTBEGIN(cppcoreguidelines-macro-usage): pragmas and namespaces, which only macros can open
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

// A set's code: in its region (COMPUTATIONS_TARGET_REGION_BEGIN and _END, which sets.h defines for
// each set but the baseline), in its namespace.
#define COMPUTATIONS_BEGIN_SET                             \
  COMPUTATIONS_TARGET_REGION_BEGIN namespace computation { \
    namespace {                                            \
    namespace COMPUTATIONS_TARGET {
#define COMPUTATIONS_END_SET \
  }                          \
  }                          \
  }                          \
  COMPUTATIONS_TARGET_REGION_END
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATIONS_SRC_REGION_H

// The baseline's region is the file's own: none (an -inl.h file included by itself, outside
// sets.h, is the baseline's).
#if !defined(COMPUTATIONS_TARGET_REGION_BEGIN)
#define COMPUTATIONS_TARGET_REGION_BEGIN
#define COMPUTATIONS_TARGET_REGION_END
#endif
