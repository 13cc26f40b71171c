// The plain loops (bulk_cost_loops.h), each out of line, as the bulk unit's operations are.

#include "bulk_cost_loops.h"

#include <cstddef>

namespace loops {
namespace {

constexpr double pi = 3.141592653589793;

void toFahrenheit(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = 1.8 * in[i] + 32.0;
  }
}
void toCelsius(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = (in[i] - 32.0) / 1.8;
  }
}
void toMiles(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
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
    out[i] = 180.0 * in[i] / pi;
  }
}
void toRadians(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = pi * in[i] / 180.0;
  }
}

}  // namespace

const std::array<Loop, 6> loops = {toFahrenheit, toCelsius, toMiles,
                                   toKilometres, toDegrees, toRadians};

}  // namespace loops
