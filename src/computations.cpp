// The single-value unit: each conversion's steps on one value.

#include <computation/computations.h>

// The steps, each rounded on its own whatever the build; the single-value unit takes them for the
// baseline instruction set.
#define COMPUTATIONS_TARGET baseline
#include "formulas-inl.h"
#undef COMPUTATIONS_TARGET

namespace computation {
namespace {

// One conversion of a value, in whichever arithmetic exact.h chose.
template <typename F>
double convert(double value) noexcept {
  baseline::convertOne<F>(&value, &value);
  return value;
}

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  return toFahrenheit ? convert<baseline::ToFahrenheit>(value)
                      : convert<baseline::ToCelsius>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  return toMiles ? convert<baseline::ToMiles>(value) : convert<baseline::ToKilometres>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  return toDegrees ? convert<baseline::ToDegrees>(value) : convert<baseline::ToRadians>(value);
}

}  // namespace computation
