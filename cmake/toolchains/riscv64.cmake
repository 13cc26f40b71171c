# riscv64 Linux, with Debian's riscv64-linux-gnu-g++; run under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(COMPUTATIONS_CROSS_TRIPLE riscv64-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
