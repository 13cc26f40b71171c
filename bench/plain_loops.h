// The conversions (formulas.h) as plain loops over arrays, each a function of its own called out
// of line as the bulk unit's operations are, with arrays that do not overlap (__restrict), and
// compiled for this machine with the library's exact-arithmetic options: vectorised as wide as
// the processor goes and never fused, what a program that writes the loop itself gets, call and
// all. The floor for the bulk unit's calls, short ones above all. In the order of the
// conversions' table.

#ifndef COMPUTATIONS_BENCH_PLAIN_LOOPS_H
#define COMPUTATIONS_BENCH_PLAIN_LOOPS_H

#include <array>
#include <cstddef>

namespace plain {

using Loop = void (*)(const double* in, double* out, std::size_t count);
extern const std::array<Loop, 6> loops;

}  // namespace plain

#endif  // COMPUTATIONS_BENCH_PLAIN_LOOPS_H
