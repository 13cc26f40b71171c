// The bulk unit: whole arrays through the conversions' steps, on the widest vectors the processor
// has, in the default floating-point environment whatever the caller's.

#include <computation/bulk_computations.h>

#include <cstddef>
#include <cstdint>

#include "exact.h"

// The steps are those of the single-value unit (formulas-inl.h), each rounded on its own whatever
// the build, here on whole vectors of values: IEEE 754 rounds each lane of a vector operation
// exactly as it rounds the same operation on one double, so the bits are the same. Where the
// library computes with its own arithmetic, they take one value at a time.

// The steps and loops as the baseline instruction set compiles them.
#define COMPUTATIONS_TARGET baseline
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET

// The same on x86-64 for AVX2, chosen at run time where the processor has it, compiled for AVX2
// whatever flags compile the file. A test build defines COMPUTATIONS_BULK_BASELINE to run the
// baseline path on any processor.
#if defined(__x86_64__) && defined(COMPUTATIONS_BULK_SSE2) && !defined(COMPUTATIONS_BULK_BASELINE)
// NOLINTBEGIN(cppcoreguidelines-macro-usage): chooses code that cannot compile elsewhere
#define COMPUTATIONS_BULK_AVX2 1
#define COMPUTATIONS_TARGET avx2
#define COMPUTATIONS_TARGET_AVX2 1
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_AVX2
#endif

#include "fp_environment.h"
#include "machine.h"

#if defined(COMPUTATIONS_BULK_REPORT_PATH)
// A test build records the instruction set that the last call's loops ran on, so that a test can
// hold the choice made at run time to what the processor has.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written by every call
const char* computations_bulk_path = "";
}
#endif

namespace computation {
namespace {

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operations' arguments, in their order
Plan planFor(const double* values, const double* results, std::size_t count) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): comparing addresses of arrays that
  // may or may not be one, which pointer comparison does not define
  const auto in = reinterpret_cast<std::uintptr_t>(values);
  const auto out = reinterpret_cast<std::uintptr_t>(results);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  if (out > in && (out - in) / sizeof(double) < count) {
    return Plan::downward;
  }
#if defined(COMPUTATIONS_BULK_SSE2)
  // A test build defines COMPUTATIONS_BULK_STREAMING to stream arrays of any size.
#if defined(COMPUTATIONS_BULK_STREAMING)
  return Plan::streaming;
#endif
  const std::size_t cache = machine().lastLevelCache;
  if (cache != 0 && count > cache / sizeof(double)) {
    return Plan::streaming;
  }
#endif
  return Plan::upward;
}

void reportPath([[maybe_unused]] const char* path) noexcept {
#if defined(COMPUTATIONS_BULK_REPORT_PATH)
  computations_bulk_path = path;
#endif
}

void convert(Conversion conversion, const double* values, double* results,
             std::size_t count) noexcept {
  if (count == 0) {
    return;
  }
#if !COMPUTATIONS_OWN_ARITHMETIC
  [[maybe_unused]] const DefaultEnvironment environment;
#endif
  const Plan plan = planFor(values, results, count);
#if defined(COMPUTATIONS_BULK_AVX2)
  if (machine().avx2) {
    reportPath("avx2");
    avx2::run(conversion, values, results, count, plan);
    return;
  }
#endif
  reportPath("baseline");
  baseline::run(conversion, values, results, count, plan);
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
