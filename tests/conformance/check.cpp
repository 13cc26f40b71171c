// Holds one build of the library against the reference file that conformance_reference wrote:
// every conversion of every input must give the correctly rounded result, bit for bit (any NaN
// matches any NaN). Built for each processor and with each set of flags under test, and run there
// (under emulation for another processor); the file is the same everywhere.
// Usage: conformance_check FILE

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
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

constexpr std::uint64_t minimumInputs = 1000000;
constexpr int mismatchesShown = 10;

// Told apart by their bits, so that no flag under test can change the comparison itself.
bool isNaN(std::uint64_t bits) {
  return (bits & 0x7FF0000000000000U) == 0x7FF0000000000000U && (bits & 0x000FFFFFFFFFFFFFU) != 0;
}
bool same(std::uint64_t a, std::uint64_t b) { return isNaN(a) ? isNaN(b) : a == b; }

std::string shortest(std::uint64_t bits) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.begin(), text.end(), fromBits(bits));
  return {text.begin(), result.ptr};
}

struct Reference {
  std::vector<double> inputs;
  // The expected results of conformance::conversions[c] start at expected[c * inputs.size()].
  std::vector<std::uint64_t> expected;
};

// Reports each result that differs from the reference and returns how many do.
std::uint64_t compare(const std::string& unit, const Reference& reference, std::size_t conversion,
                      const double* results) {
  const auto& [operation, flag] = conformance::conversions.at(conversion);
  const std::size_t count = reference.inputs.size();
  std::uint64_t differ = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t got = toBits(results[i]);
    const std::uint64_t want = reference.expected[conversion * count + i];
    if (!same(got, want) && ++differ <= mismatchesShown) {
      std::cout << "MISMATCH " << unit << operation << "(" << shortest(toBits(reference.inputs[i]))
                << ", " << std::boolalpha << flag << "): library " << shortest(got)
                << ", reference " << shortest(want) << '\n';
    }
  }
  std::cout << unit << operation << (flag ? "(x, true)" : "(x, false)") << ": " << count
            << " inputs, " << differ << " differ\n";
  return differ;
}

int fail(const std::string& file, const std::string& why) {
  std::cerr << "conformance_check: " << file << ": " << why << '\n';
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: conformance_check FILE\n";
    return 2;
  }
  const std::string file = std::vector<std::string>(argv, std::next(argv, argc)).at(1);
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint64_t> words = conformance::readWords(in);
  if (!in.is_open() || words.empty()) {
    return fail(file, "cannot be read");
  }
  if (words[0] < minimumInputs) {
    return fail(file, "holds " + std::to_string(words[0]) + " inputs, fewer than " +
                          std::to_string(minimumInputs));
  }
  // The file is in memory whole, so a count that matches its size fits in a size_t.
  const auto count = static_cast<std::size_t>(words[0]);
  if (count != words[0] || words.size() != 1 + count * (1 + conformance::conversions.size())) {
    return fail(file, "does not hold the inputs and one result of each conversion for each");
  }
  Reference reference;
  const auto resultsBegin = std::next(words.begin(), static_cast<std::ptrdiff_t>(1 + count));
  std::transform(std::next(words.begin()), resultsBegin, std::back_inserter(reference.inputs),
                 fromBits);
  reference.expected.assign(resultsBegin, words.end());

  // Each conversion is called directly in a loop of its own, as a caller would write it, so that
  // a build with link-time optimisation can inline and vectorise it here: where a compiler that
  // may fuse or reorder the caller's arithmetic would do so. In the order of
  // conformance::conversions.
  computation::Computations conv;
  std::vector<double> results(count);
  std::uint64_t mismatches = 0;
  std::size_t conversion = 0;
  const auto check = [&](auto convert) {
    std::transform(reference.inputs.begin(), reference.inputs.end(), results.begin(), convert);
    mismatches += compare("", reference, conversion++, results.data());
  };
  check([&conv](double v) { return conv.convTemp(v, true); });
  check([&conv](double v) { return conv.convTemp(v, false); });
  check([&conv](double v) { return conv.convDistance(v, true); });
  check([&conv](double v) { return conv.convDistance(v, false); });
  check([&conv](double v) { return conv.convAngle(v, true); });
  check([&conv](double v) { return conv.convAngle(v, false); });

  // The bulk unit, on the same inputs, in each way a caller may lay out the arrays: the values
  // in the middle of a buffer, the results elsewhere in it or in an array of their own.
  using Bulk = computation::BulkComputations;
  constexpr std::array<void (Bulk::*)(const double*, double*, std::size_t, bool) noexcept, 6>
      bulkConversions = {&Bulk::convTemp,     &Bulk::convTemp,  &Bulk::convDistance,
                         &Bulk::convDistance, &Bulk::convAngle, &Bulk::convAngle};
  struct Layout {
    const char* name;
    std::ptrdiff_t results;  // where the results start against the values, if in the buffer
    bool separate;
  };
  constexpr std::ptrdiff_t margin = 8;
  constexpr std::array<Layout, 5> layouts = {{
      {"separate arrays", 0, true},
      {"misaligned", 0, true},  // both arrays one double past a vector's alignment
      {"in place", 0, false},
      {"overlapping, results below the values", -3, false},
      {"overlapping, results above the values", 3, false},
  }};
  Bulk bulk;
  std::vector<double> buffer(count + 2 * margin);
  std::vector<double> separate(count + margin);
  for (const Layout& layout : layouts) {
    const bool misaligned = std::string(layout.name) == "misaligned";
    double* values = &buffer.at(margin + (misaligned ? 1 : 0));
    double* out = layout.separate ? &separate.at(misaligned ? 1 : 0) : values + layout.results;
    for (std::size_t c = 0; c < conformance::conversions.size(); ++c) {
      std::copy(reference.inputs.begin(), reference.inputs.end(), values);
      (bulk.*bulkConversions.at(c))(values, out, count, conformance::conversions.at(c).flag);
      mismatches += compare(std::string("bulk, ") + layout.name + ": ", reference, c, out);
    }
  }
  return mismatches == 0 ? 0 : 1;
}
