# mips64 Linux (the n64 ABI, big-endian), with Debian's mips64-linux-gnuabi64-g++; run under
# qemu-mips64.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(COMPUTATIONS_CROSS_TRIPLE mips64-linux-gnuabi64)
set(COMPUTATIONS_CROSS_QEMU qemu-mips64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
