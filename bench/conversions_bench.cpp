// What a conversion costs, for each of the six conversions. Each benchmark times its subject and
// what it is compared with in the same run, turn about, and reports the ratio of their times
// (above 1: the subject is slower):
//
// - call: the single-value library call on 4096 values, against an empty out-of-line call with
//   the same signature (empty_call.cpp), the floor for any call: vs_call.
// - bulk: the bulk unit on 8, 64, 256 and 4096 values and on 1 MiB of them, against the same steps
//   written as a plain loop (formulas.h) compiled for this machine (-march=native) with the
//   library's exact-arithmetic options, so vectorised and never fused: inline in this file's loop,
//   bulk_vs_inline, and as a function of its own called out of line as the unit is
//   (plain_loops.cpp), bulk_vs_loop, where a short call's fixed cost shows. And against the
//   shortcut that multiply-by-a-factor unit libraries take, compiled the same way (faster, and
//   not the same results): bulk_vs_shortcut.
// - bulk_64MiB: the bulk unit on 64 MiB of values into 64 MiB of results, far more than a cache
//   holds, against std::memcpy of the same 64 MiB: bulk_vs_memcpy.
//
// The time each benchmark reports is its subject's.

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "conversions.h"
#include "empty_call.h"
#include "formulas.h"
#include "plain_loops.h"

namespace {

using computation::BulkComputations;
using computation::Computations;
using computation::Conversion;
using plain::pi;

// Values drawn evenly from the case's range.
template <typename Case>
std::vector<double> inputs(std::size_t count) {
  // A fixed seed, so that every run converts the same values.
  std::mt19937_64 generator(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_real_distribution<double> distribution(Case::low, Case::high);
  std::vector<double> values(count);
  for (double& value : values) {
    value = distribution(generator);
  }
  return values;
}

// A conversion and direction, through each unit: the tests' table's entry, whose member pointers
// are constants here, so that each call is a direct one; and as plain code.
template <Conversion conversion>
struct Subject {
  static constexpr testconversions::Entry entry = testconversions::entryOf(conversion);
  static double library(Computations& conv, double v) {
    return (conv.*entry.single)(v, entry.flag);
  }
  static void bulk(BulkComputations& conv, const double* in, double* out, std::size_t n) {
    (conv.*entry.bulk)(in, out, n, entry.flag);
  }
  static double inlined(double v) { return plain::formula<conversion>(v); }
  static void loop(const double* in, double* out, std::size_t n) {
    plain::loops.at(computation::indexOf(conversion))(in, out, n);
  }
  static constexpr bool flag = entry.flag;
};

// The six cases: the range of the inputs, and the shortcut where there is one. To kilometres is
// one multiplication either way, so it has none.
struct ToFahrenheit : Subject<Conversion::toFahrenheit> {
  static constexpr double low = -100.0;
  static constexpr double high = 100.0;
  // One fused multiply-add, as a compiler makes of v * 1.8 + 32 for this machine by default.
  static double shortcut(double v) { return std::fma(v, 1.8, 32.0); }
};

struct ToCelsius : Subject<Conversion::toCelsius> {
  static constexpr double low = -150.0;
  static constexpr double high = 250.0;
  static double shortcut(double v) { return (v - 32.0) * (1.0 / 1.8); }
};

struct ToMiles : Subject<Conversion::toMiles> {
  static constexpr double low = 0.0;
  static constexpr double high = 1000.0;
  static double shortcut(double v) { return v * (1.0 / 1.60934); }
};

struct ToKilometres : Subject<Conversion::toKilometres> {
  static constexpr double low = 0.0;
  static constexpr double high = 1000.0;
};

struct ToDegrees : Subject<Conversion::toDegrees> {
  static constexpr double low = -10.0;
  static constexpr double high = 10.0;
  static double shortcut(double v) { return v * (180.0 / pi); }
};

struct ToRadians : Subject<Conversion::toRadians> {
  static constexpr double low = -720.0;
  static constexpr double high = 720.0;
  static double shortcut(double v) { return v * (pi / 180.0); }
};

template <typename Case, typename = void>
struct HasShortcut : std::false_type {};
template <typename Case>
struct HasShortcut<Case, std::void_t<decltype(Case::shortcut(0.0))>> : std::true_type {};

// The time one loop of a comparison takes, added up over a benchmark's iterations.
class Stopwatch {
 public:
  // Runs the loop once and returns its time, in seconds.
  template <typename Loop>
  double time(Loop loop, std::vector<double>& out) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    total_ += elapsed.count();
    return elapsed.count();
  }

  // The ratio of this loop's time to another's.
  [[nodiscard]] double over(const Stopwatch& other) const { return total_ / other.total_; }

 private:
  double total_ = 0.0;
};

constexpr std::size_t cachedValues = 4096;
constexpr std::int64_t mebibyteOfValues = (std::int64_t{1} << 20U) / sizeof(double);
constexpr std::size_t streamedValues = (std::size_t{64} << 20U) / sizeof(double);

template <typename Case>
void call(benchmark::State& state) {
  const std::vector<double> in = inputs<Case>(cachedValues);
  std::vector<double> out(in.size());
  Computations conv;
  EmptyCall empty;
  Stopwatch library;
  Stopwatch floor;
  for (auto _ : state) {
    state.SetIterationTime(library.time(
        [&] {
          std::transform(in.begin(), in.end(), out.begin(),
                         [&](double v) { return Case::library(conv, v); });
        },
        out));
    floor.time(
        [&] {
          std::transform(in.begin(), in.end(), out.begin(),
                         [&](double v) { return empty.convert(v, Case::flag); });
        },
        out);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(in.size()));
  state.counters["vs_call"] = library.over(floor);
}

template <typename Case>
void bulk(benchmark::State& state) {
  const std::vector<double> in = inputs<Case>(static_cast<std::size_t>(state.range(0)));
  std::vector<double> out(in.size());
  BulkComputations conv;
  // A short call is timed over many in a row, each of its own, so that the clock's own cost does
  // not count.
  const std::size_t repeats = std::max<std::size_t>(1, cachedValues / in.size());
  const auto repeated = [&](auto once) {
    return [&, once] {
      for (std::size_t r = 0; r < repeats; ++r) {
        once();
        benchmark::ClobberMemory();
      }
    };
  };
  Stopwatch unit;
  Stopwatch loop;
  Stopwatch inlined;
  Stopwatch shortcut;
  for (auto _ : state) {
    state.SetIterationTime(
        unit.time(repeated([&] { Case::bulk(conv, in.data(), out.data(), in.size()); }), out));
    loop.time(repeated([&] { Case::loop(in.data(), out.data(), in.size()); }), out);
    inlined.time(repeated([&] {
                   std::transform(in.begin(), in.end(), out.begin(),
                                  [](double v) { return Case::inlined(v); });
                 }),
                 out);
    if constexpr (HasShortcut<Case>::value) {
      shortcut.time(repeated([&] {
                      std::transform(in.begin(), in.end(), out.begin(),
                                     [](double v) { return Case::shortcut(v); });
                    }),
                    out);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(repeats * in.size()));
  state.counters["bulk_vs_loop"] = unit.over(loop);
  state.counters["bulk_vs_inline"] = unit.over(inlined);
  if constexpr (HasShortcut<Case>::value) {
    state.counters["bulk_vs_shortcut"] = unit.over(shortcut);
  }
}

template <typename Case>
void bulk_64MiB(benchmark::State& state) {  // NOLINT(readability-identifier-naming): its name
  const std::vector<double> in = inputs<Case>(streamedValues);
  std::vector<double> out(in.size());
  BulkComputations conv;
  Stopwatch unit;
  Stopwatch copy;
  for (auto _ : state) {
    state.SetIterationTime(
        unit.time([&] { Case::bulk(conv, in.data(), out.data(), in.size()); }, out));
    copy.time([&] { std::memcpy(out.data(), in.data(), in.size() * sizeof(double)); }, out);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(2 * in.size() * sizeof(double)));
  state.counters["bulk_vs_memcpy"] = unit.over(copy);
}

// The sizes the bulk unit is timed on: short calls, where its fixed cost shows, the cached values,
// and 1 MiB of them.
void bulkSizes(benchmark::internal::Benchmark* bench) {
  for (const std::int64_t count : {std::int64_t{8}, std::int64_t{64}, std::int64_t{256},
                                   static_cast<std::int64_t>(cachedValues), mebibyteOfValues}) {
    bench->Arg(count);
  }
}

}  // namespace

BENCHMARK_TEMPLATE(call, ToFahrenheit)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToFahrenheit)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToFahrenheit)->UseManualTime();
BENCHMARK_TEMPLATE(call, ToCelsius)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToCelsius)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToCelsius)->UseManualTime();
BENCHMARK_TEMPLATE(call, ToMiles)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToMiles)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToMiles)->UseManualTime();
BENCHMARK_TEMPLATE(call, ToKilometres)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToKilometres)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToKilometres)->UseManualTime();
BENCHMARK_TEMPLATE(call, ToDegrees)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToDegrees)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToDegrees)->UseManualTime();
BENCHMARK_TEMPLATE(call, ToRadians)->UseManualTime();
BENCHMARK_TEMPLATE(bulk, ToRadians)->Apply(bulkSizes)->UseManualTime();
BENCHMARK_TEMPLATE(bulk_64MiB, ToRadians)->UseManualTime();

BENCHMARK_MAIN();
