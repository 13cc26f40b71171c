// What the bulk unit costs against the same steps in a plain loop compiled for the processor it
// runs on (bulk_cost_loops.cpp), in instructions executed: for each conversion, one call of the
// unit on 4096 everyday values and one of the loop, each between two marks, after a call of each
// outside them (the unit's first call chooses its instruction set). Run under qemu with the
// instruction-counting plugin (insn_count_plugin.cpp), it prints the name of each measurement in
// order, and the plugin writes the count at each mark.
// Usage: bulk_cost

#include <computation/bulk_computations.h>

#include <array>
#include <cstddef>
#include <iostream>
#include <string>
#include <utility>

#include "bulk_cost_loops.h"
#include "conversions.h"
#include "plain_formulas.h"

namespace {

constexpr std::size_t count = 4096;
using Values = std::array<double, count>;

Values values;
Values results;
void keep() { __asm__ volatile("" : : "r"(results.data()) : "memory"); }

constexpr std::array<const char*, 6> names = {"to_fahrenheit", "to_celsius", "to_miles",
                                              "to_kilometres", "to_degrees", "to_radians"};

template <typename Loop>
void measure(const std::string& name, Loop loop) {
  loop();
  computations_cost_mark();
  loop();
  computations_cost_mark();
  std::cout << name << '\n';
}

template <std::size_t index>
void conversion() {
  static constexpr testconversions::Entry entry = testconversions::conversions[index];
  computation::BulkComputations bulk;
  measure(std::string(names[index]) + " bulk", [&bulk] {
    (bulk.*entry.bulk)(values.data(), results.data(), count, entry.flag);
    keep();
  });
  measure(std::string(names[index]) + " loop", [] {
    loops::loops[index](values.data(), results.data(), count);
    keep();
  });
}

template <std::size_t... index>
void conversions(std::index_sequence<index...> /*indexes*/) {
  (conversion<index>(), ...);
}

}  // namespace

int main() {
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = -150.0 + static_cast<double>(i) * (400.0 / count);
  }
  conversions(std::make_index_sequence<names.size()>{});
  return 0;
}
