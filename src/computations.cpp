#include <computation/computations.h>

#include <cfloat>
#include <limits>

// The results are promised bit for bit, so a build that would change them must not compile. The
// build turns contraction off and fast-math off for this file; these checks catch what no flag here
// can undo, or a build made without those flags.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "computations: fast-math (-ffast-math, -Ofast, -ffinite-math-only) would change the results"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
// Evaluating in wider precision (FLT_EVAL_METHOD 2, as x87 does) rounds twice; SSE2 arithmetic
// (-msse2 -mfpmath=sse) rounds each double operation once.
#error "computations: double arithmetic is carried in wider precision; build with -mfpmath=sse"
#endif
static_assert(std::numeric_limits<double>::is_iec559,
              "computations needs IEEE 754 binary64 doubles");

namespace computation {
namespace {

constexpr double fahrenheitPerCelsius = 1.8;
constexpr double fahrenheitOffset = 32.0;
constexpr double kilometresPerMile = 1.60934;
constexpr double degreesPerHalfTurn = 180.0;
constexpr double pi = 3.141592653589793;

}  // namespace

// Each step is its own statement so that the sequence of roundings reads as it is computed; the
// build keeps the compiler from fusing or reordering them. The operations are members, called
// through an instance, although they use none of it: that is the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convTemp(double value, bool toFahrenheit) noexcept {
  if (toFahrenheit) {
    const double product = fahrenheitPerCelsius * value;
    return product + fahrenheitOffset;
  }
  const double difference = value - fahrenheitOffset;
  return difference / fahrenheitPerCelsius;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convDistance(double value, bool toMiles) noexcept {
  if (toMiles) {
    return value / kilometresPerMile;
  }
  return kilometresPerMile * value;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
double Computations::convAngle(double value, bool toDegrees) noexcept {
  if (toDegrees) {
    const double product = degreesPerHalfTurn * value;
    return product / pi;
  }
  const double product = pi * value;
  return product / degreesPerHalfTurn;
}

}  // namespace computation
