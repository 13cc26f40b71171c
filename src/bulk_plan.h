// What every instruction set's loops of the bulk unit share: the ways to walk the arrays, and on
// x86, which has stores that stream past the cache, when a call streams.
//
// Private to the library's sources, and to the tests of the bulk unit.

#ifndef COMPUTATIONS_SRC_BULK_PLAN_H
#define COMPUTATIONS_SRC_BULK_PLAN_H

#include <cstddef>
#include <cstdint>

#include "conversion.h"
#include "machine.h"
#include "target.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

// How a call walks the arrays.
enum class Walk {
  // First to last, storing into the cache: right for separate arrays and for any overlap in
  // which the results do not start above the values, since each value is read before its place
  // can be written.
  upward,
  // Last to first, for results that start inside the values, above them.
  downward,
  // Upward, with streaming stores that bypass the cache, for results that cannot stay in it.
  streamed,
};

// Whether the results start inside the values, above them: then only a walk downward reads each
// value before its place is written.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operations' arguments, in their order
inline bool startsInside(const double* values, const double* results, std::size_t count) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): comparing addresses of arrays that
  // may or may not be one, which pointer comparison does not define
  const auto in = reinterpret_cast<std::uintptr_t>(values);
  const auto out = reinterpret_cast<std::uintptr_t>(results);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  return out > in && (out - in) / sizeof(double) < count;
}

#if COMPUTATIONS_STREAMS || COMPUTATIONS_STREAMING_SETS
// The calls of the unit under way at once, on every thread, that move enough to share the cache
// with the others: counted while each lasts, by the compilers' atomic operations, which unlike
// <atomic>'s define no function of the standard library's in the unit at -O0. Only where the
// unit can stream: elsewhere the counter would be all a large call needs of the atomics, which a
// processor without them (ARMv6-M, RV64 without A) has as library calls only.
inline std::size_t largeCallsUnderWay = 0;
class LargeCall {
 public:
  // A call that moves (reads and writes) less than this counts for nothing: next to the cache it
  // cannot matter, and counting it would cost more than it. A large one goes in blocks of this.
  static constexpr std::size_t smallest = std::size_t{1} << 20U;
  static constexpr std::size_t block = smallest / sizeof(double);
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

// What a call may move before it streams its results: half its share of the last-level cache,
// where the processor says how large it is, among the large calls under way; never, where it does
// not. A call that streams leaves the cache to the values and saves reading the results' lines in
// first, but writes them to memory. Measured (bench/streaming_bench.cpp), storing into the cache
// and streaming cost the same where what the calls under way move is a half to three quarters of
// the cache on one thread, and less on two, and from a quarter to a half on a processor with a
// smaller cache (docs/performance.md): at half the share, a call streams a little early on some
// processors, which costs it a few per cent, rather than late, which can cost it a third.
inline std::size_t streamingThreshold(std::size_t cache, std::size_t underWay) noexcept {
  return cache != 0 ? cache / (2 * underWay) : SIZE_MAX;
}

// Whether the blocks of a large call of count values stream, with underWay large calls under way.
inline bool streamsTheBlocksOf(std::size_t count, std::size_t underWay) noexcept {
  return count > streamingThreshold(lastLevelCache(), underWay) / (2 * sizeof(double));
}

// A watch of a large call's blocks that sees nothing: the unit's.
struct IgnoreBlocks {
  void operator()(std::size_t /*done*/, bool /*streams*/) const noexcept {}
};
#endif

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BULK_PLAN_H
