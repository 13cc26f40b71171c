// Writes the library's results for every conversion of every conformance input to a file, for the
// reference on the host to check. Built for each target processor; runs under emulation there.
// Usage: conformance_results FILE

#include <computation/computations.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "conformance.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: conformance_results FILE\n";
    return 2;
  }
  const std::string file = std::vector<std::string>(argv, std::next(argv, argc)).at(1);
  std::ofstream out(file, std::ios::binary);
  const std::vector<double> inputs = conformance::inputs();
  conformance::writeWord(out, inputs.size());
  for (const double value : inputs) {
    conformance::writeWord(out, conformance::toBits(value));
  }

  using computation::Computations;
  using Member = double (Computations::*)(double, bool) noexcept;
  Computations conv;
  for (const auto& [operation, flag] : conformance::conversions) {
    const std::string name = operation;
    const Member member = name == "convTemp"       ? &Computations::convTemp
                          : name == "convDistance" ? &Computations::convDistance
                                                   : &Computations::convAngle;
    for (const double value : inputs) {
      conformance::writeWord(out, conformance::toBits((conv.*member)(value, flag)));
    }
  }
  out.close();
  if (!out) {
    std::perror(file.c_str());
    return 1;
  }
  return 0;
}
