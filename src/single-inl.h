// The single-value unit's operations for one instruction set, out of line, for the unit to choose
// among at run time (computations.cpp): each with the member function's arguments in the same
// places, the instance's address first (unused), so that the member function jumps to the one the
// processor takes with nothing of the other's in its way, and the value as its bit pattern, so
// that no copy of it passes through an x87 register, which would raise the invalid exception for
// a signalling NaN and quiet it. They are used, so that GCC gives those compiled for SSE2 the
// calling convention of every function, not the one in SSE registers that it gives a file's own
// functions compiled for SSE, which the baseline's code cannot call.
//
// Included once for each instruction set (sets.h); where the unit has no set but the baseline,
// the operations are the baseline's steps, inline, and these are not needed.
//
// Private to the library's sources.

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include <cstdint>
#include <cstring>

#include "formulas-inl.h"
#include "region.h"

#if COMPUTATIONS_SINGLE_SETS
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
COMPUTATIONS_BEGIN_SET

[[gnu::always_inline]] inline double valueOf(std::uint64_t pattern) noexcept {
  double value;  // NOLINT(cppcoreguidelines-init-variables): written whole below
  std::memcpy(&value, &pattern, sizeof value);
  return value;
}

[[gnu::used, gnu::noinline]] inline double temp(const void* /*instance*/, std::uint64_t value,
                                                bool toFahrenheit) noexcept {
  return convTemp(valueOf(value), toFahrenheit);
}
[[gnu::used, gnu::noinline]] inline double distance(const void* /*instance*/, std::uint64_t value,
                                                    bool toMiles) noexcept {
  return convDistance(valueOf(value), toMiles);
}
[[gnu::used, gnu::noinline]] inline double angle(const void* /*instance*/, std::uint64_t value,
                                                 bool toDegrees) noexcept {
  return convAngle(valueOf(value), toDegrees);
}

COMPUTATIONS_END_SET
#endif
