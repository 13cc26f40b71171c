// For the length of a bulk call, the default floating-point environment: rounding to nearest,
// and subnormal numbers kept, set through the target's control register (target.h), or the
// standard library's rounding mode where the unit knows no register. Setting it costs far less
// than a large array and more than a small one, so it is set only where the caller's is another.
// The library's own arithmetic reads no environment at all.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_FP_ENVIRONMENT_H
#define COMPUTATIONS_SRC_FP_ENVIRONMENT_H

#include <cstdint>
#include <cstring>

#include "target.h"

#if COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_CFENV
#include <cfenv>
#endif

namespace computation {

#if COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_ALPHA_FPCR
// The C library's functions for Alpha's control word, which it declares without C linkage in C++:
// named here by their symbols, and outside the internal namespace, since they are the library's.
unsigned long ieeeGetFpControl() noexcept __asm__("__ieee_get_fp_control");
void ieeeSetFpControl(unsigned long control) noexcept __asm__("__ieee_set_fp_control");
#endif

// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

// On most processors one control register holds the rounding mode and flush-to-zero (modes), and
// on some the exception flags too (flags, else 0). Control reads and writes it.
template <typename Control>
class ControlRegisterDefault {
 public:
  ControlRegisterDefault() noexcept : saved_(Control::read()) {
    if ((saved_ & Control::modes) != 0) {
      Control::write(saved_ & ~Control::modes);
    }
  }
  // Puts the caller's modes back, with the flags that the work raised.
  ~ControlRegisterDefault() {
    if ((saved_ & Control::modes) != 0) {
      Control::write(saved_ | (Control::read() & Control::flags));
    }
  }
  ControlRegisterDefault(const ControlRegisterDefault&) = delete;
  ControlRegisterDefault& operator=(const ControlRegisterDefault&) = delete;
  ControlRegisterDefault(ControlRegisterDefault&&) = delete;
  ControlRegisterDefault& operator=(ControlRegisterDefault&&) = delete;

 private:
  typename Control::Word saved_;
};

#if COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_MXCSR
// MXCSR: the rounding mode (bits 13 and 14), flush-to-zero (15), denormals-are-zero (6) and the
// exception flags (0 to 5). Read and written by its own instructions, which need no code of the
// compiler's for SSE.
struct Control {
  using Word = unsigned;
  static constexpr Word modes = 0x6000U | 0x8000U | 0x0040U;
  static constexpr Word flags = 0x003FU;
  static Word read() noexcept {
    Word mxcsr = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
  }
  static void write(Word mxcsr) noexcept { __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_AARCH64_FPCR
// FPCR: the rounding mode (bits 22 and 23), flush-to-zero (24), and on processors with FEAT_AFP
// (Armv8.7 on) flush-inputs-to-zero (FIZ, 0) and the alternate handling of subnormal numbers
// (AH, 1), bits that read as zero elsewhere; the exception flags are in FPSR, which a change of
// FPCR leaves as it is.
struct Control {
  using Word = std::uint64_t;
  static constexpr Word modes = 0x3U << 22U | 0x1U << 24U | 0x3U;
  static constexpr Word flags = 0;
  static Word read() noexcept {
    Word fpcr = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
  }
  static void write(Word fpcr) noexcept { __asm__ volatile("msr fpcr, %0" : : "r"(fpcr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_ARM_FPSCR
// FPSCR: the rounding mode (bits 22 and 23), flush-to-zero (24) and the exception flags (0 to 4
// and 7).
struct Control {
  using Word = std::uint32_t;
  static constexpr Word modes = 0x3U << 22U | 0x1U << 24U;
  static constexpr Word flags = 0x9FU;
  static Word read() noexcept {
    Word fpscr = 0;
    __asm__ volatile("vmrs %0, fpscr" : "=r"(fpscr));
    return fpscr;
  }
  static void write(Word fpscr) noexcept { __asm__ volatile("vmsr fpscr, %0" : : "r"(fpscr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_POWERPC_FPSCR
// FPSCR, read whole into a floating-point register: the rounding mode (bits 0 and 1 of its last
// field) and non-IEEE mode (bit 2), which flushes subnormal numbers to zero. Only that field,
// which holds the inexact trap enable besides, is written (mtfsf's field mask 1), so the
// exception flags in the others stay as the work left them.
struct Control {
  using Word = std::uint64_t;
  static constexpr Word modes = 0x7U;
  static constexpr Word flags = 0;
  static Word read() noexcept {
    double fpscr = 0;
    __asm__ volatile("mffs %0" : "=d"(fpscr));
    Word word = 0;
    std::memcpy(&word, &fpscr, sizeof word);
    return word;
  }
  static void write(Word word) noexcept {
    double fpscr = 0;
    std::memcpy(&fpscr, &word, sizeof fpscr);
    __asm__ volatile("mtfsf 1, %0" : : "d"(fpscr));
  }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_MIPS_FCSR
// FCSR: the rounding mode (bits 0 and 1), flush-to-zero (FS, 24) and the exception flags (2 to 6).
struct Control {
  using Word = std::uint32_t;
  static constexpr Word modes = 0x3U | 0x1U << 24U;
  static constexpr Word flags = 0x7CU;
  static Word read() noexcept {
    Word fcsr = 0;
    __asm__ volatile("cfc1 %0, $31" : "=r"(fcsr));
    return fcsr;
  }
  static void write(Word fcsr) noexcept { __asm__ volatile("ctc1 %0, $31" : : "r"(fcsr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_SPARC_FSR
// FSR: the rounding mode (bits 30 and 31), non-standard arithmetic (NS, 22), which flushes
// subnormal numbers to zero, and the accrued exception flags (5 to 9); read and written through
// memory, its low word.
struct Control {
  using Word = std::uint32_t;
  static constexpr Word modes = 0x3U << 30U | 0x1U << 22U;
  static constexpr Word flags = 0x1FU << 5U;
  static Word read() noexcept {
    Word fsr = 0;
    __asm__ volatile("st %%fsr, %0" : "=m"(fsr));
    return fsr;
  }
  static void write(Word fsr) noexcept { __asm__ volatile("ld %0, %%fsr" : : "m"(fsr)); }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_HPPA_FPSR
// The FPSR, the left half of fr0, read and written whole with it through memory: the rounding mode
// (bits 9 and 10, as a 32-bit word counts them from the right), the D bit (5), which takes
// subnormal operands and results as zero, and the exception flags (27 to 31).
struct Control {
  using Word = std::uint32_t;
  static constexpr Word modes = 0x3U << 9U | 0x1U << 5U;
  static constexpr Word flags = 0x1FU << 27U;
  // Loaded again once stored, as the C library does: a store of fr0 clears its delayed trap.
  static Word read() noexcept {
    std::uint64_t fr0 = 0;
    __asm__ volatile("fstd %%fr0,0(%1)\n\tfldd 0(%1),%%fr0" : "=m"(fr0) : "r"(&fr0));
    return static_cast<Word>(fr0 >> 32U);
  }
  static void write(Word fpsr) noexcept {
    std::uint64_t fr0 = 0;
    __asm__ volatile("fstd %%fr0,0(%1)" : "=m"(fr0) : "r"(&fr0));
    fr0 = std::uint64_t{fpsr} << 32U | (fr0 & 0xFFFFFFFFU);
    __asm__ volatile("fldd 0(%1),%%fr0" : : "m"(fr0), "r"(&fr0));
  }
};
using DefaultEnvironment = ControlRegisterDefault<Control>;
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_ALPHA_FPCR
// Two registers. The system's control word, by which Linux completes the operations that trap to
// it and sets the processor's FPCR: denormal operands and underflowed results mapped to zero
// (bits 12 and 13, as -ffast-math's start-up code sets them), and the exception flags (17 to 22).
// And the FPCR itself, which a program may set without the system: denormal operands to zero
// (DNZ, bit 47) and underflowed results to zero (UNDZ, 60), with its exception flags (52 to 57)
// and their summary (63). The rounding mode plays no part: each operation names its own
// (arithmetic-inl.h). The system's word is put back last, as it sets the FPCR's bits from its own.
struct SystemControl {
  using Word = unsigned long;
  static constexpr Word modes = 0x3000U;
  static constexpr Word flags = 0x3FUL << 17U;
  static Word read() noexcept { return ieeeGetFpControl(); }
  static void write(Word control) noexcept { ieeeSetFpControl(control); }
};
struct Control {
  using Word = std::uint64_t;
  static constexpr Word modes = Word{1} << 47U | Word{1} << 60U;
  static constexpr Word flags = Word{0x3F} << 52U | Word{1} << 63U;
  static Word read() noexcept {
    double fpcr = 0;
    __asm__ volatile("excb\n\tmf_fpcr %0" : "=f"(fpcr));
    Word word = 0;
    std::memcpy(&word, &fpcr, sizeof word);
    return word;
  }
  static void write(Word word) noexcept {
    double fpcr = 0;
    std::memcpy(&fpcr, &word, sizeof fpcr);
    __asm__ volatile("mt_fpcr %0\n\texcb" : : "f"(fpcr));
  }
};
struct DefaultEnvironment {
  ControlRegisterDefault<SystemControl> system;
  ControlRegisterDefault<Control> processor;
};
#elif COMPUTATIONS_CONTROL == COMPUTATIONS_CONTROL_CFENV
// The rounding mode, through the standard library.
class DefaultEnvironment {
 public:
  DefaultEnvironment() noexcept : changed_(std::fegetround() != FE_TONEAREST) {
    if (changed_) {
      std::fegetenv(&saved_);
      std::fesetround(FE_TONEAREST);
    }
  }
  // Puts the caller's environment back and raises again the flags that the work raised.
  ~DefaultEnvironment() {
    if (changed_) {
      std::feupdateenv(&saved_);
    }
  }
  DefaultEnvironment(const DefaultEnvironment&) = delete;
  DefaultEnvironment& operator=(const DefaultEnvironment&) = delete;
  DefaultEnvironment(DefaultEnvironment&&) = delete;
  DefaultEnvironment& operator=(DefaultEnvironment&&) = delete;

 private:
  bool changed_;
  std::fenv_t saved_{};
};
#else
// Nothing to set: the library's own arithmetic reads no environment, and WebAssembly has one, the
// default, rounding to nearest with subnormal numbers kept.
struct DefaultEnvironment {};
#endif

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_FP_ENVIRONMENT_H
