# armhf Linux, with Debian's arm-linux-gnueabihf-g++; run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(COMPUTATIONS_CROSS_TRIPLE arm-linux-gnueabihf)
set(COMPUTATIONS_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
