// The single-value unit: each conversion's steps on one value.

#include <computation/computations.h>

#include "target.h"

// The steps, each rounded on its own whatever the build, for the baseline instruction set; on
// 32-bit x86 on x87 also for SSE2, taken where the processor has it.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' inclusions
#define COMPUTATIONS_TARGET baseline
#include "formulas-inl.h"
#undef COMPUTATIONS_TARGET
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
#define COMPUTATIONS_TARGET sse2
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_SSE2
#include "formulas-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
#include "machine.h"
#endif

namespace computation {

#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
namespace {

// On 32-bit x86, the operations on SSE2, for a processor that has it, and on the library's own
// arithmetic, for one that has not, each out of line and with the operation's own arguments in
// the same places (the instance's address first, unused): so that an operation jumps to the one
// the processor takes, with nothing of the other's in its way. Those on SSE2 are used, so that
// GCC gives them the calling convention of every function, not the one in SSE registers that it
// gives a file's own functions compiled for SSE, which the baseline's code cannot call.
COMPUTATIONS_REGION_BEGIN(COMPUTATIONS_SET_SSE2)
namespace sse2 {
[[gnu::used, gnu::noinline]] double temp(const void* /*instance*/, double value,
                                         bool toFahrenheit) noexcept {
  return convTemp(value, toFahrenheit);
}
[[gnu::used, gnu::noinline]] double distance(const void* /*instance*/, double value,
                                             bool toMiles) noexcept {
  return convDistance(value, toMiles);
}
[[gnu::used, gnu::noinline]] double angle(const void* /*instance*/, double value,
                                          bool toDegrees) noexcept {
  return convAngle(value, toDegrees);
}
}  // namespace sse2
COMPUTATIONS_REGION_END
namespace baseline {
[[gnu::noinline]] double temp(const void* /*instance*/, double value, bool toFahrenheit) noexcept {
  return convTemp(value, toFahrenheit);
}
[[gnu::noinline]] double distance(const void* /*instance*/, double value, bool toMiles) noexcept {
  return convDistance(value, toMiles);
}
[[gnu::noinline]] double angle(const void* /*instance*/, double value, bool toDegrees) noexcept {
  return convAngle(value, toDegrees);
}
}  // namespace baseline

// Which of an operation's two the processor takes: at first a function that asks, then the one
// chosen, to which the operation jumps. Read and written by the compilers' atomic operations,
// which unlike <atomic>'s define no function of the standard library's in the unit at -O0.
using Operation = double (*)(const void*, double, bool) noexcept;
template <Operation onSse2, Operation onOwn>
struct Choice {
  static double first(const void* instance, double value, bool flag) noexcept {
    const Operation taken = hasSse2() ? onSse2 : onOwn;
    __atomic_store_n(&chosen, taken, __ATOMIC_RELAXED);
    return taken(instance, value, flag);
  }
  static Operation taken() noexcept { return __atomic_load_n(&chosen, __ATOMIC_RELAXED); }
  static inline Operation chosen = &Choice::first;
};

}  // namespace
#endif

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
  return Choice<sse2::temp, baseline::temp>::taken()(this, value, toFahrenheit);
#else
  return baseline::convTemp(value, toFahrenheit);
#endif
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
  return Choice<sse2::distance, baseline::distance>::taken()(this, value, toMiles);
#else
  return baseline::convDistance(value, toMiles);
#endif
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
  return Choice<sse2::angle, baseline::angle>::taken()(this, value, toDegrees);
#else
  return baseline::convAngle(value, toDegrees);
#endif
}

}  // namespace computation
