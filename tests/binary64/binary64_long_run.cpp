// The library's own binary64 arithmetic against the processor's, for as long as a developer
// wants: the unit test's pairs of operands (operands.h), a fresh stream of them on each core,
// each pair through the four operations, until the minutes given are up. Run by hand, outside
// the normal test command, where the processor's doubles are binary64 rounded once.
// Usage: binary64_long_run [MINUTES]   (default 1; exits 1 if any result differs, stopping at the
//        tenth)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bits.h"
#include "hardware.h"
#include "operands.h"
#include "operations.h"
#include "target.h"

namespace {

using testbits::describe;
using testbits::fromBits;

constexpr std::uint64_t batch = 1000000;
constexpr int shown = 10;

struct Tally {
  std::atomic<std::uint64_t> pairs{0};
  std::atomic<std::uint64_t> differ{0};
  std::mutex output;
};

// Tries the pairs of one stream until the time is up, or until the threads between them have
// found as many that differ as are shown.
void run(std::uint64_t seed, std::chrono::steady_clock::time_point end, Tally& tally) {
  operands::Generator generator(seed);
  while (std::chrono::steady_clock::now() < end && tally.differ < shown) {
    for (std::uint64_t i = 0; i < batch; ++i) {
      const auto [a, b] = generator.next();
      for (const testoperations::Operation operation : testoperations::all) {
        const double expected = testoperations::hardware(operation, fromBits(a), fromBits(b));
        const std::uint64_t actual = testoperations::own(operation, a, b);
        if (!testbits::same(fromBits(actual), expected)) {
          if (tally.differ++ >= shown) {
            tally.pairs += i;
            return;
          }
          const std::lock_guard<std::mutex> lock(tally.output);
          std::cout << "MISMATCH " << testoperations::name(operation) << "("
                    << describe(fromBits(a)) << ", " << describe(fromBits(b)) << "): library "
                    << describe(fromBits(actual)) << ", processor " << describe(expected) << '\n';
        }
      }
    }
    tally.pairs += batch;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
#if COMPUTATIONS_OWN_ARITHMETIC
  std::cerr << "binary64_long_run: this processor's double arithmetic is not binary64 rounded "
               "once; the reference comparison holds the library's against MPFR here\n";
  return 2;
#endif
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const double minutes = arguments.empty() ? 1.0 : std::strtod(arguments.front().c_str(), nullptr);
  if (arguments.size() > 1 || !(minutes > 0)) {
    std::cerr << "usage: binary64_long_run [MINUTES]\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double, std::ratio<60>>(minutes));
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  Tally tally;
  std::vector<std::thread> workers;
  // Seeds far from the unit test's and the reference file's, and from each other's: drawn, not
  // spaced by splitmix64's own increment, which would make each stream the one before it moved
  // on by a draw.
  operands::Random seeds(static_cast<std::uint64_t>(start.time_since_epoch().count()));
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back(run, seeds.next(), end, std::ref(tally));
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  const std::chrono::duration<double, std::ratio<60>> elapsed =
      std::chrono::steady_clock::now() - start;
  std::cout << tally.pairs << " pairs, each through the four operations, on " << threads
            << " threads in " << elapsed.count() << " minutes ("
            << static_cast<double>(tally.pairs) / elapsed.count()
            << " pairs a minute): " << std::min<std::uint64_t>(tally.differ, shown)
            << (tally.differ >= shown ? " results differ, where it stopped\n"
                                      : " results differ\n");
  return tally.differ == 0 ? 0 : 1;
}
