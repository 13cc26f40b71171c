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
namespace {

#if !COMPUTATIONS_X86_SSE2_AT_RUN_TIME
namespace sse2 = baseline;
#endif

// One conversion of a value, in whichever arithmetic target.h chose: Baseline's steps, or
// Sse2's where the processor has SSE2 to take them on.
template <typename Baseline, typename Sse2>
double convert(double value) noexcept {
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
  // Both out of line, so that the SSE2 path pays nothing for the registers the other keeps busy.
  if (hasSse2()) {
    sse2::convertOutOfLine<Sse2>(&value, &value);
  } else {
    baseline::convertOutOfLine<Baseline>(&value, &value);
  }
#else
  baseline::convertOne<Baseline>(&value, &value);
#endif
  return value;
}

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  return toFahrenheit ? convert<baseline::ToFahrenheit, sse2::ToFahrenheit>(value)
                      : convert<baseline::ToCelsius, sse2::ToCelsius>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  return toMiles ? convert<baseline::ToMiles, sse2::ToMiles>(value)
                 : convert<baseline::ToKilometres, sse2::ToKilometres>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  return toDegrees ? convert<baseline::ToDegrees, sse2::ToDegrees>(value)
                   : convert<baseline::ToRadians, sse2::ToRadians>(value);
}

}  // namespace computation
