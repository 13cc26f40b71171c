# MIPS32 release 6 Linux, with Debian's mipsisa32r6-linux-gnu-g++; run under qemu-mips.
set(CMAKE_SYSTEM_PROCESSOR mipsisa32r6)
set(COMPUTATIONS_CROSS_TRIPLE mipsisa32r6-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
