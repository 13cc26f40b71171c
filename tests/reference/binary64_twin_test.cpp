// The library's own binary64 arithmetic, tried on every pair of operands of its small twin: the
// same algorithm built for a format of 4 exponent and 7 fraction bits, 4096 values of which
// every exponent difference, normalising shift, rounding case, subnormal and overflow occurs in
// some pair, through the same fast and general paths as binary64's. Each result is held against
// MPFR, which rounds correctly at that format's precision and exponent range, subnormals
// included.
//
// The division's reciprocal is the one part that is not written over the format: it is of the
// divisor's significand set in 64 bits, the same function for every format, and its own test
// (tests/unit/binary64_test.cpp) holds it to its bounds. What the division takes from it is only
// that it is never too large; the twin shows that its quotient is then exact however far below
// the reciprocal is.

#include <mpfr.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "binary64.h"

namespace {

namespace binary64 = computation::binary64;

using Twin = binary64::Format<4, 7>;
constexpr std::uint64_t values = std::uint64_t{1} << 12U;

// The value of a twin bit pattern, exactly, as a double.
double value(std::uint64_t bits) {
  const int field = static_cast<int>((bits >> Twin::fraction) & Twin::maxExponent);
  const std::uint64_t fraction = bits & Twin::fractionMask;
  double magnitude = 0;
  if (field == Twin::maxExponent) {
    magnitude = fraction != 0 ? std::numeric_limits<double>::quiet_NaN()
                              : std::numeric_limits<double>::infinity();
  } else if (field == 0) {
    magnitude = std::ldexp(static_cast<double>(fraction), 1 - Twin::bias - Twin::fraction);
  } else {
    magnitude = std::ldexp(static_cast<double>(fraction | Twin::hiddenBit),
                           field - Twin::bias - Twin::fraction);
  }
  return (bits & Twin::signBit) != 0 ? -magnitude : magnitude;
}

// The twin bit pattern of a double that the twin holds exactly.
std::uint64_t pattern(double v) {
  const std::uint64_t sign = std::signbit(v) ? Twin::signBit : 0;
  const double magnitude = std::fabs(v);
  if (std::isnan(magnitude)) {
    return Twin::defaultNaN;
  }
  if (std::isinf(magnitude)) {
    return sign | Twin::infinity;
  }
  if (magnitude == 0) {
    return sign;
  }
  int exponent = 0;
  std::frexp(magnitude, &exponent);  // magnitude in [2^(exponent - 1), 2^exponent)
  const int field = exponent - 1 + Twin::bias;
  if (field < 1) {
    return sign |
           static_cast<std::uint64_t>(std::ldexp(magnitude, Twin::bias - 1 + Twin::fraction));
  }
  const auto significand =
      static_cast<std::uint64_t>(std::ldexp(magnitude, Twin::fraction - exponent + 1));
  return sign | (static_cast<std::uint64_t>(field) << Twin::fraction) |
         (significand & Twin::fractionMask);
}

std::string show(std::uint64_t bits) {
  std::ostringstream text;
  text << value(bits) << " (0x" << std::hex << bits << ")";
  return text.str();
}

using Reference = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using Own = std::uint64_t (*)(std::uint64_t, std::uint64_t) noexcept;

void tryEveryPair(const char* name, Reference reference, Own own) {
  // The twin's precision and exponent range in MPFR's terms, a significand in [1/2, 1): 8 bits;
  // the smallest subnormal 2^-13 is 2^-12 / 2, and everything from 2^8 up overflows.
  mpfr_set_emin(2 - Twin::bias - Twin::fraction);
  mpfr_set_emax(Twin::bias + 1);
  mpfr_t x;
  mpfr_t y;
  mpfr_init2(x, Twin::fraction + 1);
  mpfr_init2(y, Twin::fraction + 1);
  int mismatches = 0;
  for (std::uint64_t a = 0; a < values; ++a) {
    for (std::uint64_t b = 0; b < values; ++b) {
      mpfr_set_d(x, value(a), MPFR_RNDN);
      mpfr_set_d(y, value(b), MPFR_RNDN);
      mpfr_subnormalize(x, reference(x, x, y, MPFR_RNDN), MPFR_RNDN);
      const std::uint64_t wanted = pattern(mpfr_get_d(x, MPFR_RNDN));
      const std::uint64_t actual = own(a, b);
      const bool right = binary64::kind<Twin>(wanted) == binary64::Kind::nan
                             ? binary64::kind<Twin>(actual) == binary64::Kind::nan
                             : actual == wanted;
      if (!right && ++mismatches <= 10) {
        ADD_FAILURE() << name << "(" << show(a) << ", " << show(b) << ")\n  gives " << show(actual)
                      << "\n  wants " << show(wanted);
      }
    }
  }
  mpfr_clear(x);
  mpfr_clear(y);
  EXPECT_EQ(mismatches, 0) << name;
}

// Every quotient of the twin's significands (x in [y, 2y)), from its reciprocal and from that
// reciprocal lowered by any amount down to zero, the quotient found from it then anything from
// one unit to all of it too low: the exact remainder corrects each to the exact quotient, with
// the sticky bit set where it leaves a remainder.
TEST(OwnArithmeticTwin, CorrectsEveryQuotientWhateverTheReciprocalsErrorBelow) {
  constexpr std::uint64_t smallest = Twin::hiddenBit;
  int wrong = 0;
  for (std::uint64_t y = smallest; y < 2 * smallest; ++y) {
    const std::uint64_t v =
        binary64::reciprocal::of(y << static_cast<unsigned>(63 - Twin::fraction));
    for (std::uint64_t x = y; x < 2 * y; ++x) {
      const std::uint64_t dividend = x << static_cast<unsigned>(binary64::top<Twin>);
      const std::uint64_t exact = dividend / y | (dividend % y != 0 ? 1 : 0);
      for (const std::uint64_t lower :
           std::array<std::uint64_t, 7>{0, 1, std::uint64_t{1} << 40U, std::uint64_t{1} << 50U,
                                        std::uint64_t{1} << 55U, std::uint64_t{1} << 58U, v}) {
        const std::uint64_t got = binary64::quotientOf<Twin>(x, y, v - lower);
        if (got != exact && ++wrong <= 10) {
          ADD_FAILURE() << x << " / " << y << " with the reciprocal lowered by " << lower << ": "
                        << got << ", not " << exact;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(OwnArithmeticTwin, AddsEveryPairCorrectly) {
  tryEveryPair("add", mpfr_add, binary64::add<Twin>);
}
TEST(OwnArithmeticTwin, SubtractsEveryPairCorrectly) {
  tryEveryPair("subtract", mpfr_sub, binary64::subtract<Twin>);
}
// The sums and differences with a constant, which take a path of their own where it is a power
// of two: every one of the twin's, 28 of either sign, against every operand.
TEST(OwnArithmeticTwin, AddsEveryConstantCorrectly) {
  tryEveryPair("addConstant", mpfr_add, binary64::addConstant<Twin>);
}
TEST(OwnArithmeticTwin, SubtractsEveryConstantCorrectly) {
  tryEveryPair("subtractConstant", mpfr_sub, binary64::subtractConstant<Twin>);
}
TEST(OwnArithmeticTwin, MultipliesEveryPairCorrectly) {
  tryEveryPair("multiply", mpfr_mul, binary64::multiply<Twin>);
}
TEST(OwnArithmeticTwin, DividesEveryPairCorrectly) {
  tryEveryPair("divide", mpfr_div, binary64::divide<Twin>);
}

}  // namespace
