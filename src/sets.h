// The instruction sets of a unit, and their code. A unit includes this file with
// COMPUTATIONS_SETS_FILE naming an -inl.h file and COMPUTATIONS_SETS the sets it takes at run time
// (target.h's COMPUTATIONS_BULK_SETS or COMPUTATIONS_SINGLE_SETS): it includes that file once for
// the baseline, as the flags compile it, and once for each of those sets, compiled for the set
// whatever the flags; and it defines COMPUTATIONS_FOR_EACH_SET(X), which expands X(set, bit) for
// each of those sets, widest first, for the tables that choose among them (dispatch.h).
//
// One block for each set the library knows, widest first: its namespace and its bit, whose
// attribute and width target.h's block for its processor gives. Each inclusion has
// COMPUTATIONS_TARGET, the set's namespace, defined, and for a set other than the baseline
// COMPUTATIONS_TARGET_SET, its bit, COMPUTATIONS_TARGET_BYTES, its vectors' width, and the
// region it is compiled in (region.h).
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include "region.h"

#if !defined(COMPUTATIONS_SETS_FILE) || !defined(COMPUTATIONS_SETS)
#error "define COMPUTATIONS_SETS_FILE and COMPUTATIONS_SETS before including this"
#endif

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' inclusions
// The baseline is compiled as the flags say (region.h leaves its region empty); each other set in
// its own region, defined here for its inclusion alone.
#define COMPUTATIONS_TARGET baseline
#include COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_TARGET

#undef COMPUTATIONS_IF_AVX512
#if (COMPUTATIONS_SETS) & COMPUTATIONS_SET_AVX512
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_TARGET avx512
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_AVX512
#define COMPUTATIONS_TARGET_BYTES COMPUTATIONS_SET_AVX512_BYTES
#define COMPUTATIONS_TARGET_REGION_BEGIN \
  COMPUTATIONS_REGION_BEGIN(COMPUTATIONS_SET_AVX512_ATTRIBUTE)
#define COMPUTATIONS_TARGET_REGION_END COMPUTATIONS_REGION_END
#include COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_IF_AVX512(X) X(avx512, COMPUTATIONS_SET_AVX512)
#else
#define COMPUTATIONS_IF_AVX512(X)
#endif

#undef COMPUTATIONS_IF_AVX2
#if (COMPUTATIONS_SETS) & COMPUTATIONS_SET_AVX2
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_TARGET avx2
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_AVX2
#define COMPUTATIONS_TARGET_BYTES COMPUTATIONS_SET_AVX2_BYTES
#define COMPUTATIONS_TARGET_REGION_BEGIN COMPUTATIONS_REGION_BEGIN(COMPUTATIONS_SET_AVX2_ATTRIBUTE)
#define COMPUTATIONS_TARGET_REGION_END COMPUTATIONS_REGION_END
#include COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_IF_AVX2(X) X(avx2, COMPUTATIONS_SET_AVX2)
#else
#define COMPUTATIONS_IF_AVX2(X)
#endif

#undef COMPUTATIONS_IF_SSE2
#if (COMPUTATIONS_SETS) & COMPUTATIONS_SET_SSE2
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_TARGET sse2
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_SSE2
#define COMPUTATIONS_TARGET_BYTES COMPUTATIONS_SET_SSE2_BYTES
#define COMPUTATIONS_TARGET_REGION_BEGIN COMPUTATIONS_REGION_BEGIN(COMPUTATIONS_SET_SSE2_ATTRIBUTE)
#define COMPUTATIONS_TARGET_REGION_END COMPUTATIONS_REGION_END
#include COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#undef COMPUTATIONS_TARGET_REGION_BEGIN
#undef COMPUTATIONS_TARGET_REGION_END
#define COMPUTATIONS_IF_SSE2(X) X(sse2, COMPUTATIONS_SET_SSE2)
#else
#define COMPUTATIONS_IF_SSE2(X)
#endif

#undef COMPUTATIONS_FOR_EACH_SET
#define COMPUTATIONS_FOR_EACH_SET(X) \
  COMPUTATIONS_IF_AVX512(X) COMPUTATIONS_IF_AVX2(X) COMPUTATIONS_IF_SSE2(X)
// NOLINTEND(cppcoreguidelines-macro-usage)
