// The library's own binary64 arithmetic, its common part: a binary interchange format, its
// special values and how a NaN comes out, the integer products of significands, and rounding an
// exact result to nearest, ties to even. What every operation (binary64_add.h, binary64_multiply.h,
// binary64_divide.h) is built on.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_FORMAT_H
#define COMPUTATIONS_SRC_BINARY64_FORMAT_H

#include <cstdint>

#include "target.h"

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

// A binary interchange format; its bit patterns are held in the low bits of a std::uint64_t. Its
// NaNs are quiet as the processor has them (target.h's COMPUTATIONS_NANS): with the first bit of
// the fraction set, as IEEE 754-2008 has it, or clear, as MIPS before release 6 and PA-RISC have
// it, each with the processor's default NaN.
template <int exponentBits, int fractionBits, int nans = COMPUTATIONS_NANS>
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
  static constexpr std::uint64_t firstFractionBit = hiddenBit >> 1;
  // Whether a NaN with the first bit of its fraction set is quiet.
  static constexpr bool quietWithFirstBit = nans == COMPUTATIONS_NANS_IEEE;
  static constexpr std::uint64_t defaultNaN =
      infinity | (nans == COMPUTATIONS_NANS_IEEE          ? firstFractionBit
                  : nans == COMPUTATIONS_NANS_MIPS_LEGACY ? firstFractionBit - 1
                                                          : firstFractionBit >> 1);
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
#if !COMPUTATIONS_MULTIPLIES_HALVES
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

// The result of an operation with a NaN operand: the first NaN operand, made quiet: with the first
// bit of its fraction set, where that bit marks a quiet NaN; where it marks a signalling one, the
// operand itself if it is quiet, else the default NaN, as such processors give.
template <typename F>
constexpr std::uint64_t nanResult(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t nan = isNaN<F>(a) ? a : b;
  if constexpr (F::quietWithFirstBit) {
    return nan | F::firstFractionBit;
  } else {
    return (nan & F::firstFractionBit) != 0 ? F::defaultNaN : nan;
  }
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

}  // namespace binary64
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_FORMAT_H
