// Start-up code for programs on the MPS2 boards: the vector table, a reset handler that turns the
// FPU on where the processor has one and enters newlib's start-up (which sets up the stack and
// heap and takes the command line through semihosting), the system calls that newlib leaves to
// the board and that the programs here never make, and on a Cortex-M0 the one atomic operation
// that GoogleTest needs of the compiler's runtime, which has none for it.

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {

extern char computations_mps2_stack_top[];  // mps2.ld
void _start();                              // newlib's start-up

[[noreturn]] void computations_mps2_reset() {
#if defined(__ARM_FP)
  // The FPU is off after reset: give coprocessors 10 and 11 full access (CPACR), and wait for
  // that to take effect before the first floating-point instruction.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr): a
  // register
  *reinterpret_cast<volatile std::uint32_t*>(0xE000ED88U) |= 0xFU << 20U;
  __asm__ volatile("dsb\n\tisb" ::: "memory");
#endif
  _start();
  for (;;) {
  }
}

// The initial stack pointer and the reset handler: all that a program that raises no exception
// needs of the table, which the processor reads as two words at address 0.
// NOLINTBEGIN(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays,cppcoreguidelines-pro-type-reinterpret-cast)
__attribute__((section(".vectors"), used)) const std::uintptr_t computations_mps2_vectors[2] = {
    reinterpret_cast<std::uintptr_t>(computations_mps2_stack_top),
    reinterpret_cast<std::uintptr_t>(&computations_mps2_reset)};
// NOLINTEND(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays,cppcoreguidelines-pro-type-reinterpret-cast)

// Linked in by libstdc++ and GoogleTest, never called here: there is no entropy source, working
// folder or file descriptor table to give.
int getentropy(void* /*buffer*/, std::size_t /*length*/) {
  errno = ENOSYS;
  return -1;
}
int mkdir(const char* /*path*/, mode_t /*mode*/) {
  errno = ENOSYS;
  return -1;
}
char* getcwd(char* /*buffer*/, std::size_t /*size*/) {
  errno = ENOSYS;
  return nullptr;
}
int dup(int /*descriptor*/) {
  errno = ENOSYS;
  return -1;
}
int dup2(int /*descriptor*/, int /*other*/) {
  errno = ENOSYS;
  return -1;
}

#if defined(__ARM_ARCH_6M__)
// ARMv6-M (Cortex-M0) has no exclusive loads and stores, so GCC calls this for GoogleTest's
// reference counts. The programs here run one thread and no interrupt handler: a plain read and
// write is atomic.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the name GCC calls
unsigned int __atomic_fetch_sub_4(volatile void* where, unsigned int value, int /*order*/) {
  auto* word = static_cast<volatile unsigned int*>(where);
  const unsigned int old = *word;
  *word = old - value;
  return old;
}
#endif

// newlib asks the host whether standard output is a terminal when a program first writes to it,
// and QEMU's semihosting keeps that question's ENOTTY as the errno it gives every later failed
// call, a failed write's among them: a full disk said "Not a character device". Given its buffer
// before main, standard output asks nothing, and a write that fails leaves errno as the host
// gives it.
// If it fails, newlib buffers standard output as before.
__attribute__((constructor)) void computations_mps2_buffer_stdout() {
  static std::array<char, BUFSIZ> buffer;
  static_cast<void>(std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size()));
}
}
