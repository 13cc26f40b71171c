// What the library is checked on: over a million inputs for the conversions, and over a million
// pairs of operands for its own arithmetic. Made from bit patterns and integer arithmetic
// only, never from the floating-point operations under test. Used by the reference tool.

#ifndef COMPUTATIONS_TESTS_CONFORMANCE_INPUTS_H
#define COMPUTATIONS_TESTS_CONFORMANCE_INPUTS_H

#include <array>
#include <cstdint>
#include <vector>

#include "bits.h"
#include "cases.h"
#include "conformance.h"
#include "operands.h"

namespace conformance {

using operands::Random;

constexpr std::uint64_t signBit = 0x8000000000000000U;
constexpr std::uint64_t fractionMask = 0x000FFFFFFFFFFFFFU;
constexpr std::uint64_t exponentOfOne = 1023;

// A double of the given sign with a random fraction and the biased exponent.
inline std::uint64_t withExponent(Random& random, std::uint64_t sign, std::uint64_t exponent) {
  return sign | (exponent << 52U) | (random.next() & fractionMask);
}

// Either sign, a random fraction and a biased exponent in [low, high].
inline std::uint64_t inRange(Random& random, std::uint64_t low, std::uint64_t high) {
  const std::uint64_t r = random.next();
  return withExponent(random, r & signBit, low + (r >> 12U) % (high - low + 1));
}

// The double nearest numerator / denominator * 2^exponent, both positive, as a normal number.
inline std::uint64_t quotient(std::uint64_t numerator, std::uint64_t denominator, int exponent) {
  // Scale the numerator until the quotient has 54 bits, then round the last one away, to even.
  int scale = 0;
  while ((numerator << 1U) / denominator < (std::uint64_t{1} << 53U)) {
    numerator <<= 1U;
    ++scale;
  }
  std::uint64_t q = numerator / denominator;  // 53 bits
  const std::uint64_t twice = 2 * (numerator % denominator);
  if (twice > denominator || (twice == denominator && (q & 1U) != 0)) {
    ++q;
  }
  // q has its leading bit at bit 52, or is 2^53 after rounding up: adding it to the exponent
  // field less one gives the exponent and fraction either way.
  const auto biased =
      static_cast<std::uint64_t>(static_cast<int>(exponentOfOne) + exponent - scale + 52);
  return ((biased - 1) << 52U) + q;
}

inline std::vector<double> inputs() {
  std::vector<double> values;
  values.reserve(1400000);
  const auto add = [&values](std::uint64_t bits) { values.push_back(testbits::fromBits(bits)); };
  const auto aroundBoth = [&add](std::uint64_t centre, std::uint64_t neighbours) {
    for (std::uint64_t bits = centre - neighbours; bits <= centre + neighbours; ++bits) {
      add(bits);
      add(bits ^ signBit);
    }
  };

  // Zeros, infinities, NaNs (quiet, negative and signalling), the smallest and largest normal,
  // subnormal and finite values, each with both signs.
  for (const std::uint64_t bits : std::array<std::uint64_t, 8>{
           0x0000000000000000U, 0x7FF0000000000000U, 0x7FF8000000000000U, 0x7FF0000000000001U,
           0x0010000000000000U, 0x0000000000000001U, 0x000FFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU}) {
    add(bits);
    add(bits | signBit);
  }
  // The documented cases that are not integers or halves: pi, 1e306 and 1e308.
  for (const std::uint64_t bits : std::array<std::uint64_t, 3>{
           0x400921FB54442D18U, 0x7F76C8E5CA239029U, 0x7FE1CCF385EBC8A0U}) {
    add(bits);
  }

  // Integers and halves from -100000 to 100000: the everyday values, where an exact result is
  // most often expected.
  for (std::int64_t twice = -200000; twice <= 200000; ++twice) {
    values.push_back(static_cast<double>(twice) / 2);
  }

  Random random;
  // Everyday magnitudes, about 1e-6 to 1e4, with every fraction bit random.
  for (int i = 0; i < 200000; ++i) {
    add(inRange(random, 1003, 1036));
  }
  // Any bit pattern at all.
  for (int i = 0; i < 300000; ++i) {
    add(random.next());
  }
  // Subnormal inputs.
  for (int i = 0; i < 50000; ++i) {
    add((random.next() & signBit) | (random.next() & fractionMask));
  }
  // The smallest normal inputs, whose products and quotients are subnormal.
  for (int i = 0; i < 50000; ++i) {
    add(inRange(random, 1, 60));
  }

  // The additions of the temperatures, 1.8 * v + 32 and v - 32, with every exponent difference
  // from 0 to 66 either way between the terms, both signs (a sum and a difference) and random
  // fractions: where software additions lose the rounding bit.
  for (std::uint64_t exponent = exponentOfOne + 5 - 67; exponent <= exponentOfOne + 5 + 67;
       ++exponent) {
    for (int i = 0; i < 600; ++i) {
      add(withExponent(random, i % 2 == 0 ? 0 : signBit, exponent));
    }
  }
  // Ties of those additions: v = k * 2^e, k odd, near the last place of 32 (2^-47), and
  // v = 5k / 9 * 2^e, whose product with 1.8 lies near there.
  for (int exponent = -54; exponent <= -42; ++exponent) {
    for (std::uint64_t k = 1; k < 256; k += 2) {
      for (const std::uint64_t sign : {std::uint64_t{0}, signBit}) {
        add(sign | quotient(k, 1, exponent));
        add(sign | quotient(5 * k, 9, exponent));
      }
    }
  }
  // Where 1.8 * v + 32 cancels: v around -160/9.
  aroundBoth(0xC031C71C71C71C72U, 2000);

  // Around the smallest normal value each product or quotient can take: DBL_MIN divided by 1.8,
  // by 1.60934, by 180 and by pi, times 1.60934, and times pi / 180 and 180 / pi for the
  // quotients of the angles.
  for (const std::uint64_t edge : std::array<std::uint64_t, 7>{
           0x0008E38E38E38E39U, 0x0009F12489E8974FU, 0x0019BFDB4CC25072U, 0x000016C16C16C16CU,
           0x000517CC1B727221U, 0x0000477D1A894A75U, 0x006CA5DC1A63C1F8U}) {
    aroundBoth(edge, 2000);
  }
  // Around the largest value each product or quotient can take before it overflows: DBL_MAX
  // divided by 180, by pi, by 1.8 and by 1.60934.
  for (const std::uint64_t edge : std::array<std::uint64_t, 4>{
           0x7F76C16C16C16C16U, 0x7FD45F306DC9C882U, 0x7FE1C71C71C71C71U, 0x7FE3E24913D12E9DU}) {
    aroundBoth(edge, 4000);
  }
  return values;
}

// Pairs of operands for the arithmetic itself, as flat a, b, a, b...
inline std::vector<std::uint64_t> pairs() {
  std::vector<std::uint64_t> flat;
  flat.reserve(2500000);
  const auto add = [&flat](std::uint64_t a, std::uint64_t b) {
    flat.push_back(a);
    flat.push_back(b);
  };
  Random random;
  // Any bit patterns.
  for (int i = 0; i < 150000; ++i) {
    add(random.next(), random.next());
  }
  // Every exponent difference from 0 to 70, each sign against each, random fractions: where
  // sums and differences round, carry, cancel and lose bits to the sticky bit.
  for (std::uint64_t distance = 0; distance <= 70; ++distance) {
    for (int i = 0; i < 1200; ++i) {
      const std::uint64_t exponent = 100 + random.next() % 1800;
      add(withExponent(random, (i & 1) != 0 ? signBit : 0, exponent),
          withExponent(random, (i & 2) != 0 ? signBit : 0, exponent - distance));
    }
  }
  // Products and quotients near and below the smallest normal, and near and past the largest.
  for (int i = 0; i < 100000; ++i) {
    add(inRange(random, 1, 80), inRange(random, 983, 1063));
    add(inRange(random, 1960, 2046), inRange(random, 983, 1063));
  }
  // Subnormal operands.
  for (int i = 0; i < 50000; ++i) {
    add((random.next() & signBit) | (random.next() & fractionMask), inRange(random, 0, 2046));
  }
  // Significands of a few bits, whose results are often exact, or ties.
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t a = random.next();
    const std::uint64_t b = random.next();
    add((a & 0xFFF0000000000000U) | ((random.next() & 0xFU) << (random.next() % 52)),
        (b & 0xFFF0000000000000U) | ((random.next() & 0xFU) << (random.next() % 52)));
  }
  // The kinds TestFloat tries, each in turn (operands.h).
  operands::Generator generator(20261223);
  for (int i = 0; i < 630000; ++i) {
    const operands::Pair pair = generator.next();
    add(pair.a, pair.b);
  }
  return flat;
}

}  // namespace conformance

#endif  // COMPUTATIONS_TESTS_CONFORMANCE_INPUTS_H
