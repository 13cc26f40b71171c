# Shared part of the WebAssembly toolchain file (common/registry.cmake reads its facts): Debian's
# Emscripten, its programs run under Node as users start them, node program.js. Programs read and
# write the machine's files through Node (NODERAWFS), as the tests' programs do; their memory
# grows as they need, and they exit with their status. Each is one file, its WebAssembly embedded (SINGLE_FILE): it needs nothing beside
# it wherever it is installed, and this Emscripten's loader, older than the fetch of Node 18 and
# later, would otherwise fetch a separate .wasm file as a URL, and fail.
set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/emcc)
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/em++)
find_program(COMPUTATIONS_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${COMPUTATIONS_NODE})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../common/find-roots.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1")
# The machine code of the audit: LLVM's, which reads WebAssembly objects.
find_program(CMAKE_OBJDUMP NAMES llvm-objdump llvm-objdump-14 REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm llvm-nm-14 REQUIRED)
