// What each conversion and each operation costs on the library's own binary64 arithmetic, next to
// the same formula in plain double code (plain_formulas.cpp), which on a processor without a
// double-precision FPU calls the compiler's runtime routines and on x87 runs x87 instructions.
//
// Each measurement is one loop over 512 values between two marks:
// - calls: the same loops through empty functions of the same signatures (empty_call.cpp and
//   plain_formulas.cpp), what the call and the loop cost without a body: a member function as
//   the single-value unit's (member), a plain function of a double as the plain formula's
//   (function), and one of two doubles as the operations' (operation);
// - conversions: everyday values through the single-value unit as a program calls it,
//   conv.convTemp(x, true) on an object (library), the plain formula (plain) and the bulk unit on
//   the whole array (bulk); and subnormal values, the slowest the library has, through the first
//   two;
// - operations: pairs of everyday operands through the library's own add, subtract, multiply and
//   divide, called out of line as the plain ones are, and pairs of subnormal operands.
//
// Run under qemu with the instruction-counting plugin (insn_count_plugin.cpp), it prints the name
// of each measurement in order, and the plugin writes the count at each mark: the pair of counts
// around a loop is what it executed. Run with --time, it times each loop natively instead, the
// fastest of many runs, and prints the nanoseconds per value after each name.
// Usage: own_arithmetic_cost [--time]

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>

#include "binary64.h"
#include "bits.h"
#include "conversions.h"
#include "empty_call.h"
#include "operands.h"
#include "plain_formulas.h"

namespace {

namespace binary64 = computation::binary64;
using computation::BulkComputations;
using computation::Computations;

constexpr std::size_t count = 512;
using Values = std::array<double, count>;

// The operand generator's splitmix64, made into the doubles the measurements need.
class Random {
 public:
  // Evenly in [low, high).
  double between(double low, double high) {
    return low + (high - low) * static_cast<double>(bits_.next() >> 11U) * 0x1p-53;
  }
  // A subnormal number of either sign.
  double subnormal() { return testbits::fromBits(bits_.next() & 0x800FFFFFFFFFFFFFU); }

 private:
  operands::Random bits_;
};

// The library's own operations, out of line as the runtime's routines are.
template <std::uint64_t (*operation)(std::uint64_t, std::uint64_t)>
[[gnu::noinline]] double own(double a, double b) {
  return testbits::fromBits(operation(testbits::bits(a), testbits::bits(b)));
}

bool timed = false;

// Runs loop between two marks, or times it, and names it.
template <typename Loop>
void measure(const std::string& name, Loop loop) {
  if (!timed) {
    computations_cost_mark();
    loop();
    computations_cost_mark();
    std::cout << name << '\n';
    return;
  }
  double best = 0;
  for (int run = 0; run < 2000; ++run) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    best = run == 0 || elapsed.count() < best ? elapsed.count() : best;
  }
  std::cout << name << ' ' << std::fixed << std::setprecision(2) << best / count << '\n';
}

// What a loop writes, kept where the optimiser cannot see it unused.
Values results;
void keep() { __asm__ volatile("" : : "r"(results.data()) : "memory"); }

// The plain formulas, in the order of the conversions' table.
constexpr std::array<double (*)(double), 6> plainFormulas = {
    plain::toFahrenheit, plain::toCelsius, plain::toMiles,
    plain::toKilometres, plain::toDegrees, plain::toRadians};

// The everyday range of each conversion's values, in the same order.
constexpr std::array<std::array<double, 2>, 6> ranges = {{{-100.0, 100.0},
                                                          {-150.0, 250.0},
                                                          {0.0, 1000.0},
                                                          {0.0, 1000.0},
                                                          {-10.0, 10.0},
                                                          {-720.0, 720.0}}};

constexpr std::array<const char*, 6> conversionNames = {
    "to_fahrenheit", "to_celsius", "to_miles", "to_kilometres", "to_degrees", "to_radians"};

template <std::size_t index>
void conversion(Random& random) {
  Values everyday{};
  Values subnormal{};
  for (std::size_t i = 0; i < count; ++i) {
    everyday[i] = random.between(ranges[index][0], ranges[index][1]);
    subnormal[i] = random.subnormal();
  }
  Computations conv;
  BulkComputations bulk;
  const auto single = [&conv](const Values& in) {
    return [&conv, &in] {
      for (std::size_t i = 0; i < count; ++i) {
        results[i] = testconversions::convert<index>(conv, in[i]);
      }
      keep();
    };
  };
  const auto plainLoop = [](const Values& in) {
    return [&in] {
      for (std::size_t i = 0; i < count; ++i) {
        results[i] = plainFormulas[index](in[i]);
      }
      keep();
    };
  };
  const auto named = [](const char* what) {
    return std::string("conversion ") + conversionNames[index] + ' ' + what;
  };
  measure(named("library"), single(everyday));
  measure(named("plain"), plainLoop(everyday));
  measure(named("bulk"), [&] {
    constexpr testconversions::Entry entry = testconversions::conversions[index];
    (bulk.*entry.bulk)(everyday.data(), results.data(), count, entry.flag);
    keep();
  });
  measure(named("library_subnormal"), single(subnormal));
  measure(named("plain_subnormal"), plainLoop(subnormal));
}

void operation(Random& random, const char* name, double (*own)(double, double),
               double (*plainOperation)(double, double)) {
  Values a{};
  Values b{};
  Values aSubnormal{};
  Values bSubnormal{};
  for (std::size_t i = 0; i < count; ++i) {
    a[i] = random.between(-1000.0, 1000.0);
    b[i] = random.between(-1000.0, 1000.0);
    aSubnormal[i] = random.subnormal();
    bSubnormal[i] = random.subnormal();
  }
  const auto loop = [](double (*f)(double, double), const Values& x, const Values& y) {
    return [f, &x, &y] {
      for (std::size_t i = 0; i < count; ++i) {
        results[i] = f(x[i], y[i]);
      }
      keep();
    };
  };
  const auto named = [name](const char* what) {
    return std::string("operation ") + name + ' ' + what;
  };
  measure(named("library"), loop(own, a, b));
  measure(named("plain"), loop(plainOperation, a, b));
  measure(named("library_subnormal"), loop(own, aSubnormal, bSubnormal));
  measure(named("plain_subnormal"), loop(plainOperation, aSubnormal, bSubnormal));
}

void calls(Random& random) {
  Values a{};
  Values b{};
  for (std::size_t i = 0; i < count; ++i) {
    a[i] = random.between(-1000.0, 1000.0);
    b[i] = random.between(-1000.0, 1000.0);
  }
  EmptyCall empty;
  measure("call member", [&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = empty.convert(a[i], true);
    }
    keep();
  });
  measure("call function", [&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = plain::identity(a[i]);
    }
    keep();
  });
  measure("call operation", [&] {
    for (std::size_t i = 0; i < count; ++i) {
      results[i] = plain::first(a[i], b[i]);
    }
    keep();
  });
}

template <std::size_t... index>
void conversions(Random& random, std::index_sequence<index...> /*indexes*/) {
  (conversion<index>(random), ...);
}

}  // namespace

int main(int argc, char* argv[]) {
  timed = argc > 1 && std::strcmp(argv[1], "--time") == 0;
  Random random;
  calls(random);
  conversions(random, std::make_index_sequence<6>{});
  operation(random, "add", own<binary64::add<binary64::Double>>, plain::add);
  operation(random, "subtract", own<binary64::subtract<binary64::Double>>, plain::subtract);
  operation(random, "multiply", own<binary64::multiply<binary64::Double>>, plain::multiply);
  operation(random, "divide", own<binary64::divide<binary64::Double>>, plain::divide);
  return 0;
}
