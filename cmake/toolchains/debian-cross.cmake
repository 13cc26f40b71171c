# Shared part of the cross toolchain files: Debian's cross compiler for COMPUTATIONS_CROSS_TRIPLE,
# its libraries under /usr/<triple>, and qemu-user to run what it builds, so that ctest runs the
# same tests under emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${COMPUTATIONS_CROSS_TRIPLE}-gcc)  # for the C that GoogleTest's project enables
set(CMAKE_CXX_COMPILER ${COMPUTATIONS_CROSS_TRIPLE}-g++)
# COMPUTATIONS_QEMU_CPU names the processor qemu emulates, where its default is not the one to test
# on (pentium2, a 32-bit x86 without SSE).
if(COMPUTATIONS_QEMU_CPU)
  set(computations_qemu_cpu -cpu ${COMPUTATIONS_QEMU_CPU})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${COMPUTATIONS_CROSS_QEMU} ${computations_qemu_cpu} -L /usr/${COMPUTATIONS_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${COMPUTATIONS_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/common/find-roots.cmake)
