# The board support of the MPS2 toolchain files, read after the top-level project(): the
# processor's options for every target, and the start-up code and linker script for every
# program.
# Nothing for the projects of CMake's own checks, or for projects inside the top-level one, which
# inherit its options.
if(NOT PROJECT_IS_TOP_LEVEL OR CMAKE_PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE")
  return()
endif()
add_compile_options(${COMPUTATIONS_MPS2_OPTIONS}
  # newlib declares the POSIX functions GoogleTest uses only when asked; strict C++ hides them.
  -D_POSIX_C_SOURCE=200809L)
add_link_options(${COMPUTATIONS_MPS2_OPTIONS} --specs=rdimon.specs
  -T ${CMAKE_CURRENT_LIST_DIR}/mps2.ld)
add_library(computations_mps2_startup STATIC ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
link_libraries(computations_mps2_startup)
