# m68k Linux (68020 with a 68881 FPU), with Debian's m68k-linux-gnu-g++; run under qemu-m68k.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(COMPUTATIONS_CROSS_TRIPLE m68k-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
