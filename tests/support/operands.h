// Pairs of binary64 operands of the kinds that find faults in software arithmetic, as TestFloat
// makes them: exponents at the edges of the range, significands of runs of ones and zeros, every
// exponent difference, sums and products that are ties, quotients a hair's breadth from a tie,
// products and quotients that land on the subnormal and overflow thresholds, divisors at the
// edges of the reciprocal's seed intervals, and any bit patterns at all. Made from integers only,
// the same on every processor. Used by the unit test, the reference file and the long run.

#ifndef COMPUTATIONS_TESTS_SUPPORT_OPERANDS_H
#define COMPUTATIONS_TESTS_SUPPORT_OPERANDS_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace operands {

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed = 20261222) : state_(seed) {}

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15U;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
  }
  // In [0, n).
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  // An index into something of n elements.
  std::size_t index(std::size_t n) { return static_cast<unsigned>(below(n)); }

 private:
  std::uint64_t state_;
};

constexpr std::uint64_t signBit = 0x8000000000000000U;
constexpr std::uint64_t fractionMask = 0x000FFFFFFFFFFFFFU;
constexpr std::uint64_t hiddenBit = 0x0010000000000000U;
constexpr std::uint64_t one = 1;

constexpr std::uint64_t make(std::uint64_t sign, std::uint64_t exponent, std::uint64_t fraction) {
  return (sign & signBit) | (exponent << 52U) | (fraction & fractionMask);
}
constexpr std::uint64_t exponentOf(std::uint64_t bits) { return (bits >> 52U) & 0x7FFU; }

struct Pair {
  std::uint64_t a;
  std::uint64_t b;
};

class Generator {
 public:
  // The kinds of pair, taken in turn.
  enum Kind : unsigned {
    anyBits,
    structured,
    exponentDistance,
    productThreshold,
    quotientThreshold,
    sumTie,
    productTie,
    quotientNearTie,
    edgeDivisor,
    kinds
  };

  explicit Generator(std::uint64_t seed = 20261222) : random_(seed) {}

  Pair next() {
    const auto kind = static_cast<Kind>(turn_++ % kinds);
    return next(kind);
  }

  Pair next(Kind kind) {
    switch (kind) {
      case anyBits:
        return {random_.next(), random_.next()};
      case structured:
        return {make(random_.next(), edgeExponent(), fraction()),
                make(random_.next(), edgeExponent(), fraction())};
      case exponentDistance: {
        // Every difference from 0 to 70 in turn, either way: where sums round, carry, cancel
        // and lose bits to the sticky bit.
        const std::uint64_t distance = distance_++ % 71;
        const std::uint64_t larger = 71 + random_.below(2046 - 71);
        const std::uint64_t a = make(random_.next(), larger, fraction());
        const std::uint64_t b = make(random_.next(), larger - distance, fraction());
        return random_.below(2) == 0 ? Pair{a, b} : Pair{b, a};
      }
      case productThreshold: {
        // A product or a quotient whose exponent lands within a few places of the smallest
        // normal's or past the largest finite value's, significands near 1 or 2.
        const std::uint64_t a = 1 + random_.below(2046);
        return {make(random_.next(), a, fraction()),
                make(random_.next(), clampExponent(thresholdExponent() + 1023 - signed64(a)),
                     fraction())};
      }
      case quotientThreshold: {
        const std::uint64_t b = 1 + random_.below(2046);
        return {make(random_.next(), clampExponent(thresholdExponent() - 1023 + signed64(b)),
                     fraction()),
                make(random_.next(), b, fraction())};
      }
      case sumTie: {
        // b half a unit of a's last place, a hair either side of it, or a unit: a + b and a - b
        // are ties or next to them, and their rounding is decided by the last bit.
        const std::uint64_t exponent = 55 + random_.below(2046 - 55);
        const std::uint64_t a = make(random_.next(), exponent, fraction());
        const std::array<std::uint64_t, 5> bs = {
            make(random_.next(), exponent - 53, 0), make(random_.next(), exponent - 53, 1),
            make(random_.next(), exponent - 54, fractionMask),
            make(random_.next(), exponent - 52, 0),
            make(random_.next(), exponent - 53 - random_.below(3), fraction())};
        return {a, bs.at(random_.index(bs.size()))};
      }
      case productTie: {
        // Significands of at most 27 bits, whose product has at most 54: often exact, often a
        // tie; the product's exponent anywhere.
        const std::uint64_t a = 1 + random_.below(2046);
        const auto product = signed64(random_.below(2048));
        return {
            make(random_.next(), a, shortSignificand()),
            make(random_.next(), clampExponent(product + 1023 - signed64(a)), shortSignificand())};
      }
      case quotientNearTie:
        return quotientNearTiePair();
      case edgeDivisor: {
        // Divisors whose significands are all ones or just above a power of two, or start or end
        // an interval of the reciprocal's seeds (the 8 fraction bits at the top).
        const std::uint64_t interval = random_.below(256) << 44U;
        const std::array<std::uint64_t, 6> fractions = {
            fractionMask, 0, 1, interval, interval | ((one << 44U) - 1), interval | lowBits(44)};
        return {make(random_.next(), 1 + random_.below(2046), fraction()),
                make(random_.next(), 1 + random_.below(2046),
                     fractions.at(random_.index(fractions.size())))};
      }
      case kinds:
        break;
    }
    return {0, 0};
  }

 private:
  static std::int64_t signed64(std::uint64_t value) { return static_cast<std::int64_t>(value); }
  static std::uint64_t clampExponent(std::int64_t exponent, std::int64_t low = 0,
                                     std::int64_t high = 2047) {
    return static_cast<std::uint64_t>(exponent < low ? low : (exponent > high ? high : exponent));
  }

  // A biased exponent within a few places of the smallest normal's, down into the subnormals,
  // or of the largest finite value's, up past it.
  std::int64_t thresholdExponent() {
    return random_.below(2) == 0 ? -60 + signed64(random_.below(64))
                                 : 2042 + signed64(random_.below(8));
  }

  // Random bits below bit count.
  std::uint64_t lowBits(unsigned count) { return random_.next() & ((one << count) - 1); }

  // The exponents where arithmetic has its edges (subnormal and zero, the smallest normals,
  // around 1, the largest finite and the infinities and NaNs) half the time, else any.
  std::uint64_t edgeExponent() {
    constexpr std::array<std::uint64_t, 13> edges = {0,    1,    2,    3,    1021, 1022, 1023,
                                                     1024, 1025, 2044, 2045, 2046, 2047};
    return random_.below(2) == 0 ? edges.at(random_.index(edges.size())) : random_.below(2048);
  }

  // A fraction of one of the shapes that find carries and lost bits: zero, all ones, a single
  // one or zero, a run of ones at the top, the bottom or anywhere, a few ones, or any bits.
  std::uint64_t fraction() {
    const auto from = static_cast<unsigned>(random_.below(52));
    const auto length = static_cast<unsigned>(1 + random_.below(52 - from));
    const std::uint64_t run = ((one << length) - 1) << from;
    switch (random_.below(9)) {
      case 0:
        return 0;
      case 1:
        return fractionMask;
      case 2:
        return one << from;
      case 3:
        return fractionMask ^ (one << from);
      case 4:
        return fractionMask ^ ((one << (52 - length)) - 1);  // ones at the top
      case 5:
        return (one << length) - 1;  // ones at the bottom
      case 6:
        return run;
      case 7:
        return (one << random_.below(52)) | (one << random_.below(52)) | (one << random_.below(52));
      default:
        return random_.next() & fractionMask;
    }
  }

  // A fraction whose significand has at most 27 significant bits.
  std::uint64_t shortSignificand() {
    const auto bits = static_cast<unsigned>(1 + random_.below(27));
    return (random_.next() & ((one << (bits - 1)) - 1)) << (53 - bits);
  }

  // x / y within t / (y * 2^k) of a tie, t in {-2, -1, 1, 2}: y an odd significand, M a 54-bit
  // number with M * y = t modulo 2^k, and x = (M * y - t) / 2^k, where that is a significand. M /
  // 2^k is then the midpoint between two representable quotients of the significands (or, for an
  // even t, one of them), for k = 53 in [1, 2) and for k = 54 in [1/2, 1).
  Pair quotientNearTiePair() {
    for (;;) {
      const std::uint64_t y = hiddenBit | (random_.next() & fractionMask) | 1;
      constexpr std::array<std::int64_t, 4> offsets = {-2, -1, 1, 2};
      const std::int64_t t = offsets.at(random_.index(offsets.size()));
      const unsigned k = random_.below(2) == 0 ? 53 : 54;
      // The inverse of y modulo 2^64, by Newton's method: each step doubles the correct bits.
      std::uint64_t inverse = y;
      for (int step = 0; step < 5; ++step) {
        inverse *= 2 - y * inverse;
      }
      const std::uint64_t residue = (static_cast<std::uint64_t>(t) * inverse) & ((one << k) - 1);
      const std::uint64_t m = k == 53 ? residue | (one << 53U) : residue;
      if (m < (one << 53U)) {
        continue;  // a midpoint below 1/2
      }
      // m * y - t, exactly, in 128 bits from 32-bit halves.
      const std::uint64_t mLow = m & 0xFFFFFFFFU;
      const std::uint64_t mHigh = m >> 32U;
      const std::uint64_t yLow = y & 0xFFFFFFFFU;
      const std::uint64_t yHigh = y >> 32U;
      const std::uint64_t lowLow = mLow * yLow;
      const std::uint64_t middle = mLow * yHigh + mHigh * yLow + (lowLow >> 32U);
      std::uint64_t high = mHigh * yHigh + (middle >> 32U);
      std::uint64_t low = (middle << 32U) | (lowLow & 0xFFFFFFFFU);
      if (t > 0) {
        const auto amount = static_cast<std::uint64_t>(t);
        high -= low < amount ? 1 : 0;
        low -= amount;
      } else {
        const auto amount = static_cast<std::uint64_t>(-t);
        low += amount;
        high += low < amount ? 1 : 0;
      }
      const std::uint64_t x = (high << (64 - k)) | (low >> k);
      if (x < hiddenBit || x >= 2 * hiddenBit) {
        continue;  // the quotient needs a dividend outside the significands
      }
      // The quotient's exponent anywhere, normal, subnormal or past the largest.
      const std::uint64_t divisor = 1 + random_.below(2046);
      const std::uint64_t dividend =
          clampExponent(signed64(divisor) + signed64(random_.below(2046)) - 1023, 1, 2046);
      return {make(random_.next(), dividend, x), make(random_.next(), divisor, y)};
    }
  }

  Random random_;
  unsigned turn_ = 0;
  std::uint64_t distance_ = 0;
};

}  // namespace operands

#endif  // COMPUTATIONS_TESTS_SUPPORT_OPERANDS_H
