# armel Linux (ARMv5, the soft-float ABI), with Debian's arm-linux-gnueabi-g++; run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(COMPUTATIONS_CROSS_TRIPLE arm-linux-gnueabi)
set(COMPUTATIONS_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
