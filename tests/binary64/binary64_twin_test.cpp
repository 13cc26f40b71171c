// The library's own binary64 arithmetic, tried on every pair of operands of its small twin: the
// same algorithm built for a format of 4 exponent and 7 fraction bits, 4096 values of which
// every exponent difference, normalising shift, rounding case, subnormal and overflow occurs in
// some pair, through the same fast and general paths as binary64's. Each result is held against
// an exact reference of the test's own, in integers, so that the same test runs on any processor,
// wherever the library computes with its own arithmetic; where MPFR is at hand (built with
// COMPUTATIONS_TWIN_MPFR), that reference is held against MPFR on every pair too.
//
// The division's reciprocal is the one part that is not written over the format: it is of the
// divisor's significand set in 64 bits, the same function for every format, proven to its bounds
// for every divisor (binary64_reciprocal_proof.cpp). What the division takes from it
// is only that it is never too large; the twin shows that its quotient is then exact however far
// below the reciprocal is.

#ifdef COMPUTATIONS_TWIN_MPFR
#include <mpfr.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#ifdef COMPUTATIONS_TWIN_MPFR
#include <cmath>
#include <limits>
#endif

#include "binary64.h"

namespace {

namespace binary64 = computation::binary64;

using Twin = binary64::Format<4, 7>;
constexpr std::uint64_t values = std::uint64_t{1} << 12U;
constexpr unsigned fractionBits = Twin::fraction;
constexpr int shown = 10;  // failures reported before a test stops

// A finite twin value's magnitude, as a whole number of the smallest subnormal, 2^-13: below
// 2^21.
std::uint64_t magnitude(std::uint64_t bits) {
  const auto field = static_cast<unsigned>((bits >> fractionBits) & Twin::maxExponent);
  const std::uint64_t fraction = bits & Twin::fractionMask;
  return field == 0 ? fraction : (fraction | Twin::hiddenBit) << (field - 1);
}

// sign | the twin value nearest numerator / denominator * 2^-13, ties to even: the least
// quantum 2^(q - 13) (q >= 0) in which the value is below 2^8 quanta, the value rounded to a whole
// number m of them; then q * 2^7 + m is the bit pattern (m below 2^7 a subnormal, 2^8 after
// rounding the next exponent's first value), infinite from the exponent field maxExponent on.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the sign, then the value as a fraction
std::uint64_t nearest(std::uint64_t sign, std::uint64_t numerator, std::uint64_t denominator) {
  constexpr std::uint64_t infinite = std::uint64_t{Twin::maxExponent} << Twin::fraction;
  std::uint64_t q = 0;
  while (numerator >= denominator << (fractionBits + 1 + q)) {
    if (++q << fractionBits >= infinite) {
      return sign | Twin::infinity;
    }
  }
  const std::uint64_t quantum = denominator << q;
  std::uint64_t m = numerator / quantum;
  const std::uint64_t twiceRest = 2 * (numerator % quantum);
  if (twiceRest > quantum || (twiceRest == quantum && (m & 1U) != 0)) {
    ++m;
  }
  const std::uint64_t pattern = (q << fractionBits) + m;
  return sign | (pattern >= infinite ? Twin::infinity : pattern);
}

using Kind = binary64::Kind;

// The correctly rounded result of each operation, from IEEE 754's rules for the special values
// and the exact value otherwise; any NaN where it is a NaN.
std::uint64_t referenceAdd(std::uint64_t a, std::uint64_t b) {
  const Kind kindA = binary64::kind<Twin>(a);
  const Kind kindB = binary64::kind<Twin>(b);
  const std::uint64_t signA = a & Twin::signBit;
  const std::uint64_t signB = b & Twin::signBit;
  if (kindA == Kind::nan || kindB == Kind::nan ||
      (kindA == Kind::infinity && kindB == Kind::infinity && signA != signB)) {
    return Twin::defaultNaN;
  }
  if (kindA == Kind::infinity || kindB == Kind::infinity) {
    return kindA == Kind::infinity ? a : b;
  }
  if (kindA == Kind::zero && kindB == Kind::zero) {
    return signA & signB;  // -0 only for (-0) + (-0)
  }
  const std::uint64_t x = magnitude(a);
  const std::uint64_t y = magnitude(b);
  if (signA == signB) {
    return nearest(signA, x + y, 1);
  }
  if (x == y) {
    return 0;  // x - x is +0
  }
  return x > y ? nearest(signA, x - y, 1) : nearest(signB, y - x, 1);
}

std::uint64_t referenceSubtract(std::uint64_t a, std::uint64_t b) {
  return referenceAdd(a, b ^ Twin::signBit);
}

std::uint64_t referenceMultiply(std::uint64_t a, std::uint64_t b) {
  const Kind kindA = binary64::kind<Twin>(a);
  const Kind kindB = binary64::kind<Twin>(b);
  const std::uint64_t sign = (a ^ b) & Twin::signBit;
  if (kindA == Kind::nan || kindB == Kind::nan ||
      (kindA == Kind::infinity && kindB == Kind::zero) ||
      (kindA == Kind::zero && kindB == Kind::infinity)) {
    return Twin::defaultNaN;
  }
  if (kindA == Kind::infinity || kindB == Kind::infinity) {
    return sign | Twin::infinity;
  }
  // x 2^-13 * y 2^-13 = (x y / 2^13) 2^-13
  return nearest(sign, magnitude(a) * magnitude(b), std::uint64_t{1} << 13U);
}

std::uint64_t referenceDivide(std::uint64_t a, std::uint64_t b) {
  const Kind kindA = binary64::kind<Twin>(a);
  const Kind kindB = binary64::kind<Twin>(b);
  const std::uint64_t sign = (a ^ b) & Twin::signBit;
  if (kindA == Kind::nan || kindB == Kind::nan ||
      (kindA == Kind::infinity && kindB == Kind::infinity) ||
      (kindA == Kind::zero && kindB == Kind::zero)) {
    return Twin::defaultNaN;
  }
  if (kindA == Kind::infinity || kindB == Kind::zero) {
    return sign | Twin::infinity;
  }
  if (kindB == Kind::infinity) {
    return sign;
  }
  // x 2^-13 / (y 2^-13) = (x 2^13 / y) 2^-13
  return nearest(sign, magnitude(a) << 13U, magnitude(b));
}

bool sameResult(std::uint64_t actual, std::uint64_t wanted) {
  return binary64::kind<Twin>(wanted) == Kind::nan ? binary64::kind<Twin>(actual) == Kind::nan
                                                   : actual == wanted;
}

// A twin bit pattern and its value, exactly, as "-0x3a5 (-27 * 2^-13)".
std::string show(std::uint64_t bits) {
  std::ostringstream text;
  text << "0x" << std::hex << bits << std::dec << " (";
  switch (binary64::kind<Twin>(bits)) {
    case Kind::nan:
      text << "NaN";
      break;
    case Kind::infinity:
      text << ((bits & Twin::signBit) != 0 ? "-inf" : "inf");
      break;
    case Kind::zero:
    case Kind::finite:
      text << ((bits & Twin::signBit) != 0 ? "-" : "") << magnitude(bits) << " * 2^-13";
      break;
  }
  text << ")";
  return text.str();
}

using Operation = std::uint64_t (*)(std::uint64_t, std::uint64_t);
using Own = std::uint64_t (*)(std::uint64_t, std::uint64_t) noexcept;

// Every pair through one of the library's operations and its reference; the first few that
// differ are reported, and then the test stops.
void tryEveryPair(const char* name, Operation reference, Own own) {
  int mismatches = 0;
  for (std::uint64_t a = 0; a < values && mismatches < shown; ++a) {
    for (std::uint64_t b = 0; b < values && mismatches < shown; ++b) {
      const std::uint64_t wanted = reference(a, b);
      const std::uint64_t actual = own(a, b);
      if (!sameResult(actual, wanted)) {
        ++mismatches;
        ADD_FAILURE() << name << "(" << show(a) << ", " << show(b) << ")\n  gives " << show(actual)
                      << "\n  wants " << show(wanted);
      }
    }
  }
}

// Whether the reciprocal of each of the twin's significands y, set in 64 bits as the division sets
// it (d = y 2^(63 - 7)), is never above 2^126 / d = 2^(63 + 7) / y; the first few that are are
// reported. The division takes no more from it, and needs that much: from a reciprocal above, the
// quotient found may be too high, and the correction then starts from a remainder below zero,
// which it holds modulo 2^64, and takes some 2^56 steps to bring it below y. So the tests that
// divide stop instead.
bool reciprocalsNeverAbove() {
  constexpr unsigned shift = 63 - fractionBits;
  constexpr std::uint64_t twoTo63 = std::uint64_t{1} << 63U;
  int above = 0;
  for (std::uint64_t y = Twin::hiddenBit; y < 2 * Twin::hiddenBit; ++y) {
    const std::uint64_t v = binary64::reciprocal::approximation(y << shift);
    const std::uint64_t largest = (twoTo63 / y << fractionBits) + (twoTo63 % y << fractionBits) / y;
    if (v > largest && ++above <= shown) {
      ADD_FAILURE() << "the reciprocal of " << y << " 2^" << shift << " is " << v
                    << ", above 2^126 / d, which the division takes it never to be";
    }
  }
  return above == 0;
}

// Every quotient of the twin's significands (x in [y, 2y)), from its reciprocal and from that
// reciprocal lowered by any amount down to zero, the quotient found from it then anything from
// one unit to all of it too low: the exact remainder corrects each to the exact quotient, with
// the sticky bit set where it leaves a remainder.
TEST(OwnArithmeticTwin, CorrectsEveryQuotientWhateverTheReciprocalsErrorBelow) {
  if (!reciprocalsNeverAbove()) {
    return;
  }
  constexpr std::uint64_t smallest = Twin::hiddenBit;
  int wrong = 0;
  for (std::uint64_t y = smallest; y < 2 * smallest && wrong < shown; ++y) {
    const std::uint64_t v =
        binary64::reciprocal::approximation(y << static_cast<unsigned>(63 - Twin::fraction));
    for (std::uint64_t x = y; x < 2 * y && wrong < shown; ++x) {
      const std::uint64_t dividend = x << static_cast<unsigned>(binary64::top<Twin>);
      const std::uint64_t exact = dividend / y | (dividend % y != 0 ? 1 : 0);
      for (const std::uint64_t lower :
           std::array<std::uint64_t, 7>{0, 1, std::uint64_t{1} << 40U, std::uint64_t{1} << 50U,
                                        std::uint64_t{1} << 55U, std::uint64_t{1} << 58U, v}) {
        // Down to zero, not below: a reciprocal far too small lowered by more would wrap round
        // to one far above.
        const std::uint64_t lowered = v - std::min(lower, v);
        const std::uint64_t got = binary64::quotientOf<Twin>(x, y, lowered);
        if (got != exact && ++wrong <= shown) {
          ADD_FAILURE() << x << " / " << y << " with the reciprocal lowered to " << lowered << ": "
                        << got << ", not " << exact;
        }
      }
    }
  }
}

TEST(OwnArithmeticTwin, AddsEveryPairCorrectly) {
  tryEveryPair("add", referenceAdd, binary64::add<Twin>);
}
TEST(OwnArithmeticTwin, SubtractsEveryPairCorrectly) {
  tryEveryPair("subtract", referenceSubtract, binary64::subtract<Twin>);
}
// The sums and differences with a constant, which take a path of their own where it is a power
// of two: every one of the twin's, 28 of either sign, against every operand.
TEST(OwnArithmeticTwin, AddsEveryConstantCorrectly) {
  tryEveryPair("addConstant", referenceAdd, binary64::addConstant<Twin>);
}
TEST(OwnArithmeticTwin, SubtractsEveryConstantCorrectly) {
  tryEveryPair("subtractConstant", referenceSubtract, binary64::subtractConstant<Twin>);
}
TEST(OwnArithmeticTwin, MultipliesEveryPairCorrectly) {
  tryEveryPair("multiply", referenceMultiply, binary64::multiply<Twin>);
}
TEST(OwnArithmeticTwin, DividesEveryPairCorrectly) {
  if (reciprocalsNeverAbove()) {
    tryEveryPair("divide", referenceDivide, binary64::divide<Twin>);
  }
}

#ifdef COMPUTATIONS_TWIN_MPFR

// The value of a twin bit pattern, exactly, as a double.
double value(std::uint64_t bits) {
  double result = 0;
  switch (binary64::kind<Twin>(bits)) {
    case Kind::nan:
      result = std::numeric_limits<double>::quiet_NaN();
      break;
    case Kind::infinity:
      result = std::numeric_limits<double>::infinity();
      break;
    case Kind::zero:
    case Kind::finite:
      result = std::ldexp(static_cast<double>(magnitude(bits)), -13);
      break;
  }
  return (bits & Twin::signBit) != 0 ? -result : result;
}

// The twin bit pattern of a double that the twin holds exactly.
std::uint64_t pattern(double v) {
  const std::uint64_t sign = std::signbit(v) ? Twin::signBit : 0;
  if (std::isnan(v)) {
    return Twin::defaultNaN;
  }
  if (std::isinf(v)) {
    return sign | Twin::infinity;
  }
  return nearest(sign, static_cast<std::uint64_t>(std::ldexp(std::fabs(v), 13)), 1);
}

using Mpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The reference against MPFR, which rounds correctly at the twin's precision and exponent
// range, subnormals included, on every pair.
void holdReferenceToMpfr(const char* name, Mpfr mpfr, Operation reference) {
  // The twin's precision and exponent range in MPFR's terms, a significand in [1/2, 1): 8 bits;
  // the smallest subnormal 2^-13 is 2^-12 / 2, and everything from 2^8 up overflows.
  mpfr_set_emin(2 - Twin::bias - Twin::fraction);
  mpfr_set_emax(Twin::bias + 1);
  mpfr_t x;
  mpfr_t y;
  mpfr_init2(x, Twin::fraction + 1);
  mpfr_init2(y, Twin::fraction + 1);
  int mismatches = 0;
  for (std::uint64_t a = 0; a < values && mismatches < shown; ++a) {
    for (std::uint64_t b = 0; b < values && mismatches < shown; ++b) {
      mpfr_set_d(x, value(a), MPFR_RNDN);
      mpfr_set_d(y, value(b), MPFR_RNDN);
      mpfr_subnormalize(x, mpfr(x, x, y, MPFR_RNDN), MPFR_RNDN);
      const std::uint64_t wanted = pattern(mpfr_get_d(x, MPFR_RNDN));
      const std::uint64_t actual = reference(a, b);
      if (!sameResult(actual, wanted)) {
        ++mismatches;
        ADD_FAILURE() << "the reference's " << name << "(" << show(a) << ", " << show(b)
                      << ")\n  gives " << show(actual) << "\n  MPFR " << show(wanted);
      }
    }
  }
  mpfr_clear(x);
  mpfr_clear(y);
}

TEST(TwinReference, AddsAsMpfrDoes) { holdReferenceToMpfr("add", mpfr_add, referenceAdd); }
TEST(TwinReference, SubtractsAsMpfrDoes) {
  holdReferenceToMpfr("subtract", mpfr_sub, referenceSubtract);
}
TEST(TwinReference, MultipliesAsMpfrDoes) {
  holdReferenceToMpfr("multiply", mpfr_mul, referenceMultiply);
}
TEST(TwinReference, DividesAsMpfrDoes) { holdReferenceToMpfr("divide", mpfr_div, referenceDivide); }

#endif

}  // namespace
