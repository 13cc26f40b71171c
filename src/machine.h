// What the bulk unit asks of an x86 processor, read once from CPUID: whether it has AVX2, for the
// loops to run on, and the size of its last-level cache, past which results are streamed.
//
// Private to the library's sources: bulk_computations.cpp, after the loops' files, which say
// whether there is SSE2 (COMPUTATIONS_BULK_SSE2) and AVX2 code (COMPUTATIONS_BULK_AVX2) to choose.

#ifndef COMPUTATIONS_SRC_MACHINE_H
#define COMPUTATIONS_SRC_MACHINE_H

#include <cstddef>

// Plain functions, not inline ones, of internal linkage: included by the one source, where the
// compilers choose what to inline as they did when these stood in it.
// NOLINTBEGIN(misc-definitions-in-headers)
namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

#if defined(COMPUTATIONS_BULK_SSE2)

struct Machine {
  bool avx2 = false;
  std::size_t lastLevelCache = 0;  // in bytes; 0 where the processor does not say
};

struct Registers {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
};

// The processor's answer to CPUID for a leaf and subleaf; all zeros for a leaf above the highest
// it has. Issued directly: the compilers' <cpuid.h> helpers are not declared to throw nothing.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the instruction's operands, in its order
Registers cpuid(unsigned leaf, unsigned subleaf) noexcept {
  Registers highest;
  __asm__("cpuid"
          : "=a"(highest.a), "=b"(highest.b), "=c"(highest.c), "=d"(highest.d)
          : "a"(leaf & 0x80000000U), "c"(0U));
  Registers r;
  if (leaf <= highest.a) {
    __asm__("cpuid" : "=a"(r.a), "=b"(r.b), "=c"(r.c), "=d"(r.d) : "a"(leaf), "c"(subleaf));
  }
  return r;
}

// The size of the largest data or unified cache that a leaf of the processor's deterministic
// cache parameters describes (leaf 4 on Intel, 0x8000001D on AMD), or 0.
std::size_t largestCache(unsigned leaf) noexcept {
  std::size_t largest = 0;
  for (unsigned level = 0; level < 16; ++level) {
    const Registers r = cpuid(leaf, level);
    const unsigned type = r.a & 0x1FU;
    if (type == 0) {  // no more caches
      break;
    }
    if (type == 2) {  // an instruction cache
      continue;
    }
    const std::size_t ways = (r.b >> 22U) + 1;
    const std::size_t partitions = ((r.b >> 12U) & 0x3FFU) + 1;
    const std::size_t line = (r.b & 0xFFFU) + 1;
    const std::size_t sets = std::size_t{r.c} + 1;
    const std::size_t size = ways * partitions * line * sets;
    largest = size > largest ? size : largest;
  }
  return largest;
}

std::size_t lastLevelCache() noexcept {
  const std::size_t intel = largestCache(4U);
  return intel != 0 ? intel : largestCache(0x8000001DU);
}

const Machine& machine() noexcept {
  static const Machine detected = []() noexcept {
    Machine m;
#if defined(COMPUTATIONS_BULK_AVX2)
    __builtin_cpu_init();
    m.avx2 = __builtin_cpu_supports("avx2");
#endif
    m.lastLevelCache = lastLevelCache();
    return m;
  }();
  return detected;
}

#endif

}  // namespace
}  // namespace computation
// NOLINTEND(misc-definitions-in-headers)

#endif  // COMPUTATIONS_SRC_MACHINE_H
