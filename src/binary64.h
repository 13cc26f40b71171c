// The library's own IEEE 754 binary64 arithmetic: addition, subtraction, multiplication and
// division rounded to nearest, ties to even, computed on the bit patterns with integers only.
//
// It is what the library computes with where the processor's own double arithmetic does not round
// each operation once to binary64. Without a double-precision FPU, double operations are calls
// into the compiler's runtime library, whose routines are not correctly rounded everywhere: GCC
// 12's ARM addition gives 32 + -4.2157510907664595e-09 as 0x403FFFFFFFEDE4BB, one unit too low,
// having folded the bits that decide the rounding into a sticky bit before shifting the sum back
// left. An x87 or m68k FPU rounds to its wider format first and to binary64 again on the way out.
// Integer arithmetic is the same on every processor, and no floating-point option changes it.
//
// Written once for any binary interchange format of 64 bits or fewer, named by its exponent and
// fraction widths, so that the tests can also build a twin small enough to try on every pair of
// operands (4 exponent and 7 fraction bits) and compare each result with a correctly rounded
// reference: every exponent difference, normalising shift, rounding case, subnormal and overflow
// path of the algorithm is then exercised, in the same layout of working bits as binary64's.
//
// Special values as IEEE 754 gives them when rounding to nearest: subnormal operands and results,
// overflow to infinity, x - x = +0 while (-0) + (-0) = -0, the sign of a product or quotient from
// its operands' (zeros and infinities included), inf - inf, 0 * inf, 0 / 0 and inf / inf a NaN.
// A NaN operand gives a NaN: the first NaN operand, made quiet; an invalid operation gives the
// format's default quiet NaN. No exception flag is raised.
//
// Every function is a pure function of its arguments, with internal linkage: no unit defines a
// name of it that a program could link to.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_H
#define COMPUTATIONS_SRC_BINARY64_H

#include <cstdint>

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64 {

// A binary interchange format; its bit patterns are held in the low bits of a std::uint64_t.
template <int exponentBits, int fractionBits>
struct Format {
  // The working layout below needs the significand, extraBits more and a carry in 64 bits.
  static_assert(exponentBits >= 2 && exponentBits <= 11 && fractionBits >= 2 && fractionBits <= 52);

  static constexpr int fraction = fractionBits;
  static constexpr int maxExponent = (1 << exponentBits) - 1;  // biased: infinities and NaNs
  static constexpr int bias = (1 << (exponentBits - 1)) - 1;
  static constexpr std::uint64_t hiddenBit = std::uint64_t{1} << fraction;
  static constexpr std::uint64_t fractionMask = hiddenBit - 1;
  static constexpr std::uint64_t signBit = std::uint64_t{1} << (exponentBits + fraction);
  static constexpr std::uint64_t infinity = std::uint64_t{maxExponent} << fraction;
  static constexpr std::uint64_t quietBit = hiddenBit >> 1;
  static constexpr std::uint64_t defaultNaN = infinity | quietBit;
};

using Double = Format<11, 52>;

// Significands are worked on as integers with extraBits bits below the format's last place: the
// rounding bit, below it whatever a sticky bit records (that something nonzero lies lower), and
// room for the normalising shift of up to two places that a subtraction needs after moving its
// smaller operand far right. Four is the fewest that keep the rounding bit exact through that
// shift; the same four for every format, so that the twin has the layout binary64 has.
inline constexpr int extraBits = 4;
template <typename F>
inline constexpr int top =
    F::fraction + extraBits;  // where a normalised significand has its leading bit

inline constexpr std::uint64_t one = 1;

// value shifted right by count places, with a 1 in the last bit if any 1 was shifted out, so that
// rounding still sees that the exact value lies above the kept bits.
constexpr std::uint64_t shiftRightJam(std::uint64_t value, int count) noexcept {
  if (count == 0) {
    return value;
  }
  if (count >= 64) {
    return value != 0 ? 1 : 0;
  }
  const std::uint64_t lost = value & ((one << count) - 1);
  return (value >> count) | (lost != 0 ? 1 : 0);
}

// A 128-bit unsigned integer, high * 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in full, from products of 32-bit halves, as a 32-bit processor computes it anyway.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the product is the same either way
constexpr Wide multiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t half = 0xFFFFFFFFU;
  const std::uint64_t aLow = a & half;
  const std::uint64_t aHigh = a >> 32U;
  const std::uint64_t bLow = b & half;
  const std::uint64_t bHigh = b >> 32U;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // Bits 32 to 95, as the sum of three numbers below 2^32: no carry is lost.
  const std::uint64_t middle = (lowLow >> 32U) + (lowHigh & half) + (highLow & half);
  return {highHigh + (lowHigh >> 32U) + (highLow >> 32U) + (middle >> 32U),
          (middle << 32U) | (lowLow & half)};
}

// value shifted right by count places (0 < count < 64) with a sticky last bit, where the result
// fits in 64 bits.
constexpr std::uint64_t shiftRightJam(Wide value, int count) noexcept {
  const std::uint64_t lost = value.low & ((one << count) - 1);
  return (value.high << (64 - count)) | (value.low >> count) | (lost != 0 ? 1 : 0);
}

enum class Kind { zero, finite, infinity, nan };

template <typename F>
constexpr Kind kind(std::uint64_t bits) noexcept {
  const std::uint64_t magnitude = bits & ~F::signBit;
  if (magnitude == 0) {
    return Kind::zero;
  }
  if (magnitude < F::infinity) {
    return Kind::finite;
  }
  return magnitude == F::infinity ? Kind::infinity : Kind::nan;
}

template <typename F>
constexpr bool negative(std::uint64_t bits) noexcept {
  return (bits & F::signBit) != 0;
}

// The result of an operation with a NaN operand: the first NaN operand, made quiet.
template <typename F>
constexpr std::uint64_t nanResult(std::uint64_t a, Kind kindA, std::uint64_t b) noexcept {
  return (kindA == Kind::nan ? a : b) | F::quietBit;
}

// A finite nonzero value, (-1)^negative * significand * 2^(exponent - bias - fraction), with the
// significand's leading bit at bit fraction even for a subnormal, whose exponent is then below 1.
struct Unpacked {
  bool negative;
  int exponent;  // biased, as the exponent field holds it
  std::uint64_t significand;
};

template <typename F>
constexpr Unpacked unpack(std::uint64_t bits) noexcept {
  const int field = static_cast<int>((bits >> F::fraction) & static_cast<unsigned>(F::maxExponent));
  std::uint64_t significand = bits & F::fractionMask;
  if (field != 0) {
    return {negative<F>(bits), field, significand | F::hiddenBit};
  }
  // A subnormal has the exponent of the smallest normal, 1, and no hidden bit.
  int exponent = 1;
  while (significand < F::hiddenBit) {
    significand <<= 1U;
    --exponent;
  }
  return {negative<F>(bits), exponent, significand};
}

// The value of the format nearest (-1)^negative * significand * 2^(exponent - bias - top), ties to
// even: the rounding of every operation. The significand has its leading bit at bit top; the
// exponent is biased and may lie anywhere: below 1 the result is subnormal or zero, at
// maxExponent or above it is infinite.
template <typename F>
constexpr std::uint64_t roundToNearest(bool isNegative, int exponent,
                                       std::uint64_t significand) noexcept {
  const std::uint64_t sign = isNegative ? F::signBit : 0;
  if (exponent >= F::maxExponent) {
    return sign | F::infinity;
  }
  if (exponent < 1) {
    // A subnormal result: its last place is the smallest normal's.
    significand = shiftRightJam(significand, 1 - exponent);
    exponent = 1;
  }
  constexpr std::uint64_t halfway = one << (extraBits - 1);
  const std::uint64_t rest = significand & ((one << extraBits) - 1);
  std::uint64_t kept = significand >> static_cast<unsigned>(extraBits);
  if (rest > halfway || (rest == halfway && (kept & 1U) != 0)) {
    ++kept;
  }
  // kept holds the hidden bit, if any, at bit fraction: adding it to exponent - 1 in the exponent
  // field gives the field. So a subnormal that rounds up to 2^fraction becomes the smallest normal,
  // a significand that rounds up to 2^(fraction + 1) moves to the next exponent, and one that
  // reaches maxExponent that way is infinite.
  const std::uint64_t magnitude = (static_cast<std::uint64_t>(exponent - 1) << F::fraction) + kept;
  return sign | (magnitude < F::infinity ? magnitude : F::infinity);
}

template <typename F>
constexpr std::uint64_t add(std::uint64_t a, std::uint64_t b) noexcept {
  const Kind kindA = kind<F>(a);
  const Kind kindB = kind<F>(b);
  if (kindA == Kind::nan || kindB == Kind::nan) {
    return nanResult<F>(a, kindA, b);
  }
  if (kindA == Kind::infinity) {
    return kindB == Kind::infinity && negative<F>(a) != negative<F>(b) ? F::defaultNaN : a;
  }
  if (kindB == Kind::infinity) {
    return b;
  }
  if (kindA == Kind::zero && kindB == Kind::zero) {
    return negative<F>(a) && negative<F>(b) ? F::signBit : 0;
  }
  if (kindB == Kind::zero) {
    return a;
  }
  if (kindA == Kind::zero) {
    return b;
  }

  // larger is the operand of the larger magnitude, whose sign the result takes.
  Unpacked larger = unpack<F>(a);
  Unpacked smaller = unpack<F>(b);
  if (smaller.exponent > larger.exponent ||
      (smaller.exponent == larger.exponent && smaller.significand > larger.significand)) {
    const Unpacked swap = larger;
    larger = smaller;
    smaller = swap;
  }
  // Both with the leading bit one place below top, leaving room for the carry of a sum, and the
  // smaller one moved to the larger one's exponent. Nothing is lost unless the exponents differ by
  // more than extraBits - 1; the difference of the two then still has its leading bit at top - 1
  // or top - 2, so that normalising moves the sticky bit at most two places, below the rounding
  // bit, which still comes from the bits themselves.
  const std::uint64_t big = larger.significand << static_cast<unsigned>(extraBits - 1);
  const std::uint64_t small =
      shiftRightJam(smaller.significand << static_cast<unsigned>(extraBits - 1),
                    larger.exponent - smaller.exponent);
  std::uint64_t significand = larger.negative == smaller.negative ? big + small : big - small;
  if (significand == 0) {
    return 0;  // x - x is +0
  }
  int exponent = larger.exponent + 1;
  while ((significand >> static_cast<unsigned>(top<F>)) == 0) {
    significand <<= 1U;
    --exponent;
  }
  return roundToNearest<F>(larger.negative, exponent, significand);
}

template <typename F>
constexpr std::uint64_t subtract(std::uint64_t a, std::uint64_t b) noexcept {
  return add<F>(a, b ^ F::signBit);
}

template <typename F>
constexpr std::uint64_t multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const Kind kindA = kind<F>(a);
  const Kind kindB = kind<F>(b);
  if (kindA == Kind::nan || kindB == Kind::nan) {
    return nanResult<F>(a, kindA, b);
  }
  const bool isNegative = negative<F>(a) != negative<F>(b);
  const std::uint64_t sign = isNegative ? F::signBit : 0;
  if (kindA == Kind::infinity || kindB == Kind::infinity) {
    return kindA == Kind::zero || kindB == Kind::zero ? F::defaultNaN : sign | F::infinity;
  }
  if (kindA == Kind::zero || kindB == Kind::zero) {
    return sign;
  }

  const Unpacked x = unpack<F>(a);
  const Unpacked y = unpack<F>(b);
  // Each significand lies in [2^fraction, 2^(fraction + 1)), so the product of one and the other
  // times 2^extraBits, shifted right by fraction, has its leading bit at top or top + 1.
  std::uint64_t significand = shiftRightJam(
      multiplyWide(x.significand, y.significand << static_cast<unsigned>(extraBits)), F::fraction);
  int exponent = x.exponent + y.exponent - F::bias;
  if ((significand >> static_cast<unsigned>(top<F> + 1)) != 0) {
    significand = shiftRightJam(significand, 1);
    ++exponent;
  }
  return roundToNearest<F>(isNegative, exponent, significand);
}

template <typename F>
constexpr std::uint64_t divide(std::uint64_t a, std::uint64_t b) noexcept {
  const Kind kindA = kind<F>(a);
  const Kind kindB = kind<F>(b);
  if (kindA == Kind::nan || kindB == Kind::nan) {
    return nanResult<F>(a, kindA, b);
  }
  const bool isNegative = negative<F>(a) != negative<F>(b);
  const std::uint64_t sign = isNegative ? F::signBit : 0;
  if (kindA == Kind::infinity) {
    return kindB == Kind::infinity ? F::defaultNaN : sign | F::infinity;
  }
  if (kindB == Kind::infinity) {
    return sign;
  }
  if (kindB == Kind::zero) {
    return kindA == Kind::zero ? F::defaultNaN : sign | F::infinity;
  }
  if (kindA == Kind::zero) {
    return sign;
  }

  const Unpacked x = unpack<F>(a);
  const Unpacked y = unpack<F>(b);
  // The quotient of the significands lies in (1/2, 2); doubling the dividend where it is the
  // smaller puts it in [1, 2).
  std::uint64_t remainder = x.significand;
  int exponent = x.exponent - y.exponent + F::bias;
  if (remainder < y.significand) {
    remainder <<= 1U;
    --exponent;
  }
  // Long division, one quotient bit at a time from the leading one at bit top down to bit 0. The
  // remainder stays below twice the divisor, far inside 64 bits, and is zero at the end exactly
  // when the quotient is exact. Each bit is taken without a branch, which a processor could not
  // predict.
  std::uint64_t quotient = 0;
  for (int bit = top<F>; bit >= 0; --bit) {
    const std::uint64_t fits = remainder >= y.significand ? 1 : 0;
    remainder -= y.significand & (0 - fits);
    quotient |= fits << static_cast<unsigned>(bit);
    remainder <<= 1U;
  }
  return roundToNearest<F>(isNegative, exponent, quotient | (remainder != 0 ? 1 : 0));
}

}  // namespace binary64
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_H
