# mips Linux (32-bit, big-endian), with Debian's mips-linux-gnu-g++; run under qemu-mips.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(COMPUTATIONS_CROSS_TRIPLE mips-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
