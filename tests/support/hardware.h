// The four operations on the processor's doubles, as the library computes them where it computes
// with the processor's arithmetic: each rounded once to nearest whatever flags compile the test
// (Alpha's static rounding modes, -mfp-rounding-mode=c, among them), so that the library's own
// arithmetic is held to binary64's results, not to the flags'. Where the library computes with its
// own arithmetic, the compiler's own double operations, on operands it cannot see (volatile).

#ifndef COMPUTATIONS_TESTS_SUPPORT_HARDWARE_H
#define COMPUTATIONS_TESTS_SUPPORT_HARDWARE_H

#include "operations.h"
#include "target.h"

#if !COMPUTATIONS_OWN_ARITHMETIC
#define COMPUTATIONS_TARGET testhardware
#include "arithmetic-inl.h"
#undef COMPUTATIONS_TARGET
#endif

namespace testoperations {

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the operands, in the operation's order
inline double hardware(Operation operation, double a, double b) {
  const volatile double x = a;
  const volatile double y = b;
#if !COMPUTATIONS_OWN_ARITHMETIC
  namespace processor = computation::testhardware;
  switch (operation) {
    case Operation::add:
      return processor::add(x, y);
    case Operation::subtract:
      return processor::subtract(x, y);
    case Operation::multiply:
      return processor::multiply(x, y);
    case Operation::divide:
      return processor::divide(x, y);
  }
#else
  switch (operation) {
    case Operation::add:
      return x + y;
    case Operation::subtract:
      return x - y;
    case Operation::multiply:
      return x * y;
    case Operation::divide:
      return x / y;
  }
#endif
  return 0;
}

}  // namespace testoperations

#endif  // COMPUTATIONS_TESTS_SUPPORT_HARDWARE_H
