# 32-bit PowerPC Linux, with Debian's powerpc-linux-gnu-g++; run under qemu-ppc.
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(COMPUTATIONS_CROSS_TRIPLE powerpc-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
