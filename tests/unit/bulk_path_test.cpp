// The bulk unit runs on the widest instruction set the processor has: AVX2 where x86-64 has it,
// which a fault in the run-time check would give up without any result changing.

#include <computation/bulk_computations.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

// Written by the bulk unit of a build that reports its path (COMPUTATIONS_BULK_REPORT_PATH).
extern "C" const char* computations_bulk_path;

namespace {

std::string widest() {
#if defined(__x86_64__) && !defined(COMPUTATIONS_BULK_BASELINE)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) {
    return "avx2";
  }
#endif
  return "baseline";
}

TEST(BulkConversions, RunOnTheWidestInstructionSetTheProcessorHas) {
  const std::array<double, 64> values{};
  std::array<double, 64> results{};
  computation::BulkComputations bulk;
  bulk.convDistance(values.data(), results.data(), values.size(), true);
  EXPECT_EQ(std::string(computations_bulk_path), widest());
}

}  // namespace
