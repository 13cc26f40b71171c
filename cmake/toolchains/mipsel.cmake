# mipsel Linux (32-bit, little-endian), with Debian's mipsel-linux-gnu-g++; run under qemu-mipsel.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(COMPUTATIONS_CROSS_TRIPLE mipsel-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
