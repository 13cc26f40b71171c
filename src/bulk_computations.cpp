// The bulk unit: whole arrays through the conversions' steps, on the widest vectors the processor
// has, in the default floating-point environment whatever the caller's.

#include <computation/bulk_computations.h>

#include <cstddef>

#include "bulk_paths.h"

namespace computation {
namespace {

void convert(Conversion conversion, const double* values, double* results,
             std::size_t count) noexcept {
  if (count == 0) {
    return;
  }
  convertAsTheUnitDoes(conversion, values, results, count);
}

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convTemp(const double* values, double* results, std::size_t count,
                                bool toFahrenheit) noexcept {
  convert(toFahrenheit ? Conversion::toFahrenheit : Conversion::toCelsius, values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convDistance(const double* values, double* results, std::size_t count,
                                    bool toMiles) noexcept {
  convert(toMiles ? Conversion::toMiles : Conversion::toKilometres, values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convAngle(const double* values, double* results, std::size_t count,
                                 bool toDegrees) noexcept {
  convert(toDegrees ? Conversion::toDegrees : Conversion::toRadians, values, results, count);
}

}  // namespace computation
