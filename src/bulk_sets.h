// The bulk unit's copies of each conversion, one for each instruction set the library has for
// this target (sets.h), and how a call reaches the one for the widest set the processor has
// (dispatch.h): what the unit runs, and what its tests run each set through.
//
// The steps are those of the single-value unit (formulas-inl.h), each rounded on its own whatever
// the build, here on whole vectors of values: IEEE 754 rounds each lane of a vector operation
// exactly as it rounds the same operation on one double, so the bits are the same. Where the
// library computes with its own arithmetic, they take one value at a time.
//
// Private to the library's sources, and to the tests of the bulk unit.

#ifndef COMPUTATIONS_SRC_BULK_SETS_H
#define COMPUTATIONS_SRC_BULK_SETS_H

#include "target.h"  // first, as it ends a compilation under an earlier standard than C++17

#include <array>
#include <cstddef>

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the sets' inclusions
#define COMPUTATIONS_SETS_FILE "bulk_kernels-inl.h"
#define COMPUTATIONS_SETS COMPUTATIONS_BULK_SETS
#include "sets.h"
#undef COMPUTATIONS_SETS_FILE
#undef COMPUTATIONS_SETS
// NOLINTEND(cppcoreguidelines-macro-usage)

#include "bulk_plan.h"
#include "dispatch.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

// Each set by its name, the widest first, and the baseline.
struct Set {
  const char* name;
  unsigned bit;
};
// NOLINTBEGIN(cppcoreguidelines-macro-usage): one of the sets' table
#define COMPUTATIONS_SET(set, bit) Set{#set, bit},
[[maybe_unused]] inline constexpr std::array sets = {COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_SET)
                                                         Set{"baseline", 0}};
#undef COMPUTATIONS_SET

// The copies of a conversion's function, the widest set's first.
using ConvertArrays = baseline::ConvertArrays;
#define COMPUTATIONS_COPY(set, bit) Copy<ConvertArrays>{bit, set::conversions[indexOf(conversion)]},
template <Conversion conversion>
inline constexpr std::array copiesOf = {
    COMPUTATIONS_FOR_EACH_SET(COMPUTATIONS_COPY)
        Copy<ConvertArrays>{0, baseline::conversions[static_cast<std::size_t>(conversion)]}};
#undef COMPUTATIONS_COPY
// NOLINTEND(cppcoreguidelines-macro-usage)

// count values converted into results, as the unit converts them: on the widest set the processor
// has; a direct call where the baseline is the only one.
template <Conversion conversion>
inline void convertAsTheUnitDoes(const double* values, double* results,
                                 std::size_t count) noexcept {
  if constexpr (copiesOf<conversion>.size() == 1) {
    copiesOf<conversion>.back().function(values, results, count);
  } else {
    Dispatched<copiesOf<conversion>, void(const double*, double*, std::size_t)>::through()(
        values, results, count);
  }
}

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_BULK_SETS_H
