# The library promises every result as a fixed sequence of separately rounded binary64 operations.
# Compilers break that by default or when asked: GCC fuses a multiplication and the addition that
# follows into one FMA wherever the processor has one (and ignores the standard pragma that would
# stop it), Clang fuses within an expression, fast-math reorders, replaces divisions by reciprocal
# multiplications and assumes away NaNs and infinities, and x87 arithmetic carries 80-bit
# intermediates. Target options come after CMAKE_CXX_FLAGS and directory options on the command
# line, so these win over whatever a user adds; together they undo every part of -ffast-math that
# touches arithmetic (-fno-fast-math would too, but makes Clang warn when it follows -ffast-math).
# What they cannot undo, the source refuses with #error.

string(REGEX MATCH "^([xX]86_64|AMD64|amd64|i[3-6]86|x86)$" COMPUTATIONS_TARGET_IS_X86 "${CMAKE_SYSTEM_PROCESSOR}")

function(computations_exact_math target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:
      -fno-unsafe-math-optimizations -fno-associative-math -fno-reciprocal-math
      -fno-finite-math-only -fsigned-zeros -ffp-contract=off>)
  # 32-bit x86 defaults to x87; SSE2 rounds each double operation to double. On x86-64 SSE2 is
  # already the default and this only undoes a user's -mfpmath=387.
  if(COMPUTATIONS_TARGET_IS_X86)
    target_compile_options(${target} PRIVATE
      $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-msse2 -mfpmath=sse>)
  endif()
endfunction()
