// The library's own binary64 addition and subtraction, rounded to nearest, ties to even: the
// general path, and the path of a sum with a power of two known when the library is compiled.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_ADD_H
#define COMPUTATIONS_SRC_BINARY64_ADD_H

#include <cstdint>

#include "binary64_format.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64 {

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

}  // namespace binary64
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_ADD_H
