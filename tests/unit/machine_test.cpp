// The library's reading of the processor (machine.h), fed made-up answers: on x86 every feature bit
// and state mask that decides a set, the highest leaves, and the cache leaves; elsewhere the bits
// of the hardware capabilities that Linux gives; so that a slip in the reading fails on any
// processor, not only on one whose answer shows it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machine.h"
#include "target.h"

namespace {

#if COMPUTATIONS_MACHINE == COMPUTATIONS_MACHINE_CPUID

using computation::Registers;

// A processor of the test's own: its leaves, and XCR0.
struct Processor {
  std::map<std::pair<unsigned, unsigned>, Registers> leaves;
  std::uint64_t xcr0 = 0;
  // Whether XGETBV may be issued: it faults where the system has not turned XSAVE on.
  bool xgetbvAllowed = true;
};

// The processor as the library's reading asks it (cpuid() and xcr0()). Of a leaf it does not
// have, it says all ones (a real one answers with another leaf's data), so that a reading of a
// leaf it should not read finds every feature there; and it notes each XGETBV.
class Asked {
 public:
  explicit Asked(const Processor& processor) : processor_(&processor) {}
  [[nodiscard]] Registers cpuid(unsigned leaf, unsigned subleaf) const {
    const auto found = processor_->leaves.find({leaf, subleaf});
    return found != processor_->leaves.end() ? found->second : Registers{~0U, ~0U, ~0U, ~0U};
  }
  [[nodiscard]] std::uint64_t xcr0() const {
    *issued_ = true;
    return processor_->xcr0;
  }
  [[nodiscard]] bool xgetbvIssued() const { return *issued_; }

 private:
  const Processor* processor_;
  std::shared_ptr<bool> issued_ = std::make_shared<bool>(false);
};

constexpr unsigned fxsr = 1U << 24U;
constexpr unsigned sse = 1U << 25U;
constexpr unsigned sse2 = 1U << 26U;
constexpr unsigned xsave = 1U << 26U;
constexpr unsigned osxsave = 1U << 27U;
constexpr unsigned avx = 1U << 28U;
constexpr unsigned avx2 = 1U << 5U;           // leaf 7, EBX
constexpr unsigned avx512f = 1U << 16U;       // leaf 7, EBX
constexpr unsigned avx512dq = 1U << 17U;      // leaf 7, EBX
constexpr std::uint64_t sseAvxState = 0x7U;   // x87, SSE and AVX
constexpr std::uint64_t avx512State = 0xE0U;  // opmask, ZMM_Hi256, Hi16_ZMM

// What a processor says: leaf 0's highest leaf, leaf 1's features (EDX and ECX), leaf 7's (EBX),
// and XCR0.
struct Says {
  unsigned highest;
  unsigned edx1;
  unsigned ecx1;
  unsigned ebx7;
  std::uint64_t xcr0;
};
Processor processor(const Says& says) {
  Processor p;
  p.leaves[{0, 0}] = {says.highest, 0, 0, 0};
  p.leaves[{1, 0}] = {0, 0, says.ecx1, says.edx1};
  if (says.highest >= 7) {
    p.leaves[{7, 0}] = {0, says.ebx7, 0, 0};
  }
  p.leaves[{0x80000000U, 0}] = {0x80000000U, 0, 0, 0};
  p.leaves[{4, 0}] = {};
  p.xcr0 = says.xcr0;
  p.xgetbvAllowed = (says.ecx1 & (xsave | osxsave)) == (xsave | osxsave);
  return p;
}

std::string setsOf(unsigned sets) {
  std::string names;
  for (const auto& [bit, name] :
       std::vector<std::pair<unsigned, const char*>>{{COMPUTATIONS_SET_SSE2, "sse2"},
                                                     {COMPUTATIONS_SET_AVX2, "avx2"},
                                                     {COMPUTATIONS_SET_AVX512, "avx512"}}) {
    if ((sets & bit) != 0) {
      names += names.empty() ? name : std::string(" ") + name;
    }
  }
  return names.empty() ? "none" : names;
}

TEST(Machine, ReadsEachSetFromItsFeatureBitsAndTheStateTheSystemSaves) {
  constexpr unsigned x86_64 = fxsr | sse | sse2;
  constexpr unsigned xsaveOn = xsave | osxsave;
  struct Case {
    const char* what;
    Processor p;
    std::string sets;
  };
  const std::vector<Case> cases = {
      {"a Pentium III: SSE, not SSE2", processor({2, fxsr | sse, 0, 0, 0}), "none"},
      {"SSE2 without FXSR, which keeps its registers", processor({2, sse | sse2, 0, 0, 0}), "none"},
      {"a Pentium 4", processor({2, x86_64, 0, 0, 0}), "sse2"},
      {"AVX2, its state saved", processor({7, x86_64, xsaveOn | avx, avx2, sseAvxState}),
       "sse2 avx2"},
      {"AVX2 without AVX", processor({7, x86_64, xsaveOn, avx2, sseAvxState}), "sse2"},
      {"AVX2 with the AVX state not saved", processor({7, x86_64, xsaveOn | avx, avx2, 0x3U}),
       "sse2"},
      {"AVX2 where the system says OSXSAVE but the processor has no XSAVE (qemu)",
       processor({7, x86_64, osxsave | avx, avx2, sseAvxState}), "sse2"},
      {"AVX2 where the system has not turned XSAVE on",
       processor({7, x86_64, xsave | avx, avx2, sseAvxState}), "sse2"},
      {"AVX-512, its state saved",
       processor({7, x86_64, xsaveOn | avx, avx2 | avx512f, sseAvxState | avx512State}),
       "sse2 avx2 avx512"},
      {"AVX-512DQ alone, which is not the Foundation",
       processor({7, x86_64, xsaveOn | avx, avx2 | avx512dq, sseAvxState | avx512State}),
       "sse2 avx2"},
      {"AVX-512 with its state not saved, AVX's saved",
       processor({7, x86_64, xsaveOn | avx, avx2 | avx512f, sseAvxState}), "sse2 avx2"},
      {"AVX-512 with the upper 16 registers' state not saved",
       processor({7, x86_64, xsaveOn | avx, avx2 | avx512f, sseAvxState | 0x60U}), "sse2 avx2"},
      {"AVX-512 with the mask registers' state not saved",
       processor({7, x86_64, xsaveOn | avx, avx2 | avx512f, sseAvxState | 0xC0U}), "sse2 avx2"},
      {"leaf 7 the highest, and read", processor({7, x86_64, xsaveOn | avx, avx2, sseAvxState}),
       "sse2 avx2"},
      {"leaf 7 above the highest, whatever it answers",
       processor({6, x86_64, xsaveOn | avx, 0, sseAvxState}), "sse2"},
  };
  for (const Case& c : cases) {
    const Asked asked(c.p);
    const computation::Machine m = computation::detect(asked);
    EXPECT_EQ(setsOf(m.sets), c.sets) << c.what;
    EXPECT_TRUE(c.p.xgetbvAllowed || !asked.xgetbvIssued())
        << c.what << ": XGETBV issued, which faults here";
  }
}

// A leaf of the deterministic cache parameters: its type (1 data, 2 instruction, 3 unified) and
// size in ways, partitions, line bytes and sets.
Registers cacheLeaf(unsigned type, unsigned ways, unsigned partitions, unsigned line,
                    unsigned sets) {
  return {type, (ways - 1) << 22U | (partitions - 1) << 12U | (line - 1), sets - 1, 0};
}

TEST(Machine, ReadsTheSizeOfTheLargestDataOrUnifiedCache) {
  constexpr std::size_t mib = std::size_t{1} << 20U;
  // Intel's leaf 4: a 48 KiB data cache, a 32 KiB instruction cache, 2 MiB of level 2 and 30 MiB
  // of level 3 (in 12 ways of 2 partitions, as no power of two), then no more.
  Processor intel;
  intel.leaves[{0, 0}] = {4, 0, 0, 0};
  intel.leaves[{4, 0}] = cacheLeaf(1, 12, 1, 64, 64);
  intel.leaves[{4, 1}] = cacheLeaf(2, 8, 1, 64, 64);
  intel.leaves[{4, 2}] = cacheLeaf(3, 16, 1, 64, 2048);
  intel.leaves[{4, 3}] = cacheLeaf(3, 12, 2, 64, 20480);
  intel.leaves[{4, 4}] = {};
  intel.leaves[{0x80000000U, 0}] = {0x80000008U, 0, 0, 0};
  EXPECT_EQ(computation::detect(Asked(intel)).lastLevelCache, 30 * mib);

  // An instruction cache larger than every other is not the one.
  Processor instructions = intel;
  instructions.leaves[{4, 1}] = cacheLeaf(2, 16, 1, 64, 65536);
  EXPECT_EQ(computation::detect(Asked(instructions)).lastLevelCache, 30 * mib);

  // AMD's leaf 0x8000001D, where leaf 4 is above the highest basic leaf (and answers all ones
  // here): 32 MiB of level 3.
  Processor amd;
  amd.leaves[{0, 0}] = {1, 0, 0, 0};
  amd.leaves[{0x80000000U, 0}] = {0x80000028U, 0, 0, 0};
  amd.leaves[{0x8000001DU, 0}] = cacheLeaf(1, 8, 1, 64, 64);
  amd.leaves[{0x8000001DU, 1}] = cacheLeaf(3, 8, 1, 64, 1024);
  amd.leaves[{0x8000001DU, 2}] = cacheLeaf(3, 16, 1, 64, 32768);
  amd.leaves[{0x8000001DU, 3}] = {};
  EXPECT_EQ(computation::detect(Asked(amd)).lastLevelCache, 32 * mib);

  // Neither leaf there: no size, so that the unit never streams.
  Processor neither;
  neither.leaves[{0, 0}] = {2, 0, 0, 0};
  neither.leaves[{0x80000000U, 0}] = {0x80000008U, 0, 0, 0};
  EXPECT_EQ(computation::detect(Asked(neither)).lastLevelCache, 0U);
}

#elif COMPUTATIONS_MACHINE == COMPUTATIONS_MACHINE_AUXV

using computation::Capabilities;

// The bits as numbers, apart from the C library's names that the reading uses: a wrong name there
// shows here.
constexpr unsigned long all = ~0UL;
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_POWER9
constexpr unsigned long vsx = 0x00000080UL;      // AT_HWCAP: PPC_FEATURE_HAS_VSX
constexpr unsigned long isa300 = 0x00800000UL;   // AT_HWCAP2: PPC_FEATURE2_ARCH_3_00
constexpr unsigned long isa207 = 0x80000000UL;   // AT_HWCAP2: PPC_FEATURE2_ARCH_2_07 (POWER8)
constexpr unsigned long isa31 = 0x00040000UL;    // AT_HWCAP2: PPC_FEATURE2_ARCH_3_1 (POWER10)
constexpr unsigned long altivec = 0x10000000UL;  // AT_HWCAP: PPC_FEATURE_HAS_ALTIVEC
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_Z13
constexpr unsigned long vxrs = 2048UL;           // AT_HWCAP: HWCAP_S390_VXRS
constexpr unsigned long vxrsExt = 8192UL;        // HWCAP_S390_VXRS_EXT (the z14's enhancements)
constexpr unsigned long vxrsBcd = 4096UL;        // HWCAP_S390_VXRS_BCD
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_SVE
constexpr unsigned long sve = 1UL << 22U;        // AT_HWCAP: HWCAP_SVE
constexpr unsigned long sve2 = 1UL << 1U;        // AT_HWCAP2: HWCAP2_SVE2
#endif

// What Linux says of the processor: AT_HWCAP and AT_HWCAP2, and whether the set is there.
struct Case {
  const char* what;
  Capabilities capabilities;
  bool has;
};

TEST(Machine, ReadsEachSetFromTheCapabilitiesLinuxGives) {
  const std::vector<Case> cases = {
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_POWER9
    {"a POWER9", {vsx | altivec, isa300 | isa207}, true},
    {"a POWER10, which has ISA 3.0 too", {vsx | altivec, isa31 | isa300 | isa207}, true},
    {"a POWER8", {vsx | altivec, isa207}, false},
    {"ISA 3.0 where the system keeps no VSX registers", {altivec, isa300 | isa207}, false},
    {"ISA 3.0, said in AT_HWCAP rather than AT_HWCAP2", {vsx | isa300, isa207}, false},
    {"every bit but ISA 3.0's", {all, all & ~isa300}, false},
    {"every bit but VSX's", {all & ~vsx, all}, false},
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_Z13
    {"a z13", {vxrs | vxrsBcd, 0}, true},
    {"a z14, with the vector enhancements", {vxrs | vxrsBcd | vxrsExt, 0}, true},
    {"a z196, without vectors", {0x33FUL, 0}, false},
    {"the vector facility, said in AT_HWCAP2 rather than AT_HWCAP", {0, vxrs}, false},
    {"every bit but the vector facility's", {all & ~vxrs, all}, false},
#endif
#if (COMPUTATIONS_BULK_SETS) & COMPUTATIONS_SET_SVE
    {"SVE", {sve, 0}, true},
    {"every bit", {all, all}, true},
    {"every bit but SVE's", {all & ~sve, all}, false},
    {"SVE, said in AT_HWCAP2 rather than AT_HWCAP, with SVE2", {0, sve | sve2}, false},
    {"the bits beside SVE's (SHA512 and ASIMDFHM)", {sve << 1U | sve >> 1U, 0}, false},
    // What qemu 7.2 says of the processors it emulates.
    {"qemu's max", {0xECFFFFFBUL, 0x7F877FFFUL}, true},
    {"qemu's max with sve=off", {0xECBFFFFBUL, 0x76181UL}, false},
    {"qemu's a64fx", {0x415FFBUL, 0}, true},
    {"qemu's neoverse-n1", {0x119FFBUL, 0}, false},
#endif
    {"nothing", {0, 0}, false},
  };
  for (const Case& c : cases) {
    const unsigned sets = computation::detect(c.capabilities).sets;
    EXPECT_EQ(sets, c.has ? COMPUTATIONS_BULK_SETS : 0U) << c.what;
  }
}

#endif

}  // namespace
