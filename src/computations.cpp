#include <computation/computations.h>

#include "exact.h"

namespace computation {
namespace {

#include "binary64.h"
#include "formulas.h"

// One conversion of a value, in whichever arithmetic exact.h chose.
template <typename F>
double convert(double value) noexcept {
  convertOne<F>(&value, &value);
  return value;
}

}  // namespace

// The steps are in formulas.h, each rounded on its own whatever the build. The operations are
// members, called through an instance, although they use none of it: that is the class's
// interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  return toFahrenheit ? convert<ToFahrenheit>(value) : convert<ToCelsius>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  return toMiles ? convert<ToMiles>(value) : convert<ToKilometres>(value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  return toDegrees ? convert<ToDegrees>(value) : convert<ToRadians>(value);
}

}  // namespace computation
