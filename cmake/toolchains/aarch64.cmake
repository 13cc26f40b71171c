# aarch64 Linux, with Debian's aarch64-linux-gnu-g++; run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(COMPUTATIONS_CROSS_TRIPLE aarch64-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
