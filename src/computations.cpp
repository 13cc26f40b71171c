#include <computation/computations.h>

#include "exact.h"

namespace computation {
namespace {

constexpr double fahrenheitPerCelsius = 1.8;
constexpr double fahrenheitOffset = 32.0;
constexpr double kilometresPerMile = 1.60934;
constexpr double degreesPerHalfTurn = 180.0;
constexpr double pi = 3.141592653589793;

using exact::add;
using exact::divide;
using exact::multiply;
using exact::subtract;

}  // namespace

// Each step is one call to exact::, which rounds it on its own whatever the build, so that the
// sequence of roundings reads as it is computed. The operations are members, called through an
// instance, although they use none of it: that is the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  if (toFahrenheit) {
    return add(multiply(fahrenheitPerCelsius, value), fahrenheitOffset);
  }
  return divide(subtract(value, fahrenheitOffset), fahrenheitPerCelsius);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  if (toMiles) {
    return divide(value, kilometresPerMile);
  }
  return multiply(kilometresPerMile, value);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  if (toDegrees) {
    return divide(multiply(degreesPerHalfTurn, value), pi);
  }
  return divide(multiply(pi, value), degreesPerHalfTurn);
}

}  // namespace computation
