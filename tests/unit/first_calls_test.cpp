// The first call of each single-value operation in a process, which on a 32-bit x86 on x87 also
// chooses between SSE2 and the library's own arithmetic: the choice the processor asks for (SSE2,
// which raises the inexact exception for an inexact result, where it has it; the own arithmetic,
// which raises no exception at all, where it has not), and no exception raised by the choosing
// itself, which once copied the value through an x87 register and so raised the invalid exception
// for a signalling NaN. A program of its own, since only the first calls choose.

#include <computation/computations.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <iostream>

#include "bits.h"
#include "processor.h"
#include "target.h"

int main() {
#if defined(FE_INVALID) && defined(FE_INEXACT)
  // Where the processor keeps exception flags (WebAssembly and soft-float ARM keep none).
  std::feclearexcept(FE_ALL_EXCEPT);
  if (std::feraiseexcept(FE_INEXACT) != 0 || std::fetestexcept(FE_INEXACT) == 0) {
    std::cout << "SKIP: this processor keeps no exception flags\n";
    return 77;
  }
  // Whether the operations compute with the processor's arithmetic here.
  bool processor = !COMPUTATIONS_OWN_ARITHMETIC;
#if COMPUTATIONS_SINGLE_SETS & COMPUTATIONS_SET_SSE2
  for (const auto& [name, has] : testprocessor::setsItHas()) {
    processor = processor || (name == "sse2" && has);
  }
#endif
  const double signalling = testbits::fromBits(0x7FF0000000000001U);
  computation::Computations conv;
  struct Operation {
    const char* name;
    double (computation::Computations::*convert)(double, bool) noexcept;
  };
  const std::array<Operation, 3> operations = {{
      {"convTemp", &computation::Computations::convTemp},
      {"convDistance", &computation::Computations::convDistance},
      {"convAngle", &computation::Computations::convAngle},
  }};
  int failures = 0;
  for (const Operation& operation : operations) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double first = (conv.*operation.convert)(signalling, true);
    const bool invalid = std::fetestexcept(FE_INVALID) != 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    const double inexact = (conv.*operation.convert)(0.1, true);
    const bool raised = std::fetestexcept(FE_INEXACT) != 0;
    if (!testbits::isNaN(testbits::bits(first)) || std::isnan(inexact)) {
      std::cout << "FAIL: " << operation.name << " gives no NaN for a NaN, or a NaN for 0.1\n";
      ++failures;
    }
    if (!processor && invalid) {
      std::cout << "FAIL: " << operation.name
                << "'s first call raises the invalid exception for a signalling NaN, on the "
                   "library's own arithmetic\n";
      ++failures;
    }
    if (raised != processor) {
      std::cout << "FAIL: " << operation.name << " computes with "
                << (raised ? "the processor's arithmetic" : "the library's own")
                << ", where the processor asks for "
                << (processor ? "the processor's" : "the library's own") << '\n';
      ++failures;
    }
  }
  std::cout << (failures == 0 ? "ok" : "FAIL") << ": the "
            << (processor ? "processor's" : "library's own") << " arithmetic\n";
  return failures == 0 ? 0 : 1;
#else
  std::cout << "SKIP: this processor keeps no exception flags\n";
  return 77;
#endif
}
