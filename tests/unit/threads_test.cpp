// Both units called from several threads at once, each thread in a floating-point environment of
// its own: the bulk unit sets the default one and puts each thread's back, and no thread's
// environment or results reach another.

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bits.h"
#include "cases.h"
#include "conversions.h"
#include "environment.h"

namespace {

#if defined(COMPUTATIONS_TESTS_ROUNDING_MODES)

using testenvironment::Environment;

// What a thread found wrong, kept to be reported from the test's own thread.
class Findings {
 public:
  void add(const std::string& line) {
    if (lines_.size() < 10) {
      lines_.push_back(line);
    }
  }
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

constexpr int rounds = 200;

// In the given environment, converts every documented case through the bulk unit, and through the
// single-value unit where the environment is the default one, round after round, checking each
// result and that the environment is still the thread's own.
void work(const Environment& environment, Findings& findings) {
  testenvironment::set(environment);
  const bool isDefault = environment.rounding == FE_TONEAREST && !environment.flushToZero;
  computation::BulkComputations bulk;
  computation::Computations single;
  for (int round = 0; round < rounds; ++round) {
    for (const testconversions::Case& c : testconversions::cases) {
      const auto& conversion = testconversions::entryOf(c.conversion);
      double result = 0;
      (bulk.*conversion.bulk)(&c.value, &result, 1, conversion.flag);
      if (!testbits::same(result, c.expected)) {
        findings.add(std::string(environment.name) + ": bulk " + conversion.name() + " of " +
                     testbits::describe(c.value) + " gave " + testbits::describe(result));
      }
      if (isDefault) {
        result = (single.*conversion.single)(c.value, conversion.flag);
        if (!testbits::same(result, c.expected)) {
          findings.add(std::string(environment.name) + ": " + conversion.name() + " of " +
                       testbits::describe(c.value) + " gave " + testbits::describe(result));
        }
      }
    }
    if (std::fegetround() != environment.rounding ||
        testenvironment::flushToZero() != environment.flushToZero) {
      findings.add(std::string(environment.name) + ": the environment changed in round " +
                   std::to_string(round));
      return;
    }
  }
}

TEST(Threads, EachKeepsItsEnvironmentAndGetsTheDefaultResults) {
  std::vector<Environment> chosen;
  for (const char* name : {"to nearest", "downward", "flush-to-zero"}) {
    for (const Environment& environment : testenvironment::environments) {
      if (std::string(environment.name) == name && testenvironment::available(environment)) {
        chosen.push_back(environment);
      }
    }
  }
  std::vector<Findings> findings(chosen.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < chosen.size(); ++t) {
    threads.emplace_back(work, std::cref(chosen[t]), std::ref(findings[t]));
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const Findings& found : findings) {
    for (const std::string& line : found.lines()) {
      ADD_FAILURE() << line;
    }
  }
}

#endif

}  // namespace
