# s390x Linux with Clang, with the headers and libraries of Debian's s390x-linux-gnu-g++; run under
# qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(COMPUTATIONS_CROSS_TRIPLE s390x-linux-gnu)
set(COMPUTATIONS_CROSS_CLANG ON)
set(COMPUTATIONS_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
