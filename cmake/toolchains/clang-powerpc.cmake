# 32-bit PowerPC Linux with Clang, with the headers and libraries of Debian's powerpc-linux-gnu-g++;
# compiled only: Clang does not link with those libraries.
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(COMPUTATIONS_CROSS_TRIPLE powerpc-linux-gnu)
set(COMPUTATIONS_CROSS_CLANG ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
