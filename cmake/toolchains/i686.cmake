# i686 Linux, with Debian's i686-linux-gnu-g++; run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(COMPUTATIONS_CROSS_TRIPLE i686-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
