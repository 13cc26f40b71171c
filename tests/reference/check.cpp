// Holds one build of the library against the reference file that conformance_reference wrote:
// every conversion of every input, through the single-value unit and through the bulk unit in
// each way a caller may lay out the arrays, and every operation of the library's own arithmetic
// on every pair of operands, must give the correctly rounded result, bit for bit (any NaN matches
// any NaN). Built for each processor and with each set of flags under test, and run there (under
// emulation for another processor); the file is the same everywhere. It shows the first few
// results that differ and stops at the end of the block they are in, with the counts so far.
// Usage: conformance_check FILE

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bits.h"
#include "conformance.h"
#include "operations.h"

namespace {

using testbits::fromBits;

constexpr std::uint64_t minimumInputs = 1000000;
constexpr std::uint64_t minimumPairs = 1000000;
constexpr int mismatchesShown = 10;
// Records checked at a time: what a microcontroller's memory holds with room to spare.
constexpr std::size_t block = 4096;

// Told apart by their bits, so that no flag under test can change the comparison itself.
bool same(std::uint64_t a, std::uint64_t b) {
  return testbits::isNaN(a) ? testbits::isNaN(b) : a == b;
}

// As in "-127.30000000000001 (0xC05FD33333333334)".
std::string shown(std::uint64_t bits) { return testbits::describe(fromBits(bits)); }

// The results that differ from the reference, by what computed them, in the order first seen; the
// first few shown.
class Report {
 public:
  // The line that counts the results of what, made on first use.
  std::size_t line(const std::string& what) {
    const auto found = std::find_if(lines_.begin(), lines_.end(),
                                    [&what](const Line& line) { return line.what == what; });
    if (found != lines_.end()) {
      return static_cast<std::size_t>(std::distance(lines_.begin(), found));
    }
    lines_.push_back({what, 0, 0});
    return lines_.size() - 1;
  }

  // Counts one result, and shows it if it differs and is among the first few that do, with the
  // arguments that arguments() writes.
  template <typename Arguments>
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): what the library gave, then the reference
  void check(std::size_t line, std::uint64_t got, std::uint64_t want, Arguments arguments) {
    Line& counts = lines_.at(line);
    ++counts.checked;
    if (!same(got, want)) {
      ++counts.differ;
      if (++differ_ <= mismatchesShown) {
        std::cout << "MISMATCH " << counts.what << "(" << arguments() << "): library " << shown(got)
                  << ", reference " << shown(want) << '\n';
      }
    }
  }

  // Whether as many results differ as are shown, so that the check may stop.
  [[nodiscard]] bool enough() const { return differ_ >= mismatchesShown; }

  // Writes the count for each line; returns whether every result matched.
  [[nodiscard]] bool summary() const {
    for (const Line& line : lines_) {
      std::cout << line.what << ": " << line.checked << " checked, " << line.differ << " differ\n";
    }
    return differ_ == 0;
  }

 private:
  struct Line {
    std::string what;
    std::uint64_t checked;
    std::uint64_t differ;
  };
  std::vector<Line> lines_;
  std::uint64_t differ_ = 0;
};

// The arguments of a conversion of value, as a mismatch shows them.
auto argumentsOf(double value, bool flag) {
  return [value, flag] { return shown(testbits::bits(value)) + (flag ? ", true" : ", false"); };
}

// The inputs of one block and their expected results, those of conformance::conversions[c] at
// expected[c][i].
struct Inputs {
  std::vector<double> values;
  std::array<std::vector<std::uint64_t>, conformance::conversions.size()> expected;
};

void checkSingle(const Inputs& in, Report& report) {
  // Each conversion is called directly in a loop of its own, as a caller would write it, so that
  // a build with link-time optimisation can inline and vectorise it here: where a compiler that
  // may fuse or reorder the caller's arithmetic would do so.
  computation::Computations conv;
  std::vector<double> results(in.values.size());
  testconversions::forEach([&](auto index) {
    std::transform(in.values.begin(), in.values.end(), results.begin(), [&conv](double v) {
      return testconversions::convert<decltype(index)::value>(conv, v);
    });
    const auto& conversion = conformance::conversions.at(index);
    const std::size_t line = report.line(conversion.name());
    for (std::size_t i = 0; i < results.size(); ++i) {
      report.check(line, testbits::bits(results[i]), in.expected.at(index)[i],
                   argumentsOf(in.values[i], conversion.flag));
    }
  });
}

void checkBulk(const Inputs& in, Report& report) {
  // In each way a caller may lay out the arrays: the values in the middle of a buffer, the
  // results elsewhere in it or in an array of their own.
  using Bulk = computation::BulkComputations;
  struct Layout {
    const char* name;
    std::ptrdiff_t results;  // where the results start against the values, if in the buffer
    bool separate;
    std::size_t misalignment;  // in doubles, past a vector's alignment
  };
  constexpr std::ptrdiff_t margin = 8;
  constexpr std::array<Layout, 5> layouts = {{
      {"separate arrays", 0, true, 0},
      {"misaligned", 0, true, 1},
      {"in place", 0, false, 0},
      {"overlapping, results below the values", -3, false, 0},
      {"overlapping, results above the values", 3, false, 0},
  }};
  const std::size_t count = in.values.size();
  Bulk bulk;
  std::vector<double> buffer(count + 2 * margin);
  std::vector<double> separate(count + margin);
  for (const Layout& layout : layouts) {
    double* values = &buffer.at(margin + layout.misalignment);
    double* out = layout.separate ? &separate.at(layout.misalignment) : values + layout.results;
    for (std::size_t c = 0; c < conformance::conversions.size(); ++c) {
      std::copy(in.values.begin(), in.values.end(), values);
      const auto& conversion = conformance::conversions.at(c);
      (bulk.*conversion.bulk)(values, out, count, conversion.flag);
      const bool flag = conversion.flag;
      const std::size_t line =
          report.line(std::string("bulk, ") + layout.name + ": " + conversion.name());
      for (std::size_t i = 0; i < count; ++i) {
        report.check(line, testbits::bits(out[i]), in.expected.at(c)[i],
                     argumentsOf(in.values[i], flag));
      }
    }
  }
}

void checkOwnArithmetic(const std::vector<std::uint64_t>& records, Report& report) {
  std::array<std::size_t, testoperations::all.size()> lines{};
  for (std::size_t op = 0; op < lines.size(); ++op) {
    lines.at(op) = report.line(std::string("own arithmetic: ") +
                               testoperations::name(testoperations::all.at(op)));
  }
  for (std::size_t r = 0; r + conformance::pairRecord <= records.size();
       r += conformance::pairRecord) {
    const std::uint64_t a = records[r];
    const std::uint64_t b = records[r + 1];
    for (std::size_t op = 0; op < lines.size(); ++op) {
      report.check(lines.at(op), testoperations::own(testoperations::all.at(op), a, b),
                   records[r + 2 + op], [a, b] { return shown(a) + ", " + shown(b); });
    }
  }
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
  std::vector<std::uint64_t> words;
  if (!in.is_open() || !conformance::readWords(in, 2, words) || words.size() != 2) {
    return fail(file, "cannot be read");
  }
  const std::uint64_t inputs = words[0];
  const std::uint64_t pairs = words[1];
  if (inputs < minimumInputs || pairs < minimumPairs) {
    return fail(file, "holds " + std::to_string(inputs) + " inputs and " + std::to_string(pairs) +
                          " pairs, fewer than " + std::to_string(minimumInputs) + " and " +
                          std::to_string(minimumPairs));
  }

  Report report;
  std::uint64_t inputsDone = 0;
  for (; inputsDone < inputs && !report.enough();) {
    const auto records =
        static_cast<std::size_t>(std::min<std::uint64_t>(block, inputs - inputsDone));
    if (!conformance::readWords(in, records * conformance::inputRecord, words) ||
        words.size() != records * conformance::inputRecord) {
      return fail(file, "ends within the inputs");
    }
    Inputs these;
    for (std::size_t r = 0; r < records; ++r) {
      these.values.push_back(fromBits(words[r * conformance::inputRecord]));
      for (std::size_t c = 0; c < conformance::conversions.size(); ++c) {
        these.expected.at(c).push_back(words[r * conformance::inputRecord + 1 + c]);
      }
    }
    checkSingle(these, report);
    checkBulk(these, report);
    inputsDone += records;
  }
  std::uint64_t pairsDone = 0;
  for (; pairsDone < pairs && !report.enough();) {
    const auto records =
        static_cast<std::size_t>(std::min<std::uint64_t>(block, pairs - pairsDone));
    if (!conformance::readWords(in, records * conformance::pairRecord, words) ||
        words.size() != records * conformance::pairRecord) {
      return fail(file, "ends within the pairs");
    }
    checkOwnArithmetic(words, report);
    pairsDone += records;
  }
  if (report.enough()) {
    static_cast<void>(report.summary());
    std::cout << "stopped at the first " << mismatchesShown << " results that differ, after "
              << inputsDone << " of " << inputs << " inputs and " << pairsDone << " of " << pairs
              << " pairs\n";
    return 1;
  }
  if (conformance::readWords(in, 1, words)) {
    return fail(file, "holds more than its counts say");
  }
  return report.summary() ? 0 : 1;
}
