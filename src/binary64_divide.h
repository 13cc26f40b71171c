// The library's own binary64 division, rounded to nearest, ties to even: the dividend times an
// approximate reciprocal of the divisor (binary64_reciprocal.h), corrected by the exact remainder,
// which decides the rounding.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_DIVIDE_H
#define COMPUTATIONS_SRC_BINARY64_DIVIDE_H

#include <cstdint>

#include "binary64_format.h"
#include "binary64_reciprocal.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64 {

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

#endif  // COMPUTATIONS_SRC_BINARY64_DIVIDE_H
