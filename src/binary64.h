// The library's own IEEE 754 binary64 arithmetic: addition, subtraction, multiplication and
// division rounded to nearest, ties to even, computed on the bit patterns with integers only.
//
// It is what the library computes with where the processor's own double arithmetic does not round
// each operation once to binary64. Without a double-precision FPU, double operations are calls
// into the compiler's runtime library, whose routines are not correctly rounded everywhere: GCC
// 12's ARM addition gives 32 + -4.2157510907664595e-09 as 0x403FFFFFFFEDE4BB, one unit too low,
// having folded the bits that decide the rounding into a sticky bit before shifting the sum back
// left. An x87 or m68k FPU rounds to its wider format first and to binary64 again on the way out.
// Integer arithmetic is the same on every processor, and no floating-point option changes it.
//
// Written once for any binary interchange format of 64 bits or fewer, named by its exponent and
// fraction widths, so that the tests can also build a twin small enough to try on every pair of
// operands (4 exponent and 7 fraction bits) and compare each result with a correctly rounded
// reference: every exponent difference, normalising shift, rounding case, subnormal and overflow
// path of the algorithm is then exercised, in the same layout of working bits as binary64's.
//
// How each operation is made fast, on a 32-bit processor as on a 64-bit one:
// - Each operation first tries its fast path, for normal operands whose result is normal (the
//   everyday case, one well-predicted test), and leaves the rest (zeros, subnormals, infinities,
//   NaNs, results that underflow or overflow) to a general path that shares the same core.
// - Normalising shifts count leading zeros instead of looping. The only loops whose length
//   depends on the operands are short: a sum is doubled 0 to 2 times before its leading zeros
//   are counted, and the division's correction takes 0 or 1 step.
// - The rounding increment is folded into the addition of exponent and significand, whose carry
//   moves the exponent by itself, up to infinity where the largest finite value rounds up.
// - Products of significands are formed from 32-bit halves, four multiplications that a 32-bit
//   processor does in one instruction each (and on the Cortex-M0, which has no such instruction,
//   from 16-bit quarters).
// - A sum with a power of two known when the library is compiled (the 32 of the temperatures)
//   takes a path of its own, which aligns the two by one shift.
// - Division multiplies the dividend by an approximate reciprocal of the divisor (a table of 256
//   seeds and three Newton steps on 32-bit words), which may be too small by up to 17 units in
//   its last place but never too large; the exact remainder of the quotient so found then
//   corrects it and decides the rounding, so that the result is exact whatever the
//   approximation's error within its bound. A divisor known when the library is compiled (each
//   of the conversions' four) has its reciprocal worked out then, so that its division costs a
//   multiplication. (What each costs: scripts/own-arithmetic-cost, and the README.)
//
// Special values as IEEE 754 gives them when rounding to nearest: subnormal operands and results,
// overflow to infinity, x - x = +0 while (-0) + (-0) = -0, the sign of a product or quotient from
// its operands' (zeros and infinities included), inf - inf, 0 * inf, 0 / 0 and inf / inf a NaN.
// A NaN operand gives a NaN: the first NaN operand, made quiet as the processor makes it (with the
// first bit of its fraction set, as IEEE 754-2008 has it; where that bit marks a signalling NaN,
// as on MIPS before release 6 and on PA-RISC, a quiet operand as it is and a signalling one as
// the processor's default NaN); an invalid operation gives the processor's default quiet NaN, for
// IEEE 754-2008's encoding 0x7FF8000000000000, where x86's SSE2 gives 0xFFF8000000000000, with
// the sign set (no conversion has an invalid operation). No exception flag is raised.
//
// Every function is a pure function of its arguments, with internal linkage: no unit defines a
// name of it that a program could link to.
//
// Private to the library's sources, and to the tests that try it.

#ifndef COMPUTATIONS_SRC_BINARY64_H
#define COMPUTATIONS_SRC_BINARY64_H

#include "binary64_add.h"
#include "binary64_divide.h"
#include "binary64_format.h"
#include "binary64_multiply.h"
#include "binary64_reciprocal.h"

#endif  // COMPUTATIONS_SRC_BINARY64_H
