// How a unit calls the copy of a function compiled for the widest instruction set the processor
// has, as Google Highway's dynamic dispatch does: each function has a table of its copies, the
// widest set's first and the baseline's last (sets.h's COMPUTATIONS_FOR_EACH_SET makes it), and a
// pointer that holds, at first, a function that chooses from the table what the processor has
// (machine.h), stores its choice and calls it, and then the copy chosen, through which every
// later call goes: one load and one indirect call. Threads that call at the same time each choose
// the same copy.
//
// Private to the library's sources.

#ifndef COMPUTATIONS_SRC_DISPATCH_H
#define COMPUTATIONS_SRC_DISPATCH_H

#include <array>
#include <cstddef>

#include "machine.h"

namespace computation {
// NOLINTNEXTLINE(cert-dcl59-cpp): internal linkage, so that the archives define nothing else
namespace {

// A copy of a function, and the set it needs: the set's bit (target.h), 0 for the baseline.
template <typename Function>
struct Copy {
  unsigned set;
  Function function;
};

// The widest of the copies whose set the processor has; the baseline's where it has none.
template <typename Function, std::size_t count>
constexpr Function widest(const std::array<Copy<Function>, count>& copies, unsigned has) noexcept {
  for (const Copy<Function>& copy : copies) {
    if ((copy.set & ~has) == 0) {
      return copy.function;
    }
  }
  return copies.back().function;
}

// The copy of the function whose table is copies that the processor takes (through()), chosen at
// the first call. Read and written by the compilers' atomic operations, which unlike <atomic>'s
// define no function of the standard library's in the unit at -O0.
template <const auto& copies, typename Signature>
struct Dispatched;
template <const auto& copies, typename Result, typename... Arguments>
struct Dispatched<copies, Result(Arguments...)> {
  using Function = Result (*)(Arguments...) noexcept;

  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the compiler's atomics, no C varargs
  static Function through() noexcept { return __atomic_load_n(&chosen, __ATOMIC_RELAXED); }

 private:
  static Result first(Arguments... arguments) noexcept {
    const Function taken = widest(copies, machineSets());
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the compiler's atomics, no C varargs
    __atomic_store_n(&chosen, taken, __ATOMIC_RELAXED);
    return taken(arguments...);
  }
  static inline Function chosen = &first;
};

}  // namespace
}  // namespace computation

#endif  // COMPUTATIONS_SRC_DISPATCH_H
