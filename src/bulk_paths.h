// The bulk unit's paths: the loops of every instruction set the library has for this target, how
// a call chooses the widest one the processor has and how to walk the arrays, and a call of any
// path in the default floating-point environment. What the unit runs, and what its tests run each
// path through, on every path the processor they run on has.
//
// The steps are those of the single-value unit (formulas-inl.h), each rounded on its own whatever
// the build, here on whole vectors of values: IEEE 754 rounds each lane of a vector operation
// exactly as it rounds the same operation on one double, so the bits are the same. Where the
// library computes with its own arithmetic, they take one value at a time.
//
// Private to the library's sources, and to the tests of the bulk unit.

#ifndef COMPUTATIONS_SRC_BULK_PATHS_H
#define COMPUTATIONS_SRC_BULK_PATHS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "target.h"

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' inclusions
// The baseline, as the flags compile it.
#define COMPUTATIONS_TARGET baseline
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET

// On 32-bit x86 on x87, SSE2; on x86-64, AVX2 and AVX-512: each compiled for its set whatever the
// flags.
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
#define COMPUTATIONS_TARGET sse2
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_SSE2
#define COMPUTATIONS_TARGET_BYTES 16
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#endif
#if COMPUTATIONS_X86_AVX2
#define COMPUTATIONS_TARGET avx2
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_AVX2
#define COMPUTATIONS_TARGET_BYTES 32
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#endif
#if COMPUTATIONS_X86_AVX512
#define COMPUTATIONS_TARGET avx512
#define COMPUTATIONS_TARGET_SET COMPUTATIONS_SET_AVX512
#define COMPUTATIONS_TARGET_BYTES 64
#include "bulk_kernels-inl.h"
#undef COMPUTATIONS_TARGET
#undef COMPUTATIONS_TARGET_SET
#undef COMPUTATIONS_TARGET_BYTES
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

#include "machine.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

// An instruction set's loops, and whether the processor has it.
struct Path {
  const char* name;
  void (*run)(Conversion, const double*, double*, std::size_t, Plan) noexcept;
#if COMPUTATIONS_X86_SSE
  bool Machine::*has;  // null for the baseline, which every processor that runs the build has
#endif
};

// Every path, the widest first.
inline constexpr std::array paths = {
#if COMPUTATIONS_X86_AVX512
    Path{"avx512", &avx512::run, &Machine::avx512},
#endif
#if COMPUTATIONS_X86_AVX2
    Path{"avx2", &avx2::run, &Machine::avx2},
#endif
#if COMPUTATIONS_X86_SSE2_AT_RUN_TIME
    Path{"sse2", &sse2::run, &Machine::sse2},
#endif
#if COMPUTATIONS_X86_SSE
    Path{"baseline", &baseline::run, nullptr},
#else
    Path{"baseline", &baseline::run},
#endif
};

// Whether the processor has the path.
inline bool available(const Path& path) noexcept {
#if COMPUTATIONS_X86_SSE
  return path.has == nullptr || machine().*path.has;
#else
  static_cast<void>(path);
  return true;
#endif
}

// The widest path the processor has.
inline const Path& widest() noexcept {
  for (const Path& path : paths) {
    if (available(path)) {
      return path;
    }
  }
  return paths.back();
}

// How to walk the arrays: downward where the results start inside the values, above them;
// otherwise upward, with streaming stores where the call moves (reads and writes) more than
// streamAbove bytes.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operations' arguments, in their order
inline Plan planFor(const double* values, const double* results, std::size_t count,
                    std::size_t streamAbove) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): comparing addresses of arrays that
  // may or may not be one, which pointer comparison does not define
  const auto in = reinterpret_cast<std::uintptr_t>(values);
  const auto out = reinterpret_cast<std::uintptr_t>(results);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  if (out > in && (out - in) / sizeof(double) < count) {
    return Plan::downward;
  }
#if COMPUTATIONS_X86_SSE
  if (count > streamAbove / (2 * sizeof(double))) {
    return Plan::streaming;
  }
#else
  static_cast<void>(streamAbove);
#endif
  return Plan::upward;
}

// The calls of the unit under way at once, on every thread, that move enough to share the cache
// with the others: counted while each lasts, by the compilers' atomic operations, which unlike
// <atomic>'s define no function of the standard library's in the unit at -O0.
inline std::size_t largeCallsUnderWay = 0;
class LargeCall {
 public:
  // A call that moves less than this counts for nothing: next to the cache it cannot matter, and
  // counting it would cost more than it.
  static constexpr std::size_t smallest = std::size_t{1} << 20U;
  static constexpr bool large(std::size_t count) noexcept {
    return count >= smallest / (2 * sizeof(double));
  }

  LargeCall() noexcept { __atomic_add_fetch(&largeCallsUnderWay, 1, __ATOMIC_RELAXED); }
  ~LargeCall() { __atomic_sub_fetch(&largeCallsUnderWay, 1, __ATOMIC_RELAXED); }
  LargeCall(const LargeCall&) = delete;
  LargeCall& operator=(const LargeCall&) = delete;
  LargeCall(LargeCall&&) = delete;
  LargeCall& operator=(LargeCall&&) = delete;

  // How many are under way now, this one among them.
  static std::size_t underWay() noexcept {
    return __atomic_load_n(&largeCallsUnderWay, __ATOMIC_RELAXED);
  }
};

// What a call may move before it streams its results: its share of the last-level cache, where
// the processor says how large it is, among the large calls under way. A call that streams
// leaves the cache to the values and saves reading the results' lines in first, but writes them
// to memory: measured on x86 (bench/streaming_bench.cpp), it is the faster past about the
// cache's size of what all the calls under way move, and slower before. Never, elsewhere.
inline std::size_t streamingThreshold(std::size_t underWay) noexcept {
#if COMPUTATIONS_X86_SSE
  const std::size_t cache = machine().lastLevelCache;
  if (cache != 0) {
    return cache / underWay;
  }
#else
  static_cast<void>(underWay);
#endif
  return SIZE_MAX;
}

// count values converted into results on the path, in the default floating-point environment
// whatever the caller's, walking the arrays as the plan says.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operations' arguments, in their order
inline void convertOn(const Path& path, Plan plan, Conversion conversion, const double* values,
                      double* results, std::size_t count) noexcept {
  path.run(conversion, values, results, count, plan);
}

// count values converted into results as the unit does: on the widest path, walking the arrays as
// their places say; a large call upward in blocks, each streamed or not as the large calls under
// way when it starts share the cache, so that of calls that start at once but not at the same
// instant, the first streams too once the others have begun.
inline void convertAsTheUnitDoes(Conversion conversion, const double* values, double* results,
                                 std::size_t count) noexcept {
  const Path& path = widest();
  const Plan walk = planFor(values, results, count, SIZE_MAX);
  if (walk == Plan::downward || !LargeCall::large(count)) {
    convertOn(path, planFor(values, results, count, streamingThreshold(1)), conversion, values,
              results, count);
    return;
  }
  const LargeCall call;
  constexpr std::size_t block = LargeCall::smallest / sizeof(double);
  for (std::size_t done = 0; done < count; done += block) {
    const std::size_t n = count - done < block ? count - done : block;
    const bool stream = planFor(values, results, count,
                                streamingThreshold(LargeCall::underWay())) == Plan::streaming;
    convertOn(path, stream ? Plan::streaming : Plan::upward, conversion, values + done,
              results + done, n);
  }
}

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BULK_PATHS_H
