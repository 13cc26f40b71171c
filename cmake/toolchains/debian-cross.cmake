# Shared part of the cross toolchain files: Debian's cross compiler for COMPUTATIONS_CROSS_TRIPLE
# (GCC, or Clang where COMPUTATIONS_CROSS_CLANG is on, with that GCC's headers and libraries), its
# libraries under /usr/<triple>, and qemu-user to run what it builds (COMPUTATIONS_CROSS_QEMU, the
# emulator and its options), so that ctest runs the same tests under emulation. Without an
# emulator the toolchain compiles only, and CMake's checks do not link.
set(CMAKE_SYSTEM_NAME Linux)
# A C compiler too, for the C that GoogleTest's project enables.
if(COMPUTATIONS_CROSS_CLANG)
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${COMPUTATIONS_CROSS_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${COMPUTATIONS_CROSS_TRIPLE})
  # The GNU binutils of the triple read the objects: LLVM 14's objdump decodes only the
  # instructions of the processor it is told, and shows others (SPARC's fused multiply-adds,
  # s390x's vector rounding) as <unknown>, which the audit cannot see into.
  find_program(CMAKE_OBJDUMP ${COMPUTATIONS_CROSS_TRIPLE}-objdump)
  find_program(CMAKE_NM ${COMPUTATIONS_CROSS_TRIPLE}-nm)
else()
  set(CMAKE_C_COMPILER ${COMPUTATIONS_CROSS_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${COMPUTATIONS_CROSS_TRIPLE}-g++)
endif()
# COMPUTATIONS_QEMU_CPU names the processor qemu emulates, where its default is not the one to test
# on (pentium2, a 32-bit x86 without SSE).
if(COMPUTATIONS_QEMU_CPU)
  set(computations_qemu_cpu -cpu ${COMPUTATIONS_QEMU_CPU})
endif()
if(COMPUTATIONS_CROSS_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${COMPUTATIONS_CROSS_QEMU} ${computations_qemu_cpu} -L /usr/${COMPUTATIONS_CROSS_TRIPLE})
else()
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
endif()
# Debian builds each glibc for one float ABI, whose headers then ask, under another (a soft-float
# option, compiled only since no libc here links it), for a list of the functions glibc leaves
# unimplemented: glibc-stubs/ holds those lists, empty, as nothing compiled here reads them.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR}/glibc-stubs)
set(CMAKE_FIND_ROOT_PATH /usr/${COMPUTATIONS_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/common/find-roots.cmake)
