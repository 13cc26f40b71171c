// The arithmetic the conversions' steps compute with, for one instruction set: add, subtract,
// multiply and divide, each one IEEE 754 binary64 operation rounded to nearest on its own, on a
// double or on a vector of them; the constants as the steps take them; and a double's load and
// store.
//
// Where the processor's arithmetic rounds once (target.h decides, and every region compiled for
// another instruction set has it), each operation is the processor's own, between opaque()
// statements that the optimiser cannot see through, or, on Alpha, 64-bit PowerPC and s390x, its
// instruction itself in a statement of its own. Elsewhere each operation is the library's own
// integer arithmetic (binary64.h), on the bit patterns, which no optimiser can fuse, regroup or
// replace with another rounding.
//
// Included at file scope once for each instruction set (sets.h), with COMPUTATIONS_TARGET naming
// its namespace.
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "binary64.h"
#include "region.h"
#include "sve.h"

#ifndef COMPUTATIONS_TARGET
#error "define COMPUTATIONS_TARGET, the namespace of an instruction set, before including this"
#endif

// Whether this set's steps are the library's own arithmetic: the baseline's choice, since a
// region of another set is compiled only where that set's arithmetic rounds once; and whether it
// has x86's streaming stores.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): read by #if in this set's files
#undef COMPUTATIONS_TARGET_OWN_ARITHMETIC
#undef COMPUTATIONS_TARGET_STREAMS
#if defined(COMPUTATIONS_TARGET_SET)
#define COMPUTATIONS_TARGET_OWN_ARITHMETIC 0
#define COMPUTATIONS_TARGET_STREAMS (((COMPUTATIONS_TARGET_SET)&COMPUTATIONS_STREAMING_SETS) != 0)
#else
#define COMPUTATIONS_TARGET_OWN_ARITHMETIC COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_TARGET_STREAMS COMPUTATIONS_STREAMS
#endif
// And the instructions its operations are written as, where it is one that has them, and whether
// its vectors are loaded and stored with VSX's swapping instructions: the baseline's choices, or
// the set's (no set swaps).
#undef COMPUTATIONS_TARGET_OPERATIONS
#undef COMPUTATIONS_TARGET_SWAPS
#if !defined(COMPUTATIONS_TARGET_SET)
#define COMPUTATIONS_TARGET_OPERATIONS COMPUTATIONS_INSTRUCTIONS
#define COMPUTATIONS_TARGET_SWAPS COMPUTATIONS_SWAPPING_LOADS
#elif defined(COMPUTATIONS_TARGET_INSTRUCTIONS)
#define COMPUTATIONS_TARGET_OPERATIONS COMPUTATIONS_TARGET_INSTRUCTIONS
#define COMPUTATIONS_TARGET_SWAPS 0
#else
#define COMPUTATIONS_TARGET_OPERATIONS COMPUTATIONS_INSTRUCTIONS_NONE
#define COMPUTATIONS_TARGET_SWAPS 0
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
COMPUTATIONS_BEGIN_SET

#if COMPUTATIONS_TARGET_OWN_ARITHMETIC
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
// A constant added or subtracted: where it is a power of two, a path of its own.
template <typename C>
[[gnu::always_inline]] inline Bits add(Bits a, Known<C> /*constant*/) noexcept {
  return {binary64::addConstant<binary64::Double>(a.pattern, patternOf<C>)};
}
template <typename C>
[[gnu::always_inline]] inline Bits subtract(Bits a, Known<C> /*constant*/) noexcept {
  return {binary64::subtractConstant<binary64::Double>(a.pattern, patternOf<C>)};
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

// The constant C as the steps take it: known when the library is compiled.
template <typename T, typename C>
[[gnu::always_inline]] inline Known<C> constant() noexcept {
  return {};
}

#else
// value, as the optimiser must take it: computed, in a floating-point register, and unknown, so
// that an operation between two such values is exactly that operation: the optimiser can neither
// fuse it with a neighbour (GCC fuses a multiplication and an addition wherever it can, even
// across a call inlined at link time), nor regroup it, nor divide by a reciprocal, whatever flags
// compile it. The statement emits no instruction. T is a double or a vector of doubles that the
// set's registers hold.
template <typename T>
[[gnu::always_inline]] inline T opaque(T value) noexcept {
  __asm__ volatile("" : "+" COMPUTATIONS_FPR(value));  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
  return value;
}

// One operation each, rounded to nearest on its own.
#if COMPUTATIONS_QUALIFIED_OPERATIONS
// On Alpha an operation's instruction names its rounding and its traps, which options change
// (-mfp-rounding-mode to chopped or dynamic, -mfp-trap-mode to none): so each is written here as
// the instruction itself, rounding to nearest with the underflows and inexact results that the
// hardware leaves to the system completed by it (/sui), as IEEE 754 has them, subnormal results
// among them; the result in a register of its own and a trap barrier after it, as such
// completion needs. Alpha has no vectors of doubles.
[[gnu::always_inline]] inline double add(double a, double b) noexcept {
  double sum = 0;
  __asm__("addt/sui %1,%2,%0\n\ttrapb" : "=&f"(sum) : "f"(a), "f"(b));
  return sum;
}
[[gnu::always_inline]] inline double subtract(double a, double b) noexcept {
  double difference = 0;
  __asm__("subt/sui %1,%2,%0\n\ttrapb" : "=&f"(difference) : "f"(a), "f"(b));
  return difference;
}
[[gnu::always_inline]] inline double multiply(double a, double b) noexcept {
  double product = 0;
  __asm__("mult/sui %1,%2,%0\n\ttrapb" : "=&f"(product) : "f"(a), "f"(b));
  return product;
}
[[gnu::always_inline]] inline double divide(double a, double b) noexcept {
  double quotient = 0;
  __asm__("divt/sui %1,%2,%0\n\ttrapb" : "=&f"(quotient) : "f"(a), "f"(b));
  return quotient;
}
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_VSX
// On PowerPC with VSX each operation is written as VSX's instruction itself, on a double (xsadddp)
// or on a vector of two (xvadddp), which no compiler can fuse, regroup or estimate; its result in
// a register of its own, so that, unlike an operator between opaque() statements, which the
// optimiser must take to change the constant they hold, it needs no copy of the constant. Volatile,
// as opaque() is, so that each stays where it is written, inside the bulk unit's guard of the
// floating-point environment, whose rounding mode VSX's operations round in.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  T sum{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("xsadddp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(sum)
                     : "wa"(a), "wa"(b));
  } else {
    __asm__ volatile("xvadddp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(sum)
                     : "wa"(a), "wa"(b));
  }
  return sum;
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  T difference{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("xssubdp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(difference)
                     : "wa"(a), "wa"(b));
  } else {
    __asm__ volatile("xvsubdp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(difference)
                     : "wa"(a), "wa"(b));
  }
  return difference;
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  T product{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("xsmuldp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(product)
                     : "wa"(a), "wa"(b));
  } else {
    __asm__ volatile("xvmuldp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(product)
                     : "wa"(a), "wa"(b));
  }
  return product;
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  T quotient{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("xsdivdp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(quotient)
                     : "wa"(a), "wa"(b));
  } else {
    __asm__ volatile("xvdivdp %x0,%x1,%x2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=wa"(quotient)
                     : "wa"(a), "wa"(b));
  }
  return quotient;
}
// NOLINTEND(bugprone-easily-swappable-parameters)
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_POWERPC_FPU
// On PowerPC without VSX each operation is written as its FPU's instruction itself (fadd), for the
// same reasons, and volatile for the same one, as VSX's. Its FPU has no vectors.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
[[gnu::always_inline]] inline double add(double a, double b) noexcept {
  double sum = 0;
  __asm__ volatile("fadd %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=d"(sum)
                   : "d"(a), "d"(b));
  return sum;
}
[[gnu::always_inline]] inline double subtract(double a, double b) noexcept {
  double difference = 0;
  __asm__ volatile("fsub %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=d"(difference)
                   : "d"(a), "d"(b));
  return difference;
}
[[gnu::always_inline]] inline double multiply(double a, double b) noexcept {
  double product = 0;
  __asm__ volatile("fmul %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=d"(product)
                   : "d"(a), "d"(b));
  return product;
}
[[gnu::always_inline]] inline double divide(double a, double b) noexcept {
  double quotient = 0;
  __asm__ volatile("fdiv %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=d"(quotient)
                   : "d"(a), "d"(b));
  return quotient;
}
// NOLINTEND(bugprone-easily-swappable-parameters)
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_RISCV
// On RISC-V each operation is written as the D extension's instruction itself (fadd.d), for the
// same reasons, and volatile for the same one, as VSX's on PowerPC, with the rounding mode the
// instruction takes from the frm register, which the bulk unit sets to nearest. Its baseline has
// no vectors.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
[[gnu::always_inline]] inline double add(double a, double b) noexcept {
  double sum = 0;
  __asm__ volatile("fadd.d %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(sum)
                   : "f"(a), "f"(b));
  return sum;
}
[[gnu::always_inline]] inline double subtract(double a, double b) noexcept {
  double difference = 0;
  __asm__ volatile("fsub.d %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(difference)
                   : "f"(a), "f"(b));
  return difference;
}
[[gnu::always_inline]] inline double multiply(double a, double b) noexcept {
  double product = 0;
  __asm__ volatile("fmul.d %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(product)
                   : "f"(a), "f"(b));
  return product;
}
[[gnu::always_inline]] inline double divide(double a, double b) noexcept {
  double quotient = 0;
  __asm__ volatile("fdiv.d %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(quotient)
                   : "f"(a), "f"(b));
  return quotient;
}
// NOLINTEND(bugprone-easily-swappable-parameters)
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_BFP
// On s390x without the vector facility each operation is written as the instruction itself of
// z/Architecture's binary floating point (adbr), for the same reasons, and volatile for the same
// one, as VSX's on PowerPC. Each has two operands, the result taking the place of the first: the
// product takes the place of the multiplication's second operand, so that a constant, which every
// multiplication of the conversions has first, stays in its register, and no copy of it is made.
// IEEE 754's products are the same either way round, bit for bit, but for which of two NaN
// operands comes out, which no conversion meets, its constants being numbers.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
[[gnu::always_inline]] inline double add(double a, double b) noexcept {
  double sum = 0;
  __asm__ volatile("adbr %0,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(sum)
                   : "0"(a), "f"(b));
  return sum;
}
[[gnu::always_inline]] inline double subtract(double a, double b) noexcept {
  double difference = 0;
  __asm__ volatile("sdbr %0,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(difference)
                   : "0"(a), "f"(b));
  return difference;
}
[[gnu::always_inline]] inline double multiply(double a, double b) noexcept {
  double product = 0;
  __asm__ volatile("mdbr %0,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(product)
                   : "0"(b), "f"(a));
  return product;
}
[[gnu::always_inline]] inline double divide(double a, double b) noexcept {
  double quotient = 0;
  __asm__ volatile("ddbr %0,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                   : "=f"(quotient)
                   : "0"(a), "f"(b));
  return quotient;
}
// NOLINTEND(bugprone-easily-swappable-parameters)
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_ZVECTOR
// On s390x with the vector facility each operation is written as its instruction itself, on a
// double (wfadb) or on a vector of two (vfadb), for the same reasons, and volatile for the same
// one, as VSX's on PowerPC: three operands, the result in a register of its own. They round as
// the FPC's rounding mode says, as the binary floating point's instructions do.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  T sum{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("wfadb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(sum)
                     : "v"(a), "v"(b));
  } else {
    __asm__ volatile("vfadb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(sum)
                     : "v"(a), "v"(b));
  }
  return sum;
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  T difference{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("wfsdb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(difference)
                     : "v"(a), "v"(b));
  } else {
    __asm__ volatile("vfsdb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(difference)
                     : "v"(a), "v"(b));
  }
  return difference;
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  T product{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("wfmdb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(product)
                     : "v"(a), "v"(b));
  } else {
    __asm__ volatile("vfmdb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(product)
                     : "v"(a), "v"(b));
  }
  return product;
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  T quotient{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("wfddb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(quotient)
                     : "v"(a), "v"(b));
  } else {
    __asm__ volatile("vfddb %0,%1,%2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=v"(quotient)
                     : "v"(a), "v"(b));
  }
  return quotient;
}
// NOLINTEND(bugprone-easily-swappable-parameters)
#elif COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_NEON || \
    COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_SVE
// On aarch64 each operation is written as the instruction itself, on a double (fadd d0), on NEON's
// vector of two (fadd v0.2d) and, with SVE, on its vector of the processor's length (fadd z0.d, on
// every lane: the loops give every lane a value, bulk_kernels-inl.h), for the same reasons, and
// volatile for the same one, as VSX's on PowerPC; and Clang fuses SVE's multiplication and
// addition, written as ACLE's functions, into one where contraction is on.
// NOLINTBEGIN(bugprone-easily-swappable-parameters): the operands, in the operation's order
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  T sum{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("fadd %d0, %d1, %d2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(sum)
                     : "w"(a), "w"(b));
  } else {
    __asm__ volatile("fadd %0.2d, %1.2d, %2.2d"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(sum)
                     : "w"(a), "w"(b));
  }
  return sum;
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  T difference{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("fsub %d0, %d1, %d2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(difference)
                     : "w"(a), "w"(b));
  } else {
    __asm__ volatile("fsub %0.2d, %1.2d, %2.2d"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(difference)
                     : "w"(a), "w"(b));
  }
  return difference;
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  T product{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("fmul %d0, %d1, %d2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(product)
                     : "w"(a), "w"(b));
  } else {
    __asm__ volatile("fmul %0.2d, %1.2d, %2.2d"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(product)
                     : "w"(a), "w"(b));
  }
  return product;
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  T quotient{};
  if constexpr (sizeof(T) == sizeof(double)) {
    __asm__ volatile("fdiv %d0, %d1, %d2"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(quotient)
                     : "w"(a), "w"(b));
  } else {
    __asm__ volatile("fdiv %0.2d, %1.2d, %2.2d"  // none? -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC
                     : "=w"(quotient)
                     : "w"(a), "w"(b));
  }
  return quotient;
}
#if COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_SVE
// SVE's vectors, sizeless, by overloads, which a call takes before the templates.
using acle::svfloat64_t;
[[gnu::always_inline]] inline svfloat64_t add(svfloat64_t a, svfloat64_t b) noexcept {
  svfloat64_t sum;  // NOLINT(cppcoreguidelines-init-variables): the instruction writes it
  __asm__ volatile("fadd %0.d, %1.d, %2.d" : "=w"(sum) : "w"(a), "w"(b));
  return sum;
}
[[gnu::always_inline]] inline svfloat64_t subtract(svfloat64_t a, svfloat64_t b) noexcept {
  svfloat64_t difference;  // NOLINT(cppcoreguidelines-init-variables): the instruction writes it
  __asm__ volatile("fsub %0.d, %1.d, %2.d" : "=w"(difference) : "w"(a), "w"(b));
  return difference;
}
[[gnu::always_inline]] inline svfloat64_t multiply(svfloat64_t a, svfloat64_t b) noexcept {
  svfloat64_t product;  // NOLINT(cppcoreguidelines-init-variables): the instruction writes it
  __asm__ volatile("fmul %0.d, %1.d, %2.d" : "=w"(product) : "w"(a), "w"(b));
  return product;
}
// SVE divides only under a predicate, into its first operand: here every lane.
[[gnu::always_inline]] inline svfloat64_t divide(svfloat64_t a, svfloat64_t b) noexcept {
  __asm__ volatile("fdiv %0.d, %1/m, %0.d, %2.d" : "+w"(a) : "Upl"(acle::svptrue_b64()), "w"(b));
  return a;
}
#endif
// NOLINTEND(bugprone-easily-swappable-parameters)
#else
template <typename T>
[[gnu::always_inline]] inline T add(T a, T b) noexcept {
  return opaque(opaque(a) + opaque(b));
}
template <typename T>
[[gnu::always_inline]] inline T subtract(T a, T b) noexcept {
  return opaque(opaque(a) - opaque(b));
}
template <typename T>
[[gnu::always_inline]] inline T multiply(T a, T b) noexcept {
  return opaque(opaque(a) * opaque(b));
}
template <typename T>
[[gnu::always_inline]] inline T divide(T a, T b) noexcept {
  return opaque(opaque(a) / opaque(b));
}
#endif

using Scalar = double;

// The constant C as the steps take it: in every lane of T.
template <typename T, typename C>
[[gnu::always_inline]] inline T constant() noexcept {
  if constexpr (std::is_same_v<T, double>) {
    return C::value;
#if COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_SVE
  } else if constexpr (std::is_same_v<T, svfloat64_t>) {
    // Through a statement that is not volatile, which a loop can compute once before it: Clang
    // loads a constant again at each step of a loop otherwise, since it takes the operations'
    // volatile statements for ones that may write memory.
    svfloat64_t vector = acle::svdup_n_f64(C::value);
    __asm__("" : "+w"(vector));
    return vector;
#endif
  } else {
    T vector{};
    for (std::size_t lane = 0; lane < sizeof(T) / sizeof(double); ++lane) {
      vector[lane] = C::value;
    }
    return vector;
  }
}

#endif

// Where a double is, as aligned as a double: so that the bytes of one, or of a vector, are copied
// as whole words, not byte by byte or by a call of memcpy, where the compiler takes unaligned
// words to be slow or absent (GCC for RISC-V copies a double it cannot prove aligned a byte at a
// time, through the stack; so does any compiler for a processor without unaligned loads).
template <typename D>
[[gnu::always_inline]] inline D* aligned(D* where) noexcept {
  return static_cast<D*>(__builtin_assume_aligned(where, alignof(double)));
}

// The number of doubles in T, one or a vector of them.
template <typename T>
inline constexpr std::size_t lanes = sizeof(T) / sizeof(double);

#if COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_NONE || \
    COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_NEON || \
    COMPUTATIONS_TARGET_OPERATIONS == COMPUTATIONS_INSTRUCTIONS_SVE ||  \
    COMPUTATIONS_TARGET_OWN_ARITHMETIC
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
#else
// The value at from, and value stored at to, read and written as a double or a vector of two,
// which the compiler loads into a floating-point or vector register directly: GCC makes a copy of
// a double's bytes a load into a general register and a move from there (ld and mtfprd on
// PowerPC, lg and ldgr on s390x), two instructions for one. Where the baseline's vectors swap
// (COMPUTATIONS_SWAPPING_LOADS), as lxvd2x and stxvd2x themselves, in statements that the
// optimiser cannot see into: a vector so loaded holds its two doubles the other way round, which
// no step can tell, each working lane by lane on constants the same in both lanes, and its store
// puts them back.
//
// A vector of two doubles, wherever a double may be: declared so, since Clang keeps a vector's own
// alignment where an alias declaration (using) asks for less, and takes the load to be aligned.
using Vector = double __attribute__((vector_size(16)));
// NOLINTNEXTLINE(modernize-use-using): see above
typedef Vector Pair __attribute__((aligned(alignof(double)), may_alias));
template <typename T>
[[gnu::always_inline]] inline T load(const double* from) noexcept {
  if constexpr (sizeof(T) == sizeof(double)) {
    return *from;
  } else {
    static_assert(sizeof(T) == sizeof(Pair), "the vectors here hold two doubles");
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the vector's place, as its type
    const Pair& place = *reinterpret_cast<const Pair*>(from);
#if COMPUTATIONS_TARGET_SWAPS
    T value{};
    __asm__("lxvd2x %x0,%y1" : "=wa"(value) : "Z"(place));
    return value;
#else
    return place;
#endif
  }
}
template <typename T>
[[gnu::always_inline]] inline void store(double* to, T value) noexcept {
  if constexpr (sizeof(T) == sizeof(double)) {
    *to = value;
  } else {
    static_assert(sizeof(T) == sizeof(Pair), "the vectors here hold two doubles");
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the vector's place, as its type
    Pair& place = *reinterpret_cast<Pair*>(to);
#if COMPUTATIONS_TARGET_SWAPS
    __asm__("stxvd2x %x1,%y0" : "=Z"(place) : "wa"(value));
#else
    place = value;
#endif
  }
}
#endif

COMPUTATIONS_END_SET
