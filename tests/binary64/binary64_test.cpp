// The library's own binary64 arithmetic, on its own: the cases where software arithmetic goes
// wrong, each with the correctly rounded result; the parts of its division, each held to the
// bound the division relies on; and millions of operand pairs against the processor's own
// arithmetic where that is IEEE 754 binary64 rounded once.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "bits.h"
#include "hardware.h"
#include "operands.h"
#include "operations.h"
#include "target.h"

#include "binary64.h"

namespace {

namespace binary64 = computation::binary64;

using binary64::Double;
using testbits::describe;
using testbits::fromBits;
using testoperations::name;
using testoperations::Operation;
using testoperations::own;

struct Case {
  Operation operation;
  std::uint64_t a;
  std::uint64_t b;
  std::uint64_t expected;  // any NaN where it is a NaN
};

constexpr std::uint64_t nan = 0x7FF8000000000000U;

// Whether the running test has reported as many failures as it shows: the first few say what is
// wrong, and the test stops there.
bool enoughFailures() {
  constexpr int shown = 10;
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() >=
         shown;
}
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
    // Neighbours just below the exponents of the fast path of addition cancel to a subnormal.
    Case{subtract, 0x0350000000000000, 0x034FFFFFFFFFFFFF, 0x0008000000000000},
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
    // Quotients a hair's breadth (2^-106 of a unit) above and below a tie, the significands'
    // quotient in [1, 2) and in [1/2, 1): only the exact remainder can tell which way they round.
    Case{divide, 0xF7BF88BF1AB954CD, 0xBBD2BDB629E3F193, 0x7BDAEC078CA515B3},
    Case{divide, 0x8017CF4718848244, 0x9CB51934CDB9ED5B, 0x23520E5935963D69},
    Case{divide, 0xC477527D924D6A51, 0x1D3D9C43C66CCF97, 0xE7293450B83EAFED},
    Case{divide, 0xFFE4DB372F90A303, 0x772EC6D71656E723, 0xC8A5AF6EDD9AC045},
    // Divisors whose reciprocals come out far below, in units of the last of their 64 bits: 15,
    // and 17, the most that any divisor's does.
    Case{divide, 0x3FF0000000000000, 0x3FF0004560A20F35, 0x3FEFFF7541157EE0},
    Case{divide, 0x3FFFFFFFFFFFFFFF, 0x3FF0004560A20F35, 0x3FFFFF7541157EDF},
    Case{divide, 0x400921FB54442D18, 0x3FF0008D1843E20A, 0x4009211DBA51E8DF},
    Case{divide, 0x3FFFFFFFFFFFFFFF, 0x3FF030042F01AD1C, 0x3FFFA1147D566110},
    Case{divide, 0x3FF0000000000000, 0x3FF0100F87200B60, 0x3FEFE0010FBD643A},
    Case{divide, 0x3FFFFFFFFFFFFFFF, 0x3FF0100F87200B60, 0x3FFFE0010FBD6439},
    Case{divide, 0x400921FB54442D18, 0x3FF0100F87200B60, 0x400908DA2E5C70C9},
    // A divisor of all ones: the quotient just above a power of two, or exactly one.
    Case{divide, 0x3FF0000000000000, 0x3FFFFFFFFFFFFFFF, 0x3FE0000000000001},
    Case{divide, 0x3FF8000000000000, 0x3FFFFFFFFFFFFFFF, 0x3FE8000000000001},
    Case{divide, 0x3FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF, 0x3FF0000000000000},
    Case{divide, 0x3FFFFFFFFFFFFFFE, 0x3FFFFFFFFFFFFFFF, 0x3FEFFFFFFFFFFFFF},
    Case{divide, 0x4340000000000001, 0x3FFFFFFFFFFFFFFF, 0x4330000000000002},
};
// clang-format on

TEST(OwnArithmetic, RoundsTheHardCasesCorrectly) {
  for (const Case& c : cases) {
    const std::uint64_t actual = own(c.operation, c.a, c.b);
    EXPECT_TRUE(testbits::same(fromBits(actual), fromBits(c.expected)))
        << name(c.operation) << "(" << describe(fromBits(c.a)) << ", " << describe(fromBits(c.b))
        << ")\n  gives " << describe(fromBits(actual)) << "\n  wants "
        << describe(fromBits(c.expected));
    if (enoughFailures()) {
      return;
    }
  }
}

// The exact NaN each operation gives: the first NaN operand, with its sign and payload, made
// quiet as the processor makes it; the processor's default NaN where the operation is invalid.
// Subtraction takes its second operand's NaN as it came, not with the sign it flips on a number.
// Where the first bit of the fraction marks a quiet NaN (IEEE 754-2008), a signalling operand gets
// it set; where it marks a signalling one (MIPS before release 6, PA-RISC), a quiet operand stays
// as it is and a signalling one gives the default NaN, as those processors do.
TEST(OwnArithmetic, GivesTheFirstNaNOperandMadeQuiet) {
  constexpr std::uint64_t one = 0x3FF0000000000000U;
  constexpr std::uint64_t infinity = 0x7FF0000000000000U;
  // Two NaNs: without the first bit of the fraction, and with it.
  constexpr std::uint64_t without = 0xFFF0000000000123U;
  constexpr std::uint64_t with = 0x7FF8000000000456U;
#if defined(__mips__) && !defined(__mips_nan2008)
  constexpr std::uint64_t defaultNaN = 0x7FF7FFFFFFFFFFFFU;
  constexpr std::array<std::uint64_t, 2> madeQuiet = {without, defaultNaN};
#elif defined(__hppa__)
  constexpr std::uint64_t defaultNaN = 0x7FF4000000000000U;
  constexpr std::array<std::uint64_t, 2> madeQuiet = {without, defaultNaN};
#else
  constexpr std::uint64_t defaultNaN = 0x7FF8000000000000U;
  constexpr std::array<std::uint64_t, 2> madeQuiet = {0xFFF8000000000123U, with};
#endif
  constexpr std::uint64_t withoutQuiet = madeQuiet[0];
  constexpr std::uint64_t withQuiet = madeQuiet[1];
  struct NaNCase {
    Operation operation;
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t expected;
  };
  const std::array<NaNCase, 12> nanCases = {{
      {Operation::add, without, one, withoutQuiet},
      {Operation::add, one, without, withoutQuiet},
      {Operation::add, with, without, withQuiet},
      {Operation::subtract, one, without, withoutQuiet},
      {Operation::subtract, one, with, withQuiet},
      {Operation::subtract, without, with, withoutQuiet},
      {Operation::multiply, one, without, withoutQuiet},
      {Operation::multiply, with, one, withQuiet},
      {Operation::divide, without, one, withoutQuiet},
      {Operation::divide, one, with, withQuiet},
      {Operation::add, infinity, infinity | Double::signBit, defaultNaN},
      {Operation::divide, infinity, infinity, defaultNaN},
  }};
  for (const NaNCase& c : nanCases) {
    EXPECT_EQ(own(c.operation, c.a, c.b), c.expected)
        << std::hex << name(c.operation) << "(" << c.a << ", " << c.b << ")";
    if (enoughFailures()) {
      return;
    }
  }
}

// Reports where a + k and a - k for a power of two k, which take a path of their own, are not the
// general addition's and subtraction's bits; false once the test has reported enough, to stop.
bool addsPowerOfTwoAsAdd(std::uint64_t a, std::uint64_t k) {
  bool reported = false;
  for (const bool subtracted : {false, true}) {
    const std::uint64_t actual =
        subtracted ? binary64::subtractConstant<Double>(a, k) : binary64::addConstant<Double>(a, k);
    const std::uint64_t expected =
        subtracted ? binary64::subtract<Double>(a, k) : binary64::add<Double>(a, k);
    if (!testbits::same(fromBits(actual), fromBits(expected))) {
      ADD_FAILURE() << (subtracted ? "subtractConstant(" : "addConstant(") << describe(fromBits(a))
                    << ", " << describe(fromBits(k)) << ")\n  gives " << describe(fromBits(actual))
                    << "\n  wants " << describe(fromBits(expected));
      reported = true;
    }
  }
  return !reported || !enoughFailures();
}

// The sum and difference with a power of two: the same bits as the general addition and
// subtraction, for powers of two across the range and operands around each, from far below to far
// above it (the twin cannot reach the binary64 distances at which the operand's last place falls
// below the constant's bit, or the constant below the operand's rounding), of the generator's
// shapes, and the special values.
TEST(OwnArithmetic, AddsAPowerOfTwoAsItAddsAnyNumber) {
  const std::array<std::uint64_t, 9> constants = {
      0x4040000000000000,  // 32
      0xC040000000000000,  // -32
      0x3FF0000000000000,  // 1
      0x0010000000000000,  // the smallest normal
      0x8020000000000000,  // -2^-1021
      0x0350000000000000,  // 2^-970
      0x7FD0000000000000,  // 2^1022
      0x7FE0000000000000,  // 2^1023
      0xFFE0000000000000,  // -2^1023
  };
  const std::array<std::uint64_t, 12> specials = {0,
                                                  Double::signBit,
                                                  1,
                                                  1 | Double::signBit,
                                                  Double::infinity,
                                                  Double::infinity | Double::signBit,
                                                  nan,
                                                  nan | Double::signBit,
                                                  Double::fractionMask,
                                                  Double::fractionMask | Double::signBit,
                                                  0x7FEFFFFFFFFFFFFF,
                                                  0xFFEFFFFFFFFFFFFF};
  operands::Generator generator;
  for (const std::uint64_t k : constants) {
    for (const std::uint64_t a : specials) {
      if (!addsPowerOfTwoAsAdd(a, k)) {
        return;
      }
    }
    // Every exponent from 70 below k's to 70 above it that there is.
    const std::uint64_t exponent = operands::exponentOf(k);
    const std::uint64_t lowest = exponent < 70 ? 0 : exponent - 70;
    const std::uint64_t highest = exponent > 2047 - 70 ? 2047 : exponent + 70;
    for (std::uint64_t field = lowest; field <= highest; ++field) {
      for (int i = 0; i < 2000; ++i) {
        const std::uint64_t shape = generator.next().a;
        if (!addsPowerOfTwoAsAdd(operands::make(shape, field, shape), k)) {
          return;
        }
      }
    }
  }
}

// A 128-bit product in full, for any two 64-bit numbers, as the tests' own reference: from 32-bit
// halves with every carry kept, so that it is right on any processor.
binary64::Wide fullProduct(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t half = 0xFFFFFFFFU;
  const std::uint64_t lowLow = (a & half) * (b & half);
  const std::uint64_t lowHigh = (a & half) * (b >> 32U);
  const std::uint64_t highLow = (a >> 32U) * (b & half);
  const std::uint64_t middle = (lowLow >> 32U) + (lowHigh & half) + (highLow & half);
  return {(a >> 32U) * (b >> 32U) + (lowHigh >> 32U) + (highLow >> 32U) + (middle >> 32U),
          (middle << 32U) | (lowLow & half)};
}

bool operator==(binary64::Wide x, binary64::Wide y) { return x.high == y.high && x.low == y.low; }

// The product of two 32-bit halves, which processors that multiply to 32 bits only form from
// 16-bit quarters: at the quarters' edges, where the middle products carry, and at random, against
// the compiler's own 64-bit product.
TEST(OwnArithmetic, MultipliesHalvesInFull) {
  const std::array<std::uint32_t, 10> edges = {0,          1,          0xFFFFU,    0x10000U,
                                               0xFFFF0000, 0x8000FFFF, 0xFFFF8000, 0x80008000,
                                               0x7FFFFFFF, 0xFFFFFFFF};
  for (const std::uint32_t a : edges) {
    for (const std::uint32_t b : edges) {
      EXPECT_EQ(binary64::multiplyHalves(a, b), std::uint64_t{a} * b)
          << std::hex << a << " * " << b;
      if (enoughFailures()) {
        return;
      }
    }
  }
  operands::Random random;
  for (int i = 0; i < 100000; ++i) {
    const auto a = static_cast<std::uint32_t>(random.next());
    const auto b = static_cast<std::uint32_t>(random.next());
    ASSERT_EQ(binary64::multiplyHalves(a, b), std::uint64_t{a} * b) << std::hex << a << " * " << b;
  }
}

// The products the multiplication and the division form: of a number below 2^54 (a
// significand, or one doubled) and one below 2^63 (a significand or a reciprocal), at the edges
// of those bounds, where every partial product carries, and at random.
TEST(OwnArithmetic, MultipliesSignificandsInFull) {
  const std::array<std::uint64_t, 6> as = {
      0, 1, 0xFFFFFFFFU, 0x100000000U, 0x001FFFFFFFFFFFFFU, 0x003FFFFFFFFFFFFFU};
  const std::array<std::uint64_t, 6> bs = {
      0, 1, 0xFFFFFFFFU, 0x0010000000000000U, 0x7FFFFFFFFFFFFC00U, 0x7FFFFFFFFFFFFFFFU};
  for (const std::uint64_t a : as) {
    for (const std::uint64_t b : bs) {
      EXPECT_TRUE(binary64::multiplyWide(a, b) == fullProduct(a, b)) << std::hex << a << " * " << b;
      if (enoughFailures()) {
        return;
      }
    }
  }
  operands::Random random;
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t a = random.next() >> (10 + random.below(54));
    const std::uint64_t b = random.next() >> (1 + random.below(63));
    ASSERT_TRUE(binary64::multiplyWide(a, b) == fullProduct(a, b)) << std::hex << a << " * " << b;
  }
}

// Whether v * d <= 2^126, and how far below 2^126 / d v is, in units, up to limit.
struct ReciprocalError {
  bool above;
  std::uint64_t below;
};
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the reciprocal v of d, as v = 1 / d
ReciprocalError reciprocalError(std::uint64_t v, std::uint64_t d, std::uint64_t limit) {
  constexpr std::uint64_t twoTo62 = std::uint64_t{1} << 62U;
  const auto atMost = [d](std::uint64_t u) {
    const binary64::Wide product = fullProduct(u, d);
    return product.high < twoTo62 || (product.high == twoTo62 && product.low == 0);
  };
  if (!atMost(v)) {
    return {true, 0};
  }
  std::uint64_t below = 0;
  while (below <= limit && atMost(v + below + 1)) {
    ++below;
  }
  return {false, below};
}

// The seeds of the reciprocal, every one: none above the reciprocal of any divisor of its
// interval, and each at most 2^-8 below it, the bound from which the Newton steps are reckoned.
TEST(OwnArithmeticDivision, SeedsBoundTheReciprocalOfTheirInterval) {
  for (std::size_t i = 0; i < binary64::reciprocal::seeds.size(); ++i) {
    const std::uint64_t j = 256 + std::uint64_t{i};  // the interval [j / 512, (j + 1) / 512)
    const std::uint64_t t = binary64::reciprocal::seeds.at(i);
    EXPECT_LE(t * (j + 1), std::uint64_t{1} << 24U) << "seed " << i;
    // 1 - (j / 512) * (t / 2^15) <= 2^-8
    EXPECT_GE(t * j * 256, (std::uint64_t{1} << 24U) * 255) << "seed " << i;
    if (enoughFailures()) {
      return;
    }
  }
}

// The reciprocal, on divisors of every 16-bit start, each with the rest all zeros, all ones and
// random, and on a million more: never above 2^126 / d, which the quotient's correction needs,
// and at most 17 units below it, the bound proven for every divisor
// (binary64_reciprocal_proof.cpp), here on the processor the library runs on.
TEST(OwnArithmeticDivision, ReciprocalIsNeverAboveAndAtMost17UnitsBelow) {
  constexpr std::uint64_t bound = 17;
  operands::Random random;
  std::uint64_t worst = 0;
  // Holds d's reciprocal to the bounds, reporting it where it breaks them; false once enough have,
  // to stop.
  const auto check = [&worst](std::uint64_t d) {
    const std::uint64_t v = binary64::reciprocal::approximation(d);
    const ReciprocalError error = reciprocalError(v, d, bound);
    worst = error.below > worst ? error.below : worst;
    if (!error.above && error.below <= bound) {
      return true;
    }
    ADD_FAILURE() << std::hex << "d = " << d << ": v = " << v
                  << (error.above ? " is too large" : " is too small");
    return !enoughFailures();
  };
  for (std::uint64_t start = 0x8000; start <= 0xFFFF; ++start) {
    if (!check(start << 48U) || !check((start << 48U) | 0xFFFFFFFFFFFFU) ||
        !check((start << 48U) | (random.next() >> 16U))) {
      return;
    }
  }
  for (int i = 0; i < 1000000; ++i) {
    if (!check(random.next() | (std::uint64_t{1} << 63U))) {
      return;
    }
  }
  RecordProperty("worst", static_cast<int>(worst));
}

// The quotient's correction, on reciprocals lowered by as much as makes the quotient found
// before it two units low, and far more, up to 2^15 units, where the remainder of the quotient so
// found would no longer fit in 64 bits: the result is the same exact quotient and sticky bit,
// so that the division is exact given only that the reciprocal is not above 2^126 / d and not
// 2^15 units below it.
TEST(OwnArithmeticDivision, CorrectionMakesAnyReciprocalBelowExact) {
  operands::Generator generator;
  for (int i = 0; i < 200000; ++i) {
    const operands::Pair pair = generator.next(operands::Generator::quotientNearTie);
    const std::uint64_t y = (pair.b & operands::fractionMask) | operands::hiddenBit;
    const std::uint64_t x0 = (pair.a & operands::fractionMask) | operands::hiddenBit;
    const std::uint64_t x = x0 < y ? 2 * x0 : x0;
    const std::uint64_t v = binary64::reciprocal::approximation(y << 11U);
    const std::uint64_t exact = binary64::quotientOf<Double>(x, y, v);
#if defined(__SIZEOF_INT128__)
    // x * 2^top / y and whether it leaves a remainder, by the compiler's own 128-bit division.
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 dividend = static_cast<Unsigned128>(x)
                                 << static_cast<unsigned>(binary64::top<Double>);
    ASSERT_EQ(exact, static_cast<std::uint64_t>(dividend / y) | (dividend % y != 0 ? 1 : 0))
        << std::hex << x << " / " << y;
#endif
    for (const std::uint64_t lower : {std::uint64_t{1}, std::uint64_t{18}, std::uint64_t{64},
                                      std::uint64_t{1} << 10U, std::uint64_t{1} << 15U}) {
      ASSERT_EQ(binary64::quotientOf<Double>(x, y, v - lower), exact)
          << std::hex << x << " / " << y << ", reciprocal lowered by " << lower;
    }
  }
}

// Compares the pairs of the generator, each through every operation, with the processor's
// arithmetic, and reports those that differ, stopping at the tenth; returns how many it found.
int compareWithHardware(int pairs) {
  operands::Generator generator;
  int mismatches = 0;
  for (int i = 0; i < pairs; ++i) {
    const auto [a, b] = generator.next();
    for (const Operation operation : testoperations::all) {
      const double expected = testoperations::hardware(operation, fromBits(a), fromBits(b));
      const std::uint64_t actual = own(operation, a, b);
      if (!testbits::same(fromBits(actual), expected)) {
        ADD_FAILURE() << name(operation) << "(" << describe(fromBits(a)) << ", "
                      << describe(fromBits(b)) << ")\n  gives " << describe(fromBits(actual))
                      << "\n  wants " << describe(expected);
        if (++mismatches == 10) {
          return mismatches;
        }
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
  EXPECT_EQ(compareWithHardware(4000000), 0);
}

}  // namespace
