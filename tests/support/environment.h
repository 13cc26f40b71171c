// The floating-point environments the tests call the units in, and how to set and read them:
// a rounding mode and, where the processor has them, flush-to-zero and denormals-are-zero.

#ifndef COMPUTATIONS_TESTS_SUPPORT_ENVIRONMENT_H
#define COMPUTATIONS_TESTS_SUPPORT_ENVIRONMENT_H

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstring>

// Where the C library can set rounding modes (newlib has none on ARM microcontrollers).
#if defined(FE_TONEAREST) && defined(FE_UPWARD) && defined(FE_DOWNWARD) && defined(FE_TOWARDZERO)
#define COMPUTATIONS_TESTS_ROUNDING_MODES 1  // NOLINT(cppcoreguidelines-macro-usage): read by #if

namespace testenvironment {

// The floating-point environment the conversions are called in: a rounding mode and, where the
// processor has them, flush-to-zero and denormals-are-zero.
struct Environment {
  const char* name;
  int rounding;
  bool flushToZero;
  // Flush-to-zero set in the processor's own register where the system keeps a word of its own
  // (Alpha's FPCR, beside the system's control word, which fast-math's start-up code sets).
  bool registerFlush;
};

inline const std::array<Environment, 7> environments = {{
    {"to nearest", FE_TONEAREST, false, false},
    {"upward", FE_UPWARD, false, false},
    {"downward", FE_DOWNWARD, false, false},
    {"toward zero", FE_TOWARDZERO, false, false},
    {"flush-to-zero", FE_TONEAREST, true, false},
    {"upward and flush-to-zero", FE_UPWARD, true, false},
    {"flush-to-zero in the processor's register", FE_TONEAREST, false, true},
}};

// Flush-to-zero (and on x86 denormals-are-zero), as -ffast-math's start-up code turns them on,
// where the processor has such a mode.
#if defined(__x86_64__) || defined(__i386__)
// MXCSR through its own instructions, which need no SSE code generation in the test itself, where
// the processor has SSE (a 32-bit one may not).
inline constexpr unsigned flushBits = 0x8040U;   // MXCSR's flush-to-zero and denormals-are-zero
inline constexpr unsigned upwardBits = 0x4000U;  // its rounding control, toward +infinity
inline bool hasMxcsr() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse") != 0;
}
inline unsigned mxcsr() {
  unsigned value = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}
inline bool flushToZero() { return hasMxcsr() && (mxcsr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  if (!hasMxcsr()) {
    return;
  }
  const unsigned value = on ? mxcsr() | flushBits : mxcsr() & ~flushBits;
  __asm__ volatile("ldmxcsr %0" : : "m"(value));
}
#elif defined(__aarch64__)
inline constexpr std::uint64_t flushBits = 1U << 24U;   // FPCR's flush-to-zero
inline constexpr std::uint64_t upwardBits = 1U << 22U;  // its rounding mode, toward +infinity
// FEAT_AFP's flush-inputs-to-zero (FIZ) and alternate handling (AH), of Armv8.7 on.
inline constexpr std::uint64_t otherModeBits = 0x3U;
inline std::uint64_t fpcr() {
  std::uint64_t value = 0;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return value;
}
inline bool flushToZero() { return (fpcr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  const std::uint64_t value = on ? fpcr() | flushBits : fpcr() & ~flushBits;
  __asm__ volatile("msr fpcr, %0" : : "r"(value));
}
#elif defined(__arm__) && defined(__ARM_FP) && !defined(__SOFTFP__)
inline constexpr std::uint32_t flushBits = 1U << 24U;   // FPSCR's flush-to-zero
inline constexpr std::uint32_t upwardBits = 1U << 22U;  // its rounding mode, toward +infinity
inline std::uint32_t fpscr() {
  std::uint32_t value = 0;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(value));
  return value;
}
inline bool flushToZero() { return (fpscr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  const std::uint32_t value = on ? fpscr() | flushBits : fpscr() & ~flushBits;
  __asm__ volatile("vmsr fpscr, %0" : : "r"(value));
}
#elif defined(__powerpc__) && !defined(_SOFT_FLOAT)
// FPSCR's non-IEEE mode, bit 29 as the instructions number it (from the left of its 32 bits), and
// its rounding mode, toward +infinity.
inline constexpr std::uint64_t flushBits = 0x4U;
inline constexpr std::uint64_t upwardBits = 0x2U;
inline bool flushToZero() {
  double value = 0;
  __asm__ volatile("mffs %0" : "=d"(value));
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & flushBits) != 0;
}
inline void setFlushToZero(bool on) {
  if (on) {
    __asm__ volatile("mtfsb1 29");
  } else {
    __asm__ volatile("mtfsb0 29");
  }
}
#elif defined(__mips__) && defined(__mips_hard_float)
inline constexpr std::uint32_t flushBits = 1U << 24U;  // FCSR's flush-to-zero (FS)
inline constexpr std::uint32_t upwardBits = 0x2U;      // its rounding mode, toward +infinity
inline std::uint32_t fcsr() {
  std::uint32_t value = 0;
  __asm__ volatile("cfc1 %0, $31" : "=r"(value));
  return value;
}
inline bool flushToZero() { return (fcsr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  const std::uint32_t value = on ? fcsr() | flushBits : fcsr() & ~flushBits;
  __asm__ volatile("ctc1 %0, $31" : : "r"(value));
}
#elif defined(__sparc__) && !defined(_SOFT_FLOAT)
inline constexpr std::uint32_t flushBits = 1U << 22U;   // FSR's non-standard arithmetic (NS)
inline constexpr std::uint32_t upwardBits = 2U << 30U;  // its rounding direction, toward +infinity
inline std::uint32_t fsr() {
  std::uint32_t value = 0;
  __asm__ volatile("st %%fsr, %0" : "=m"(value));
  return value;
}
inline bool flushToZero() { return (fsr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  const std::uint32_t value = on ? fsr() | flushBits : fsr() & ~flushBits;
  __asm__ volatile("ld %0, %%fsr" : : "m"(value));
}
#elif defined(__hppa__) && !defined(_SOFT_FLOAT)
// The FPSR, the left half of fr0: its D bit, which takes subnormal operands and results as zero,
// and its rounding mode, toward +infinity (bits 5, and 9 and 10, as a 32-bit word counts them).
inline constexpr std::uint32_t flushBits = 1U << 5U;
inline constexpr std::uint32_t upwardBits = 2U << 9U;
inline std::uint32_t fpsr() {
  std::uint64_t fr0 = 0;
  __asm__ volatile("fstd %%fr0,0(%1)\n\tfldd 0(%1),%%fr0" : "=m"(fr0) : "r"(&fr0));
  return static_cast<std::uint32_t>(fr0 >> 32U);
}
inline bool flushToZero() { return (fpsr() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  std::uint64_t fr0 = 0;
  __asm__ volatile("fstd %%fr0,0(%1)" : "=m"(fr0) : "r"(&fr0));
  const std::uint64_t bit = std::uint64_t{flushBits} << 32U;
  fr0 = on ? fr0 | bit : fr0 & ~bit;
  __asm__ volatile("fldd 0(%1),%%fr0" : : "m"(fr0), "r"(&fr0));
}
#elif defined(__alpha__)
// The system's control word: denormal operands and underflowed results mapped to zero, as
// -ffast-math's start-up code sets them. Its C library functions, by their symbols, since they
// are declared without C linkage in C++. And the processor's FPCR, which a program may set
// without the system: denormal operands to zero (DNZ) and underflowed results to zero (UNDZ).
inline constexpr unsigned long flushBits = 0x3000U;
inline constexpr unsigned long upwardBits = 0;  // each operation names its own rounding
inline constexpr std::uint64_t registerFlushBits = std::uint64_t{1} << 47U | std::uint64_t{1}
                                                                                 << 60U;
inline std::uint64_t fpcr() {
  double value = 0;
  __asm__ volatile("excb\n\tmf_fpcr %0" : "=f"(value));
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline bool registerFlush() { return (fpcr() & registerFlushBits) != 0; }
inline void setRegisterFlush(bool on) {
  const std::uint64_t bits = on ? fpcr() | registerFlushBits : fpcr() & ~registerFlushBits;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  __asm__ volatile("mt_fpcr %0\n\texcb" : : "f"(value));
}
#define COMPUTATIONS_TESTS_REGISTER_FLUSH 1  // NOLINT(cppcoreguidelines-macro-usage): read by #if
unsigned long ieeeGetFpControl() noexcept __asm__("__ieee_get_fp_control");
void ieeeSetFpControl(unsigned long control) noexcept __asm__("__ieee_set_fp_control");
inline bool flushToZero() { return (ieeeGetFpControl() & flushBits) != 0; }
inline void setFlushToZero(bool on) {
  const unsigned long control = ieeeGetFpControl();
  ieeeSetFpControl(on ? control | flushBits : control & ~flushBits);
}
#else
inline constexpr unsigned flushBits = 0;
inline constexpr unsigned upwardBits = 0;
inline bool flushToZero() { return false; }
inline void setFlushToZero(bool /*on*/) {}
#endif

#if !defined(__aarch64__)
inline constexpr unsigned otherModeBits = 0;
#endif
#if !defined(COMPUTATIONS_TESTS_REGISTER_FLUSH)
inline bool registerFlush() { return false; }
inline void setRegisterFlush(bool /*on*/) {}
#endif

// Whether the processor keeps the mode: qemu's PowerPC ignores non-IEEE mode.
inline bool canFlushToZero() {
  setFlushToZero(true);
  const bool kept = flushToZero();
  setFlushToZero(false);
  return kept;
}

// Whether the C library can set the rounding mode: without an FPU it keeps the default one only,
// and Emscripten's says it set any mode while keeping that one.
inline bool canRound(int rounding) {
  const bool settable = std::fesetround(rounding) == 0 && std::fegetround() == rounding;
  std::fesetround(FE_TONEAREST);
  return settable;
}

inline bool canFlushInRegister() {
  setRegisterFlush(true);
  const bool kept = registerFlush();
  setRegisterFlush(false);
  return kept;
}

// Whether this processor has the environment: its rounding mode, and flush-to-zero if asked.
inline bool available(const Environment& environment) {
  return canRound(environment.rounding) && (!environment.flushToZero || canFlushToZero()) &&
         (!environment.registerFlush || canFlushInRegister());
}

// Sets the environment in the calling thread.
// The register's flush first, since on Alpha the system's control word sets it too.
inline void set(const Environment& environment) {
  std::fesetround(environment.rounding);
  setRegisterFlush(false);
  setFlushToZero(environment.flushToZero);
  if (environment.registerFlush) {
    setRegisterFlush(true);
  }
}

}  // namespace testenvironment

#endif

#endif  // COMPUTATIONS_TESTS_SUPPORT_ENVIRONMENT_H
