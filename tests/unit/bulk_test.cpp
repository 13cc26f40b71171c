// The bulk unit, as users call it and on each of its instruction sets that this processor has,
// walking the arrays each way, storing into the cache and streaming past it: the single-value
// results for every count, offset and overlap, the documented results, the default environment's
// results in any other, and the environment left as it was. And how a call chooses its set and
// its walk.

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bits.h"
#include "bulk_sets.h"
#include "cases.h"
#include "conversions.h"
#include "environment.h"
#include "processor.h"
#include "target.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using computation::BulkComputations;
using computation::Computations;
using testbits::describe;
using testconversions::conversions;
using testconversions::Entry;
using testconversions::indexOf;

static_assert(std::is_empty_v<BulkComputations>);
static_assert(!std::is_polymorphic_v<BulkComputations>);
static_assert(std::is_trivially_default_constructible_v<BulkComputations>);
static_assert(std::is_trivially_destructible_v<BulkComputations>);

// A way for a call to reach the loops: through the unit, as users call it, or directly on one of
// its sets, walking the arrays upward, downward or streaming wherever the arrays allow it,
// whatever their size.
struct Route {
  std::string name;
  std::function<void(const Entry&, const double*, double*, std::size_t)> convert;
  // Whether it computes with the library's own arithmetic, which raises no exception flag.
  bool ownArithmetic;
  bool available;
};

using computation::Walk;

// The walk the unit takes for arrays in these places, streaming where asked and allowed.
Walk walkFor(const double* in, const double* out, std::size_t count, bool stream) {
  if (computation::startsInside(in, out, count)) {
    return Walk::downward;
  }
  return stream ? Walk::streamed : Walk::upward;
}

// Whether the processor has the set whose bit this is (0 for the baseline).
bool has(unsigned set) { return (set & ~computation::machineSets()) == 0; }

template <void (*convertWalking)(computation::Conversion, Walk, const double*, double*,
                                 std::size_t) noexcept>
void addSet(std::vector<Route>& all, const std::string& name, unsigned set) {
  for (const bool stream : {false, true}) {
    all.push_back({name + (stream ? "_streaming" : ""),
                   [stream](const Entry& c, const double* in, double* out, std::size_t count) {
                     const auto index = static_cast<std::size_t>(&c - conversions.data());
                     convertWalking(static_cast<computation::Conversion>(index),
                                    walkFor(in, out, count, stream), in, out, count);
                   },
                   COMPUTATIONS_OWN_ARITHMETIC && set == 0, has(set)});
  }
}

std::vector<Route> routes() {
  const bool ownWidest =
      COMPUTATIONS_OWN_ARITHMETIC && (computation::machineSets() & COMPUTATIONS_BULK_SETS) == 0;
  std::vector<Route> all = {{"unit",
                             [](const Entry& c, const double* in, double* out, std::size_t count) {
                               BulkComputations bulk;
                               (bulk.*c.bulk)(in, out, count, c.flag);
                             },
                             ownWidest, true}};
  // NOLINTBEGIN(cppcoreguidelines-macro-usage): a route for each set
#define COMPUTATIONS_ROUTE(set, bit) addSet<&computation::set::convertWalking>(all, #set, bit);
  COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_ROUTE)
#undef COMPUTATIONS_ROUTE
  // NOLINTEND(cppcoreguidelines-macro-usage)
  addSet<&computation::baseline::convertWalking>(all, "baseline", 0);
  return all;
}

const std::vector<Route> all = routes();

class BulkRoute : public testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    if (!route().available) {
      GTEST_SKIP() << "this processor does not have " << route().name
                   << ": its set is not tested here";
    }
  }
  static const Route& route() { return all.at(GetParam()); }
  static void convert(const Entry& c, const double* in, double* out, std::size_t count) {
    route().convert(c, in, out, count);
  }
};

INSTANTIATE_TEST_SUITE_P(Routes, BulkRoute, testing::Range(std::size_t{0}, all.size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                           return all.at(param.param).name;
                         });

// What the single-value unit gives, in the environment the test runs in (the default one).
std::vector<double> expected(const Entry& c, const std::vector<double>& values) {
  Computations single;
  std::vector<double> results;
  results.reserve(values.size());
  for (const double value : values) {
    results.push_back((single.*c.single)(value, c.flag));
  }
  return results;
}

// Counts the results that differ from the expected ones and shows the first few.
class Mismatches {
 public:
  void check(const std::string& where, double input, double actual, double wanted) {
    if (!testbits::same(actual, wanted) && ++count_ <= shown) {
      ADD_FAILURE() << where << ": for " << describe(input) << "\n  gives " << describe(actual)
                    << "\n  wants " << describe(wanted);
    }
  }
  // Outside the results, every double keeps its bits.
  void untouched(const std::string& where, double actual, double before) {
    if (testbits::bits(actual) != testbits::bits(before) && ++count_ <= shown) {
      ADD_FAILURE() << where << ": " << describe(before) << " became " << describe(actual);
    }
  }
  [[nodiscard]] int count() const { return count_; }

 private:
  static constexpr int shown = 8;
  int count_ = 0;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::mt19937_64 generator() {
  return std::mt19937_64(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same every run
}

// Every kind of value the conversions meet, in an order in which each kind falls into every lane
// of a vector as the count and offset vary, then random bit patterns.
std::vector<double> varied(std::size_t count) {
  std::vector<double> values = {0.0,
                                -0.0,
                                inf,
                                -inf,
                                nan,
                                -nan,
                                1.0,
                                -40.0,
                                100.0,
                                212.0,
                                32.0,
                                4.0,
                                -88.5,
                                21.0,
                                11.0,
                                3.0,
                                90.0,
                                180.0,
                                3.141592653589793,
                                1e306,
                                -1e306,
                                1e308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                2.5e-310,
                                -7.0e-315};
  auto random = generator();
  while (values.size() < count) {
    values.push_back(testbits::fromBits(random()));
  }
  values.resize(count);
  return values;
}

// Up to five times the widest vector (AVX-512's eight doubles) and then some, so that each set's
// loop of four vectors runs, at every place of a double in a 64-byte line, with the results
// shifted against the values by up to a vector and then some either way.
constexpr std::size_t widestLanes = 8;
constexpr std::size_t maxCount = 5 * widestLanes + 3;
constexpr std::size_t offsets = 8;
constexpr std::ptrdiff_t maxShift = widestLanes + 1;

// Converts the first count inputs, placed at offset in a buffer, into results shifted by shift
// against them in the same buffer (in place for 0, overlapping wherever the shift is below the
// count, as memmove allows), or into an array of their own; checks every result against the
// single-value unit and that nothing else was written.
void checkLayout(const Route& route, const Entry& c, const std::vector<double>& inputs,
                 const std::vector<double>& wanted, std::size_t count, std::size_t offset,
                 std::optional<std::ptrdiff_t> shift, Mismatches& mismatches) {
  // A NaN that no result can be, quiet so that the test's own copies keep its bits where they go
  // through an FPU that would quiet a signalling one (m68k, x87).
  const double guard = testbits::fromBits(0x7FFCDEADBEEF0000U);
  alignas(64) std::array<double, 2 * (offsets + maxCount + maxShift)> buffer{};
  buffer.fill(guard);
  alignas(64) std::array<double, offsets + maxCount> separate{};
  separate.fill(guard);
  double* values = &buffer.at(maxShift + offset);
  std::copy_n(inputs.begin(), count, values);
  double* results = shift ? values + *shift : &separate.at(offset);
  const auto before = buffer;
  route.convert(c, values, results, count);

  const std::string where =
      c.name() + ", " + std::to_string(count) + " values at offset " + std::to_string(offset) +
      (shift ? ", results shifted by " + std::to_string(*shift) : ", separate arrays");
  for (std::size_t i = 0; i < count; ++i) {
    mismatches.check(where + ", result " + std::to_string(i), inputs[i], results[i], wanted[i]);
  }
  const auto outside = [results, count](const double* place) {
    return place < results || place >= results + count;
  };
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (!shift || outside(&buffer.at(i))) {
      mismatches.untouched(where + ", outside the results", buffer.at(i), before.at(i));
    }
  }
  for (std::size_t i = 0; !shift && i < separate.size(); ++i) {
    if (outside(&separate.at(i))) {
      mismatches.untouched(where + ", outside the results", separate.at(i), guard);
    }
  }
}

TEST_P(BulkRoute, GivesTheSingleValueResultsForEveryCountOffsetAndOverlap) {
  const std::vector<double> inputs = varied(maxCount);
  Mismatches mismatches;
  for (const Entry& c : conversions) {
    const std::vector<double> wanted = expected(c, inputs);
    for (std::size_t count = 0; count <= maxCount; ++count) {
      for (std::size_t offset = 0; offset < offsets; ++offset) {
        checkLayout(route(), c, inputs, wanted, count, offset, std::nullopt, mismatches);
        for (std::ptrdiff_t shift = -maxShift; shift <= maxShift; ++shift) {
          checkLayout(route(), c, inputs, wanted, count, offset, shift, mismatches);
        }
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}

// The documented results, which do not come from the steps the units share: a fault in those
// steps that both units make alike shows here. Each case stands in every lane of a vector, in
// separate arrays and in place.
TEST_P(BulkRoute, GivesTheDocumentedResults) {
  Mismatches mismatches;
  for (std::size_t index = 0; index < conversions.size(); ++index) {
    const Entry& c = conversions.at(index);
    std::vector<double> values;
    std::vector<double> wanted;
    for (int copy = 0; copy < 8; ++copy) {
      for (const testconversions::Case& documented : testconversions::cases) {
        if (indexOf(documented.conversion) == index) {
          values.push_back(documented.value);
          wanted.push_back(documented.expected);
        }
      }
    }
    std::vector<double> results(values.size());
    convert(c, values.data(), results.data(), values.size());
    std::vector<double> inPlace = values;
    convert(c, inPlace.data(), inPlace.data(), inPlace.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      mismatches.check(c.name() + ", separate arrays", values[i], results[i], wanted[i]);
      mismatches.check(c.name() + ", in place", values[i], inPlace[i], wanted[i]);
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}

#if defined(__linux__)
// A page of doubles whose end is the start of a page that no access may touch.
class GuardedPage {
 public:
  GuardedPage() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* map =
        mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map != MAP_FAILED) {
      map_ = static_cast<double*>(map);
      guarded_ = mprotect(end(), size_, PROT_NONE) == 0;
    }
  }
  ~GuardedPage() {
    if (map_ != nullptr) {
      munmap(map_, 2 * size_);
    }
  }
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;
  GuardedPage(GuardedPage&&) = delete;
  GuardedPage& operator=(GuardedPage&&) = delete;

  [[nodiscard]] bool guarded() const { return guarded_; }
  [[nodiscard]] double* end() const { return map_ + size_ / sizeof(double); }

 private:
  std::size_t size_;
  double* map_ = nullptr;
  bool guarded_ = false;
};

// The case under way, which a fault that stops the test reports.
std::array<char, 160> caseUnderWay{};
extern "C" void reportFault(int /*signal*/) {
  constexpr std::string_view what = "the call touched the page past its arrays: ";
  static_cast<void>(write(STDERR_FILENO, what.data(), what.size()));
  static_cast<void>(write(STDERR_FILENO, caseUnderWay.data(), std::strlen(caseUnderWay.data())));
  _exit(1);
}

// Converts the first count inputs with the arrays' ends at the ends of the pages: separate, upward,
// or the results one place above the values, downward, which reads the most past the values' end
// that the caller's arrays still hold. A fault stops the test, saying where.
void convertAtTheEnds(const Route& route, const Entry& c, const std::vector<double>& inputs,
                      const std::vector<double>& wanted, std::size_t count, bool downward,
                      const GuardedPage& values, const GuardedPage& results,
                      Mismatches& mismatches) {
  double* in = downward ? values.end() - count - 1 : values.end() - count;
  double* out = downward ? in + 1 : results.end() - count;
  std::copy_n(inputs.begin(), count, in);
  const std::string where =
      c.name() + ", " + std::to_string(count) + " values" + (downward ? ", downward" : "");
  const std::size_t length = std::min(where.size(), caseUnderWay.size() - 2);
  std::copy_n(where.begin(), length, caseUnderWay.begin());
  caseUnderWay.at(length) = '\n';
  caseUnderWay.at(length + 1) = '\0';
  route.convert(c, in, out, count);
  for (std::size_t i = 0; i < count; ++i) {
    mismatches.check(where, inputs[i], out[i], wanted[i]);
  }
}

// A call reads nothing past its values and writes nothing past its results, even in a part of a
// vector: with both arrays ending where a page no access may touch begins, such a read or write
// stops the test, saying where.
TEST_P(BulkRoute, TouchesNothingPastItsArrays) {
  const GuardedPage values;
  const GuardedPage results;
  if (!values.guarded() || !results.guarded()) {
    GTEST_SKIP() << "the system gives no page that no access may touch";
  }
  const std::vector<double> inputs = varied(maxCount);
  Mismatches mismatches;
  const auto previousSegv = std::signal(SIGSEGV, reportFault);
  const auto previousBus = std::signal(SIGBUS, reportFault);
  for (const Entry& c : conversions) {
    const std::vector<double> wanted = expected(c, inputs);
    for (std::size_t count = 1; count <= maxCount; ++count) {
      for (const bool downward : {false, true}) {
        convertAtTheEnds(route(), c, inputs, wanted, count, downward, values, results, mismatches);
      }
    }
  }
  static_cast<void>(std::signal(SIGSEGV, previousSegv));
  static_cast<void>(std::signal(SIGBUS, previousBus));
  EXPECT_EQ(mismatches.count(), 0);
}
#endif

TEST(BulkConversions, TouchNothingForNoValues) {
  BulkComputations bulk;
  for (const Entry& c : conversions) {
    (bulk.*c.bulk)(nullptr, nullptr, 0, c.flag);
  }
  const std::array<double, 1> values = {1.0};
  std::array<double, 1> results = {2.0};
  for (const Entry& c : conversions) {
    (bulk.*c.bulk)(values.data(), results.data(), 0, c.flag);
  }
  EXPECT_EQ(results[0], 2.0);
}

#if defined(COMPUTATIONS_TESTS_ROUNDING_MODES)

using testenvironment::Environment;

// Everyday values with inexact results, where a rounding mode shows in most of them, and small
// ones whose results are subnormal, where flushing to zero shows.
std::vector<double> everyday() {
  auto random = generator();
  std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
  std::uniform_real_distribution<double> tiny(-1e-305, 1e-305);
  std::vector<double> values;
  for (int i = 0; i < 2048; ++i) {
    values.push_back(ordinary(random));
    values.push_back(i % 2 == 0 ? tiny(random) : tiny(random) * 1e-10);
  }
  return values;
}

// Converts the values in the environment, and checks that the results are those of the default
// one and that the environment is as it was.
void checkIn(const Route& route, const Environment& environment, const Entry& c,
             const std::vector<double>& values) {
  const std::vector<double> wanted = expected(c, values);
  std::vector<double> results(values.size());
  testenvironment::set(environment);
  // As the caller left it: on Alpha the system's control word sets the processor's register too.
  const bool flushingInRegisterBefore = testenvironment::registerFlush();
  route.convert(c, values.data(), results.data(), values.size());
  const int rounding = std::fegetround();
  const bool flushing = testenvironment::flushToZero();
  const bool flushingInRegister = testenvironment::registerFlush();
  testenvironment::set(testenvironment::environments.front());

  const std::string where = c.name() + ", " + environment.name;
  EXPECT_EQ(rounding, environment.rounding) << where << ": the rounding mode changed";
  EXPECT_EQ(flushing, environment.flushToZero) << where << ": flush-to-zero changed";
  EXPECT_EQ(flushingInRegister, flushingInRegisterBefore)
      << where << ": flush-to-zero in the processor's register changed";
  Mismatches mismatches;
  for (std::size_t i = 0; i < values.size(); ++i) {
    mismatches.check(where, values[i], results[i], wanted[i]);
  }
  EXPECT_EQ(mismatches.count(), 0) << where;
}

TEST_P(BulkRoute, GivesTheDefaultEnvironmentsResultsInAnyOtherAndLeavesItAsItWas) {
  const std::vector<double> values = everyday();
  for (const Environment& environment : testenvironment::environments) {
    // Only the environments this processor has: without an FPU, the C library keeps no rounding
    // mode but the default one.
    if (!testenvironment::available(environment)) {
      continue;
    }
    for (const Entry& c : conversions) {
      checkIn(route(), environment, c, values);
    }
  }
}

// WebAssembly keeps no exception flags, and its <cfenv> names none.
#if defined(FE_DIVBYZERO) && defined(FE_OVERFLOW) && defined(FE_INEXACT) && defined(FE_INVALID)
TEST_P(BulkRoute, RaisesTheFlagsOfItsOwnWorkAndKeepsTheCallers) {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (std::feraiseexcept(FE_DIVBYZERO) != 0 || std::fetestexcept(FE_DIVBYZERO) == 0) {
    GTEST_SKIP() << "this processor keeps no exception flags";
  }
  // 180 * 1e306 overflows: inexact and overflow, and nothing invalid. The library's own
  // arithmetic raises no flag at all.
  const int raised = route().ownArithmetic ? 0 : FE_OVERFLOW | FE_INEXACT;
  const std::vector<double> values(64, 1e306);
  std::vector<double> results(values.size());
  const Entry& toDegrees = conversions.at(indexOf(computation::Conversion::toDegrees));
  for (const int rounding : {FE_TONEAREST, FE_UPWARD}) {
    if (std::fesetround(rounding) != 0) {
      continue;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO);  // the caller's own
    convert(toDegrees, values.data(), results.data(), results.size());
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);

    EXPECT_EQ(flags & (FE_OVERFLOW | FE_INEXACT | FE_DIVBYZERO | FE_INVALID), raised | FE_DIVBYZERO)
        << "rounding mode " << rounding;
    EXPECT_EQ(results[0], inf);
  }
}

// A call whose count is no multiple of the vector's lanes raises no flag for the lanes past its
// values: (32 - 32) / 1.8 is exact, where a lane of zeros would be inexact and one that read the
// signalling NaNs stored after the values invalid. Upward into an array of their own, and
// downward, the results one place above the values.
TEST_P(BulkRoute, RaisesNoFlagForTheLanesPastItsValues) {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (std::feraiseexcept(FE_INVALID) != 0 || std::fetestexcept(FE_INVALID) == 0) {
    GTEST_SKIP() << "this processor keeps no exception flags";
  }
  const double signalling = testbits::fromBits(0x7FF4000000000001U);
  const Entry& toCelsius = conversions.at(indexOf(computation::Conversion::toCelsius));
  int failures = 0;
  for (std::size_t count = 1; count <= maxCount && failures < 4; ++count) {
    for (const bool downward : {false, true}) {
      std::vector<double> buffer(count + 1 + 2 * widestLanes, signalling);
      std::fill_n(buffer.begin(), count, 32.0);
      std::vector<double> separate(count);
      double* results = downward ? buffer.data() + 1 : separate.data();
      std::feclearexcept(FE_ALL_EXCEPT);
      convert(toCelsius, buffer.data(), results, count);
      const int flags = std::fetestexcept(FE_ALL_EXCEPT);
      std::feclearexcept(FE_ALL_EXCEPT);
      const bool zeros = std::all_of(results, results + count,
                                     [](double result) { return testbits::same(result, 0.0); });
      if (flags != 0 || !zeros) {
        ++failures;
        ADD_FAILURE() << count << " values" << (downward ? ", downward" : "") << ": flags 0x"
                      << std::hex << flags << std::dec << (zeros ? "" : ", and results not 0");
      }
    }
  }
}
#endif

#endif

#if COMPUTATIONS_CONTROL != COMPUTATIONS_CONTROL_NONE && \
    COMPUTATIONS_CONTROL != COMPUTATIONS_CONTROL_CFENV
// The guard of a bulk call on a control register of this processor clears the modes that flush
// subnormal numbers, handle them otherwise and round upward, as the processor's manual places
// them, and puts the caller's back with the flags the work raised: held on a register of the
// test's own with the guard's masks, since an emulator does not show every mode's effect (qemu
// keeps no non-IEEE mode on PowerPC, SPARC's NS changes nothing there, and qemu 7.2 ignores
// aarch64's FIZ and AH).
template <typename Control>
struct Register {
  using Word = typename Control::Word;
  static constexpr Word modes = Control::modes;
  static constexpr Word flags = Control::flags;
  static inline Word value = 0;
  static Word read() noexcept { return value; }
  static void write(Word word) noexcept { value = word; }
};

template <typename Control>
void holdsTheGuardOf(typename Control::Word caller) {
  using R = Register<Control>;
  R::value = caller;
  {
    const computation::ControlRegisterDefault<R> guard;
    EXPECT_EQ(R::value & caller, 0U) << "the caller's modes stay set during the call";
    R::value |= R::flags;  // as if the work raised every flag
  }
  EXPECT_EQ(R::value, caller | R::flags);
}

TEST(BulkEnvironment, SetsTheDefaultModesAndPutsTheCallersBack) {
#if COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_ALPHA_FPCR
  // The system's control word, which the C library's start-up code for fast-math sets, and the
  // processor's FPCR, which a program may set itself.
  holdsTheGuardOf<computation::SystemControl>(testenvironment::flushBits);
  holdsTheGuardOf<computation::Control>(testenvironment::registerFlushBits);
#else
  using Word = computation::Control::Word;
  holdsTheGuardOf<computation::Control>(Word{testenvironment::flushBits} |
                                        Word{testenvironment::upwardBits} |
                                        Word{testenvironment::otherModeBits});
#endif
}
#endif

// The sets of this build, widest first, then the baseline: all of them, or those the processor has
// as the library reads it, or as the tests ask it (processor.h).
std::vector<std::string> setNames(const std::function<bool(const computation::Set&)>& which) {
  std::vector<std::string> names;
  for (const computation::Set& set : computation::sets) {
    if (which(set)) {
      names.emplace_back(set.name);
    }
  }
  return names;
}
bool theTestsSayItHas(const computation::Set& set) {
  const std::vector<std::pair<std::string, bool>> known = testprocessor::setsItHas();
  return std::string(set.name) == "baseline" ||
         std::any_of(known.begin(), known.end(),
                     [&set](const auto& entry) { return entry.first == set.name && entry.second; });
}
bool theTestsKnow(const computation::Set& set) {
  const std::vector<std::pair<std::string, bool>> known = testprocessor::setsItHas();
  return std::string(set.name) == "baseline" ||
         std::any_of(known.begin(), known.end(),
                     [&set](const auto& entry) { return entry.first == set.name; });
}

// The unit runs on the widest set the processor has, as the processor and the compiler's own
// reading of it say: a fault in the reading would give a set up without any result changing.
TEST(BulkSets, AreThoseTheProcessorHasWidestFirst) {
  const auto every = [](const computation::Set& /*set*/) { return true; };
  EXPECT_EQ(setNames(theTestsKnow), setNames(every))
      << "every set of the build is one the tests know how to ask the processor for";
  const std::vector<std::string> expected = setNames(theTestsSayItHas);
  EXPECT_EQ(setNames([](const computation::Set& set) { return has(set.bit); }), expected);
  // And the unit takes the widest: its function for each conversion is that set's.
  const auto& copies = computation::copiesOf<computation::Conversion::toMiles>;
  const std::vector<std::string> names = setNames(every);
  const auto widest = static_cast<std::size_t>(
      std::find(names.begin(), names.end(), expected.front()) - names.begin());
  EXPECT_EQ(computation::widest(copies, computation::machineSets()), copies.at(widest).function);
}

#if defined(__x86_64__) && COMPUTATIONS_STREAMS
// The largest data or unified cache that Linux describes of the first processor (which it reads
// from CPUID with code of its own), in bytes, or 0 where it says nothing.
std::size_t largestCacheLinuxSays() {
  std::size_t largest = 0;
  for (int index = 0; index < 16; ++index) {
    const std::string folder =
        "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
    std::ifstream type(folder + "type");
    std::ifstream size(folder + "size");
    std::string kind;
    std::size_t kibibytes = 0;
    char unit = 0;
    if (!(type >> kind) || !(size >> kibibytes >> unit)) {
      break;
    }
    if (kind != "Instruction" && unit == 'K') {
      largest = std::max(largest, kibibytes * 1024);
    }
  }
  return largest;
}

// The size of the last-level cache, by which the unit decides to stream: as the processor says,
// and not 0 where it says it, which would have the unit never stream. On x86-64, which the tests
// run natively (32-bit x86 may run under an emulator whose processor says other things).
TEST(BulkPlan, KnowsTheSizeOfTheLastLevelCache) {
  const std::size_t cache = computation::lastLevelCache();
  const std::size_t described = largestCacheLinuxSays();
  if (described != 0) {
    EXPECT_EQ(cache, described);
  }
  EXPECT_NE(cache, 0U) << "every x86-64 processor says how large its caches are";
}
#endif

// A call walks downward where its results start inside its values, above them, and otherwise
// upward.
TEST(BulkPlan, WalksDownwardWhereTheResultsStartInsideTheValuesAboveThem) {
  std::array<double, 64> buffer{};
  double* const values = buffer.data();
  struct Case {
    std::ptrdiff_t shift;  // of the results against the values
    std::size_t count;
    bool downward;
  };
  const std::array<Case, 8> cases = {{
      {1, 2, true},
      {1, 1, false},
      {16, 17, true},
      {16, 16, false},
      {0, 16, false},
      {-1, 2, false},
      {-16, 17, false},
      {32, 16, false},
  }};
  for (const Case& c : cases) {
    const double* in = c.shift < 0 ? values - c.shift : values;
    const double* out = in + c.shift;
    EXPECT_EQ(computation::startsInside(in, out, c.count), c.downward)
        << "results shifted by " << c.shift << ", " << c.count << " values";
  }
}

#if COMPUTATIONS_STREAMS || COMPUTATIONS_STREAMING_SETS
// The numbers the documentation gives: a call that moves 1 MiB or more is large, and goes in
// blocks of 1 MiB of values; its blocks stream where what it moves is more than half its share of
// the last-level cache, divided among the large calls under way.
TEST(BulkPlan, GoesInBlocksAndStreamsPastItsShareOfTheCache) {
  using computation::LargeCall;
  constexpr std::size_t mebibyte = std::size_t{1} << 20U;
  static_assert(LargeCall::block == mebibyte / sizeof(double));
  static_assert(!LargeCall::large(mebibyte / 16 - 1) && LargeCall::large(mebibyte / 16));
  const std::size_t cache = computation::lastLevelCache();
  if (cache == 0) {
    GTEST_SKIP() << "this processor reports no last-level cache: the unit never streams";
  }
  struct Case {
    std::size_t moved;  // bytes read and written
    std::size_t underWay;
    bool streams;
  };
  const std::array<Case, 6> cases = {{
      {cache / 2, 1, false},
      {cache / 2 + 16, 1, true},
      {cache / 4, 2, false},
      {cache / 4 + 16, 2, true},
      {cache / 8 + 16, 2, false},
      {cache / 8 + 16, 4, true},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(computation::streamsTheBlocksOf(c.moved / 16, c.underWay), c.streams)
        << c.moved << " bytes moved, " << c.underWay << " calls under way, cache " << cache;
  }
}

// The calls under way at once that move enough to share the cache: counted while each lasts.
TEST(BulkPlan, CountsTheLargeCallsUnderWay) {
  using computation::LargeCall;
  const std::size_t before = LargeCall::underWay();
  {
    const LargeCall first;
    EXPECT_EQ(LargeCall::underWay(), before + 1);
    const LargeCall second;
    EXPECT_EQ(LargeCall::underWay(), before + 2);
  }
  EXPECT_EQ(LargeCall::underWay(), before);
}

constexpr std::size_t largeCount =
    2 * computation::LargeCall::block + computation::LargeCall::block / 2 + 3;

// A large call as each set makes it, block by block: the single-value unit's results across the
// blocks' edges, with the arrays separate, misaligned, in place and overlapping, and the blocks
// seen through a watch, so that a slip in the decision to stream (taken on a block's count, or
// never, or dropped once taken) shows though the results are the same either way. Alone, a call
// that moves less than half the cache stores into it; with 64 other large calls under way (of this
// test's own, whose count the sets it calls here share), its share of the cache is below what it
// moves, and it streams; where the others begin after its first block, it streams from its
// second; where they end after its first block, it streams on to its end. With a few others, its
// share is between what a block moves and what the call moves: it streams, as the call decides.
using SeenBlocks = std::vector<std::pair<std::size_t, bool>>;
using Others = std::deque<computation::LargeCall>;
enum class OthersUnderWay { never, throughout, afterTheFirstBlock, untilTheFirstBlockEnds, few };

// How many others make the call's share of the cache between what a block of it moves (2 MiB)
// and what the call moves (a little over 5 MiB): about 3.5 MiB; 0 where the cache is too small for
// any number to.
std::size_t fewOthers() {
  const std::size_t cache = computation::lastLevelCache();
  constexpr std::size_t share = 7 * (std::size_t{1} << 19U);  // 3.5 MiB
  const std::size_t underWay = (cache + share) / (2 * share);
  const std::size_t threshold = underWay != 0 ? cache / (2 * underWay) : 0;
  const bool between =
      threshold > 16 * computation::LargeCall::block && threshold < 16 * largeCount;
  return between ? underWay - 1 : 0;
}

void bringUnderWay(Others& others, std::size_t count) {
  while (others.size() < count) {
    others.emplace_back();
  }
}
class Blocks {
 public:
  Blocks(SeenBlocks& seen, Others& others, OthersUnderWay when)
      : seen_(&seen), others_(&others), when_(when) {}
  void operator()(std::size_t done, bool streams) const {
    seen_->emplace_back(done, streams);
    if (done == 0 && when_ == OthersUnderWay::afterTheFirstBlock) {
      bringUnderWay(*others_, 64);
    }
    if (done == 0 && when_ == OthersUnderWay::untilTheFirstBlockEnds) {
      others_->clear();
    }
  }

 private:
  SeenBlocks* seen_;
  Others* others_;
  OthersUnderWay when_;
};
struct LargeRoute {
  const char* name;
  unsigned set;
  std::array<void (*)(const double*, double*, std::size_t, Blocks) noexcept, 2> convert;
};
// NOLINTBEGIN(cppcoreguidelines-macro-usage): a route for each set
#define COMPUTATIONS_LARGE(set, bit)                                               \
  LargeRoute{#set,                                                                 \
             bit,                                                                  \
             {&computation::set::inBlocks<computation::set::ToFahrenheit, Blocks>, \
              &computation::set::inBlocks<computation::set::ToMiles, Blocks>}},
const std::vector<LargeRoute> largeRoutes = {COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_LARGE)
#if COMPUTATIONS_STREAMS
                                                 COMPUTATIONS_LARGE(baseline, 0)
#endif
};
#undef COMPUTATIONS_LARGE
// NOLINTEND(cppcoreguidelines-macro-usage)

// Whether each of a large call's three blocks streams, the others under way as when says.
SeenBlocks blocksFor(OthersUnderWay when) {
  const std::size_t cache = computation::lastLevelCache();
  const bool alone = cache != 0 && 32 * largeCount > cache;
  const bool shared = cache != 0;
  const std::array<bool, 3> streams =
      when == OthersUnderWay::never                ? std::array<bool, 3>{alone, alone, alone}
      : when == OthersUnderWay::afterTheFirstBlock ? std::array<bool, 3>{alone, shared, shared}
                                                   : std::array<bool, 3>{shared, shared, shared};
  const std::size_t block = computation::LargeCall::block;
  return {{0, streams[0]}, {block, streams[1]}, {2 * block, streams[2]}};
}

// The route's large call of the conversion (0 to Fahrenheit, 1 to miles) in each layout: the
// values at 1 in a buffer, the results at 0 (overlapping, below), 1 (in place) or at 2 in a
// buffer of their own (separate, and misaligned against the values).
void checkLargeCall(const LargeRoute& route, std::size_t which, const std::vector<double>& inputs,
                    OthersUnderWay when, Mismatches& mismatches) {
  const Entry& c = conversions.at(indexOf(which == 0 ? computation::Conversion::toFahrenheit
                                                     : computation::Conversion::toMiles));
  const std::vector<double> wanted = expected(c, inputs);
  for (const int layout : {0, 1, 2}) {
    std::vector<double> buffer(largeCount + 2);
    std::vector<double> separate(largeCount + 2);
    std::copy(inputs.begin(), inputs.end(), buffer.begin() + 1);
    double* results = layout == 2 ? separate.data() + 2 : buffer.data() + layout;
    Others others;
    if (when == OthersUnderWay::throughout || when == OthersUnderWay::untilTheFirstBlockEnds) {
      bringUnderWay(others, 64);
    }
    if (when == OthersUnderWay::few) {
      bringUnderWay(others, fewOthers());
    }
    SeenBlocks seen;
    route.convert.at(which)(buffer.data() + 1, results, largeCount, Blocks(seen, others, when));
    const std::string where = std::string(route.name) + ", " + c.name() + ", others under way " +
                              std::to_string(static_cast<int>(when)) + ", layout " +
                              std::to_string(layout);
    EXPECT_EQ(seen, blocksFor(when)) << where << ": the blocks, and whether each streamed";
    for (std::size_t i = 0; i < largeCount; ++i) {
      mismatches.check(where + ", result " + std::to_string(i), inputs[i], results[i], wanted[i]);
    }
  }
}

TEST(BulkConversions, GiveTheSingleValueResultsAcrossTheBlocksOfALargeCall) {
  const std::vector<double> inputs = varied(largeCount);
  Mismatches mismatches;
  for (const LargeRoute& route : largeRoutes) {
    if (!has(route.set)) {
      continue;
    }
    for (const OthersUnderWay when :
         {OthersUnderWay::never, OthersUnderWay::throughout, OthersUnderWay::afterTheFirstBlock,
          OthersUnderWay::untilTheFirstBlockEnds, OthersUnderWay::few}) {
      if (when == OthersUnderWay::few && fewOthers() == 0) {
        continue;  // a cache too small for a share between a block's and the call's
      }
      for (const std::size_t which : {std::size_t{0}, std::size_t{1}}) {
        checkLargeCall(route, which, inputs, when, mismatches);
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}
#endif

// A large call through the unit, as users make it, in place and into arrays of its own: the
// single-value unit's results across the blocks' edges.
TEST(BulkConversions, GiveTheSingleValueResultsForALargeCall) {
  constexpr std::size_t count = (std::size_t{5} << 17U) / 2 + 3;
  const std::vector<double> inputs = varied(count);
  BulkComputations bulk;
  Mismatches mismatches;
  for (const std::size_t index : {indexOf(computation::Conversion::toFahrenheit),
                                  indexOf(computation::Conversion::toMiles)}) {
    const Entry& c = conversions.at(index);
    const std::vector<double> wanted = expected(c, inputs);
    std::vector<double> results(count);
    (bulk.*c.bulk)(inputs.data(), results.data(), count, c.flag);
    std::vector<double> inPlace = inputs;
    (bulk.*c.bulk)(inPlace.data(), inPlace.data(), count, c.flag);
    for (std::size_t i = 0; i < count; ++i) {
      mismatches.check(c.name() + ", result " + std::to_string(i), inputs[i], results[i],
                       wanted[i]);
      mismatches.check(c.name() + " in place, result " + std::to_string(i), inputs[i], inPlace[i],
                       wanted[i]);
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}

}  // namespace
