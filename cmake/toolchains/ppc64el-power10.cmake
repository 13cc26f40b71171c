# ppc64el Linux on a POWER10, with Debian's powerpc64le-linux-gnu-g++; run under qemu-ppc64le
# emulating a POWER10, which code built with -mcpu=power10 needs.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(COMPUTATIONS_CROSS_TRIPLE powerpc64le-linux-gnu)
set(COMPUTATIONS_CROSS_QEMU qemu-ppc64le -cpu power10)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
