// What the library costs in a 32-bit x86 build on a processor that has SSE2, which both units
// then choose at run time, timed natively: for each conversion, the single-value call on 512
// everyday values against an empty call of the same signature (the floor for any call), the same
// steps called out of line on SSE2 (inline_sse2.cpp, the floor for a call of SSE2 code) and the
// plain formula on x87 (what the build computes without the library); and the bulk unit on the
// same values against the same steps inline in a loop compiled for SSE2, the floor for a loop.
// Each figure is the fastest of many loops, in nanoseconds per value, printed in that order.
// Usage: x86_32_cost

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <string>
#include <utility>

#include "conversions.h"
#include "empty_call.h"
#include "inline_sse2.h"
#include "plain_formulas.h"

namespace {

using computation::BulkComputations;
using computation::Computations;

constexpr std::size_t count = 512;
using Values = std::array<double, count>;

Values results;
void keep() { __asm__ volatile("" : : "r"(results.data()) : "memory"); }

// The fastest of many runs of loop, in nanoseconds per value.
template <typename Loop>
double fastest(Loop loop) {
  double best = 0;
  for (int run = 0; run < 4000; ++run) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    best = run == 0 || elapsed.count() < best ? elapsed.count() : best;
  }
  return best / count;
}

constexpr std::array<double (*)(double), 6> plainFormulas = {
    plain::toFahrenheit, plain::toCelsius, plain::toMiles,
    plain::toKilometres, plain::toDegrees, plain::toRadians};
constexpr std::array<const char*, 6> names = {"to_fahrenheit", "to_celsius", "to_miles",
                                              "to_kilometres", "to_degrees", "to_radians"};

template <std::size_t index>
void conversion(const Values& in) {
  Computations conv;
  BulkComputations bulk;
  EmptyCall empty;
  static constexpr testconversions::Entry entry = testconversions::conversions[index];
  const double library = fastest([&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = testconversions::convert<index>(conv, in[i]);
    }
    keep();
  });
  const double call = fastest([&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = empty.convert(in[i], entry.flag);
    }
    keep();
  });
  const double sse2 = fastest([&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = inlined::functions[index](in[i]);
    }
    keep();
  });
  const double x87 = fastest([&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = plainFormulas[index](in[i]);
    }
    keep();
  });
  const double unit = fastest([&] {
    (bulk.*entry.bulk)(in.data(), results.data(), count, entry.flag);
    keep();
  });
  const double loop = fastest([&] {
    inlined::loops[index](in.data(), results.data(), count);
    keep();
  });
  std::cout << names[index] << std::fixed << std::setprecision(2) << ' ' << library << ' ' << call
            << ' ' << sse2 << ' ' << x87 << ' ' << unit << ' ' << loop << '\n';
}

template <std::size_t... index>
void conversions(const Values& in, std::index_sequence<index...> /*indexes*/) {
  (conversion<index>(in), ...);
}

}  // namespace

int main() {
  Values everyday{};
  for (std::size_t i = 0; i < count; ++i) {
    everyday[i] = -150.0 + static_cast<double>(i) * (400.0 / count);
  }
  conversions(everyday, std::make_index_sequence<6>{});
  return 0;
}
