// The plain loops, out of line (plain_loops.h).

#include "plain_loops.h"

#include <cstddef>

#include "formulas.h"

namespace plain {
namespace {

template <Conversion conversion>
[[gnu::noinline]] void loop(const double* __restrict in, double* __restrict out,
                            std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = formula<conversion>(in[i]);
  }
}

}  // namespace

const std::array<Loop, 6> loops = {loop<Conversion::toFahrenheit>, loop<Conversion::toCelsius>,
                                   loop<Conversion::toMiles>,      loop<Conversion::toKilometres>,
                                   loop<Conversion::toDegrees>,    loop<Conversion::toRadians>};

}  // namespace plain
