// The approximate reciprocal that the library's own division multiplies by: integer arithmetic
// on a 64-bit divisor, independent of any floating-point format, and proven on its own, for every
// divisor (tests' binary64_reciprocal_proof.cpp).
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_RECIPROCAL_H
#define COMPUTATIONS_SRC_BINARY64_RECIPROCAL_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64::reciprocal {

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

}  // namespace binary64::reciprocal
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_RECIPROCAL_H
