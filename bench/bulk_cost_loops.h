// The conversions' steps written as plain loops over arrays, compiled with the library's
// exact-arithmetic options at -O3 for the processor the program is built for (bulk_cost) or for
// one of the instruction sets that the bulk unit takes at run time (bulk_cost_<set>): vectorised
// as the compiler vectorises them and never fused, the floor for the bulk unit there.

#ifndef COMPUTATIONS_BENCH_BULK_COST_LOOPS_H
#define COMPUTATIONS_BENCH_BULK_COST_LOOPS_H

#include <array>
#include <cstddef>

namespace loops {

using Loop = void (*)(const double* in, double* out, std::size_t count);
// In the order of the conversions' table.
extern const std::array<Loop, 6> loops;

}  // namespace loops

#endif  // COMPUTATIONS_BENCH_BULK_COST_LOOPS_H
