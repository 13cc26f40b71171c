# sparc64 Linux with Clang, with the headers and libraries of Debian's sparc64-linux-gnu-g++; run
# under qemu-sparc64.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(COMPUTATIONS_CROSS_TRIPLE sparc64-linux-gnu)
set(COMPUTATIONS_CROSS_CLANG ON)
set(COMPUTATIONS_CROSS_QEMU qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
