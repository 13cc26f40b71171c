// Which instruction sets the processor the tests run on has, asked as the tests ask it, apart
// from the library's own reading (machine.h): through the compiler's __builtin_cpu_supports on
// x86, and Linux's hardware capabilities elsewhere. Each set by the name of its namespace in the
// library.

#ifndef COMPUTATIONS_TESTS_SUPPORT_PROCESSOR_H
#define COMPUTATIONS_TESTS_SUPPORT_PROCESSOR_H

#include <string>
#include <utility>
#include <vector>

#if defined(__linux__) && (defined(__aarch64__) || defined(__powerpc64__) || defined(__s390x__))
#include <sys/auxv.h>
#endif

namespace testprocessor {

// Every set the tests know on this processor, and whether it has it.
inline std::vector<std::pair<std::string, bool>> setsItHas() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return {{"avx512", __builtin_cpu_supports("avx512f") != 0},
          {"avx2", __builtin_cpu_supports("avx2") != 0},
          {"sse2", __builtin_cpu_supports("sse2") != 0}};
#elif defined(__linux__) && defined(__aarch64__)
  return {{"sve", (getauxval(AT_HWCAP) & (1UL << 22U)) != 0}};  // HWCAP_SVE
#elif defined(__linux__) && defined(__powerpc64__)
  return {{"power9", (getauxval(AT_HWCAP2) & 0x00800000UL) != 0}};  // PPC_FEATURE2_ARCH_3_00
#elif defined(__linux__) && defined(__s390x__)
  return {{"z13", (getauxval(AT_HWCAP) & 2048UL) != 0}};  // HWCAP_S390_VXRS
#else
  return {};
#endif
}

}  // namespace testprocessor

#endif  // COMPUTATIONS_TESTS_SUPPORT_PROCESSOR_H
