// The Scalable Vector Extension's types, svfloat64_t and svbool_t, and the few of its ACLE
// functions that the bulk unit's loops use, by their ACLE names, where the target has SVE code
// (target.h): in the baseline, or in the region of its set. Included at file scope, outside every
// region, as the standard headers are.
//
// GCC's <arm_sve.h> declares them all in any build, and its functions compile in a region for
// SVE. Clang's (14 and 15) stops the compilation outside a build for SVE, so the functions used
// are declared here as Clang's header declares them, each an alias of the compiler's built-in
// function, in a namespace of their own.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_SVE_H
#define COMPUTATIONS_SRC_SVE_H

#include "target.h"

#if ((COMPUTATIONS_BULK_SETS)&COMPUTATIONS_SET_SVE) || \
    COMPUTATIONS_INSTRUCTIONS == COMPUTATIONS_INSTRUCTIONS_SVE
#if defined(__clang__)
#include <cstdint>

namespace computation {
// The built-in functions behind the ACLE names. Declarations only, with no definition anywhere.
namespace acle {

using svfloat64_t = __SVFloat64_t;
using svbool_t = __SVBool_t;

// NOLINTBEGIN(readability-identifier-naming): the ACLE's names, which the aliases must have
#define COMPUTATIONS_ACLE(name) __attribute__((__clang_arm_builtin_alias(__builtin_sve_##name)))
COMPUTATIONS_ACLE(svptrue_b64) svbool_t svptrue_b64();
COMPUTATIONS_ACLE(svwhilelt_b64_u64) svbool_t svwhilelt_b64_u64(std::uint64_t, std::uint64_t);
COMPUTATIONS_ACLE(svcntd) std::uint64_t svcntd();
COMPUTATIONS_ACLE(svld1_f64) svfloat64_t svld1_f64(svbool_t, const double*);
COMPUTATIONS_ACLE(svld1_vnum_f64) svfloat64_t svld1_vnum_f64(svbool_t, const double*, std::int64_t);
COMPUTATIONS_ACLE(svst1_f64) void svst1_f64(svbool_t, double*, svfloat64_t);
COMPUTATIONS_ACLE(svst1_vnum_f64)
void svst1_vnum_f64(svbool_t, double*, std::int64_t, svfloat64_t);
COMPUTATIONS_ACLE(svdup_n_f64) svfloat64_t svdup_n_f64(double);
COMPUTATIONS_ACLE(svdup_lane_f64) svfloat64_t svdup_lane_f64(svfloat64_t, std::uint64_t);
COMPUTATIONS_ACLE(svsel_f64) svfloat64_t svsel_f64(svbool_t, svfloat64_t, svfloat64_t);
#undef COMPUTATIONS_ACLE
// NOLINTEND(readability-identifier-naming)

}  // namespace acle
}  // namespace computation
#else
#include <arm_sve.h>

namespace computation {
namespace acle {
using ::svbool_t;
using ::svcntd;
using ::svdup_lane_f64;
using ::svdup_n_f64;
using ::svfloat64_t;
using ::svld1_f64;
using ::svld1_vnum_f64;
using ::svptrue_b64;
using ::svsel_f64;
using ::svst1_f64;
using ::svst1_vnum_f64;
using ::svwhilelt_b64_u64;
}  // namespace acle
}  // namespace computation
#endif
#endif

#endif  // COMPUTATIONS_SRC_SVE_H
