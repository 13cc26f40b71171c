# hppa Linux (PA-RISC), with Debian's hppa-linux-gnu-g++; run under qemu-hppa.
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(COMPUTATIONS_CROSS_TRIPLE hppa-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-hppa)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
