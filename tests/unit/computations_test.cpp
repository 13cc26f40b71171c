// The single-value unit on the documented cases, bit for bit, and both units' NaNs.

#include <computation/bulk_computations.h>
#include <computation/computations.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bits.h"
#include "cases.h"
#include "conversions.h"
#include "target.h"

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
      if (testconversions::indexOf(c.conversion) != index) {
        continue;
      }
      const double actual = testconversions::convert<index>(conv, c.value);
      EXPECT_TRUE(testbits::same(actual, c.expected))
          << conversions.at(index).name() << " of " << describe(c.value) << "\n  gives "
          << describe(actual) << "\n  wants " << describe(c.expected);
    }
  });
}

// A NaN gives a NaN, and a quiet one in the processor's encoding, whichever arithmetic computes:
// IEEE 754-2008's, the fraction's top bit set, on every processor but MIPS before release 6 and
// PA-RISC, whose legacy encoding marks a signalling NaN so. Sign and payload are not promised.
// Signalling NaNs in, of both signs, and quiet ones, through both units.
TEST(Conversions, GiveQuietNaNs) {
#if (defined(__mips__) && !defined(__mips_nan2008)) || defined(__hppa__)
  constexpr bool quietBitSet = false;
#else
  constexpr bool quietBitSet = true;
#endif
  constexpr std::uint64_t quietBit = 0x0008000000000000U;
  constexpr std::array<std::uint64_t, 5> nans = {0x7FF0000000000001U, 0xFFF0000000000001U,
                                                 0x7FF4000000000000U, 0x7FF8000000000001U,
                                                 0xFFFFFFFFFFFFFFFFU};
  Computations conv;
  computation::BulkComputations bulk;
  for (const auto& conversion : conversions) {
    for (const std::uint64_t nan : nans) {
      const double value = testbits::fromBits(nan);
      double fromBulk = 0;
      (bulk.*conversion.bulk)(&value, &fromBulk, 1, conversion.flag);
      for (const double result : {(conv.*conversion.single)(value, conversion.flag), fromBulk}) {
        const std::uint64_t bits = testbits::bits(result);
        EXPECT_TRUE(testbits::isNaN(bits) && ((bits & quietBit) != 0) == quietBitSet)
            << conversion.name() << " of " << describe(value) << " gives " << describe(result);
      }
    }
  }
}

}  // namespace
