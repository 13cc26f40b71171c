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
// How each operation is made fast, on a 32-bit processor as on a 64-bit one:
// - Each operation first tries its fast path, for normal operands whose result is normal (the
//   everyday case, one well-predicted test), and leaves the rest (zeros, subnormals, infinities,
//   NaNs, results that underflow or overflow) to a general path that shares the same core.
// - Normalising shifts count leading zeros instead of looping. The only loops whose length
//   depends on the operands are short: a sum is doubled 0 to 2 times before its leading zeros
//   are counted, and the division's correction takes 0 or 1 step.
// - The rounding increment is folded into the addition of exponent and significand, whose carry
//   moves the exponent by itself, up to infinity where the largest finite value rounds up.
// - Products of significands are formed from 32-bit halves, four multiplications that a 32-bit
//   processor does in one instruction each (and on the Cortex-M0, which has no such instruction,
//   from 16-bit quarters).
// - A sum with a power of two known when the library is compiled (the 32 of the temperatures)
//   takes a path of its own, which aligns the two by one shift.
// - Division multiplies the dividend by an approximate reciprocal of the divisor (a table of 256
//   seeds and three Newton steps on 32-bit words), which may be too small by up to 17 units in
//   its last place but never too large; the exact remainder of the quotient so found then
//   corrects it and decides the rounding, so that the result is exact whatever the
//   approximation's error within its bound. A divisor known when the library is compiled (each
//   of the conversions' four) has its reciprocal worked out then, so that its division costs a
//   multiplication. (What each costs: scripts/own-arithmetic-cost, and the README.)
//
// Special values as IEEE 754 gives them when rounding to nearest: subnormal operands and results,
// overflow to infinity, x - x = +0 while (-0) + (-0) = -0, the sign of a product or quotient from
// its operands' (zeros and infinities included), inf - inf, 0 * inf, 0 / 0 and inf / inf a NaN.
// A NaN operand gives a NaN: the first NaN operand, made quiet; an invalid operation gives the
// format's default quiet NaN, for binary64 0x7FF8000000000000, where x86's SSE2 gives
// 0xFFF8000000000000, with the sign set (no conversion has an invalid operation). No exception
// flag is raised.
//
// Every function is a pure function of its arguments, with internal linkage: no unit defines a
// name of it that a program could link to.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_H
#define COMPUTATIONS_SRC_BINARY64_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64 {

// Significands are worked on as integers with extraBits bits below the format's last place: the
// rounding bit, below it whatever a sticky bit records (that something nonzero lies lower), and
// room for the normalising shift of up to two places that a subtraction needs after moving its
// smaller operand far right. Four is the fewest that keep the rounding bit exact through that
// shift; the same four for every format, so that the twin has the layout binary64 has.
inline constexpr int extraBits = 4;

// A binary interchange format; its bit patterns are held in the low bits of a std::uint64_t.
template <int exponentBits, int fractionBits>
struct Format {
  // The working layout below needs the significand, extraBits more and a carry in 64 bits, and
  // the products of significands more than extraBits bits to drop.
  static_assert(exponentBits >= 2 && exponentBits <= 11 && fractionBits > extraBits &&
                fractionBits <= 52);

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

template <typename F>
inline constexpr int top =
    F::fraction + extraBits;  // where a normalised significand has its leading bit

inline constexpr std::uint64_t one = 1;

// The number of leading zero bits of a nonzero value.
constexpr int leadingZeros(std::uint64_t value) noexcept { return __builtin_clzll(value); }

// value shifted right by count places (count >= 0), with a 1 in the last bit if any 1 was shifted
// out, so that rounding still sees that the exact value lies above the kept bits. A count of 63
// keeps the top bit and jams the rest, which is what any larger count must give too.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the value, then the places, as >> has them
constexpr std::uint64_t shiftRightJam(std::uint64_t value, int count) noexcept {
  const auto places = static_cast<unsigned>(count < 63 ? count : 63);
  const std::uint64_t lost = value & ((one << places) - 1);
  return (value >> places) | (lost != 0 ? 1 : 0);
}

// value, unknown to the optimiser. A multiplication by it stays one multiplication: the optimiser
// would make a multiplication by a constant (a significand of the conversions, or its reciprocal)
// into a row of shifts and additions, ten times as many instructions on a 32-bit processor. 32
// bits, so that the optimiser still knows that a product of two such halves is one 32-by-32-bit
// multiplication.
[[gnu::always_inline]] inline std::uint32_t opaque(std::uint32_t value) noexcept {
  __asm__("" : "+r"(value));
  return value;
}

// The 64-bit product of two 32-bit halves, one multiplication on a 32-bit processor.
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
// But ARMv6-M and ARMv8-M Baseline (Cortex-M0, M0+, M23) multiply to 32 bits only, and the
// compiler's 64-bit product is a call that multiplies 64 by 64 bits: four products of 16-bit
// quarters instead, each below 2^32, whose two middle ones may carry out of 32 bits once.
[[gnu::always_inline]] inline std::uint64_t multiplyHalves(std::uint32_t a,
                                                           std::uint32_t b) noexcept {
  const std::uint32_t x = opaque(a);
  const std::uint32_t y = opaque(b);
  const std::uint32_t xLow = x & 0xFFFFU;
  const std::uint32_t xHigh = x >> 16U;
  const std::uint32_t yLow = y & 0xFFFFU;
  const std::uint32_t yHigh = y >> 16U;
  const std::uint32_t lowLow = xLow * yLow;
  const std::uint32_t lowHigh = xLow * yHigh;
  const std::uint32_t middle = lowHigh + xHigh * yLow;
  const std::uint32_t middleCarry = middle < lowHigh ? 0x10000U : 0U;
  const std::uint32_t low = lowLow + (middle << 16U);
  const std::uint32_t high =
      xHigh * yHigh + (middle >> 16U) + middleCarry + (low < lowLow ? 1U : 0U);
  return (std::uint64_t{high} << 32U) | low;
}
#else
[[gnu::always_inline]] inline std::uint64_t multiplyHalves(std::uint32_t a,
                                                           std::uint32_t b) noexcept {
  return std::uint64_t{opaque(a)} * opaque(b);
}
#endif

// A 128-bit unsigned integer, high * 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in full, for a below 2^54 and b below 2^63 (a significand, with a bit to spare, times
// another or a reciprocal), from products of 32-bit halves, as a 32-bit processor computes it
// anyway: then the middle partial products and the carry from the lowest add up to less than
// 2^63 + 2^54, so that no carry is lost and none needs to be kept (binary64_reciprocal_proof.cpp
// proves it from the bounds).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the bounds say which is which
inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
  const auto aLow = static_cast<std::uint32_t>(a);
  const auto aHigh = static_cast<std::uint32_t>(a >> 32U);
  const auto bLow = static_cast<std::uint32_t>(b);
  const auto bHigh = static_cast<std::uint32_t>(b >> 32U);
  const std::uint64_t lowLow = multiplyHalves(aLow, bLow);
  const std::uint64_t middle =
      multiplyHalves(aLow, bHigh) + multiplyHalves(aHigh, bLow) + (lowLow >> 32U);
  return {multiplyHalves(aHigh, bHigh) + (middle >> 32U), (middle << 32U) | (lowLow & 0xFFFFFFFFU)};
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

// Whether a and b have different signs.
template <typename F>
constexpr bool signsDiffer(std::uint64_t a, std::uint64_t b) noexcept {
  return ((a ^ b) & F::signBit) != 0;
}

template <typename F>
constexpr bool isNaN(std::uint64_t bits) noexcept {
  return (bits & ~F::signBit) > F::infinity;
}

// The result of an operation with a NaN operand: the first NaN operand, made quiet.
template <typename F>
constexpr std::uint64_t nanResult(std::uint64_t a, std::uint64_t b) noexcept {
  return (isNaN<F>(a) ? a : b) | F::quietBit;
}

// The biased exponent field of a bit pattern.
template <typename F>
constexpr int exponentField(std::uint64_t bits) noexcept {
  return static_cast<int>((bits >> F::fraction) & static_cast<unsigned>(F::maxExponent));
}

// Whether a biased exponent lies in [low, high], in one comparison.
constexpr bool within(int exponent, int low, int high) noexcept {
  return static_cast<unsigned>(exponent - low) <= static_cast<unsigned>(high - low);
}

// A finite nonzero magnitude, significand * 2^(exponent - bias - fraction), with the significand's
// leading bit at bit fraction even for a subnormal, whose exponent is then below 1.
struct Unpacked {
  int exponent;  // biased, as the exponent field holds it
  std::uint64_t significand;
};

template <typename F>
constexpr Unpacked unpack(std::uint64_t bits) noexcept {
  const int field = exponentField<F>(bits);
  const std::uint64_t fraction = bits & F::fractionMask;
  if (field != 0) {
    return {field, fraction | F::hiddenBit};
  }
  // A subnormal has the exponent of the smallest normal, 1, and no hidden bit.
  const int shift = leadingZeros(fraction) - (63 - F::fraction);
  return {1 - shift, fraction << static_cast<unsigned>(shift)};
}

// An exact result before rounding: the significand with its leading bit at bit top, below it the
// bits to round and a sticky last bit; and its biased exponent.
struct Unrounded {
  int exponent;
  std::uint64_t significand;
};

// sign | the value nearest significand * 2^(exponent - bias - top), ties to even, where the
// significand has its leading bit at bit top (or is below 2^top with exponent 1, a subnormal)
// and the exponent lies in [1, maxExponent). The significand, rounded, holds the hidden bit at
// bit fraction: adding it to exponent - 1 in the exponent field gives the field, so that a
// subnormal that rounds up to 2^fraction becomes the smallest normal, a significand that rounds
// up to 2^(fraction + 1) moves to the next exponent, and one that reaches maxExponent that way is
// infinite. Rounding to nearest, ties to even, is adding half a unit less one, and one more where
// the last kept bit is odd, then dropping the extra bits.
template <typename F>
constexpr std::uint64_t roundNormal(std::uint64_t sign, Unrounded exact) noexcept {
  constexpr std::uint64_t halfLessOne = (one << (extraBits - 1)) - 1;
  const std::uint64_t odd = (exact.significand >> static_cast<unsigned>(extraBits)) & 1U;
  const std::uint64_t rounded =
      (exact.significand + (halfLessOne + odd)) >> static_cast<unsigned>(extraBits);
  return sign | ((static_cast<std::uint64_t>(exact.exponent - 1) << F::fraction) + rounded);
}

// The same for any exponent: below 1 the result is subnormal or zero, at maxExponent or above it
// is infinite.
template <typename F>
constexpr std::uint64_t roundToNearest(std::uint64_t sign, Unrounded exact) noexcept {
  if (exact.exponent >= F::maxExponent) {
    return sign | F::infinity;
  }
  if (exact.exponent < 1) {
    // A subnormal result: its last place is the smallest normal's.
    return roundNormal<F>(sign, {1, shiftRightJam(exact.significand, 1 - exact.exponent)});
  }
  return roundNormal<F>(sign, exact);
}

// The sum of magnitudes x and y, or their difference where subtract, x the larger; zero where they
// cancel. Both have their leading bit one place below top, leaving room for the carry of a sum,
// and y is moved to x's exponent. Nothing is lost unless the exponents differ by more than
// extraBits - 1; the difference of the two then still has its leading bit at top - 1 or top - 2,
// so that normalising moves the sticky bit at most two places, below the rounding bit, which still
// comes from the bits themselves.
constexpr Unrounded sumOf(Unpacked x, Unpacked y, bool subtract, int topBit) noexcept {
  const std::uint64_t big = x.significand << static_cast<unsigned>(extraBits - 1);
  // Moved less than extraBits places, y loses none of its bits, and needs no sticky bit.
  const int distance = x.exponent - y.exponent;
  const std::uint64_t shifted = y.significand << static_cast<unsigned>(extraBits - 1);
  const std::uint64_t small = distance < extraBits ? shifted >> static_cast<unsigned>(distance)
                                                   : shiftRightJam(shifted, distance);
  std::uint64_t sum = subtract ? big - small : big + small;
  // The leading bit at top for a carry, else at top - 1, or for a difference at top - 2 or below;
  // only where the exponents differ by less than two can a difference fall further.
  int exponent = x.exponent + 1;
  for (int doubling = 0; doubling < 2 && (sum >> static_cast<unsigned>(topBit)) == 0; ++doubling) {
    sum += sum;
    --exponent;
  }
  if ((sum >> static_cast<unsigned>(topBit)) == 0) {
    if (sum == 0) {
      return {0, 0};
    }
    const int shift = leadingZeros(sum) - (63 - topBit);
    sum <<= static_cast<unsigned>(shift);
    exponent -= shift;
  }
  return {exponent, sum};
}

template <typename F>
[[gnu::noinline, gnu::cold]] constexpr std::uint64_t addSpecial(std::uint64_t a,
                                                                std::uint64_t b) noexcept {
  const Kind kindA = kind<F>(a);
  const Kind kindB = kind<F>(b);
  if (kindA == Kind::nan || kindB == Kind::nan) {
    return nanResult<F>(a, b);
  }
  if (kindA == Kind::infinity) {
    return kindB == Kind::infinity && signsDiffer<F>(a, b) ? F::defaultNaN : a;
  }
  if (kindB == Kind::infinity) {
    return b;
  }
  if (kindA == Kind::zero) {
    // (-0) + (-0) is -0, any other sum of zeros +0.
    return kindB == Kind::zero ? a & b : b;
  }
  if (kindB == Kind::zero) {
    return a;
  }
  // Finite and nonzero, one of them subnormal or the larger near either end of the range: the
  // general rounding.
  const bool aLarger = (a & ~F::signBit) >= (b & ~F::signBit);
  const std::uint64_t larger = aLarger ? a : b;
  const std::uint64_t smaller = aLarger ? b : a;
  const Unrounded sum = sumOf(unpack<F>(larger), unpack<F>(smaller), signsDiffer<F>(a, b), top<F>);
  if (sum.significand == 0) {
    return 0;  // x - x is +0
  }
  return roundToNearest<F>(larger & F::signBit, sum);
}

template <typename F>
[[gnu::always_inline]] constexpr std::uint64_t add(std::uint64_t a, std::uint64_t b) noexcept {
  // The magnitudes compare as their bit patterns do: larger is the operand of the larger one,
  // whose sign the result takes.
  const bool aLarger = (a & ~F::signBit) >= (b & ~F::signBit);
  const std::uint64_t larger = aLarger ? a : b;
  const std::uint64_t smaller = aLarger ? b : a;
  const int exponentLarger = exponentField<F>(larger);
  const int exponentSmaller = exponentField<F>(smaller);
  // Both normal, and the larger far enough from both ends of the range that the sum can neither
  // overflow before rounding nor cancel below the smallest normal, nor be anything but exact zero
  // or normal: that takes a larger exponent of fraction + 2 at least.
  if (exponentSmaller != 0 && within(exponentLarger, F::fraction + 2, F::maxExponent - 2)) {
    const Unrounded sum = sumOf({exponentLarger, (larger & F::fractionMask) | F::hiddenBit},
                                {exponentSmaller, (smaller & F::fractionMask) | F::hiddenBit},
                                signsDiffer<F>(a, b), top<F>);
    if (sum.significand == 0) {
      return 0;  // x - x is +0
    }
    return roundNormal<F>(larger & F::signBit, sum);
  }
  return addSpecial<F>(a, b);
}

template <typename F>
[[gnu::always_inline]] constexpr std::uint64_t subtract(std::uint64_t a, std::uint64_t b) noexcept {
  // A NaN is kept as it came, not with its sign changed.
  return isNaN<F>(b) ? nanResult<F>(a, b) : add<F>(a, b ^ F::signBit);
}

// Whether bits is a power of two, of either sign: a normal number whose fraction is zero.
template <typename F>
constexpr bool isPowerOfTwo(std::uint64_t bits) noexcept {
  return (bits & F::fractionMask) == 0 && within(exponentField<F>(bits), 1, F::maxExponent - 1);
}

// significand / 2^places rounded to nearest, ties to even, for places >= 1: half a unit less one
// added, and one more where the last kept bit is odd. From 63 places on the quotient is below a
// half, 0, as it is at 63.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the value, then the places, as >> has them
constexpr std::uint64_t roundedShift(std::uint64_t significand, int places) noexcept {
  const auto count = static_cast<unsigned>(places < 63 ? places : 63);
  const std::uint64_t odd = (significand >> count) & 1U;
  return (significand + ((one << (count - 1)) - 1) + odd) >> count;
}

// sign | the magnitude n * 2^(exponent - bias - fraction), exact, for n in [1, 2^(fraction + 1))
// whose normalised exponent, exponent - normalisingShift(n), is 1 or more (callers check): n's
// leading bit moved to bit fraction adds one to the exponent field, as the hidden bit does in
// roundNormal.
template <typename F>
constexpr int normalisingShift(std::uint64_t n) noexcept {
  return leadingZeros(n) - (63 - F::fraction);
}
template <typename F>
constexpr std::uint64_t normalised(std::uint64_t sign, std::uint64_t n, int exponent) noexcept {
  const int shift = normalisingShift<F>(n);
  return sign | ((static_cast<std::uint64_t>(exponent - shift - 1) << F::fraction) +
                 (n << static_cast<unsigned>(shift)));
}

// a + k where k, a constant of the caller's, is a power of two (32 in a conversion): its
// significand is a single bit, so that each case of the sum is a few integer operations on the
// bit patterns, chosen by a's exponent alone, where add() aligns, normalises and rounds. Writing
// d for a's exponent less k's, and u for a unit in a's last place:
// - |a| >= |k| (d >= 0): k is 2^(fraction - d) units u, an integer for d <= fraction, added to or
//   taken from a's bits exactly. A sum that carries into the next binade keeps all but its last
//   bit, which decides the rounding: ties to even. A difference that borrows into the binade below
//   is exact there too, its bits doubled (d >= 1: the difference is still half of |a| or more).
//   With d = 0 the difference is a's fraction, exact, normalised by counting leading zeros.
// - |a| < |k|: the sum is |k| plus |a| rounded to |k|'s last place, which can reach 2|k|; the
//   difference, where |a| < |k|/2, is |k| less |a| rounded to the last place of the binade below,
//   which can reach |k|; where |a| >= |k|/2 it is exact, and normalised.
// Every other operand (zero, subnormal, infinite, NaN, or far enough from k that the bit would
// fall below a's last place) and every result that would not be normal take add().
template <typename F>
[[gnu::always_inline]] inline std::uint64_t addPowerOfTwo(std::uint64_t a,
                                                          std::uint64_t k) noexcept {
  const std::uint64_t magnitudeA = a & ~F::signBit;
  const std::uint64_t magnitudeK = k & ~F::signBit;
  const int exponentA = exponentField<F>(a);
  const int exponentK = exponentField<F>(k);
  const bool difference = signsDiffer<F>(a, k);
  if (within(exponentA, exponentK, exponentK + F::fraction) && exponentA <= F::maxExponent - 2) {
    const std::uint64_t sign = a & F::signBit;
    const std::uint64_t units = one << static_cast<unsigned>(F::fraction - (exponentA - exponentK));
    if (!difference) {
      const std::uint64_t sum = magnitudeA + units;
      if (exponentField<F>(sum) == exponentA) {
        return sign | sum;
      }
      // Carried: the significand is 2^(fraction + 1) + g in units u, 2^fraction + g / 2 in the
      // next binade's, g / 2 rounded to even its fraction.
      const std::uint64_t g = sum & F::fractionMask;
      const std::uint64_t half = g >> 1U;
      return sign | (sum - g + half + (g & half & 1U));
    }
    if (exponentA != exponentK) {
      const std::uint64_t rest = magnitudeA - units;
      if (exponentField<F>(rest) == exponentA) {
        return sign | rest;
      }
      // Borrowed: the significand is g in units u, 2g in the binade below's, whose fraction is
      // 2g - 2^fraction.
      return sign | (rest + (rest & F::fractionMask) - F::hiddenBit);
    }
    // d = 0: the difference is a's fraction in units u; zero where a = -k, which is +0.
    const std::uint64_t fraction = magnitudeA - magnitudeK;
    if (fraction == 0) {
      return 0;
    }
    if (exponentA - normalisingShift<F>(fraction) >= 1) {
      return normalised<F>(sign, fraction, exponentA);
    }
  } else if (exponentK >= 2 && within(exponentA, 1, exponentK - 1) &&
             exponentK <= F::maxExponent - 2) {
    const std::uint64_t sign = k & F::signBit;
    const std::uint64_t significand = (a & F::fractionMask) | F::hiddenBit;
    const int places = exponentK - exponentA;
    if (!difference) {
      return sign | (magnitudeK + roundedShift(significand, places));
    }
    if (places >= 2) {
      return sign | (magnitudeK - roundedShift(significand, places - 1));
    }
    // |k| / 2 <= |a| < |k|: the difference 2^(fraction + 1) - significand, in units u.
    const std::uint64_t rest = magnitudeK - magnitudeA;
    if (exponentA - normalisingShift<F>(rest) >= 1) {
      return normalised<F>(sign, rest, exponentA);
    }
  }
  return add<F>(a, k);
}

// a + k and a - k for a constant k: addPowerOfTwo where k is a power of two, add() elsewhere.
template <typename F>
[[gnu::always_inline]] inline std::uint64_t addConstant(std::uint64_t a, std::uint64_t k) noexcept {
  return isPowerOfTwo<F>(k) ? addPowerOfTwo<F>(a, k) : add<F>(a, k);
}
template <typename F>
[[gnu::always_inline]] inline std::uint64_t subtractConstant(std::uint64_t a,
                                                             std::uint64_t k) noexcept {
  return isPowerOfTwo<F>(k) ? addPowerOfTwo<F>(a, k ^ F::signBit) : subtract<F>(a, k);
}

// The product of two significands with their leading bits at bit fraction. The product shifted
// right by fraction - extraBits + 1, with a sticky last bit, has its leading bit at top where the
// significands' product is 2 or more, else at top - 1 and is doubled: the rounding bit is then
// still a bit of the product, and the sticky bit, one place up, still below it.
template <typename F>
[[gnu::always_inline]] inline Unrounded productOf(Unpacked x, Unpacked y) noexcept {
  constexpr int drop = F::fraction - extraBits + 1;
  const Wide product = multiplyWide(x.significand, y.significand);
  const bool lost = (product.low << static_cast<unsigned>(64 - drop)) != 0;
  std::uint64_t significand = (product.high << static_cast<unsigned>(64 - drop)) |
                              (product.low >> static_cast<unsigned>(drop)) | (lost ? 1 : 0);
  int exponent = x.exponent + y.exponent - F::bias;
  if ((significand >> static_cast<unsigned>(top<F>)) != 0) {
    ++exponent;
  } else {
    significand += significand;
  }
  return {exponent, significand};
}

template <typename F>
[[gnu::noinline, gnu::cold]] inline std::uint64_t multiplySpecial(std::uint64_t a,
                                                                  std::uint64_t b) noexcept {
  const Kind kindA = kind<F>(a);
  const Kind kindB = kind<F>(b);
  if (kindA == Kind::nan || kindB == Kind::nan) {
    return nanResult<F>(a, b);
  }
  const std::uint64_t sign = (a ^ b) & F::signBit;
  if (kindA == Kind::infinity || kindB == Kind::infinity) {
    return kindA == Kind::zero || kindB == Kind::zero ? F::defaultNaN : sign | F::infinity;
  }
  if (kindA == Kind::zero || kindB == Kind::zero) {
    return sign;
  }
  return roundToNearest<F>(sign, productOf<F>(unpack<F>(a), unpack<F>(b)));
}

template <typename F>
[[gnu::always_inline]] inline std::uint64_t multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const int exponentA = exponentField<F>(a);
  const int exponentB = exponentField<F>(b);
  const int exponent = exponentA + exponentB - F::bias;
  // Both normal, and the product normal even if its significand carries to the next exponent.
  if (within(exponentA, 1, F::maxExponent - 1) && within(exponentB, 1, F::maxExponent - 1) &&
      within(exponent, 1, F::maxExponent - 2)) {
    return roundNormal<F>((a ^ b) & F::signBit,
                          productOf<F>({exponentA, (a & F::fractionMask) | F::hiddenBit},
                                       {exponentB, (b & F::fractionMask) | F::hiddenBit}));
  }
  return multiplySpecial<F>(a, b);
}

// The approximate reciprocal of a divisor d in [2^63, 2^64): v at most 2^126 / d, never more, and
// at most 17 units below floor(2^126 / d), so below 2^63, for every d, as the unit tests'
// binary64_reciprocal_proof.cpp proves. It is computed by Newton's method, each step r' = r * (2 -
// d * r), which roughly doubles the correct bits and never gives more than 1 / d, since 1/d - r' =
// d * (1/d - r)^2; every step is rounded so as to stay below: the divisor rounded up where it is
// cut to 32 bits, and each correction rounded down. Writing D = d / 2^64 and e for the relative
// error 1 - D * r of each step: the seed leaves e below 2^-8, the first step 2^-16, the second
// 2^-29.7 (with the 2^-31 of D rounded up), so that the last, with all of d, would leave 2^-59.4
// unrounded, at most 12.25 units, and its roundings take off less than 5 more. Every product is of
// two numbers below 2^32, one multiplication on a 32-bit processor.
namespace reciprocal {

// The seed, from the 8 bits of d below its leading one (j = d / 2^55 in [256, 512)): the
// reciprocal of the top of j's interval, 2^24 / (j + 1) rounded down, so never above 2^24 / (d /
// 2^55), and less than 2^-8 below it.
inline constexpr std::array<std::uint16_t, 256> seeds = []() {
  std::array<std::uint16_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table.at(i) = static_cast<std::uint16_t>((std::uint32_t{1} << 24U) / (257 + i));
  }
  return table;
}();

// The product of a and b, each below 2^32.
constexpr std::uint64_t product32(std::uint64_t a, std::uint64_t b) noexcept {
  return std::uint64_t{static_cast<std::uint32_t>(a)} * static_cast<std::uint32_t>(b);
}

// The first two steps, which take d's top 32 bits alone, high: u2 / 2^31, a reciprocal of d cut
// to those bits and rounded up, (high + 1) / 2^32, so that every r / d below is a reciprocal of
// at least d.
constexpr std::uint64_t firstSteps(std::uint64_t high) noexcept {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): high / 2^23 is in [256, 512)
  const std::uint64_t t = seeds[static_cast<unsigned>(high >> 23U) - 256U];  // t / 2^15 ~ 2^64 / d
  // 16 bits: u1 / 2^31 = t / 2^15 * (2 - (high + 1) * t / 2^47).
  const std::uint64_t e1 = (std::uint64_t{1} << 47U) - (product32(high, t) + t);
  const std::uint64_t u1 = (t << 16U) + (product32(t, e1 >> 16U) >> 15U);
  // 32 bits: u2 / 2^31 = u1 / 2^31 * (2 - (high + 1) * u1 / 2^63).
  const std::uint64_t e2 = (std::uint64_t{1} << 63U) - (product32(high, u1) + u1);
  return u1 + (product32(u1, e2 >> 31U) >> 32U);
}

constexpr std::uint64_t approximation(std::uint64_t d) noexcept {
  const std::uint64_t high = d >> 32U;
  const std::uint64_t u2 = firstSteps(high);
  // 64 bits, now with all of d: v / 2^62 = u2 / 2^31 * (2 - d * u2 / 2^95). The correction e3 =
  // 2^95 - d * u2 is taken to 32 bits, rounded down: 2^63 less d * u2 / 2^32 rounded up, then
  // two more bits off, so that it fits in 32 bits.
  const std::uint64_t lowProduct = product32(d, u2);
  const std::uint64_t e3 = ((std::uint64_t{1} << 63U) - product32(high, u2) - (lowProduct >> 32U) -
                            ((lowProduct & 0xFFFFFFFFU) != 0 ? 1 : 0)) >>
                           2U;
  return (u2 << 31U) + (product32(u2, e3) >> 30U);
}

}  // namespace reciprocal

// What a division needs of its divisor, worked out once: where the divisor is a constant, when
// the library is compiled.
template <typename F>
struct Divisor {
  std::uint64_t bits;
  Kind kind;
  Unpacked unpacked;         // where finite and nonzero
  std::uint64_t reciprocal;  // of unpacked.significand, as reciprocal::approximation gives it
};

template <typename F>
constexpr Divisor<F> divisor(std::uint64_t bits) noexcept {
  Divisor<F> d{bits, kind<F>(bits), {0, 0}, 0};
  if (d.kind == Kind::finite) {
    d.unpacked = unpack<F>(bits);
    d.reciprocal = reciprocal::approximation(d.unpacked.significand
                                             << static_cast<unsigned>(63 - F::fraction));
  }
  return d;
}

// The quotient x / y of two significands with x in [y, 2y), to the bits of an exact result: the
// dividend times the divisor's reciprocal, never above 2^(63 - extraBits) * 2^top / y and less
// than 18 units below it, gives the quotient at most one unit low (the dividend is below
// 2^(fraction + 2), so a reciprocal less than 2^(57 - fraction), 32 or more, too small takes off
// less than one unit), never high; the exact remainder, which then lies in [0, 2y), raises it
// where needed, in one step at most, and says whether it is exact.
template <typename F>
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): x / y, then y's reciprocal
[[gnu::always_inline]] inline std::uint64_t quotientOf(std::uint64_t x, std::uint64_t y,
                                                       std::uint64_t reciprocal) noexcept {
  constexpr unsigned shift = 63 - extraBits;
  const Wide product = multiplyWide(x, reciprocal);
  std::uint64_t quotient = (product.high << (64 - shift)) | (product.low >> shift);
  // x * 2^top - quotient * y, which is small, computed modulo 2^64.
  std::uint64_t remainder = (x << static_cast<unsigned>(top<F>)) - quotient * y;
  while (remainder >= y) {
    remainder -= y;
    ++quotient;
  }
  return quotient | (remainder != 0 ? 1 : 0);
}

template <typename F>
[[gnu::noinline, gnu::cold]] inline std::uint64_t divideSpecial(std::uint64_t a,
                                                                const Divisor<F>& d) noexcept {
  const Kind kindA = kind<F>(a);
  if (kindA == Kind::nan || d.kind == Kind::nan) {
    return nanResult<F>(a, d.bits);
  }
  const std::uint64_t sign = (a ^ d.bits) & F::signBit;
  if (kindA == Kind::infinity) {
    return d.kind == Kind::infinity ? F::defaultNaN : sign | F::infinity;
  }
  if (d.kind == Kind::infinity) {
    return sign;
  }
  if (d.kind == Kind::zero) {
    return kindA == Kind::zero ? F::defaultNaN : sign | F::infinity;
  }
  if (kindA == Kind::zero) {
    return sign;
  }
  const Unpacked x = unpack<F>(a);
  const bool smaller = x.significand < d.unpacked.significand;
  const std::uint64_t quotient =
      quotientOf<F>(x.significand << (smaller ? 1U : 0U), d.unpacked.significand, d.reciprocal);
  return roundToNearest<F>(
      sign, {x.exponent - d.unpacked.exponent + F::bias - (smaller ? 1 : 0), quotient});
}

template <typename F>
[[gnu::always_inline]] inline std::uint64_t divide(std::uint64_t a, const Divisor<F>& d) noexcept {
  const int exponentA = exponentField<F>(a);
  const std::uint64_t x = (a & F::fractionMask) | F::hiddenBit;
  // The quotient of the significands lies in (1/2, 2); doubling the dividend where it is the
  // smaller puts it in [1, 2).
  const bool smaller = x < d.unpacked.significand;
  const int exponent = exponentA - d.unpacked.exponent + F::bias - (smaller ? 1 : 0);
  // Both normal, and the quotient normal even once rounded up.
  if (within(exponentA, 1, F::maxExponent - 1) && d.kind == Kind::finite &&
      d.unpacked.exponent >= 1 && within(exponent, 1, F::maxExponent - 1)) {
    const std::uint64_t quotient =
        quotientOf<F>(x << (smaller ? 1U : 0U), d.unpacked.significand, d.reciprocal);
    return roundNormal<F>((a ^ d.bits) & F::signBit, {exponent, quotient});
  }
  return divideSpecial<F>(a, d);
}

template <typename F>
[[gnu::always_inline]] inline std::uint64_t divide(std::uint64_t a, std::uint64_t b) noexcept {
  return divide<F>(a, divisor<F>(b));
}

}  // namespace binary64
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_H
