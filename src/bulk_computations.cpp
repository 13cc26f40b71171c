// The bulk unit: whole arrays through the conversions' steps, on the widest vectors the processor
// has, in the default floating-point environment whatever the caller's.

#include <computation/bulk_computations.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "exact.h"

// The steps are those of the single-value unit (formulas-inl.h), each rounded on its own whatever
// the build, here on whole vectors of values: IEEE 754 rounds each lane of a vector operation
// exactly as it rounds the same operation on one double, so the bits are the same. Where the
// library computes with its own arithmetic, they take one value at a time.

// The steps and loops as the baseline instruction set compiles them.
#define COMPUTATIONS_TARGET baseline
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET

// The same on x86-64 for AVX2, chosen at run time where the processor has it, compiled for AVX2
// whatever flags compile the file. A test build defines COMPUTATIONS_BULK_BASELINE to run the
// baseline path on any processor.
#if defined(__x86_64__) && defined(COMPUTATIONS_BULK_SSE2) && !defined(COMPUTATIONS_BULK_BASELINE)
// NOLINTBEGIN(cppcoreguidelines-macro-usage): chooses code that cannot compile elsewhere
#define COMPUTATIONS_BULK_AVX2 1
#define COMPUTATIONS_TARGET avx2
#define COMPUTATIONS_TARGET_AVX2 1
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_AVX2
#endif

#if !COMPUTATIONS_OWN_ARITHMETIC && !defined(COMPUTATIONS_BULK_SSE2) && !defined(__aarch64__) && \
    !defined(__arm__) && !defined(__powerpc__)
#include <cfenv>
#endif

#if defined(COMPUTATIONS_BULK_REPORT_PATH)
// A test build records the instruction set that the last call's loops ran on, so that a test can
// hold the choice made at run time to what the processor has.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written by every call
const char* computations_bulk_path = "";
}
#endif

namespace computation {
namespace {

#if defined(COMPUTATIONS_BULK_SSE2)

struct Machine {
  bool avx2 = false;
  std::size_t lastLevelCache = 0;  // in bytes; 0 where the processor does not say
};

struct Registers {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
};

// The processor's answer to CPUID for a leaf and subleaf; all zeros for a leaf above the highest
// it has. Issued directly: the compilers' <cpuid.h> helpers are not declared to throw nothing.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the instruction's operands, in its order
Registers cpuid(unsigned leaf, unsigned subleaf) noexcept {
  Registers highest;
  __asm__("cpuid"
          : "=a"(highest.a), "=b"(highest.b), "=c"(highest.c), "=d"(highest.d)
          : "a"(leaf & 0x80000000U), "c"(0U));
  Registers r;
  if (leaf <= highest.a) {
    __asm__("cpuid" : "=a"(r.a), "=b"(r.b), "=c"(r.c), "=d"(r.d) : "a"(leaf), "c"(subleaf));
  }
  return r;
}

// The size of the largest data or unified cache that a leaf of the processor's deterministic
// cache parameters describes (leaf 4 on Intel, 0x8000001D on AMD), or 0.
std::size_t largestCache(unsigned leaf) noexcept {
  std::size_t largest = 0;
  for (unsigned level = 0; level < 16; ++level) {
    const Registers r = cpuid(leaf, level);
    const unsigned type = r.a & 0x1FU;
    if (type == 0) {  // no more caches
      break;
    }
    if (type == 2) {  // an instruction cache
      continue;
    }
    const std::size_t ways = (r.b >> 22U) + 1;
    const std::size_t partitions = ((r.b >> 12U) & 0x3FFU) + 1;
    const std::size_t line = (r.b & 0xFFFU) + 1;
    const std::size_t sets = std::size_t{r.c} + 1;
    const std::size_t size = ways * partitions * line * sets;
    largest = size > largest ? size : largest;
  }
  return largest;
}

std::size_t lastLevelCache() noexcept {
  const std::size_t intel = largestCache(4U);
  return intel != 0 ? intel : largestCache(0x8000001DU);
}

const Machine& machine() noexcept {
  static const Machine detected = []() noexcept {
    Machine m;
#if defined(COMPUTATIONS_BULK_AVX2)
    __builtin_cpu_init();
    m.avx2 = __builtin_cpu_supports("avx2");
#endif
    m.lastLevelCache = lastLevelCache();
    return m;
  }();
  return detected;
}

#endif

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operations' arguments, in their order
Plan planFor(const double* values, const double* results, std::size_t count) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): comparing addresses of arrays that
  // may or may not be one, which pointer comparison does not define
  const auto in = reinterpret_cast<std::uintptr_t>(values);
  const auto out = reinterpret_cast<std::uintptr_t>(results);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  if (out > in && (out - in) / sizeof(double) < count) {
    return Plan::downward;
  }
#if defined(COMPUTATIONS_BULK_SSE2)
  // A test build defines COMPUTATIONS_BULK_STREAMING to stream arrays of any size.
#if defined(COMPUTATIONS_BULK_STREAMING)
  return Plan::streaming;
#endif
  const std::size_t cache = machine().lastLevelCache;
  if (cache != 0 && count > cache / sizeof(double)) {
    return Plan::streaming;
  }
#endif
  return Plan::upward;
}

// For the length of a call, the default floating-point environment: rounding to nearest, and
// subnormal numbers kept. Setting it costs far less than a large array and more than a small
// one, so it is set only where the caller's is another. The library's own arithmetic reads no
// environment at all.
#if !COMPUTATIONS_OWN_ARITHMETIC

// On most processors one control register holds the rounding mode and flush-to-zero (modes), and
// on some the exception flags too (flags, else 0). Control reads and writes it.
template <typename Control>
class ControlRegisterDefault {
 public:
  ControlRegisterDefault() noexcept : saved_(Control::read()) {
    if ((saved_ & Control::modes) != 0) {
      Control::write(saved_ & ~Control::modes);
    }
  }
  // Puts the caller's modes back, with the flags that the work raised.
  ~ControlRegisterDefault() {
    if ((saved_ & Control::modes) != 0) {
      Control::write(saved_ | (Control::read() & Control::flags));
    }
  }
  ControlRegisterDefault(const ControlRegisterDefault&) = delete;
  ControlRegisterDefault& operator=(const ControlRegisterDefault&) = delete;
  ControlRegisterDefault(ControlRegisterDefault&&) = delete;
  ControlRegisterDefault& operator=(ControlRegisterDefault&&) = delete;

 private:
  typename Control::Word saved_;
};

#if defined(COMPUTATIONS_BULK_SSE2)
// MXCSR: the rounding mode (bits 13 and 14), flush-to-zero (15), denormals-are-zero (6) and the
// exception flags (0 to 5).
struct Control {
  using Word = unsigned;
  static constexpr Word modes = 0x6000U | 0x8000U | 0x0040U;
  static constexpr Word flags = 0x003FU;
  static Word read() noexcept { return _mm_getcsr(); }
  static void write(Word mxcsr) noexcept { _mm_setcsr(mxcsr); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif defined(__aarch64__)
// FPCR: the rounding mode (bits 22 and 23) and flush-to-zero (24); the exception flags are in
// FPSR, which a change of FPCR leaves as it is.
struct Control {
  using Word = std::uint64_t;
  static constexpr Word modes = 0x3U << 22U | 0x1U << 24U;
  static constexpr Word flags = 0;
  static Word read() noexcept {
    Word fpcr = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
  }
  static void write(Word fpcr) noexcept { __asm__ volatile("msr fpcr, %0" : : "r"(fpcr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif defined(__arm__)
// FPSCR: the rounding mode (bits 22 and 23), flush-to-zero (24) and the exception flags (0 to 4
// and 7).
struct Control {
  using Word = std::uint32_t;
  static constexpr Word modes = 0x3U << 22U | 0x1U << 24U;
  static constexpr Word flags = 0x9FU;
  static Word read() noexcept {
    Word fpscr = 0;
    __asm__ volatile("vmrs %0, fpscr" : "=r"(fpscr));
    return fpscr;
  }
  static void write(Word fpscr) noexcept { __asm__ volatile("vmsr fpscr, %0" : : "r"(fpscr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif defined(__powerpc__)
// FPSCR, read whole into a floating-point register: the rounding mode (bits 0 and 1 of its last
// field) and non-IEEE mode (bit 2), which flushes subnormal numbers to zero. Only that field,
// which holds the inexact trap enable besides, is written (mtfsf's field mask 1), so the
// exception flags in the others stay as the work left them.
struct Control {
  using Word = std::uint64_t;
  static constexpr Word modes = 0x7U;
  static constexpr Word flags = 0;
  static Word read() noexcept {
    double fpscr = 0;
    __asm__ volatile("mffs %0" : "=d"(fpscr));
    Word word = 0;
    std::memcpy(&word, &fpscr, sizeof word);
    return word;
  }
  static void write(Word word) noexcept {
    double fpscr = 0;
    std::memcpy(&fpscr, &word, sizeof fpscr);
    __asm__ volatile("mtfsf 1, %0" : : "d"(fpscr));
  }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#else
// The rounding mode, through the standard library.
class DefaultEnvironment {
 public:
  DefaultEnvironment() noexcept : changed_(std::fegetround() != FE_TONEAREST) {
    if (changed_) {
      std::fegetenv(&saved_);
      std::fesetround(FE_TONEAREST);
    }
  }
  // Puts the caller's environment back and raises again the flags that the work raised.
  ~DefaultEnvironment() {
    if (changed_) {
      std::feupdateenv(&saved_);
    }
  }
  DefaultEnvironment(const DefaultEnvironment&) = delete;
  DefaultEnvironment& operator=(const DefaultEnvironment&) = delete;
  DefaultEnvironment(DefaultEnvironment&&) = delete;
  DefaultEnvironment& operator=(DefaultEnvironment&&) = delete;

 private:
  bool changed_;
  std::fenv_t saved_{};
};
#endif

#endif

void reportPath([[maybe_unused]] const char* path) noexcept {
#if defined(COMPUTATIONS_BULK_REPORT_PATH)
  computations_bulk_path = path;
#endif
}

void convert(Conversion conversion, const double* values, double* results,
             std::size_t count) noexcept {
  if (count == 0) {
    return;
  }
#if !COMPUTATIONS_OWN_ARITHMETIC
  const DefaultEnvironment environment;
#endif
  const Plan plan = planFor(values, results, count);
#if defined(COMPUTATIONS_BULK_AVX2)
  if (machine().avx2) {
    reportPath("avx2");
    avx2::run(conversion, values, results, count, plan);
    return;
  }
#endif
  reportPath("baseline");
  baseline::run(conversion, values, results, count, plan);
}

}  // namespace

// The operations are members, called through an instance, although they use none of it: that is
// the class's interface.

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convTemp(const double* values, double* results, std::size_t count,
                                bool toFahrenheit) noexcept {
  convert(toFahrenheit ? Conversion::toFahrenheit : Conversion::toCelsius, values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convDistance(const double* values, double* results, std::size_t count,
                                    bool toMiles) noexcept {
  convert(toMiles ? Conversion::toMiles : Conversion::toKilometres, values, results, count);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): members by design, see above
void BulkComputations::convAngle(const double* values, double* results, std::size_t count,
                                 bool toDegrees) noexcept {
  convert(toDegrees ? Conversion::toDegrees : Conversion::toRadians, values, results, count);
}

}  // namespace computation
