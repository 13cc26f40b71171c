#include <computation/computations.h>

#include "exact.h"

namespace computation {
namespace {

#include "formulas.h"

}  // namespace

// The steps are in formulas.h, each rounded on its own whatever the build. The operations are
// members, called through an instance, although they use none of it: that is the class's
// interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  return toFahrenheit ? ToFahrenheit::apply(value) : ToCelsius::apply(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  return toMiles ? ToMiles::apply(value) : ToKilometres::apply(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  return toDegrees ? ToDegrees::apply(value) : ToRadians::apply(value);
}

}  // namespace computation
