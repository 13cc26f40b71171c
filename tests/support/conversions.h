// The six conversions, through both units, in the order every test, the reference file and the
// benchmark take them.

#ifndef COMPUTATIONS_TESTS_SUPPORT_CONVERSIONS_H
#define COMPUTATIONS_TESTS_SUPPORT_CONVERSIONS_H

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "conversion.h"

namespace testconversions {

using computation::BulkComputations;
using computation::Computations;
using computation::Conversion;
using computation::indexOf;

// A conversion, through either unit: its operation, flag and functions.
struct Entry {
  const char* operation;
  bool flag;
  double (Computations::*single)(double, bool) noexcept;
  void (BulkComputations::*bulk)(const double*, double*, std::size_t, bool) noexcept;

  // As in "convTemp(x, true)".
  [[nodiscard]] std::string name() const {
    return std::string(operation) + (flag ? "(x, true)" : "(x, false)");
  }
};

// In the order of Conversion.
inline constexpr std::array<Entry, computation::conversionCount> conversions = {{
    {"convTemp", true, &Computations::convTemp, &BulkComputations::convTemp},
    {"convTemp", false, &Computations::convTemp, &BulkComputations::convTemp},
    {"convDistance", true, &Computations::convDistance, &BulkComputations::convDistance},
    {"convDistance", false, &Computations::convDistance, &BulkComputations::convDistance},
    {"convAngle", true, &Computations::convAngle, &BulkComputations::convAngle},
    {"convAngle", false, &Computations::convAngle, &BulkComputations::convAngle},
}};

// A conversion's entry.
constexpr const Entry& entryOf(Conversion conversion) {
  return conversions.at(indexOf(conversion));
}

template <typename Each, std::size_t... index>
void forEachOf(Each& each, std::index_sequence<index...> /*indexes*/) {
  (each(std::integral_constant<std::size_t, index>{}), ...);
}

// Calls each(index) for every conversion in turn, index a compile-time constant: a call through
// conversions[index] there is a direct call, which link-time optimisation can inline into the
// caller, under the caller's flags, as it would into a user's loop.
template <typename Each>
void forEach(Each each) {
  forEachOf(each, std::make_index_sequence<conversions.size()>{});
}

// The single-value conversion of value; a direct call, index being a compile-time constant.
template <std::size_t index>
double convert(Computations& conv, double value) {
  constexpr Entry conversion = conversions[index];
  return (conv.*conversion.single)(value, conversion.flag);
}

}  // namespace testconversions

#endif  // COMPUTATIONS_TESTS_SUPPORT_CONVERSIONS_H
