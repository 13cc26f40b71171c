# ppc64el Linux with Clang, with the headers and libraries of Debian's powerpc64le-linux-gnu-g++;
# run under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(COMPUTATIONS_CROSS_TRIPLE powerpc64le-linux-gnu)
set(COMPUTATIONS_CROSS_CLANG ON)
set(COMPUTATIONS_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
