// The inline loops, compiled for SSE2 (inline_sse2.h).

#include "inline_sse2.h"

#include <cstddef>

namespace inlined {
namespace {

// Shared by the loops and the single-value functions, so both scale by the same double.
constexpr double pi = 3.141592653589793;

// Each result depends only on the element at its own index, read before the write, so out may be
// the same array as in; a count of 0 writes nothing.
void toFahrenheit(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double product = 1.8 * in[i];
    out[i] = product + 32.0;
  }
}
void toCelsius(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Subtracting first undoes toFahrenheit's last step: 212 becomes 180, then 100.
    const double difference = in[i] - 32.0;
    out[i] = difference / 1.8;
  }
}
void toMiles(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Divides, because 1 / 1.60934 would itself be rounded and multiplying by it can change the
    // last bit.
    out[i] = in[i] / 1.60934;
  }
}
void toKilometres(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = 1.60934 * in[i];
  }
}
void toDegrees(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Multiplying first can overflow early: 2e306 gives infinity, though the quotient, about
    // 1.1e308, would fit a double.
    const double product = 180.0 * in[i];
    out[i] = product / pi;
  }
}
void toRadians(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double product = pi * in[i];
    out[i] = product / 180.0;
  }
}

// Must keep the same steps as the loop of its name, or the two stop being comparable.
[[gnu::noinline]] double toFahrenheitOne(double value) {
  const double product = 1.8 * value;
  return product + 32.0;
}
[[gnu::noinline]] double toCelsiusOne(double value) {
  const double difference = value - 32.0;
  return difference / 1.8;
}
[[gnu::noinline]] double toMilesOne(double value) { return value / 1.60934; }
[[gnu::noinline]] double toKilometresOne(double value) { return 1.60934 * value; }
[[gnu::noinline]] double toDegreesOne(double value) {
  const double product = 180.0 * value;
  return product / pi;
}
[[gnu::noinline]] double toRadiansOne(double value) {
  const double product = pi * value;
  return product / 180.0;
}

}  // namespace

// The header's extern declaration gives this const array external linkage; without it the array
// would be local to this file.
const std::array<Loop, 6> loops = {toFahrenheit, toCelsius, toMiles,
                                   toKilometres, toDegrees, toRadians};
// Entry i is the one-value form of loops[i], so reorder both together.
const std::array<Function, 6> functions = {toFahrenheitOne, toCelsiusOne, toMilesOne,
                                           toKilometresOne, toDegreesOne, toRadiansOne};

}  // namespace inlined
