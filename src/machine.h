// What the units ask of the processor they run on, once: which of the instruction sets that they
// compiled regions for (target.h) it has, with the system keeping their registers, and on x86 the
// size of its last-level cache, by which a bulk call decides whether to stream its results past
// it. Asked of CPUID on x86, and of the hardware capabilities Linux gives a program elsewhere.
// Each answer is a pure function of what the processor or the system says (detect()), so that the
// tests can feed it every answer; machineSets() and lastLevelCache() ask once and keep it.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_MACHINE_H
#define COMPUTATIONS_SRC_MACHINE_H

#include <cstddef>
#include <cstdint>

#include "target.h"

#if COMPUTATIONS_MACHINE == COMPUTATIONS_MACHINE_AUXV
#include <sys/auxv.h>
#endif

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

struct Machine {
  unsigned sets = 0;               // the bits of the sets it has
  std::size_t lastLevelCache = 0;  // in bytes; 0 where the processor does not say
};

#if COMPUTATIONS_MACHINE == COMPUTATIONS_MACHINE_CPUID

struct Registers {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
};

// The processor itself: its answer to CPUID for a leaf and subleaf, and XCR0, the state components
// that the operating system saves and restores, which XGETBV reads. Issued directly: the
// compilers' <cpuid.h> helpers are not declared to throw nothing.
struct Processor {
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the instruction's operands, in its order
  static Registers cpuid(unsigned leaf, unsigned subleaf) noexcept {
    Registers r;
    __asm__("cpuid" : "=a"(r.a), "=b"(r.b), "=c"(r.c), "=d"(r.d) : "a"(leaf), "c"(subleaf));
    return r;
  }
  static std::uint64_t xcr0() noexcept {
    unsigned low = 0;
    unsigned high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0U));
    return std::uint64_t{high} << 32U | low;
  }
};

// A leaf's answer, all zeros for a leaf above the highest of its range (basic or extended), which
// a processor answers with another leaf's data.
template <typename P>
Registers leaf(const P& processor, unsigned number, unsigned subleaf = 0) noexcept {
  const Registers range = processor.cpuid(number & 0x80000000U, 0);
  return number <= range.a ? processor.cpuid(number, subleaf) : Registers{};
}

// The size of the largest data or unified cache that a leaf of the processor's deterministic
// cache parameters describes (leaf 4 on Intel, 0x8000001D on AMD), or 0.
template <typename P>
std::size_t largestCache(const P& processor, unsigned number) noexcept {
  std::size_t largest = 0;
  for (unsigned level = 0; level < 16; ++level) {
    const Registers r = leaf(processor, number, level);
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

// What the processor answers: SSE2 where it has it and the system keeps its registers (FXSR,
// which every system that knows SSE turns on: every x86-64 processor, and 32-bit ones from the
// Pentium 4 on); AVX2 and AVX-512 Foundation where it has them and the system saves their state
// (XCR0, readable where the processor has XSAVE and the system has turned it on, OSXSAVE: qemu's
// emulated processors without XSAVE may still say OSXSAVE).
template <typename P>
Machine detect(const P& processor) noexcept {
  Machine m;
  const Registers features = leaf(processor, 1);
  constexpr unsigned fxsrSseSse2 = 0x7U << 24U;
  if ((features.d & fxsrSseSse2) == fxsrSseSse2) {
    m.sets |= COMPUTATIONS_SET_SSE2;
  }
  constexpr unsigned xsaveOsxsave = 0x3U << 26U;
  const std::uint64_t state = (features.c & xsaveOsxsave) == xsaveOsxsave ? processor.xcr0() : 0;
  // The SSE and AVX halves of the vector registers (bits 1 and 2), and AVX-512's mask registers
  // and the rest of its registers (5 to 7).
  constexpr std::uint64_t avxState = 0x6U;
  constexpr std::uint64_t avx512State = avxState | 0xE0U;
  const Registers extended = leaf(processor, 7);
  const bool avx = (features.c & (1U << 28U)) != 0 && (state & avxState) == avxState;
  if (avx && (extended.b & (1U << 5U)) != 0) {
    m.sets |= COMPUTATIONS_SET_AVX2;
    if ((extended.b & (1U << 16U)) != 0 && (state & avx512State) == avx512State) {
      m.sets |= COMPUTATIONS_SET_AVX512;
    }
  }
  const std::size_t intel = largestCache(processor, 4U);
  m.lastLevelCache = intel != 0 ? intel : largestCache(processor, 0x8000001DU);
  return m;
}

[[gnu::noinline, gnu::cold]] inline Machine detectThisProcessor() noexcept {
  return detect(Processor{});
}

#elif COMPUTATIONS_MACHINE == COMPUTATIONS_MACHINE_AUXV

// The bits of the hardware capabilities (AT_HWCAP and AT_HWCAP2) by which Linux says that the
// processor has a set and that the system keeps its registers, as its headers for each processor
// name them.
struct Capabilities {
  unsigned long hwcap;
  unsigned long hwcap2;
};
inline Machine detect([[maybe_unused]] Capabilities capabilities) noexcept {
  Machine m;
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_POWER9
  // POWER9's instructions: ISA 3.0 (AT_HWCAP2), with VSX, whose registers the system keeps
  // (AT_HWCAP: a kernel built without VSX says ISA 3.0 all the same).
  if ((capabilities.hwcap & PPC_FEATURE_HAS_VSX) != 0 &&
      (capabilities.hwcap2 & PPC_FEATURE2_ARCH_3_00) != 0) {
    m.sets |= COMPUTATIONS_SET_POWER9;
  }
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_Z13
  // The vector facility, which Linux says only where it keeps the vector registers.
  if ((capabilities.hwcap & HWCAP_S390_VXRS) != 0) {
    m.sets |= COMPUTATIONS_SET_Z13;
  }
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_SVE
  // aarch64: HWCAP_SVE, which Linux sets where the processor has SVE and the kernel saves its
  // registers. Named here, since a C library from before SVE does not name it.
  constexpr unsigned long hwcapSve = 1UL << 22U;
#if defined(HWCAP_SVE)
  static_assert(HWCAP_SVE == hwcapSve, "HWCAP_SVE is bit 22 of AT_HWCAP");
#endif
  if ((capabilities.hwcap & hwcapSve) != 0) {
    m.sets |= COMPUTATIONS_SET_SVE;
  }
#endif
  return m;
}

[[gnu::noinline, gnu::cold]] inline Machine detectThisProcessor() noexcept {
  return detect({getauxval(AT_HWCAP), getauxval(AT_HWCAP2)});
}

#endif

#if COMPUTATIONS_MACHINE != COMPUTATIONS_MACHINE_NONE
// What the processor has, asked at the first question and kept, at the cost of one load after:
// the sets, with a bit above them that says they are known, and the cache's size plus one. Threads
// that ask at the same time each find the same answer. (The compilers' atomic operations, which
// unlike <atomic>'s define no function of the standard library's in the unit at -O0.)
inline constexpr unsigned setsKnown = 0x80000000U;
inline unsigned knownSets = 0;
inline std::size_t knownCache = 0;
[[gnu::noinline, gnu::cold]] inline unsigned askSets() noexcept {
  const Machine m = detectThisProcessor();
  __atomic_store_n(&knownCache, m.lastLevelCache + 1, __ATOMIC_RELAXED);
  __atomic_store_n(&knownSets, m.sets | setsKnown, __ATOMIC_RELAXED);
  return m.sets | setsKnown;
}
inline unsigned machineSets() noexcept {
  unsigned sets = __atomic_load_n(&knownSets, __ATOMIC_RELAXED);
  if (sets == 0) {
    sets = askSets();
  }
  return sets & ~setsKnown;
}
inline std::size_t lastLevelCache() noexcept {
  std::size_t cache = __atomic_load_n(&knownCache, __ATOMIC_RELAXED);
  if (cache == 0) {
    askSets();
    cache = __atomic_load_n(&knownCache, __ATOMIC_RELAXED);
  }
  return cache - 1;
}
#else
constexpr unsigned machineSets() noexcept { return 0; }
constexpr std::size_t lastLevelCache() noexcept { return 0; }
#endif

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_MACHINE_H
