// Writes the reference file (conformance.h): every conformance input with its correctly rounded
// result through each conversion, and every pair of operands with the correctly rounded result of
// each operation, for conformance_check to hold each build of the library against. MPFR does every
// step at 53 bits with the exponent range and subnormals of binary64, rounding to nearest, on the
// very doubles the library takes as its constants: each step's result is therefore the one IEEE
// 754 binary64 arithmetic must give. Runs on the host, once for any number of builds and
// processors.
// Usage: conformance_reference FILE

#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bits.h"
#include "conformance.h"
#include "inputs.h"

namespace {

using testbits::fromBits;

// The library's constants, as bit patterns rather than literals, so that a wrong constant in the
// library cannot be repeated here.
const double fahrenheitPerCelsius = fromBits(0x3FFCCCCCCCCCCCCDU);  // 1.8
const double fahrenheitOffset = fromBits(0x4040000000000000U);      // 32
const double kilometresPerMile = fromBits(0x3FF9BFDB4CC25072U);     // 1.60934
const double degreesPerHalfTurn = fromBits(0x4066800000000000U);    // 180
const double pi = fromBits(0x400921FB54442D18U);                    // 3.141592653589793

// Makes x, the result of an MPFR operation correctly rounded to 53 bits with the given ternary
// value, the binary64 result: rounded again where binary64 would have a subnormal result, without
// rounding twice.
void toBinary64(mpfr_ptr x, int inexact) { mpfr_subnormalize(x, inexact, MPFR_RNDN); }

// x = x op d as one binary64 operation. Multiplication is commutative, so d * x is the same step.
using Step = int (*)(mpfr_ptr, mpfr_srcptr, double, mpfr_rnd_t);
void step(mpfr_ptr x, Step operation, double d) { toBinary64(x, operation(x, x, d, MPFR_RNDN)); }

double convert(mpfr_ptr x, const std::string& operation, bool flag, double value) {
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

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: conformance_reference FILE\n";
    return 2;
  }
  const std::string file = std::vector<std::string>(argv, std::next(argv, argc)).at(1);
  const std::vector<double> inputs = conformance::inputs();
  const std::vector<std::uint64_t> operands = conformance::pairs();

  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t x;
  mpfr_t y;
  mpfr_init2(x, 53);
  mpfr_init2(y, 53);
  std::vector<std::uint64_t> words = {inputs.size(), operands.size() / 2};
  words.reserve(2 + inputs.size() * conformance::inputRecord +
                operands.size() / 2 * conformance::pairRecord);
  for (const double value : inputs) {
    words.push_back(testbits::bits(value));
    for (const auto& conversion : conformance::conversions) {
      words.push_back(testbits::bits(convert(x, conversion.operation, conversion.flag, value)));
    }
  }
  using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  for (std::size_t i = 0; i < operands.size(); i += 2) {
    words.push_back(operands[i]);
    words.push_back(operands[i + 1]);
    for (const Operation operation : {mpfr_add, mpfr_sub, mpfr_mul, mpfr_div}) {
      mpfr_set_d(x, fromBits(operands[i]), MPFR_RNDN);
      mpfr_set_d(y, fromBits(operands[i + 1]), MPFR_RNDN);
      toBinary64(x, operation(x, x, y, MPFR_RNDN));
      words.push_back(testbits::bits(mpfr_get_d(x, MPFR_RNDN)));
    }
  }
  mpfr_clear(x);
  mpfr_clear(y);

  std::ofstream out(file, std::ios::binary);
  conformance::writeWords(out, words);
  out.close();
  if (!out) {
    std::perror(file.c_str());
    return 1;
  }
  return 0;
}
