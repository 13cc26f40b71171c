# Windows on AMD64 with MinGW-w64 GCC, Debian's x86_64-w64-mingw32-g++; run under wine64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(COMPUTATIONS_MINGW_TRIPLE x86_64-w64-mingw32)
set(COMPUTATIONS_MINGW_WINE /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw/mingw.cmake)
