# Shared part of the Linux toolchain files (common/registry.cmake reads their facts): Debian's
# cross compiler for COMPUTATIONS_CROSS_TRIPLE (GCC, or Clang where COMPUTATIONS_CROSS_CLANG is on,
# with that GCC's headers and libraries), its libraries under /usr/<triple>, and the command that
# runs what it builds (COMPUTATIONS_CROSS_EMULATOR: qemu-user, or the i686 libraries' own dynamic
# loader on this machine), so that ctest runs the same tests there. Without one the toolchain
# compiles only, and CMake's checks do not link.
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
# on (pentium2, a 32-bit x86 without SSE): its option follows qemu's name.
set(computations_emulator ${COMPUTATIONS_CROSS_EMULATOR})
if(COMPUTATIONS_QEMU_CPU)
  list(GET computations_emulator 0 computations_runner)
  get_filename_component(computations_runner "${computations_runner}" NAME)
  if(NOT computations_runner MATCHES "^qemu-")
    message(FATAL_ERROR "computations: COMPUTATIONS_QEMU_CPU names qemu's processor, and this "
      "toolchain runs its programs with ${computations_runner}, not qemu")
  endif()
  list(INSERT computations_emulator 1 -cpu ${COMPUTATIONS_QEMU_CPU})
  unset(computations_runner)
endif()
if(computations_emulator)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${computations_emulator})
else()
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
endif()
unset(computations_emulator)
# Debian builds each glibc for one float ABI, whose headers then ask, under another (a soft-float
# option, compiled only since no libc here links it), for a list of the functions glibc leaves
# unimplemented: glibc-stubs/ holds those lists, empty, as nothing compiled here reads them.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR}/../glibc-stubs)
set(CMAKE_FIND_ROOT_PATH /usr/${COMPUTATIONS_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/../common/find-roots.cmake)
