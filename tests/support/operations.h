// The four operations of the library's own binary64 arithmetic, by name (hardware.h has the same
// operations on the processor's doubles, for the tests that hold the one against the other).

#ifndef COMPUTATIONS_TESTS_SUPPORT_OPERATIONS_H
#define COMPUTATIONS_TESTS_SUPPORT_OPERATIONS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "binary64.h"

namespace testoperations {

enum class Operation { add, subtract, multiply, divide };

inline constexpr std::array<Operation, 4> all = {Operation::add, Operation::subtract,
                                                 Operation::multiply, Operation::divide};

inline const char* name(Operation operation) {
  constexpr std::array<const char*, 4> names = {"add", "subtract", "multiply", "divide"};
  return names.at(static_cast<std::size_t>(operation));
}

// The library's own operation on two bit patterns.
inline std::uint64_t own(Operation operation, std::uint64_t a, std::uint64_t b) {
  using computation::binary64::Double;
  switch (operation) {
    case Operation::add:
      return computation::binary64::add<Double>(a, b);
    case Operation::subtract:
      return computation::binary64::subtract<Double>(a, b);
    case Operation::multiply:
      return computation::binary64::multiply<Double>(a, b);
    case Operation::divide:
      return computation::binary64::divide<Double>(a, b);
  }
  return 0;
}

}  // namespace testoperations

#endif  // COMPUTATIONS_TESTS_SUPPORT_OPERATIONS_H
