// The bulk unit: whole arrays through the conversions' steps, on the widest vectors the processor
// has, in the default floating-point environment whatever the caller's.

#include <computation/bulk_computations.h>

#include <cstddef>

#include "bulk_sets.h"

namespace computation {
namespace {

template <Conversion conversion>
void convert(const double* values, double* results, std::size_t count) noexcept {
  if (count == 0) {
    return;
  }
  convertAsTheUnitDoes<conversion>(values, results, count);
}

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convTemp(const double* values, double* results, std::size_t count,
                                bool toFahrenheit) noexcept {
  toFahrenheit ? convert<Conversion::toFahrenheit>(values, results, count)
               : convert<Conversion::toCelsius>(values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convDistance(const double* values, double* results, std::size_t count,
                                    bool toMiles) noexcept {
  toMiles ? convert<Conversion::toMiles>(values, results, count)
          : convert<Conversion::toKilometres>(values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convAngle(const double* values, double* results, std::size_t count,
                                 bool toDegrees) noexcept {
  toDegrees ? convert<Conversion::toDegrees>(values, results, count)
            : convert<Conversion::toRadians>(values, results, count);
}

}  // namespace computation
