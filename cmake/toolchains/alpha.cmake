# Alpha Linux, with Debian's alpha-linux-gnu-g++; run under qemu-alpha.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(COMPUTATIONS_CROSS_TRIPLE alpha-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-alpha)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
