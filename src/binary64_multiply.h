// The library's own binary64 multiplication, rounded to nearest, ties to even.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_MULTIPLY_H
#define COMPUTATIONS_SRC_BINARY64_MULTIPLY_H

#include <cstdint>

#include "binary64_format.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace binary64 {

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

}  // namespace binary64
}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BINARY64_MULTIPLY_H
