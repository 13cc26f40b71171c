# MIPS64 release 6 Linux (n64), with Debian's mipsisa64r6-linux-gnuabi64-g++; run under qemu-mips64.
set(CMAKE_SYSTEM_PROCESSOR mipsisa64r6)
set(COMPUTATIONS_CROSS_TRIPLE mipsisa64r6-linux-gnuabi64)
set(COMPUTATIONS_CROSS_QEMU qemu-mips64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
