// The single-value unit on the documented cases, bit for bit.

#include <computation/computations.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "bits.h"
#include "cases.h"
#include "conversions.h"

namespace {

using computation::Computations;
using testbits::describe;
using testconversions::Case;
using testconversions::cases;
using testconversions::conversions;

// An empty, trivial class: callers may create, copy and drop instances freely, and nothing
// carries over from one call to the next.
static_assert(std::is_empty_v<Computations>);
static_assert(!std::is_polymorphic_v<Computations>);
static_assert(std::is_trivially_default_constructible_v<Computations>);
static_assert(std::is_trivially_destructible_v<Computations>);

TEST(Conversions, AreExactBitForBit) {
  Computations conv;
  // Each conversion called directly, not through a pointer, so that a build with link-time
  // optimisation inlines it here, where the caller's own flags would fuse or reorder it.
  testconversions::forEach([&conv](auto index) {
    for (const Case& c : cases) {
      if (c.conversion != index) {
        continue;
      }
      const double actual = testconversions::convert<index>(conv, c.value);
      EXPECT_TRUE(testbits::same(actual, c.expected))
          << conversions.at(index).name() << " of " << describe(c.value) << "\n  gives "
          << describe(actual) << "\n  wants " << describe(c.expected);
    }
  });
}

}  // namespace
