// The conversions' steps, compiled for SSE2 (-msse2 -mfpmath=sse) with the library's
// exact-arithmetic options, in a file of their own: written inline in loops over arrays, so
// vectorised and never fused, the floor for the bulk unit on a 32-bit x86 that has SSE2; and as
// functions of one value, out of line, what a call of SSE2 code costs there.

#ifndef COMPUTATIONS_BENCH_INLINE_SSE2_H
#define COMPUTATIONS_BENCH_INLINE_SSE2_H

#include <array>
#include <cstddef>

namespace inlined {

using Loop = void (*)(const double* in, double* out, std::size_t count);
using Function = double (*)(double value);
// In the order of the conversions' table.
extern const std::array<Loop, 6> loops;
extern const std::array<Function, 6> functions;

}  // namespace inlined

#endif  // COMPUTATIONS_BENCH_INLINE_SSE2_H
