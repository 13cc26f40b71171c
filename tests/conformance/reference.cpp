// Checks a results file written by conformance_results against correctly rounded arithmetic.
// MPFR does every step of every conversion at 53 bits with the exponent range and subnormals of
// binary64, rounding to nearest, on the very doubles the library takes as its constants: each
// step's result is therefore the one IEEE 754 binary64 arithmetic must give. Results must match
// bit for bit; any NaN matches any NaN.
// Usage: conformance_reference FILE

#include <mpfr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "conformance.h"

namespace {

using conformance::fromBits;
using conformance::toBits;

// The library's constants, as bit patterns rather than literals, so that a wrong constant in the
// library cannot be repeated here.
const double fahrenheitPerCelsius = fromBits(0x3FFCCCCCCCCCCCCDU);  // 1.8
const double fahrenheitOffset = fromBits(0x4040000000000000U);      // 32
const double kilometresPerMile = fromBits(0x3FF9BFDB4CC25072U);     // 1.60934
const double degreesPerHalfTurn = fromBits(0x4066800000000000U);    // 180
const double pi = fromBits(0x400921FB54442D18U);                    // 3.141592653589793

constexpr std::uint64_t minimumInputs = 1000000;
constexpr int mismatchesShown = 10;

// x = x op d as one binary64 operation: correctly rounded to 53 bits, then rounded again where
// binary64 would have a subnormal result, without rounding twice. Multiplication is commutative,
// so d * x is the same step.
using Operation = int (*)(mpfr_ptr, mpfr_srcptr, double, mpfr_rnd_t);
void step(mpfr_ptr x, Operation operation, double d) {
  const int inexact = operation(x, x, d, MPFR_RNDN);
  mpfr_subnormalize(x, inexact, MPFR_RNDN);
}

double reference(mpfr_ptr x, const std::string& operation, bool flag, double value) {
  mpfr_set_d(x, value, MPFR_RNDN);
  if (operation == "convTemp" && flag) {
    step(x, mpfr_mul_d, fahrenheitPerCelsius);
    step(x, mpfr_add_d, fahrenheitOffset);
  } else if (operation == "convTemp") {
    step(x, mpfr_sub_d, fahrenheitOffset);
    step(x, mpfr_div_d, fahrenheitPerCelsius);
  } else if (operation == "convDistance" && flag) {
    step(x, mpfr_div_d, kilometresPerMile);
  } else if (operation == "convDistance") {
    step(x, mpfr_mul_d, kilometresPerMile);
  } else if (flag) {
    step(x, mpfr_mul_d, degreesPerHalfTurn);
    step(x, mpfr_div_d, pi);
  } else {
    step(x, mpfr_mul_d, pi);
    step(x, mpfr_div_d, degreesPerHalfTurn);
  }
  return mpfr_get_d(x, MPFR_RNDN);
}

std::string shortest(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.begin(), text.end(), value);
  return {text.begin(), result.ptr};
}

bool same(double a, double b) { return std::isnan(a) ? std::isnan(b) : toBits(a) == toBits(b); }

int fail(const std::string& file, const std::string& why) {
  std::cerr << "conformance_reference: " << file << ": " << why << '\n';
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: conformance_reference FILE\n";
    return 2;
  }
  const std::string file = std::vector<std::string>(argv, std::next(argv, argc)).at(1);
  std::ifstream in(file, std::ios::binary);
  const std::uint64_t count = conformance::readWord(in);
  if (!in) {
    return fail(file, "cannot be read");
  }
  if (count < minimumInputs) {
    return fail(file, "holds " + std::to_string(count) + " inputs, fewer than " +
                          std::to_string(minimumInputs));
  }
  std::vector<double> inputs(count);
  for (double& value : inputs) {
    value = fromBits(conformance::readWord(in));
  }

  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t x;
  mpfr_init2(x, 53);

  std::uint64_t mismatches = 0;
  for (const auto& [operation, flag] : conformance::conversions) {
    const std::string name = std::string(operation) + (flag ? "(x, true)" : "(x, false)");
    std::uint64_t differ = 0;
    for (const double value : inputs) {
      const double library = fromBits(conformance::readWord(in));
      const double expected = reference(x, operation, flag, value);
      if (!same(library, expected) && ++differ <= mismatchesShown) {
        std::cout << "MISMATCH " << operation << "(" << shortest(value) << ", " << std::boolalpha
                  << flag << "): library " << shortest(library) << ", reference "
                  << shortest(expected) << '\n';
      }
    }
    std::cout << name << ": " << count << " inputs, " << differ << " differ\n";
    mismatches += differ;
  }
  mpfr_clear(x);

  if (!in) {
    return fail(file, "ends before all the results");
  }
  if (in.peek() != std::ifstream::traits_type::eof()) {
    return fail(file, "holds more than the results");
  }
  return mismatches == 0 ? 0 : 1;
}
