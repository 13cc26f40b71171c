#include <computation/computations.h>

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <vector>

#include "bits.h"

namespace {

using computation::Computations;

// An empty, trivial class: callers may create, copy and drop instances freely, and nothing
// carries over from one call to the next.
static_assert(std::is_empty_v<Computations>);
static_assert(!std::is_polymorphic_v<Computations>);
static_assert(std::is_trivially_default_constructible_v<Computations>);
static_assert(std::is_trivially_destructible_v<Computations>);

using testbits::describe;

enum class Operation { temp, distance, angle };

struct Case {
  Operation operation;
  double value;
  bool flag;
  double expected;
};

// Each operation is called directly, not through a pointer, so that a build with link-time
// optimisation inlines it here, where the caller's own flags would fuse or reorder it.
double convert(Computations& conv, Operation operation, double value, bool flag) {
  switch (operation) {
    case Operation::temp:
      return conv.convTemp(value, flag);
    case Operation::distance:
      return conv.convDistance(value, flag);
    case Operation::angle:
      return conv.convAngle(value, flag);
  }
  return std::numeric_limits<double>::signaling_NaN();
}

const char* name(Operation operation) {
  switch (operation) {
    case Operation::temp:
      return "convTemp";
    case Operation::distance:
      return "convDistance";
    case Operation::angle:
      return "convAngle";
  }
  return "?";
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.141592653589793;

// Each expected value is the correctly rounded result of every step in turn. The comments name the
// fault that would give a different result.
const std::vector<Case> cases = {
    {Operation::temp, -40.0, true, -40.0},
    {Operation::temp, -40.0, false, -40.0},
    {Operation::temp, 100.0, true, 212.0},
    {Operation::temp, 212.0, false, 100.0},
    {Operation::temp, 0.0, true, 32.0},
    {Operation::temp, 32.0, false, 0.0},
    {Operation::temp, 0.0, false, -17.77777777777778},
    // Multiplying by the reciprocal of 1.8 gives -15.555555555555557.
    {Operation::temp, 4.0, false, -15.555555555555555},
    // A fused multiply-add gives -127.3.
    {Operation::temp, -88.5, true, -127.30000000000001},
    {Operation::temp, -0.0, true, 32.0},
    {Operation::temp, inf, true, inf},
    {Operation::temp, -inf, false, -inf},

    {Operation::distance, 1.0, true, 0.6213727366498067},
    {Operation::distance, 1.0, false, 1.60934},
    // Multiplying by the reciprocal gives 13.048827469645941.
    {Operation::distance, 21.0, true, 13.048827469645943},
    {Operation::distance, -0.0, true, -0.0},
    {Operation::distance, -0.0, false, -0.0},
    {Operation::distance, -inf, true, -inf},

    {Operation::angle, pi, true, 180.0},
    {Operation::angle, 180.0, false, pi},
    {Operation::angle, 90.0, false, 1.5707963267948966},
    // A precomputed 180/pi gives 630.2535746439055.
    {Operation::angle, 11.0, true, 630.2535746439056},
    // A precomputed pi/180 gives 0.05235987755982989.
    {Operation::angle, 3.0, false, 0.05235987755982988},
    // The product overflows before the division, which a reordering would hide.
    {Operation::angle, 1e306, true, inf},
    {Operation::angle, 1e308, false, inf},
    {Operation::angle, -0.0, true, -0.0},
    {Operation::angle, -0.0, false, -0.0},

    {Operation::temp, nan, true, nan},
    {Operation::temp, nan, false, nan},
    {Operation::distance, nan, true, nan},
    {Operation::distance, nan, false, nan},
    {Operation::angle, nan, true, nan},
    {Operation::angle, nan, false, nan},
};

TEST(Conversions, AreExactBitForBit) {
  Computations conversions;
  for (const Case& c : cases) {
    const double actual = convert(conversions, c.operation, c.value, c.flag);
    EXPECT_TRUE(testbits::same(actual, c.expected))
        << name(c.operation) << "(" << describe(c.value) << ", " << std::boolalpha << c.flag
        << ")\n  gives " << describe(actual) << "\n  wants " << describe(c.expected);
  }
}

}  // namespace
