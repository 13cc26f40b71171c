// The six conversions as plain double code, what a program would write without the library, each
// a template that every benchmark compiles under its own file's flags: the build's alone (what a
// program gets: on a processor without a double-precision FPU each operation a call of the
// compiler's runtime routines, on x87 each an x87 instruction), SSE2's, or this machine's with
// the library's exact-arithmetic options (vectorised and never fused, the floor for the bulk
// unit). In the order of the conversions' table.

#ifndef COMPUTATIONS_BENCH_FORMULAS_H
#define COMPUTATIONS_BENCH_FORMULAS_H

#include "conversion.h"

namespace plain {

using computation::Conversion;

inline constexpr double pi = 3.141592653589793;

template <Conversion conversion>
inline double formula(double value) {
  if constexpr (conversion == Conversion::toFahrenheit) {
    const double product = 1.8 * value;
    return product + 32.0;
  } else if constexpr (conversion == Conversion::toCelsius) {
    const double difference = value - 32.0;
    return difference / 1.8;
  } else if constexpr (conversion == Conversion::toMiles) {
    return value / 1.60934;
  } else if constexpr (conversion == Conversion::toKilometres) {
    return 1.60934 * value;
  } else if constexpr (conversion == Conversion::toDegrees) {
    const double product = 180.0 * value;
    return product / pi;
  } else {
    const double product = pi * value;
    return product / 180.0;
  }
}

}  // namespace plain

#endif  // COMPUTATIONS_BENCH_FORMULAS_H
