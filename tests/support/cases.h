// The documented cases of the six conversions, each with its correctly rounded result: what the
// unit tests hold both units to, with values that do not come from the library's own steps.

#ifndef COMPUTATIONS_TESTS_SUPPORT_CASES_H
#define COMPUTATIONS_TESTS_SUPPORT_CASES_H

#include <array>
#include <limits>

#include "conversions.h"

namespace testconversions {

struct Case {
  Conversion conversion;
  double value;
  double expected;  // any NaN where it is a NaN
};

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double pi = 3.141592653589793;

// Each expected value is the correctly rounded result of every step in turn. The comments name the
// fault that would give a different result.
inline constexpr std::array cases = {
    Case{Conversion::toFahrenheit, -40.0, -40.0},
    Case{Conversion::toCelsius, -40.0, -40.0},
    Case{Conversion::toFahrenheit, 100.0, 212.0},
    Case{Conversion::toCelsius, 212.0, 100.0},
    Case{Conversion::toFahrenheit, 0.0, 32.0},
    Case{Conversion::toCelsius, 32.0, 0.0},
    Case{Conversion::toCelsius, 0.0, -17.77777777777778},
    // Multiplying by the reciprocal of 1.8 gives -15.555555555555557.
    Case{Conversion::toCelsius, 4.0, -15.555555555555555},
    // A fused multiply-add gives -127.3.
    Case{Conversion::toFahrenheit, -88.5, -127.30000000000001},
    Case{Conversion::toFahrenheit, -0.0, 32.0},
    Case{Conversion::toFahrenheit, inf, inf},
    Case{Conversion::toCelsius, -inf, -inf},

    Case{Conversion::toMiles, 1.0, 0.6213727366498067},
    Case{Conversion::toKilometres, 1.0, 1.60934},
    // Multiplying by the reciprocal gives 13.048827469645941.
    Case{Conversion::toMiles, 21.0, 13.048827469645943},
    Case{Conversion::toMiles, -0.0, -0.0},
    Case{Conversion::toKilometres, -0.0, -0.0},
    Case{Conversion::toMiles, -inf, -inf},

    Case{Conversion::toDegrees, pi, 180.0},
    Case{Conversion::toRadians, 180.0, pi},
    Case{Conversion::toRadians, 90.0, 1.5707963267948966},
    // A precomputed 180/pi gives 630.2535746439055.
    Case{Conversion::toDegrees, 11.0, 630.2535746439056},
    // A precomputed pi/180 gives 0.05235987755982989.
    Case{Conversion::toRadians, 3.0, 0.05235987755982988},
    // The product overflows before the division, which a reordering would hide.
    Case{Conversion::toDegrees, 1e306, inf},
    Case{Conversion::toRadians, 1e308, inf},
    Case{Conversion::toDegrees, -0.0, -0.0},
    Case{Conversion::toRadians, -0.0, -0.0},

    Case{Conversion::toFahrenheit, nan, nan},
    Case{Conversion::toCelsius, nan, nan},
    Case{Conversion::toMiles, nan, nan},
    Case{Conversion::toKilometres, nan, nan},
    Case{Conversion::toDegrees, nan, nan},
    Case{Conversion::toRadians, nan, nan},
};

}  // namespace testconversions

#endif  // COMPUTATIONS_TESTS_SUPPORT_CASES_H
