#include <computation/computations.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using computation::Computations;
using Conversion = double (Computations::*)(double, bool) noexcept;

// An empty, trivial class: callers may create, copy and drop instances freely, and nothing
// carries over from one call to the next.
static_assert(std::is_empty_v<Computations>);
static_assert(!std::is_polymorphic_v<Computations>);
static_assert(std::is_trivially_default_constructible_v<Computations>);
static_assert(std::is_trivially_destructible_v<Computations>);

std::uint64_t bits(double value) {
  std::uint64_t result = 0;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

std::string describe(double value) {
  std::ostringstream text;
  text << std::setprecision(17) << value << " (0x" << std::hex << std::uppercase
       << std::setfill('0') << std::setw(16) << bits(value) << ")";
  return text.str();
}

struct Case {
  const char* operation;
  Conversion conversion;
  double value;
  bool flag;
  double expected;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.141592653589793;

// Each expected value is the correctly rounded result of every step in turn. The comments name the
// fault that would give a different result.
const std::vector<Case> cases = {
    {"convTemp", &Computations::convTemp, -40.0, true, -40.0},
    {"convTemp", &Computations::convTemp, -40.0, false, -40.0},
    {"convTemp", &Computations::convTemp, 100.0, true, 212.0},
    {"convTemp", &Computations::convTemp, 212.0, false, 100.0},
    {"convTemp", &Computations::convTemp, 0.0, true, 32.0},
    {"convTemp", &Computations::convTemp, 32.0, false, 0.0},
    {"convTemp", &Computations::convTemp, 0.0, false, -17.77777777777778},
    // Multiplying by the reciprocal of 1.8 gives -15.555555555555557.
    {"convTemp", &Computations::convTemp, 4.0, false, -15.555555555555555},
    // A fused multiply-add gives -127.3.
    {"convTemp", &Computations::convTemp, -88.5, true, -127.30000000000001},
    {"convTemp", &Computations::convTemp, -0.0, true, 32.0},
    {"convTemp", &Computations::convTemp, inf, true, inf},
    {"convTemp", &Computations::convTemp, -inf, false, -inf},

    {"convDistance", &Computations::convDistance, 1.0, true, 0.6213727366498067},
    {"convDistance", &Computations::convDistance, 1.0, false, 1.60934},
    // Multiplying by the reciprocal gives 13.048827469645941.
    {"convDistance", &Computations::convDistance, 21.0, true, 13.048827469645943},
    {"convDistance", &Computations::convDistance, -0.0, true, -0.0},
    {"convDistance", &Computations::convDistance, -0.0, false, -0.0},
    {"convDistance", &Computations::convDistance, -inf, true, -inf},

    {"convAngle", &Computations::convAngle, pi, true, 180.0},
    {"convAngle", &Computations::convAngle, 180.0, false, pi},
    {"convAngle", &Computations::convAngle, 90.0, false, 1.5707963267948966},
    // A precomputed 180/pi gives 630.2535746439055.
    {"convAngle", &Computations::convAngle, 11.0, true, 630.2535746439056},
    // A precomputed pi/180 gives 0.05235987755982989.
    {"convAngle", &Computations::convAngle, 3.0, false, 0.05235987755982988},
    // The product overflows before the division, which a reordering would hide.
    {"convAngle", &Computations::convAngle, 1e306, true, inf},
    {"convAngle", &Computations::convAngle, 1e308, false, inf},
    {"convAngle", &Computations::convAngle, -0.0, true, -0.0},
    {"convAngle", &Computations::convAngle, -0.0, false, -0.0},

    {"convTemp", &Computations::convTemp, nan, true, nan},
    {"convTemp", &Computations::convTemp, nan, false, nan},
    {"convDistance", &Computations::convDistance, nan, true, nan},
    {"convDistance", &Computations::convDistance, nan, false, nan},
    {"convAngle", &Computations::convAngle, nan, true, nan},
    {"convAngle", &Computations::convAngle, nan, false, nan},
};

TEST(Conversions, AreExactBitForBit) {
  Computations conversions;
  for (const Case& c : cases) {
    const double actual = (conversions.*c.conversion)(c.value, c.flag);
    const bool same =
        std::isnan(c.expected) ? std::isnan(actual) : bits(actual) == bits(c.expected);
    EXPECT_TRUE(same) << c.operation << "(" << describe(c.value) << ", " << std::boolalpha << c.flag
                      << ")\n  gives " << describe(actual) << "\n  wants " << describe(c.expected);
  }
}

}  // namespace
