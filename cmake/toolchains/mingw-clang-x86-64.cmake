# Windows on AMD64 with Clang for MinGW-w64, with the headers and libraries of Debian's
# x86_64-w64-mingw32 cross compiler; run under wine64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(COMPUTATIONS_MINGW_TRIPLE x86_64-w64-mingw32)
set(COMPUTATIONS_MINGW_CLANG ON)
set(COMPUTATIONS_MINGW_WINE /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw/mingw.cmake)
