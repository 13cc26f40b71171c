// The inline loops, compiled for SSE2 (inline_sse2.h).

#include "inline_sse2.h"

#include <cstddef>

#include "formulas.h"

namespace inlined {
namespace {

using computation::Conversion;

template <Conversion conversion>
void loop(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = plain::formula<conversion>(in[i]);
  }
}

template <Conversion conversion>
[[gnu::noinline]] double one(double value) {
  return plain::formula<conversion>(value);
}

}  // namespace

const std::array<Loop, 6> loops = {loop<Conversion::toFahrenheit>, loop<Conversion::toCelsius>,
                                   loop<Conversion::toMiles>,      loop<Conversion::toKilometres>,
                                   loop<Conversion::toDegrees>,    loop<Conversion::toRadians>};
const std::array<Function, 6> functions = {
    one<Conversion::toFahrenheit>, one<Conversion::toCelsius>, one<Conversion::toMiles>,
    one<Conversion::toKilometres>, one<Conversion::toDegrees>, one<Conversion::toRadians>};

}  // namespace inlined
