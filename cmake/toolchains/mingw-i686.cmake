# Windows on x86 (i686, x87 by default) with MinGW-w64 GCC, Debian's i686-w64-mingw32-g++; run under
# the 32-bit wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(COMPUTATIONS_MINGW_TRIPLE i686-w64-mingw32)
set(COMPUTATIONS_MINGW_WINE /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw/mingw.cmake)
