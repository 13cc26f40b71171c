// Unit conversions computed exactly in IEEE 754 double precision.
//
// Every result is a fixed sequence of IEEE 754 binary64 operations, each rounded on its own to
// nearest (ties to even): no multiply and add are fused, nothing is carried in wider precision,
// and no division is replaced by a multiplication with a reciprocal or a precomputed ratio. A
// result is therefore the same, bit for bit, whatever compiler (GCC or Clang), flags and processor
// built the library, through its CMake build or with its sources compiled by hand into another
// build, with or without link-time optimisation. Where the processor's double arithmetic is not
// hardware that rounds each operation once to binary64 (soft-float ARM and microcontrollers
// without a double-precision FPU, whose runtime library does not round every case correctly; x87
// and m68k, which round to a wider format first), the library computes each step with its own
// integer binary64 arithmetic instead: the same results, at the cost of a call into integer code
// per step; a 32-bit x86 build for x87 takes SSE2 instead wherever the processor has it, chosen at
// run time. Where a compiler does not say that its doubles are software (Clang's -msoft-float on
// PowerPC and s390x), the build stops, saying so; defining COMPUTATIONS_FORCE_OWN_ARITHMETIC (or
// the CMake option of that name) computes with the library's own arithmetic on any processor. The
// sources refuse to compile, with a message, only options whose purpose is other results:
// fast-math (-ffast-math, -Ofast, -ffinite-math-only, Clang's -ffp-model=fast), GCC's
// -fsingle-precision-constant, GCC's -mgeneral-regs-only on aarch64, which allows no double at
// all, and a language before C++17.
//
// The floating-point environment: the operations compute in the calling thread's environment and
// do not check it, which would cost more than a conversion. So the promise needs the default
// one, rounding to nearest with subnormal numbers kept. Two kinds of program leave it: one that
// changes the rounding mode (fesetround), and any program that GCC or Clang links with
// -ffast-math, -Ofast or -funsafe-math-optimizations, whose start-up code turns on flush-to-zero
// and denormals-are-zero for the whole process. There, for example, convDistance(4.9e-324, false)
// gives 0 instead of 1e-323. Where the library computes with its own arithmetic, the environment
// plays no part. Exception flags are raised as the processor's arithmetic raises them, and not at
// all by the library's own.
//
// Constants, each the double nearest the decimal shown:
//   1.8 Fahrenheit degrees per Celsius degree, and 32 for the offset of the Fahrenheit scale;
//   1.60934 kilometres per mile (six significant digits; not the international 1.609344);
//   180 degrees per half turn, and pi as 3.141592653589793 (the double nearest pi).
//
// Special values: no input is rejected and nothing is reported. Values outside the physical range
// are converted like any other. A NaN gives a quiet NaN (on MIPS before release 6 and on PA-RISC,
// quiet as their legacy encoding has it), whose sign and payload are not promised; an infinity
// gives an infinity of the sign the formula gives; -0 gives -0 for distances and angles, and
// convTemp(-0, true) gives 32. A product that overflows gives an infinity even where the quotient
// would have been finite: for example convAngle(1e306, true) and convAngle(1e308, false) are both
// +infinity.
//
// Thread safety: the class is empty and stateless; any number of threads may call any operation at
// the same time, on one instance or on several, without locking.

#ifndef COMPUTATION_COMPUTATIONS_H
#define COMPUTATION_COMPUTATIONS_H

#include <computation/export.h>

namespace computation {

class COMPUTATIONS_API Computations {
 public:
  // Temperature.
  //   toFahrenheit true:  degrees Celsius to degrees Fahrenheit, (1.8 * value) + 32.
  //   toFahrenheit false: degrees Fahrenheit to degrees Celsius, (value - 32) / 1.8.
  [[nodiscard]] double convTemp(double value, bool toFahrenheit) noexcept;

  // Distance.
  //   toMiles true:  kilometres to miles, value / 1.60934.
  //   toMiles false: miles to kilometres, 1.60934 * value.
  [[nodiscard]] double convDistance(double value, bool toMiles) noexcept;

  // Plane angle.
  //   toDegrees true:  radians to degrees, (180 * value) / pi.
  //   toDegrees false: degrees to radians, (pi * value) / 180.
  [[nodiscard]] double convAngle(double value, bool toDegrees) noexcept;
};

}  // namespace computation

#endif  // COMPUTATION_COMPUTATIONS_H
