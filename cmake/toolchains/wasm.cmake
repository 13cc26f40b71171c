# WebAssembly with Debian's Emscripten (emscripten), its programs run under Node (nodejs).
# Programs read and write the machine's files through Node (NODERAWFS), as the tests' programs do;
# their memory grows as they need, and they exit with their status.
set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/wasm/emcc)
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/wasm/em++)
# Debian's Emscripten writes a loader older than Node's own fetch, which Node 18 and later must
# leave out for it.
find_program(COMPUTATIONS_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${COMPUTATIONS_NODE} --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")
# The machine code of the audit: LLVM's, which reads WebAssembly objects.
find_program(CMAKE_OBJDUMP NAMES llvm-objdump llvm-objdump-14 REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm llvm-nm-14 REQUIRED)
