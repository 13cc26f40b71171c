// What the bulk unit asks of an x86 processor, read once from CPUID: the instruction sets it has
// that the operating system keeps the registers of, for the loops to run on, and the size of its
// last-level cache, by which a call decides whether to stream its results past it.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_MACHINE_H
#define COMPUTATIONS_SRC_MACHINE_H

#include <cstddef>
#include <cstdint>

#include "target.h"

#if COMPUTATIONS_X86_SSE

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

struct Machine {
  bool sse2 = false;
  bool avx2 = false;
  bool avx512 = false;             // AVX-512 Foundation, whose 512-bit registers the system keeps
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
inline Registers cpuid(unsigned leaf, unsigned subleaf) noexcept {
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

// The state components that the operating system saves and restores (XCR0), where the processor
// has XSAVE and the system lets XCR0 be read (OSXSAVE); 0 elsewhere, so that no set that needs one
// is chosen. (qemu's emulated processors without XSAVE may still say OSXSAVE.)
inline std::uint64_t savedState(const Registers& features) noexcept {
  constexpr unsigned xsaveOsxsave = 0x3U << 26U;
  if ((features.c & xsaveOsxsave) != xsaveOsxsave) {
    return 0;
  }
  unsigned low = 0;
  unsigned high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0U));
  return std::uint64_t{high} << 32U | low;
}

// The size of the largest data or unified cache that a leaf of the processor's deterministic
// cache parameters describes (leaf 4 on Intel, 0x8000001D on AMD), or 0.
inline std::size_t largestCache(unsigned leaf) noexcept {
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

inline std::size_t lastLevelCache() noexcept {
  const std::size_t intel = largestCache(4U);
  return intel != 0 ? intel : largestCache(0x8000001DU);
}

// Whether the processor has SSE2, and the system keeps its registers (FXSR, which every system
// that knows SSE turns on): every x86-64 processor, and 32-bit ones from the Pentium 4 on.
inline bool reportsSse2(const Registers& features) noexcept {
  constexpr unsigned fxsrSseSse2 = 0x7U << 24U;
  return (features.d & fxsrSseSse2) == fxsrSseSse2;
}

inline Machine detect() noexcept {
  Machine m;
  const Registers features = cpuid(1, 0);
  m.sse2 = reportsSse2(features);
  const Registers extended = cpuid(7, 0);
  const std::uint64_t state = savedState(features);
  // The SSE and AVX halves of the vector registers (bits 1 and 2), and AVX-512's mask registers
  // and the rest of its registers (5 to 7).
  constexpr std::uint64_t avxState = 0x6U;
  constexpr std::uint64_t avx512State = avxState | 0xE0U;
  const bool avx = (features.c & (1U << 28U)) != 0 && (state & avxState) == avxState;
  m.avx2 = avx && (extended.b & (1U << 5U)) != 0;
  m.avx512 = m.avx2 && (extended.b & (1U << 16U)) != 0 && (state & avx512State) == avx512State;
  m.lastLevelCache = lastLevelCache();
  return m;
}

inline const Machine& machine() noexcept {
  static const Machine detected = detect();
  return detected;
}

// Whether the processor has SSE2, at the cost of one load once it is known: for the single-value
// unit. Threads that ask at the same time each find the same answer. (The compilers' atomic
// operations, which unlike <atomic>'s define no function of the standard library's in the unit
// at -O0.)
inline int sse2Known = 0;  // 1 with SSE2, -1 without, 0 before the first question
[[gnu::noinline, gnu::cold]] inline int askSse2() noexcept {
  const int answer = reportsSse2(cpuid(1, 0)) ? 1 : -1;
  __atomic_store_n(&sse2Known, answer, __ATOMIC_RELAXED);
  return answer;
}
inline bool hasSse2() noexcept {
  int answer = __atomic_load_n(&sse2Known, __ATOMIC_RELAXED);
  if (answer == 0) {
    answer = askSse2();
  }
  return answer > 0;
}

}  // namespace
}  // namespace computation

#endif

#endif  // COMPUTATIONS_SRC_MACHINE_H
