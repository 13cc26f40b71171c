# The library promises every result as a fixed sequence of separately rounded binary64 operations.
# Its sources hold that themselves against whatever flags compile them, computing with the
# library's own integer arithmetic where the processor's would not round once, and refuse only
# the options whose purpose is other results (see src/target.h); the options here are a second
# line of defence for the files this build compiles. Compilers break the promise by default or
# when asked: GCC fuses a multiplication and the addition that follows into one FMA wherever the
# processor has one, Clang fuses within an expression, fast-math reorders, replaces divisions by
# reciprocal multiplications and assumes away NaNs and infinities, and x87 arithmetic carries
# 80-bit intermediates. Target options come after CMAKE_CXX_FLAGS and directory options on the
# command line, so these win over whatever a user adds; together they undo every part of
# -ffast-math that touches arithmetic (-fno-fast-math would too, but makes Clang warn when it
# follows -ffast-math).

# Only compilers whose inline assembly the sources rely on, and whose options these are, are
# proven; any other (MSVC, or IntelLLVM, whose default floating-point model is a fast one) would
# build the library with none of this and no word.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  message(FATAL_ERROR "computations: the results are proven exact with GCC and Clang only; "
    "${CMAKE_CXX_COMPILER_ID} is not supported. Configure with CMAKE_CXX_COMPILER=g++ or clang++.")
endif()

# x86 doubles are rounded once only in SSE2 arithmetic; a 32-bit build on x87 computes on SSE2
# where the processor has it, chosen at run time, and with the library's own arithmetic, exact
# but slower, where it has not. So where the target has SSE2 (always on x86-64; on 32-bit x86
# when the user's flags enable it, as -msse2 or an -march do) the library's doubles are computed
# in it, which undoes a user's -mfpmath=387 too. No option is added that would raise the target's
# baseline: a 32-bit build without SSE2 runs on any i686. The question
# is put to the compiler, with the user's flags, which knows its target (-m32, --target=, several
# macOS architectures at once), rather than read from the host's name.
#
# Each question below is compiled as the library is: with the user's flags (CMAKE_CXX_FLAGS, which
# the checks pass on) and the options a toolchain file gives every target before this file is read
# (the microcontrollers' -mcpu and -mfpu, which decide their arithmetic); options written as
# generator expressions, which a check cannot evaluate, are left out.
include(CheckCXXSourceCompiles)
get_directory_property(computations_target_options COMPILE_OPTIONS)
list(FILTER computations_target_options EXCLUDE REGEX "\\$<")
block()
  # Compiled only, not linked: a cross build may have no libraries to link with yet.
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  string(JOIN " " CMAKE_REQUIRED_FLAGS ${computations_target_options})
  check_cxx_source_compiles([[
#if !defined(__i386__) && !defined(__x86_64__)
#error "not x86"
#endif
int main() { return 0; }
]] COMPUTATIONS_TARGET_IS_X86)
  check_cxx_source_compiles([[
#if !defined(__SSE2__)
#error "no SSE2"
#endif
int main() { return 0; }
]] COMPUTATIONS_TARGET_HAS_SSE2)
endblock()

set(COMPUTATIONS_EXACT_MATH_OPTIONS
  -fno-unsafe-math-optimizations -fno-associative-math -fno-reciprocal-math
  -fno-finite-math-only -fsigned-zeros -ffp-contract=off)
if(COMPUTATIONS_TARGET_IS_X86 AND COMPUTATIONS_TARGET_HAS_SSE2)
  list(APPEND COMPUTATIONS_EXACT_MATH_OPTIONS -mfpmath=sse)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  # WebAssembly has no floating-point exceptions, and Clang warns that -fno-unsafe-math-
  # optimizations, which also asks for them, is overridden; the options after it undo the rest.
  list(REMOVE_ITEM COMPUTATIONS_EXACT_MATH_OPTIONS -fno-unsafe-math-optimizations)
endif()

function(computations_exact_math target)
  target_compile_options(${target} PRIVATE ${COMPUTATIONS_EXACT_MATH_OPTIONS})
endfunction()

# A program of the project's own (the demo, the tests, the benchmarks), compiled with the same
# options as the library and linked without the start-up code that the fast-math options bring
# (crtfastmath, which turns flush-to-zero on for the whole process): so that a fast-math option
# in the user's flags is undone for every target of the project alike, as it is for the library.
# The drivers link that code for -ffast-math, -funsafe-math-optimizations and -Ofast on the link
# line; the first two are undone by their negative options after them, -Ofast only by another
# optimisation level, which for a link with link-time optimisation is -Ofast's own, -O3.
set(COMPUTATIONS_EXACT_LINK_OPTIONS -fno-fast-math -fno-unsafe-math-optimizations)
foreach(config IN ITEMS "" ${CMAKE_CONFIGURATION_TYPES} ${CMAKE_BUILD_TYPE})
  string(TOUPPER "${config}" upper)
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
  if(flags MATCHES "(^| )-Ofast( |$)")
    if(config STREQUAL "")
      list(APPEND COMPUTATIONS_EXACT_LINK_OPTIONS -O3)
      break()
    endif()
    list(APPEND COMPUTATIONS_EXACT_LINK_OPTIONS $<$<CONFIG:${config}>:-O3>)
  endif()
endforeach()
function(computations_exact_program target)
  computations_exact_math(${target})
  target_link_options(${target} PRIVATE ${COMPUTATIONS_EXACT_LINK_OPTIONS})
  # On WebAssembly they catch exceptions too, which Emscripten's programs otherwise leave
  # uncaught: the demo reports exhausted memory by catching one.
  if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    target_compile_options(${target} PRIVATE -fexceptions)
    target_link_options(${target} PRIVATE -fexceptions)
  endif()
endfunction()

# Whether the user's flags carry an option that the sources refuse when compiled by hand without
# this project's options (fast-math, -ffinite-math-only), as the tests that compile them so ask.
block()
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  string(JOIN " " CMAKE_REQUIRED_FLAGS ${computations_target_options})
  set(CMAKE_REQUIRED_QUIET ON)
  unset(COMPUTATIONS_USER_FLAGS_WITHOUT_FAST_MATH CACHE)
  check_cxx_source_compiles([[
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "fast-math"
#endif
int main() { return 0; }
]] COMPUTATIONS_USER_FLAGS_WITHOUT_FAST_MATH)
endblock()

# Which arithmetic the library's sources choose with these options, this compiler and the user's
# flags, for this processor (src/target.h): "processor", "own", or "own+sse2" where a 32-bit x86
# build on x87 takes SSE2 at run time, in COMPUTATIONS_ARITHMETIC.
block()
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  string(JOIN " " CMAKE_REQUIRED_FLAGS ${computations_target_options}
    ${COMPUTATIONS_EXACT_MATH_OPTIONS})
  set(CMAKE_REQUIRED_INCLUDES ${PROJECT_SOURCE_DIR}/src)
  # The library's standard, which a compiler's default (C++14 for Clang 14) would refuse.
  set(CMAKE_CXX_STANDARD 17)
  if(COMPUTATIONS_FORCE_OWN_ARITHMETIC)
    set(CMAKE_REQUIRED_DEFINITIONS -DCOMPUTATIONS_FORCE_OWN_ARITHMETIC)
  endif()
  set(CMAKE_REQUIRED_QUIET ON)
  # Asked again on every configure: the answer changes with the flags and the option.
  unset(COMPUTATIONS_CHOOSES_PROCESSOR_ARITHMETIC CACHE)
  unset(COMPUTATIONS_CHOOSES_SSE2_AT_RUN_TIME CACHE)
  check_cxx_source_compiles([[
#include "target.h"
#if COMPUTATIONS_OWN_ARITHMETIC
#error "the library's own arithmetic"
#endif
int main() { return 0; }
]] COMPUTATIONS_CHOOSES_PROCESSOR_ARITHMETIC)
  check_cxx_source_compiles([[
#include "target.h"
#if !COMPUTATIONS_SINGLE_SETS
#error "no set of the processor's arithmetic at run time"
#endif
int main() { return 0; }
]] COMPUTATIONS_CHOOSES_SSE2_AT_RUN_TIME)
  if(COMPUTATIONS_CHOOSES_PROCESSOR_ARITHMETIC)
    set(COMPUTATIONS_ARITHMETIC processor PARENT_SCOPE)
  elseif(COMPUTATIONS_CHOOSES_SSE2_AT_RUN_TIME)
    set(COMPUTATIONS_ARITHMETIC own+sse2 PARENT_SCOPE)
  else()
    set(COMPUTATIONS_ARITHMETIC own PARENT_SCOPE)
  endif()
endblock()
