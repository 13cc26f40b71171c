// What a conversion costs. Each of the six cases converts an array of varied inputs three ways in
// the same loop: through the library; with the same operations written inline, which is the floor
// for this arithmetic on this machine; and with the multiplication by a precomputed factor that
// unit libraries commonly use, which is faster but does not give the same results. The library run
// of each case reports its time per value over the other two as the counters vs_inline and
// vs_shortcut.

#include <computation/computations.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using computation::Computations;

constexpr double pi = 3.141592653589793;

std::vector<double> uniform(double low, double high) {
  constexpr std::size_t count = 4096;
  // A fixed seed, so that every run converts the same values.
  std::mt19937_64 generator(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_real_distribution<double> distribution(low, high);
  std::vector<double> values(count);
  for (double& value : values) {
    value = distribution(generator);
  }
  return values;
}

// The six cases: each the library call, the same steps inline, the usual shortcut and the inputs.
struct ToFahrenheit {
  static double library(Computations& conv, double v) { return conv.convTemp(v, true); }
  static double inlined(double v) {
    const double product = 1.8 * v;
    return product + 32.0;
  }
  static double shortcut(double v) { return v * 1.8 + 32.0; }
  static std::vector<double> inputs() { return uniform(-100.0, 100.0); }
};

struct ToCelsius {
  static double library(Computations& conv, double v) { return conv.convTemp(v, false); }
  static double inlined(double v) {
    const double difference = v - 32.0;
    return difference / 1.8;
  }
  static double shortcut(double v) { return (v - 32.0) * (1.0 / 1.8); }
  static std::vector<double> inputs() { return uniform(-150.0, 250.0); }
};

struct ToMiles {
  static double library(Computations& conv, double v) { return conv.convDistance(v, true); }
  static double inlined(double v) { return v / 1.60934; }
  static double shortcut(double v) { return v * (1.0 / 1.60934); }
  static std::vector<double> inputs() { return uniform(0.0, 1000.0); }
};

struct ToKilometres {
  static double library(Computations& conv, double v) { return conv.convDistance(v, false); }
  static double inlined(double v) { return 1.60934 * v; }
  static double shortcut(double v) { return v * 1.60934; }
  static std::vector<double> inputs() { return uniform(0.0, 1000.0); }
};

struct ToDegrees {
  static double library(Computations& conv, double v) { return conv.convAngle(v, true); }
  static double inlined(double v) {
    const double product = 180.0 * v;
    return product / pi;
  }
  static double shortcut(double v) { return v * (180.0 / pi); }
  static std::vector<double> inputs() { return uniform(-10.0, 10.0); }
};

struct ToRadians {
  static double library(Computations& conv, double v) { return conv.convAngle(v, false); }
  static double inlined(double v) {
    const double product = pi * v;
    return product / 180.0;
  }
  static double shortcut(double v) { return v * (pi / 180.0); }
  static std::vector<double> inputs() { return uniform(-720.0, 720.0); }
};

// Runs the benchmark loop and returns the time per value it measured, in nanoseconds.
template <typename Convert>
double convertAll(benchmark::State& state, const std::vector<double>& in, Convert convert) {
  std::vector<double> out(in.size());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::transform(in.begin(), in.end(), out.begin(), convert);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  const auto values = static_cast<double>(state.iterations()) * static_cast<double>(in.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(values));
  return elapsed.count() / values;
}

// Time per value of the floor and of the shortcut of a case, kept for its library run, which
// is registered after them.
template <typename Case>
double inlineTime = 0.0;
template <typename Case>
double shortcutTime = 0.0;

template <typename Case>
void inlined(benchmark::State& state) {
  // Lambdas rather than function pointers, so that the loop can inline and vectorise them.
  inlineTime<Case> = convertAll(state, Case::inputs(), [](double v) { return Case::inlined(v); });
}

template <typename Case>
void shortcut(benchmark::State& state) {
  shortcutTime<Case> =
      convertAll(state, Case::inputs(), [](double v) { return Case::shortcut(v); });
}

template <typename Case>
void library(benchmark::State& state) {
  Computations conv;
  const double time =
      convertAll(state, Case::inputs(), [&conv](double v) { return Case::library(conv, v); });
  if (inlineTime < Case >> 0.0 && shortcutTime < Case >> 0.0) {
    state.counters["vs_inline"] = time / inlineTime<Case>;
    state.counters["vs_shortcut"] = time / shortcutTime<Case>;
  }
}

}  // namespace

BENCHMARK_TEMPLATE(inlined, ToFahrenheit);
BENCHMARK_TEMPLATE(shortcut, ToFahrenheit);
BENCHMARK_TEMPLATE(library, ToFahrenheit);
BENCHMARK_TEMPLATE(inlined, ToCelsius);
BENCHMARK_TEMPLATE(shortcut, ToCelsius);
BENCHMARK_TEMPLATE(library, ToCelsius);
BENCHMARK_TEMPLATE(inlined, ToMiles);
BENCHMARK_TEMPLATE(shortcut, ToMiles);
BENCHMARK_TEMPLATE(library, ToMiles);
BENCHMARK_TEMPLATE(inlined, ToKilometres);
BENCHMARK_TEMPLATE(shortcut, ToKilometres);
BENCHMARK_TEMPLATE(library, ToKilometres);
BENCHMARK_TEMPLATE(inlined, ToDegrees);
BENCHMARK_TEMPLATE(shortcut, ToDegrees);
BENCHMARK_TEMPLATE(library, ToDegrees);
BENCHMARK_TEMPLATE(inlined, ToRadians);
BENCHMARK_TEMPLATE(shortcut, ToRadians);
BENCHMARK_TEMPLATE(library, ToRadians);

BENCHMARK_MAIN();
