// The six conversions by number, in the order every table of the units, their tests and the
// benchmarks takes them.
//
// Private to the library's sources, and to its tests and benchmarks.

#ifndef COMPUTATIONS_SRC_CONVERSION_H
#define COMPUTATIONS_SRC_CONVERSION_H

#include <cstddef>

namespace computation {

// A type, which defines no symbol: the tests' tables can hold it.
enum class Conversion { toFahrenheit, toCelsius, toMiles, toKilometres, toDegrees, toRadians };

// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

inline constexpr std::size_t conversionCount = 6;

// A conversion's place in such a table.
constexpr std::size_t indexOf(Conversion conversion) noexcept {
  return static_cast<std::size_t>(conversion);
}

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_CONVERSION_H
