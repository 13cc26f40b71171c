# ppc64 Linux (big-endian), with Debian's powerpc64-linux-gnu-g++; run under qemu-ppc64.
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(COMPUTATIONS_CROSS_TRIPLE powerpc64-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
