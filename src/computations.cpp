// The single-value unit: each conversion's steps on one value.

#include <computation/computations.h>

#include "target.h"

// The steps, each rounded on its own whatever the build, for the baseline instruction set; on
// 32-bit x86 on x87 also for SSE2, taken where the processor has it.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' inclusions
#define COMPUTATIONS_SETS_FILE "single-inl.h"
#define COMPUTATIONS_SETS COMPUTATIONS_SINGLE_SETS
#include "sets.h"
#undef COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_SETS
// NOLINTEND(cppcoreguidelines-macro-usage)

#include <array>
#include <cstdint>
#include <cstring>

#include "dispatch.h"

namespace computation {
namespace {

#if COMPUTATIONS_SINGLE_SETS
// An operation on one set (single-inl.h): the instance's address, the value's bit pattern and the
// flag.
using Operation = double (*)(const void*, std::uint64_t, bool) noexcept;
using Signature = double(const void*, std::uint64_t, bool);

// The copies of each operation, the widest set's first.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' tables
#define COMPUTATIONS_COPY(set, bit) Copy<Operation>{bit, &set::COMPUTATIONS_OPERATION},
#define COMPUTATIONS_OPERATION temp
inline constexpr std::array temps = {COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_COPY)
                                         Copy<Operation>{0, &baseline::temp}};
#undef COMPUTATIONS_OPERATION
#define COMPUTATIONS_OPERATION distance
inline constexpr std::array distances = {COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_COPY)
                                             Copy<Operation>{0, &baseline::distance}};
#undef COMPUTATIONS_OPERATION
#define COMPUTATIONS_OPERATION angle
inline constexpr std::array angles = {COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_COPY)
                                          Copy<Operation>{0, &baseline::angle}};
#undef COMPUTATIONS_OPERATION
#undef COMPUTATIONS_COPY
// NOLINTEND(cppcoreguidelines-macro-usage)

// The operation of copies for the widest set the processor has, on the value's bit pattern: a
// jump to it.
template <const auto& copies>
[[gnu::always_inline]] inline double convert(const void* instance, double value,
                                             bool flag) noexcept {
  std::uint64_t pattern = 0;
  std::memcpy(&pattern, &value, sizeof pattern);
  return Dispatched<copies, Signature>::through()(instance, pattern, flag);
}
#endif

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
#if COMPUTATIONS_SINGLE_SETS
  return convert<temps>(this, value, toFahrenheit);
#else
  return baseline::convTemp(value, toFahrenheit);
#endif
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
#if COMPUTATIONS_SINGLE_SETS
  return convert<distances>(this, value, toMiles);
#else
  return baseline::convDistance(value, toMiles);
#endif
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
#if COMPUTATIONS_SINGLE_SETS
  return convert<angles>(this, value, toDegrees);
#else
  return baseline::convAngle(value, toDegrees);
#endif
}

}  // namespace computation
