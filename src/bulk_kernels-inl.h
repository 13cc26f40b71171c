// The bulk unit's loops over whole arrays, for one instruction set: on its vectors of doubles
// (Pack, or SVE's scalable vectors), or on one double at a time where it has none or the library
// computes with its own arithmetic; and for each conversion the function the unit calls
// (convertArrays), which walks the arrays the way their places and size ask, in the default
// floating-point environment.
//
// Included once for each instruction set (sets.h), whose steps it includes for the same set.
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include <array>
#include <cstddef>
#include <cstdint>

#include "bulk_plan.h"
#include "formulas-inl.h"
#include "fp_environment.h"
#include "region.h"

// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
COMPUTATIONS_BEGIN_SET

#if COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_SVE
// On SVE, vectors as long as the processor makes them, svcntd() doubles, which the loops ask for
// at each call: the same code runs at every length, and a last part vector, under a predicate,
// takes what is left. Each operation computes on every lane (arithmetic-inl.h), so the lanes of a
// part vector past its values are given its first value: they raise no exception flag that the
// values themselves do not, and are not stored.
using acle::svbool_t;

// The count values from in, fewer than a vector's, converted into out.
template <typename Formula>
[[gnu::always_inline]] inline void convertPart(const double* in, double* out,
                                               std::size_t count) noexcept {
  const svbool_t part = acle::svwhilelt_b64_u64(0, count);
  const svfloat64_t loaded = acle::svld1_f64(part, in);
  const svfloat64_t values = acle::svsel_f64(part, loaded, acle::svdup_lane_f64(loaded, 0));
  acle::svst1_f64(part, out, Formula::apply(values));
}

// First to last, four vectors at a time, read before any is written, counted in blocks with the
// arrays' pointers moved on, as on fixed-length vectors (convertVectors below), then one at a
// time, then a part vector.
template <typename Formula>
[[gnu::always_inline]] inline void upward(const double* in, double* out,
                                          std::size_t count) noexcept {
  const svbool_t all = acle::svptrue_b64();
  const std::size_t n = acle::svcntd();
  const std::size_t blocks = count / (4 * n);
  for (std::size_t block = blocks; block != 0; --block) {
    const svfloat64_t a = Formula::apply(acle::svld1_f64(all, in));
    const svfloat64_t b = Formula::apply(acle::svld1_vnum_f64(all, in, 1));
    const svfloat64_t c = Formula::apply(acle::svld1_vnum_f64(all, in, 2));
    const svfloat64_t d = Formula::apply(acle::svld1_vnum_f64(all, in, 3));
    acle::svst1_f64(all, out, a);
    acle::svst1_vnum_f64(all, out, 1, b);
    acle::svst1_vnum_f64(all, out, 2, c);
    acle::svst1_vnum_f64(all, out, 3, d);
    in += 4 * n;
    out += 4 * n;
  }
  std::size_t left = count - blocks * 4 * n;
  for (; left >= n; left -= n) {
    acle::svst1_f64(all, out, Formula::apply(acle::svld1_f64(all, in)));
    in += n;
    out += n;
  }
  if (left != 0) {
    convertPart<Formula>(in, out, left);
  }
}

// Last to first: the part vector at the top, then whole vectors.
template <typename Formula>
[[gnu::always_inline]] inline void downward(const double* in, double* out,
                                            std::size_t count) noexcept {
  const svbool_t all = acle::svptrue_b64();
  const std::size_t n = acle::svcntd();
  std::size_t i = count - count % n;
  if (i < count) {
    convertPart<Formula>(in + i, out + i, count - i);
  }
  for (; i != 0; i -= n) {
    acle::svst1_f64(all, out + i - n, Formula::apply(acle::svld1_f64(all, in + i - n)));
  }
}
#else
// The set's vectors of doubles, or one value.
#if defined(COMPUTATIONS_TARGET_BYTES)
using Pack = double __attribute__((vector_size(COMPUTATIONS_TARGET_BYTES)));
#elif COMPUTATIONS_VECTOR_BYTES != 0 && !COMPUTATIONS_TARGET_OWN_ARITHMETIC
using Pack = double __attribute__((vector_size(COMPUTATIONS_VECTOR_BYTES)));
#else
using Pack = Scalar;
#endif

// Stores a vector of results, into the cache or, with a streaming store, past it. Function
// objects rather than lambdas, which the regions' pragmas do not reach with every compiler.
struct Store {
  // NOLINTNEXTLINE(readability-non-const-parameter): written, by the instruction
  [[gnu::always_inline]] void operator()(double* to, Pack pack) const noexcept { store(to, pack); }
};

// Four vectors at a time, read before any is written: fewer loop steps for the processor to
// decode, and as right for overlapping arrays as one at a time, since none of the four results
// can land on a value not yet read; then one vector at a time. Returns how many values it
// converted, a multiple of the vector's lanes.
#if COMPUTATIONS_TARGET_OPERATIONS != COMPUTATIONS_INSTRUCTIONS_NONE
// On PowerPC, s390x, aarch64 and RISC-V the loop of four vectors is counted in blocks, down to
// none, with the arrays' pointers moved on after each: counted by the index, as below, GCC keeps
// the index in a register of its own beside the pointers, and a copy of it, and on PowerPC counts
// down in a third rather than in the count register, three to four instructions a block more.
template <typename Formula, typename Put>
[[gnu::always_inline]] inline std::size_t convertVectors(const double* in, double* out,
                                                         std::size_t count, Put put) noexcept {
  constexpr std::size_t n = lanes<Pack>;
  const std::size_t blocks = count / (4 * n);
  for (std::size_t block = blocks; block != 0; --block) {
    const Pack a = Formula::apply(load<Pack>(in));
    const Pack b = Formula::apply(load<Pack>(in + n));
    const Pack c = Formula::apply(load<Pack>(in + 2 * n));
    const Pack d = Formula::apply(load<Pack>(in + 3 * n));
    put(out, a);
    put(out + n, b);
    put(out + 2 * n, c);
    put(out + 3 * n, d);
    in += 4 * n;
    out += 4 * n;
  }
  std::size_t i = blocks * 4 * n;
  for (; i + n <= count; i += n) {
    put(out, Formula::apply(load<Pack>(in)));
    in += n;
    out += n;
  }
  return i;
}
#else
template <typename Formula, typename Put>
[[gnu::always_inline]] inline std::size_t convertVectors(const double* in, double* out,
                                                         std::size_t count, Put put) noexcept {
  constexpr std::size_t n = lanes<Pack>;
  std::size_t i = 0;
  for (; i + 4 * n <= count; i += 4 * n) {
    const Pack a = Formula::apply(load<Pack>(in + i));
    const Pack b = Formula::apply(load<Pack>(in + i + n));
    const Pack c = Formula::apply(load<Pack>(in + i + 2 * n));
    const Pack d = Formula::apply(load<Pack>(in + i + 3 * n));
    put(out + i, a);
    put(out + i + n, b);
    put(out + i + 2 * n, c);
    put(out + i + 3 * n, d);
  }
  for (; i + n <= count; i += n) {
    put(out + i, Formula::apply(load<Pack>(in + i)));
  }
  return i;
}
#endif

#if COMPUTATIONS_TARGET_OWN_ARITHMETIC
// One value at a time, out of line: the steps of the library's own arithmetic are integer code
// that keeps so many registers busy that a loop around them spills its own to the stack on a
// 32-bit processor, and costs more per value than a call. The bit pattern goes in and comes back
// in registers.
template <typename Formula>
[[gnu::noinline]] std::uint64_t convertOutOfLine(std::uint64_t pattern) noexcept {
  return Formula::apply(Bits{pattern}).pattern;
}
template <typename Formula>
[[gnu::always_inline]] inline void convertOneOutOfLine(const double* from, double* to) noexcept {
  store(to, Bits{convertOutOfLine<Formula>(load<Bits>(from).pattern)});
}

// First to last.
template <typename Formula>
[[gnu::always_inline]] inline void upward(const double* in, double* out,
                                          std::size_t count) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    convertOneOutOfLine<Formula>(in + i, out + i);
  }
}

// Last to first.
template <typename Formula>
[[gnu::always_inline]] inline void downward(const double* in, double* out,
                                            std::size_t count) noexcept {
  for (std::size_t i = count; i != 0; --i) {
    convertOneOutOfLine<Formula>(in + i - 1, out + i - 1);
  }
}
#else
// First to last, storing into the cache.
template <typename Formula>
[[gnu::always_inline]] inline void upward(const double* in, double* out,
                                          std::size_t count) noexcept {
  std::size_t i = convertVectors<Formula>(in, out, count, Store{});
  for (; i < count; ++i) {
    convertOne<Formula>(in + i, out + i);
  }
}

// Last to first.
template <typename Formula>
[[gnu::always_inline]] inline void downward(const double* in, double* out,
                                            std::size_t count) noexcept {
  std::size_t i = count;
  for (; i % lanes<Pack> != 0; --i) {
    convertOne<Formula>(in + i - 1, out + i - 1);
  }
  for (; i != 0; i -= lanes<Pack>) {
    store(out + i - lanes<Pack>, Formula::apply(load<Pack>(in + i - lanes<Pack>)));
  }
}
#endif
#endif

#if COMPUTATIONS_TARGET_STREAMS
// A streaming store of a vector, and the fence that orders streaming stores, as the instructions
// themselves: GCC inlines none of <immintrin.h>'s into a region of a 32-bit x86 whose doubles it
// computes on SSE2 unlike the header's own functions. Each in both of the assembler's syntaxes.
struct StreamStore {
  // NOLINTNEXTLINE(readability-non-const-parameter): written, by the instruction
  [[gnu::always_inline]] void operator()(double* to, Pack pack) const noexcept {
    using Place = Pack __attribute__((may_alias));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the vector's place, as its type
    Place& place = *reinterpret_cast<Place*>(to);
    if constexpr (sizeof(Pack) == 16) {
      __asm__("movntpd {%1, %0|%0, %1}" : "=m"(place) : "x"(pack));
    } else {
      __asm__("vmovntpd {%1, %0|%0, %1}" : "=m"(place) : "x"(pack));
    }
  }
};
[[gnu::always_inline]] inline void streamingFence() noexcept {
  __asm__ volatile("sfence" ::: "memory");
}

// Upward, each full vector written with a streaming store, as the fastest copy loops do: the
// results go to memory without first reading their lines into the cache or evicting the values.
// Out of line, under a name of its own, so that a reading of the machine code finds each
// streaming store and the fence after it.
template <typename Formula>
[[gnu::noinline]] void streamed(const double* in, double* out, std::size_t count) noexcept {
  std::size_t i = 0;
  // A streaming store needs its destination aligned to the vector.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address's alignment
  for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % sizeof(Pack) != 0; ++i) {
    convertOne<Formula>(in + i, out + i);
  }
  i += convertVectors<Formula>(in + i, out + i, count - i, StreamStore{});
  // Streaming stores are weakly ordered: the fence puts them before every later store, as the
  // caller expects of results that are written when the call returns.
  streamingFence();
  for (; i < count; ++i) {
    convertOne<Formula>(in + i, out + i);
  }
}

// A large call, upward in blocks, each streamed or not as the large calls under way when it
// starts share the cache (bulk_plan.h), so that of calls that start at once but not at the same
// instant, the first streams too once the others have begun; and once a call streams, it streams
// to its end, since its first results are no longer in the cache for the rest to find there as
// the others end. watch(done, streams) is told of each block, for the tests. Out of line, but not
// cold: the compilers would then make it and the loops only it calls small rather than fast.
template <typename Formula, typename Watch = IgnoreBlocks>
[[gnu::noinline]] void inBlocks(const double* in, double* out, std::size_t count,
                                Watch watch = {}) noexcept {
  const LargeCall call;
  bool streams = false;
  for (std::size_t done = 0; done < count; done += LargeCall::block) {
    const std::size_t n = count - done < LargeCall::block ? count - done : LargeCall::block;
    streams = streams || streamsTheBlocksOf(count, LargeCall::underWay());
    watch(done, streams);
    if (streams) {
      streamed<Formula>(in + done, out + done, n);
    } else {
      upward<Formula>(in + done, out + done, n);
    }
  }
}
#endif

// count values converted into results, as the unit converts them: in the default floating-point
// environment whatever the caller's (the library's own arithmetic reads none); downward where the
// results start inside the values, above them, since each value must be read before its place is
// written; upward otherwise, a large call in blocks where the set can stream.
template <typename Formula>
[[gnu::noinline]] void convertArrays(const double* in, double* out, std::size_t count) noexcept {
#if !COMPUTATIONS_TARGET_OWN_ARITHMETIC
  [[maybe_unused]] const DefaultEnvironment environment;
#endif
  if (startsInside(in, out, count)) {
    downward<Formula>(in, out, count);
    return;
  }
#if COMPUTATIONS_TARGET_STREAMS
  if (LargeCall::large(count)) {
    inBlocks<Formula>(in, out, count);
    return;
  }
#endif
  upward<Formula>(in, out, count);
}

// The six conversions' functions, in the order of Conversion.
using ConvertArrays = void (*)(const double*, double*, std::size_t) noexcept;
inline constexpr std::array<ConvertArrays, conversionCount> conversions = {
    &convertArrays<ToFahrenheit>, &convertArrays<ToCelsius>, &convertArrays<ToMiles>,
    &convertArrays<ToKilometres>, &convertArrays<ToDegrees>, &convertArrays<ToRadians>};

// For the tests, which hold every walk on its own: count values converted into results walking
// the arrays as walk says, whatever their places and size, in the default environment.
template <typename Formula>
void walkAs(Walk walk, const double* in, double* out, std::size_t count) noexcept {
  switch (walk) {
    case Walk::upward:
      upward<Formula>(in, out, count);
      return;
    case Walk::downward:
      downward<Formula>(in, out, count);
      return;
    case Walk::streamed:
#if COMPUTATIONS_TARGET_STREAMS
      streamed<Formula>(in, out, count);
#else
      upward<Formula>(in, out, count);  // stores that stream are x86's
#endif
      return;
  }
}
inline void convertWalking(Conversion conversion, Walk walk, const double* in, double* out,
                           std::size_t count) noexcept {
#if !COMPUTATIONS_TARGET_OWN_ARITHMETIC
  [[maybe_unused]] const DefaultEnvironment environment;
#endif
  using Walking = void (*)(Walk, const double*, double*, std::size_t) noexcept;
  static constexpr std::array<Walking, conversionCount> walking = {
      &walkAs<ToFahrenheit>, &walkAs<ToCelsius>, &walkAs<ToMiles>,
      &walkAs<ToKilometres>, &walkAs<ToDegrees>, &walkAs<ToRadians>};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): each Conversion has one
  walking[indexOf(conversion)](walk, in, out, count);
}

COMPUTATIONS_END_SET
