// Unit conversions of whole arrays, computed exactly in IEEE 754 double precision.
//
// results[i] is, bit for bit, what computation::Computations gives for values[i] and the same
// flag: the same formulas and constants, each step rounded on its own to nearest (see
// computations.h, which also says how NaN, infinities, signed zeros and overflow come out, and
// what builds of the sources are refused).
//
// Arrays: values and results each hold count doubles, with no alignment needed beyond a
// double's. They may be the same array or overlap in any way, as with memmove: every result is
// computed from the values as they were before the call. A count of 0 does nothing and touches
// neither pointer, so both may then be null.
//
// Floating-point environment: unlike Computations, each call gives the results of the default
// environment, rounding to nearest with subnormal numbers kept, whatever the calling thread's
// rounding mode and its flush-to-zero state, on every processor that has one (x86, with
// denormals-are-zero, ARM, with aarch64's flush of inputs and alternate handling, PowerPC, MIPS,
// SPARC, PA-RISC, and Alpha's mapping of subnormal numbers to zero, in the system's control word
// or the processor's own register; the modes that programs linked with -ffast-math start in). It
// leaves the environment as it found it, except for the exception flags that its own work raised.
// Exceptions that the caller made trap still trap. The environment costs a call only when it is not
// the default one. Where the library computes with its own arithmetic (see computations.h), the
// environment plays no part and no flag is raised.
//
// Speed: each call runs on the widest vector unit of the processor, chosen at run time on x86
// (AVX-512, else AVX2, else SSE2 on x86-64; SSE2 where a 32-bit processor has it, else the
// library's own arithmetic), on 64-bit PowerPC Linux (POWER9's instructions, else what the flags
// compile for), on s390x Linux (the z13's vector facility, else what the flags compile for) and on
// aarch64 Linux (SVE, at whatever length the processor's vectors have, else NEON; SVE alone where
// the flags compile for it), and never uses a fused multiply-add; where the library computes with
// its own arithmetic, one value at a time. On x86 the results of a call that moves (reads and
// writes) more than half its share of the processor's last-level cache, which the large calls
// under way divide among them, are written past the cache, from the block of 1 MiB of values in
// which that is first so to the call's end, since they could not stay in it; and stay in the cache
// otherwise, as do those of any call that moves less than 1 MiB. Defining COMPUTATIONS_NO_AVX512
// (or the CMake option COMPUTATIONS_AVX512 off) keeps to AVX2, for processors that lower their
// clock for 512-bit code; COMPUTATIONS_NO_POWER9 and COMPUTATIONS_NO_Z13 (the options
// COMPUTATIONS_POWER9 and COMPUTATIONS_Z13 off) keep to what the flags compile for, for a program
// that must run no instruction beyond them (one that may be moved to an older processor while it
// runs, as a restored checkpoint is); COMPUTATIONS_NO_SVE (COMPUTATIONS_SVE off) keeps to NEON, for
// a program that keeps its threads off SVE.
//
// Thread safety: the class is empty and stateless; any number of threads may call any operation
// at the same time, on one instance or on several, on arrays that they do not write to from
// elsewhere during the call.

#ifndef COMPUTATION_BULK_COMPUTATIONS_H
#define COMPUTATION_BULK_COMPUTATIONS_H

#include <computation/export.h>

#include <cstddef>

namespace computation {

class COMPUTATIONS_BULK_API BulkComputations {
 public:
  // Temperature.
  //   toFahrenheit true:  degrees Celsius to degrees Fahrenheit, (1.8 * value) + 32.
  //   toFahrenheit false: degrees Fahrenheit to degrees Celsius, (value - 32) / 1.8.
  void convTemp(const double* values, double* results, std::size_t count,
                bool toFahrenheit) noexcept;

  // Distance.
  //   toMiles true:  kilometres to miles, value / 1.60934.
  //   toMiles false: miles to kilometres, 1.60934 * value.
  void convDistance(const double* values, double* results, std::size_t count,
                    bool toMiles) noexcept;

  // Plane angle.
  //   toDegrees true:  radians to degrees, (180 * value) / pi.
  //   toDegrees false: degrees to radians, (pi * value) / 180.
  void convAngle(const double* values, double* results, std::size_t count, bool toDegrees) noexcept;
};

}  // namespace computation

#endif  // COMPUTATION_BULK_COMPUTATIONS_H
