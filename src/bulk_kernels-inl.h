// The bulk unit's loops over whole arrays, for one instruction set: on its vectors of doubles
// (Pack), or on one double at a time where it has none or the library computes with its own
// arithmetic.
//
// Included as formulas-inl.h is, whose steps it includes for the same set, once for each set, at
// file scope with COMPUTATIONS_TARGET defined (and, for a region of another set,
// COMPUTATIONS_TARGET_SET, and COMPUTATIONS_TARGET_BYTES, the width of its vectors).
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include <array>
#include <cstddef>
#include <cstdint>

#include "formulas-inl.h"
#include "fp_environment.h"

// What every set's loops share, once.
#ifndef COMPUTATIONS_SRC_BULK_KERNELS_SHARED
#define COMPUTATIONS_SRC_BULK_KERNELS_SHARED
namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

enum class Conversion { toFahrenheit, toCelsius, toMiles, toKilometres, toDegrees, toRadians };

// How a call walks the arrays.
enum class Plan {
  // First to last, storing into the cache: right for separate arrays and for any overlap in
  // which the results do not start above the values, since each value is read before its place
  // can be written.
  upward,
  // The same, with streaming stores that bypass the cache, for results that cannot stay in it.
  streaming,
  // Last to first, for results that start inside the values, above them.
  downward,
};

}  // namespace
}  // namespace computation
#endif

#if defined(COMPUTATIONS_TARGET_SET)
COMPUTATIONS_REGION_BEGIN(COMPUTATIONS_TARGET_SET)
#endif
namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace COMPUTATIONS_TARGET {

// The set's vectors of doubles, or one value.
#if defined(COMPUTATIONS_TARGET_BYTES)
using Pack = double __attribute__((vector_size(COMPUTATIONS_TARGET_BYTES)));
#elif COMPUTATIONS_VECTOR_BYTES != 0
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
template <typename F, typename Put>
[[gnu::always_inline]] inline std::size_t convertVectors(const double* in, double* out,
                                                         std::size_t count, Put put) noexcept {
  constexpr std::size_t n = lanes<Pack>;
  std::size_t i = 0;
  for (; i + 4 * n <= count; i += 4 * n) {
    const Pack a = F::apply(load<Pack>(in + i));
    const Pack b = F::apply(load<Pack>(in + i + n));
    const Pack c = F::apply(load<Pack>(in + i + 2 * n));
    const Pack d = F::apply(load<Pack>(in + i + 3 * n));
    put(out + i, a);
    put(out + i + n, b);
    put(out + i + 2 * n, c);
    put(out + i + 3 * n, d);
  }
  for (; i + n <= count; i += n) {
    put(out + i, F::apply(load<Pack>(in + i)));
  }
  return i;
}

template <typename F>
[[gnu::always_inline]] inline void upward(const double* in, double* out,
                                          std::size_t count) noexcept {
  std::size_t i = convertVectors<F>(in, out, count, Store{});
  for (; i < count; ++i) {
    convertOne<F>(in + i, out + i);
  }
}

template <typename F>
[[gnu::always_inline]] inline void downward(const double* in, double* out,
                                            std::size_t count) noexcept {
  std::size_t i = count;
  for (; i % lanes<Pack> != 0; --i) {
    convertOne<F>(in + i - 1, out + i - 1);
  }
  for (; i != 0; i -= lanes<Pack>) {
    store(out + i - lanes<Pack>, F::apply(load<Pack>(in + i - lanes<Pack>)));
  }
}

#if COMPUTATIONS_TARGET_SSE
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
template <typename F>
[[gnu::always_inline]] inline void streaming(const double* in, double* out,
                                             std::size_t count) noexcept {
  std::size_t i = 0;
  // A streaming store needs its destination aligned to the vector.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address's alignment
  for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % sizeof(Pack) != 0; ++i) {
    convertOne<F>(in + i, out + i);
  }
  i += convertVectors<F>(in + i, out + i, count - i, StreamStore{});
  // Streaming stores are weakly ordered: the fence puts them before every later store, as the
  // caller expects of results that are written when the call returns.
  streamingFence();
  for (; i < count; ++i) {
    convertOne<F>(in + i, out + i);
  }
}
#endif

#if COMPUTATIONS_TARGET_OWN_ARITHMETIC
// One value, out of line: the steps of the library's own arithmetic are integer code that keeps so
// many registers busy that a loop around them spills its own to the stack on a 32-bit processor,
// and costs more per value than a call. The bit pattern goes in and comes back in registers.
template <typename F>
[[gnu::noinline]] std::uint64_t convertOutOfLine(std::uint64_t pattern) noexcept {
  return F::apply(Bits{pattern}).pattern;
}
template <typename F>
[[gnu::always_inline]] inline void convertOneOutOfLine(const double* from, double* to) noexcept {
  store(to, Bits{convertOutOfLine<F>(load<Bits>(from).pattern)});
}
#endif

template <typename F>
[[gnu::always_inline]] inline void walk(const double* in, double* out, std::size_t count,
                                        Plan plan) noexcept {
#if COMPUTATIONS_TARGET_OWN_ARITHMETIC
  // One value at a time, in the order the plan says.
  const double* const first = in;
  const double* const end = in + count;
  if (plan == Plan::downward) {
    for (in = end, out += count; in != first;) {
      convertOneOutOfLine<F>(--in, --out);
    }
  } else {
    for (; in != end; ++in, ++out) {
      convertOneOutOfLine<F>(in, out);
    }
  }
#else
  switch (plan) {
    case Plan::streaming:
#if COMPUTATIONS_TARGET_SSE
      streaming<F>(in, out, count);
      return;
#else
      [[fallthrough]];  // streaming stores are SSE2's
#endif
    case Plan::upward:
      upward<F>(in, out, count);
      return;
    case Plan::downward:
      downward<F>(in, out, count);
      return;
  }
#endif
}

// One conversion's loops, out of line, so that the work stays between the changes of the
// floating-point environment.
template <typename F>
[[gnu::noinline]] void kernel(const double* in, double* out, std::size_t count,
                              Plan plan) noexcept {
  walk<F>(in, out, count, plan);
}

// count values converted into results as the plan walks them, in the default floating-point
// environment whatever the caller's (the library's own arithmetic reads none). A table, in the
// order of Conversion, rather than a switch: Clang for Windows puts a switch's jump table among
// the instructions, where a reading of the machine code takes it for code.
inline void run(Conversion conversion, const double* in, double* out, std::size_t count,
                Plan plan) noexcept {
#if !COMPUTATIONS_TARGET_OWN_ARITHMETIC
  [[maybe_unused]] const DefaultEnvironment environment;
#endif
  using Kernel = void (*)(const double*, double*, std::size_t, Plan) noexcept;
  static constexpr std::array<Kernel, static_cast<std::size_t>(Conversion::toRadians) + 1> kernels{
      &kernel<ToFahrenheit>, &kernel<ToCelsius>, &kernel<ToMiles>,
      &kernel<ToKilometres>, &kernel<ToDegrees>, &kernel<ToRadians>};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): each Conversion has one
  kernels[static_cast<std::size_t>(conversion)](in, out, count, plan);
}

}  // namespace COMPUTATIONS_TARGET
}  // namespace
}  // namespace computation
#if defined(COMPUTATIONS_TARGET_SET)
COMPUTATIONS_REGION_END
#endif
