// The library's own binary64 arithmetic, on its own: the cases where software arithmetic goes
// wrong, each with the correctly rounded result, and millions of operand pairs against the
// processor's own arithmetic where that is IEEE 754 binary64 rounded once.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "bits.h"
#include "exact.h"

#include "binary64.h"

namespace {

namespace binary64 = computation::binary64;

using binary64::Double;
using testbits::describe;
using testbits::fromBits;

enum class Operation { add, subtract, multiply, divide };

std::uint64_t own(Operation operation, std::uint64_t a, std::uint64_t b) {
  switch (operation) {
    case Operation::add:
      return binary64::add<Double>(a, b);
    case Operation::subtract:
      return binary64::subtract<Double>(a, b);
    case Operation::multiply:
      return binary64::multiply<Double>(a, b);
    case Operation::divide:
      return binary64::divide<Double>(a, b);
  }
  return 0;
}

const char* name(Operation operation) {
  constexpr std::array<const char*, 4> names = {"add", "subtract", "multiply", "divide"};
  return names.at(static_cast<std::size_t>(operation));
}

struct Case {
  Operation operation;
  std::uint64_t a;
  std::uint64_t b;
  std::uint64_t expected;  // any NaN where it is a NaN
};

constexpr std::uint64_t nan = 0x7FF8000000000000U;
constexpr Operation add = Operation::add;
constexpr Operation subtract = Operation::subtract;
constexpr Operation multiply = Operation::multiply;
constexpr Operation divide = Operation::divide;

// Each result is the correctly rounded one; the comments say what each case tries.
// clang-format off
const std::array cases = {
    // The rounding bit after a one-bit shift left: GCC 12's ARM routine gives ...BB.
    Case{add, 0x4040000000000000, 0xBE321B4470A9D4AD, 0x403FFFFFFFEDE4BC},
    // A tie, to the even neighbour below.
    Case{add, 0x3FF0000000000000, 0x3CA0000000000000, 0x3FF0000000000000},
    // A tie, to the even neighbour above.
    Case{add, 0x3FF0000000000001, 0x3CA0000000000000, 0x3FF0000000000002},
    // A tie after a one-bit shift left, to the even neighbour above.
    Case{subtract, 0x3FF0000000000000, 0x3C90000000000000, 0x3FF0000000000000},
    // Just below a tie after a one-bit shift left: the sticky bit decides.
    Case{subtract, 0x3FF0000000000000, 0x3C90000000000001, 0x3FEFFFFFFFFFFFFF},
    // Just above a tie after a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3C8FFFFFFFFFFFFF, 0x3FF0000000000000},
    // A tie after a carry and a one-bit shift right, to even.
    Case{add, 0x3FFFFFFFFFFFFFFF, 0x3CA0000000000000, 0x4000000000000000},
    // Just above a tie after a carry.
    Case{add, 0x3FFFFFFFFFFFFFFF, 0x3CA0000000000001, 0x4000000000000000},
    // Exponents 31 apart.
    Case{add, 0x3FF0000000000000, 0x3E00000000000001, 0x3FF0000000200000},
    // Exponents 31 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3E00000000000001, 0x3FEFFFFFFFC00000},
    // Exponents 32 apart.
    Case{add, 0x3FF0000000000000, 0x3DF0000000000001, 0x3FF0000000100000},
    // Exponents 32 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3DF0000000000001, 0x3FEFFFFFFFE00000},
    // Exponents 33 apart.
    Case{add, 0x3FF0000000000000, 0x3DE0000000000001, 0x3FF0000000080000},
    // Exponents 33 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3DE0000000000001, 0x3FEFFFFFFFF00000},
    // Exponents 34 apart.
    Case{add, 0x3FF0000000000000, 0x3DD0000000000001, 0x3FF0000000040000},
    // Exponents 34 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3DD0000000000001, 0x3FEFFFFFFFF80000},
    // Exponents 52 apart.
    Case{add, 0x3FF0000000000000, 0x3CB0000000000001, 0x3FF0000000000001},
    // Exponents 52 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3CB0000000000001, 0x3FEFFFFFFFFFFFFE},
    // Exponents 53 apart.
    Case{add, 0x3FF0000000000000, 0x3CA0000000000001, 0x3FF0000000000001},
    // Exponents 53 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3CA0000000000001, 0x3FEFFFFFFFFFFFFF},
    // Exponents 54 apart.
    Case{add, 0x3FF0000000000000, 0x3C90000000000001, 0x3FF0000000000000},
    // Exponents 54 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3C90000000000001, 0x3FEFFFFFFFFFFFFF},
    // Exponents 55 apart.
    Case{add, 0x3FF0000000000000, 0x3C80000000000001, 0x3FF0000000000000},
    // Exponents 55 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3C80000000000001, 0x3FF0000000000000},
    // Exponents 63 apart.
    Case{add, 0x3FF0000000000000, 0x3C00000000000001, 0x3FF0000000000000},
    // Exponents 63 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3C00000000000001, 0x3FF0000000000000},
    // Exponents 64 apart.
    Case{add, 0x3FF0000000000000, 0x3BF0000000000001, 0x3FF0000000000000},
    // Exponents 64 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3BF0000000000001, 0x3FF0000000000000},
    // Exponents 65 apart.
    Case{add, 0x3FF0000000000000, 0x3BE0000000000001, 0x3FF0000000000000},
    // Exponents 65 apart, a one-bit shift left.
    Case{subtract, 0x3FF0000000000000, 0x3BE0000000000001, 0x3FF0000000000000},
    // An exact tie, to the even neighbour below.
    Case{multiply, 0x3FF0000004000000, 0x3FF0000002000000, 0x3FF0000006000000},
    // An exact tie, to the even neighbour above.
    Case{multiply, 0x3FF0000004000000, 0x3FF0000006000000, 0x3FF000000A000002},
    // Just below 1 + 2^-52: the full 106-bit product decides.
    Case{multiply, 0x3FF0000000000001, 0x3FEFFFFFFFFFFFFF, 0x3FF0000000000000},
    // The largest significands: every partial product carries.
    Case{multiply, 0x3FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF, 0x400FFFFFFFFFFFFE},
    // Cancellation: x - x is +0.
    Case{subtract, 0x3FF8000000000000, 0x3FF8000000000000, 0x0000000000000000},
    // Cancellation: -x + x is +0.
    Case{add, 0xBFF8000000000000, 0x3FF8000000000000, 0x0000000000000000},
    // -0 + -0 is -0.
    Case{add, 0x8000000000000000, 0x8000000000000000, 0x8000000000000000},
    // -0 - +0 is -0.
    Case{subtract, 0x8000000000000000, 0x0000000000000000, 0x8000000000000000},
    // +0 + -0 is +0.
    Case{add, 0x0000000000000000, 0x8000000000000000, 0x0000000000000000},
    // Cancellation to the smallest subnormal.
    Case{subtract, 0x0010000000000001, 0x0010000000000000, 0x0000000000000001},
    // The largest subnormal.
    Case{subtract, 0x0010000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF},
    // A subnormal sum that becomes the smallest normal.
    Case{add, 0x000FFFFFFFFFFFFF, 0x0000000000000001, 0x0010000000000000},
    // A tie at the subnormal boundary, up to the smallest normal.
    Case{multiply, 0x0010000000000000, 0x3FEFFFFFFFFFFFFF, 0x0010000000000000},
    // A product that becomes subnormal exactly.
    Case{multiply, 0x0010000000000000, 0x3FE0000000000000, 0x0008000000000000},
    // A tie between 0 and the smallest subnormal, to 0.
    Case{multiply, 0x0000000000000001, 0x3FE0000000000000, 0x0000000000000000},
    // A subnormal tie, to even above.
    Case{multiply, 0x0000000000000003, 0x3FE0000000000000, 0x0000000000000002},
    // Above a subnormal tie.
    Case{multiply, 0x0000000000000001, 0x3FE8000000000000, 0x0000000000000001},
    // Underflow to -0.
    Case{multiply, 0x8000000000000001, 0x0000000000000001, 0x8000000000000000},
    // Far below the subnormals: +0.
    Case{multiply, 0x1A70000000000000, 0x1A70000000000000, 0x0000000000000000},
    // A quotient that becomes subnormal exactly.
    Case{divide, 0x0010000000000000, 0x4000000000000000, 0x0008000000000000},
    // A subnormal quotient tie, to 0.
    Case{divide, 0x0000000000000001, 0x4000000000000000, 0x0000000000000000},
    // A subnormal quotient tie, to even above.
    Case{divide, 0x0000000000000003, 0x4000000000000000, 0x0000000000000002},
    // A quotient that never ends.
    Case{divide, 0x3FF0000000000000, 0x4008000000000000, 0x3FD5555555555555},
    // Far below the subnormals: +0.
    Case{divide, 0x0000000000000001, 0x7FEFFFFFFFFFFFFF, 0x0000000000000000},
    // Subnormal by subnormal.
    Case{divide, 0x0000000000000010, 0x0000000000000030, 0x3FD5555555555555},
    // Overflow to infinity.
    Case{multiply, 0x7FEFFFFFFFFFFFFF, 0x3FF0000000000001, 0x7FF0000000000000},
    // Overflow to -infinity.
    Case{multiply, 0xFFEFFFFFFFFFFFFF, 0x4000000000000000, 0xFFF0000000000000},
    // A tie at the largest finite value, to infinity.
    Case{add, 0x7FEFFFFFFFFFFFFF, 0x7C90000000000000, 0x7FF0000000000000},
    // Just below that tie: the largest finite value.
    Case{add, 0x7FEFFFFFFFFFFFFF, 0x7C8FFFFFFFFFFFFE, 0x7FEFFFFFFFFFFFFF},
    // A quotient that overflows.
    Case{divide, 0x7FEFFFFFFFFFFFFF, 0x3FE0000000000000, 0x7FF0000000000000},
    // The reciprocal of the smallest subnormal overflows.
    Case{divide, 0x3FF0000000000000, 0x0000000000000001, 0x7FF0000000000000},
    // -0 times a positive number.
    Case{multiply, 0x8000000000000000, 0x4014000000000000, 0x8000000000000000},
    // -0 times a negative number.
    Case{multiply, 0x8000000000000000, 0xC014000000000000, 0x0000000000000000},
    // -0 divided.
    Case{divide, 0x8000000000000000, 0x4014000000000000, 0x8000000000000000},
    // Divided by -infinity.
    Case{divide, 0x4014000000000000, 0xFFF0000000000000, 0x8000000000000000},
    // Infinity times a negative number.
    Case{multiply, 0x7FF0000000000000, 0xC000000000000000, 0xFFF0000000000000},
    // Inf - inf is NaN.
    Case{add, 0x7FF0000000000000, 0xFFF0000000000000, nan},
    // 0 * inf is NaN.
    Case{multiply, 0x0000000000000000, 0x7FF0000000000000, nan},
    // 0 / 0 is NaN.
    Case{divide, 0x0000000000000000, 0x8000000000000000, nan},
    // Inf / inf is NaN.
    Case{divide, 0x7FF0000000000000, 0x7FF0000000000000, nan},
    // 1 / -0 is -infinity.
    Case{divide, 0x3FF0000000000000, 0x8000000000000000, 0xFFF0000000000000},
    // NaN in, NaN out.
    Case{add, 0x7FF8000000000000, 0x3FF0000000000000, nan},
    // NaN in, NaN out.
    Case{multiply, 0x4000000000000000, 0x7FF8000000000000, nan},
};
// clang-format on

TEST(OwnArithmetic, RoundsTheHardCasesCorrectly) {
  for (const Case& c : cases) {
    const std::uint64_t actual = own(c.operation, c.a, c.b);
    EXPECT_TRUE(testbits::same(fromBits(actual), fromBits(c.expected)))
        << name(c.operation) << "(" << describe(fromBits(c.a)) << ", " << describe(fromBits(c.b))
        << ")\n  gives " << describe(fromBits(actual)) << "\n  wants "
        << describe(fromBits(c.expected));
  }
}

// The products of 64-bit integers that the multiplication takes its significands from.
TEST(OwnArithmetic, MultipliesIntegersInFull) {
  struct Product {
    std::uint64_t a;
    std::uint64_t b;
    binary64::Wide expected;
  };
  const std::array<Product, 4> products = {{
      {0xFFFFFFFFFFFFFFFFU, 0xFFFFFFFFFFFFFFFFU, {0xFFFFFFFFFFFFFFFEU, 0x0000000000000001U}},
      {0x00000000FFFFFFFFU, 0x00000000FFFFFFFFU, {0x0000000000000000U, 0xFFFFFFFE00000001U}},
      {0x0000000100000000U, 0x0000000100000000U, {0x0000000000000001U, 0x0000000000000000U}},
      {0x001FFFFFFFFFFFFFU, 0x7FFFFFFFFFFFFC00U, {0x000FFFFFFFFFFFFFU, 0x0000000000000400U}},
  }};
  for (const Product& p : products) {
    const binary64::Wide actual = binary64::multiplyWide(p.a, p.b);
    EXPECT_EQ(actual.high, p.expected.high) << std::hex << p.a << " * " << p.b;
    EXPECT_EQ(actual.low, p.expected.low) << std::hex << p.a << " * " << p.b;
  }
}

#if defined(__SIZEOF_INT128__)
TEST(OwnArithmetic, MultipliesIntegersAsTheCompilersWideIntegersDo) {
  __extension__ using Product128 = unsigned __int128;
  std::mt19937_64 random(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same every run
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    const Product128 product = static_cast<Product128>(a) * b;
    const binary64::Wide actual = binary64::multiplyWide(a, b);
    ASSERT_EQ(actual.high, static_cast<std::uint64_t>(product >> 64U))
        << std::hex << a << " * " << b;
    ASSERT_EQ(actual.low, static_cast<std::uint64_t>(product)) << std::hex << a << " * " << b;
  }
}
#endif

// Operand pairs of four kinds: any bit patterns; exponents close together, where sums and
// differences round and cancel; operands whose products and quotients are near or below the
// smallest normal; significands of a few bits, whose results are often exact or ties.
class Pairs {
 public:
  static constexpr int kinds = 4;

  std::array<std::uint64_t, 2> next(int kind) {
    const std::uint64_t a = random_();
    switch (kind) {
      case 0:
        return {a, random_()};
      case 1: {
        const auto exponent = static_cast<std::int64_t>((a >> 52U) & 0x7FFU) +
                              static_cast<std::int64_t>(random_() % 141) - 70;
        return {a, withExponent(random_(), clamp(exponent))};
      }
      case 2:
        return {withExponent(a, random_() % 80), withExponent(random_(), 983 + random_() % 80)};
      default:
        return {fewBits(a), fewBits(random_())};
    }
  }

 private:
  static constexpr std::uint64_t signAndFraction = 0x800FFFFFFFFFFFFFU;
  static std::uint64_t clamp(std::int64_t exponent) {
    return static_cast<std::uint64_t>(exponent < 0 ? 0 : (exponent > 2046 ? 2046 : exponent));
  }
  static std::uint64_t withExponent(std::uint64_t bits, std::uint64_t exponent) {
    return (bits & signAndFraction) | (exponent << 52U);
  }
  std::uint64_t fewBits(std::uint64_t bits) {
    return (bits & 0xFFF0000000000000U) | ((random_() & 0xFU) << (random_() % 52));
  }

  std::mt19937_64 random_{20261222};  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same every run
};

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operands, in the operation's order
double hardware(Operation operation, double a, double b) {
  // volatile, so that each operation is computed here, at run time, on these operands.
  const volatile double x = a;
  const volatile double y = b;
  switch (operation) {
    case Operation::add:
      return x + y;
    case Operation::subtract:
      return x - y;
    case Operation::multiply:
      return x * y;
    case Operation::divide:
      return x / y;
  }
  return 0;
}

// Compares a million pairs of one kind, each through every operation, and reports the first few
// that differ; returns how many do.
int compareWithHardware(Pairs& pairs, int kind) {
  int mismatches = 0;
  for (int i = 0; i < 1000000; ++i) {
    const auto [a, b] = pairs.next(kind);
    for (const Operation operation : {add, subtract, multiply, divide}) {
      const double expected = hardware(operation, fromBits(a), fromBits(b));
      const std::uint64_t actual = own(operation, a, b);
      if (!testbits::same(fromBits(actual), expected) && ++mismatches <= 10) {
        ADD_FAILURE() << name(operation) << "(" << describe(fromBits(a)) << ", "
                      << describe(fromBits(b)) << ")\n  gives " << describe(fromBits(actual))
                      << "\n  wants " << describe(expected);
      }
    }
  }
  return mismatches;
}

TEST(OwnArithmetic, AgreesWithTheProcessorsBinary64Arithmetic) {
#if COMPUTATIONS_OWN_ARITHMETIC
  GTEST_SKIP() << "this processor's double arithmetic is not binary64 rounded once; the "
                  "reference comparison holds the arithmetic against MPFR here";
#endif
  Pairs pairs;
  for (int kind = 0; kind < Pairs::kinds; ++kind) {
    EXPECT_EQ(compareWithHardware(pairs, kind), 0) << "pairs of kind " << kind;
  }
}

}  // namespace
