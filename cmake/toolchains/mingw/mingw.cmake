# Shared part of the toolchain files for Windows with MinGW-w64: Debian's cross compiler for
# COMPUTATIONS_MINGW_TRIPLE (GCC, or Clang where COMPUTATIONS_MINGW_CLANG is on), the MinGW-w64
# headers and libraries, and Wine to run what it builds (COMPUTATIONS_MINGW_WINE), so that ctest
# runs the same tests there. Programs and DLLs have their runtime libraries (libgcc, libstdc++,
# winpthreads) linked in, so that Wine needs none of MinGW's DLLs to run them; the posix flavour
# of the compilers gives std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(triple ${COMPUTATIONS_MINGW_TRIPLE})
if(COMPUTATIONS_MINGW_CLANG)
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${triple})
  set(CMAKE_CXX_COMPILER_TARGET ${triple})
  # Clang finds the MinGW-w64 headers but not the libstdc++ that Debian's GCC cross compiler
  # brings for them: its headers, whatever flags the user sets, and its libraries, with
  # winpthreads, which that libstdc++ needs.
  file(GLOB gcc_folders /usr/lib/gcc/${triple}/*-posix)
  list(GET gcc_folders 0 gcc)
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    ${gcc}/include/c++ ${gcc}/include/c++/${triple} ${gcc}/include/c++/backward)
  set(link_init "-L${gcc} -pthread ")
  # That libstdc++ compares type_info out of line, in its own tinfo.o, as GCC for MinGW predefines
  # __GXX_TYPEINFO_EQUALITY_INLINE to 0; Clang does not, so its <typeinfo> defines the comparison
  # inline too. Unoptimised, a program then holds both copies, and the static link refuses it.
  set(CMAKE_CXX_FLAGS_INIT "-D__GXX_TYPEINFO_EQUALITY_INLINE=0")
else()
  set(CMAKE_C_COMPILER ${triple}-gcc-posix)
  set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
  set(link_init "")
endif()
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_init}-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_init}-static")
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
include(${CMAKE_CURRENT_LIST_DIR}/../common/find-roots.cmake)
# Wine, in a prefix of the build's own, with the build's folder on its PATH for the DLLs.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run ${COMPUTATIONS_MINGW_WINE}
  ${CMAKE_BINARY_DIR})
