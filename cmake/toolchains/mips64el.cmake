# mips64el Linux (the n64 ABI, little-endian), with Debian's mips64el-linux-gnuabi64-g++; run
# under qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(COMPUTATIONS_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(COMPUTATIONS_CROSS_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
