// The six conversions, step by step, for one instruction set: each step one IEEE 754 binary64
// operation rounded to nearest on its own, on a double or on a vector of them.
//
// Both units compute these steps, on the same constants, so they give the same bits. Where the
// processor's arithmetic rounds once (exact.h decides), each operation stands between empty,
// volatile assembler statements that claim to read and rewrite the registers of its operands and
// result: the optimiser must compute exactly that operation, and can neither fuse it with a
// neighbour (GCC fuses a multiplication and an addition wherever it can, even across a call
// inlined at link time), nor regroup it, nor divide by a reciprocal, whatever flags reach this
// code in a caller's build. They emit no instruction. Elsewhere each step is the library's own
// integer arithmetic (binary64.h).
//
// Included at file scope once for each instruction set, with COMPUTATIONS_TARGET naming its
// namespace (and COMPUTATIONS_TARGET_AVX2 for AVX2), as Google Highway's -inl.h files are: each
// set's copies have names of their own, internal linkage and that set's code.
//
// Private to the library's sources.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "exact.h"  // first, as it ends a compilation under an earlier standard than C++17

#include "binary64.h"
#include "target_region.h"

#ifndef COMPUTATIONS_TARGET
#error "define COMPUTATIONS_TARGET, the namespace of an instruction set, before formulas-inl.h"
#endif

#if defined(COMPUTATIONS_TARGET_AVX2)
COMPUTATIONS_AVX2_REGION_BEGIN
#endif
namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {
namespace COMPUTATIONS_TARGET {

// The constants, each the double nearest the decimal, as types: so that the library's own
// arithmetic can work out what it needs of each when the library is compiled.
struct FahrenheitPerCelsius {
  static constexpr double value = 1.8;
};
struct FahrenheitOffset {
  static constexpr double value = 32.0;
};
struct KilometresPerMile {
  static constexpr double value = 1.60934;  // six significant digits, not 1.609344
};
struct DegreesPerHalfTurn {
  static constexpr double value = 180.0;
};
struct Pi {
  static constexpr double value = 3.141592653589793;
};

#if COMPUTATIONS_OWN_ARITHMETIC
// The library's own arithmetic, on the bit patterns: integer operations, which no optimiser can
// fuse, regroup or replace with another rounding.

// A double, as its bit pattern.
struct Bits {
  std::uint64_t pattern;
};

// The constant C, known when the library is compiled.
template <typename C>
struct Known {};

// The bit pattern of a positive normal double, worked out when the library is compiled from the
// double itself, by steps that are all exact: halving or doubling it into [1, 2) and scaling its
// fraction to an integer.
constexpr std::uint64_t patternOfConstant(double value) noexcept {
  std::uint64_t exponent = 1023;
  while (value >= 2.0) {
    value /= 2.0;
    ++exponent;
  }
  while (value < 1.0) {
    value *= 2.0;
    --exponent;
  }
  return exponent << 52U | static_cast<std::uint64_t>((value - 1.0) * 0x1p52);
}
template <typename C>
inline constexpr std::uint64_t patternOf = patternOfConstant(C::value);
// What a division by C needs of it, its reciprocal among it, worked out with the library.
template <typename C>
inline constexpr binary64::Divisor<binary64::Double> divisorOf =
    binary64::divisor<binary64::Double>(patternOf<C>);

[[gnu::always_inline]] inline std::uint64_t operand(Bits value) noexcept { return value.pattern; }
template <typename C>
[[gnu::always_inline]] inline std::uint64_t operand(Known<C> /*constant*/) noexcept {
  return patternOf<C>;
}

template <typename A, typename B>
[[gnu::always_inline]] inline Bits add(A a, B b) noexcept {
  return {binary64::add<binary64::Double>(operand(a), operand(b))};
}
template <typename A, typename B>
[[gnu::always_inline]] inline Bits subtract(A a, B b) noexcept {
  return {binary64::subtract<binary64::Double>(operand(a), operand(b))};
}
template <typename A, typename B>
[[gnu::always_inline]] inline Bits multiply(A a, B b) noexcept {
  return {binary64::multiply<binary64::Double>(operand(a), operand(b))};
}
template <typename A, typename C>
[[gnu::always_inline]] inline Bits divide(A a, Known<C> /*divisor*/) noexcept {
  return {binary64::divide<binary64::Double>(operand(a), divisorOf<C>)};
}

// What the steps take one value as. A double is read and written as its bytes (load and store),
// so that it never passes through a floating-point register that could change it.
using Scalar = Bits;
#else
// The value, as the optimiser must take it: computed, in a register, and unknown. T is double or
// a vector of doubles that the target's vector registers hold. The register is a floating-point
// one on every processor, so that the code is the processor's arithmetic: a build whose doubles
// are calls of the runtime library (a soft-float option the compiler does not tell of) has no
// such register and stops at the line below that asks for it, where the comment says what to do.
template <typename T>
[[gnu::always_inline]] inline T held(T value) noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("" : "+x"(value));  // SSE or AVX; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__aarch64__)
  __asm__ volatile("" : "+w"(value));  // FP or SIMD; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__arm__)
  __asm__ volatile("" : "+w"(value));  // VFP double; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__powerpc__) && defined(__VSX__)
  __asm__ volatile("" : "+wa"(value));  // VSX; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__powerpc__)
  __asm__ volatile("" : "+d"(value));  // an FPR; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__s390x__) && defined(__VX__)
  __asm__ volatile("" : "+v"(value));  // a vector; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__sparc__)
  __asm__ volatile("" : "+e"(value));  // FP double; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#elif defined(__wasm__)
  __asm__ volatile("" : "+r"(value));  // a local, of f64 or v128
#elif defined(__s390x__) || defined(__riscv) || defined(__mips__) || defined(__alpha__) || \
    defined(__hppa__)
  __asm__ volatile("" : "+f"(value));  // FP; none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
#else
#error "computations: held() names no floating-point register for this processor"
#endif
  return value;
}

// One operation each, rounded to nearest on its own.
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  return held(held(a) + held(b));
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  return held(held(a) - held(b));
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  return held(held(a) * held(b));
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  return held(held(a) / held(b));
}

using Scalar = double;
#endif

// Where a double is, as aligned as a double, for the library's own arithmetic: so that the bytes
// of one are copied as a whole, not by a call of memcpy, on processors that cannot load unaligned
// words.
template <typename D>
[[gnu::always_inline]] inline D* aligned(D* where) noexcept {
#if COMPUTATIONS_OWN_ARITHMETIC
  return static_cast<D*>(__builtin_assume_aligned(where, alignof(double)));
#else
  return where;
#endif
}

// The value at from, and value stored at to, as bytes.
template <typename T>
[[gnu::always_inline]] inline T load(const double* from) noexcept {
  // Not value-initialised, as the copy writes every byte: Clang compiles a double's {} at -O0 for
  // WebAssembly into a conversion of the integer 0, an operation the library's code must not hold.
  T value;  // NOLINT(cppcoreguidelines-pro-type-member-init): written whole below
  std::memcpy(&value, aligned(from), sizeof value);
  return value;
}
template <typename T>
[[gnu::always_inline]] inline void store(double* to, T value) noexcept {
  std::memcpy(aligned(to), &value, sizeof value);
}

// The number of doubles in T, a double or a vector of doubles.
template <typename T>
inline constexpr std::size_t lanes = sizeof(T) / sizeof(double);

// The constant C as the steps take it: in every lane of T, or, in the library's own arithmetic,
// known when the library is compiled.
template <typename T, typename C>
[[gnu::always_inline]] inline auto constant() noexcept {
#if COMPUTATIONS_OWN_ARITHMETIC
  return Known<C>{};
#else
  if constexpr (std::is_same_v<T, double>) {
    return C::value;
  } else {
    T vector{};
    for (std::size_t lane = 0; lane < lanes<T>; ++lane) {
      vector[lane] = C::value;
    }
    return vector;
  }
#endif
}

struct ToFahrenheit {
  template <typename T>
  [[gnu::always_inline]] static T apply(T celsius) noexcept {
    return add(multiply(constant<T, FahrenheitPerCelsius>(), celsius),
               constant<T, FahrenheitOffset>());
  }
};

struct ToCelsius {
  template <typename T>
  [[gnu::always_inline]] static T apply(T fahrenheit) noexcept {
    return divide(subtract(fahrenheit, constant<T, FahrenheitOffset>()),
                  constant<T, FahrenheitPerCelsius>());
  }
};

struct ToMiles {
  template <typename T>
  [[gnu::always_inline]] static T apply(T kilometres) noexcept {
    return divide(kilometres, constant<T, KilometresPerMile>());
  }
};

struct ToKilometres {
  template <typename T>
  [[gnu::always_inline]] static T apply(T miles) noexcept {
    return multiply(constant<T, KilometresPerMile>(), miles);
  }
};

struct ToDegrees {
  template <typename T>
  [[gnu::always_inline]] static T apply(T radians) noexcept {
    return divide(multiply(constant<T, DegreesPerHalfTurn>(), radians), constant<T, Pi>());
  }
};

struct ToRadians {
  template <typename T>
  [[gnu::always_inline]] static T apply(T degrees) noexcept {
    return divide(multiply(constant<T, Pi>(), degrees), constant<T, DegreesPerHalfTurn>());
  }
};

// One conversion of the double at from, into to (which may be the same place).
template <typename F>
[[gnu::always_inline]] inline void convertOne(const double* from, double* to) noexcept {
  store(to, F::apply(load<Scalar>(from)));
}

}  // namespace COMPUTATIONS_TARGET
}  // namespace
}  // namespace computation
#if defined(COMPUTATIONS_TARGET_AVX2)
COMPUTATIONS_AVX2_REGION_END
#endif
