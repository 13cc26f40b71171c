# The board support of the MPS2 toolchain files, read after the top-level project(): the
# processor's options for every target, and the start-up code and linker script for every
# program.
# Nothing for the projects of CMake's own checks, or for projects inside the top-level one, which
# inherit its options.
if(NOT PROJECT_IS_TOP_LEVEL OR CMAKE_PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE")
  return()
endif()
# newlib declares the POSIX functions GoogleTest uses only when asked; strict C++ hides them.
set(computations_mps2_compile_options ${COMPUTATIONS_MPS2_OPTIONS} -D_POSIX_C_SOURCE=200809L)
add_compile_options(${computations_mps2_compile_options})

# The start-up code, built once here, as an archive that every program links: a target of the
# project's would be in the link interface of its libraries, and so in its exported package,
# which is the libraries' alone. The linker script asks for its vector table (EXTERN), so the
# archive is read for it wherever it stands; link options reach programs, not archives.
set(startup ${CMAKE_BINARY_DIR}/mps2-startup/libcomputations_mps2_startup.a)
unset(COMPUTATIONS_MPS2_STARTUP_BUILT CACHE)
try_compile(COMPUTATIONS_MPS2_STARTUP_BUILT ${CMAKE_BINARY_DIR}/mps2-startup
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  COMPILE_DEFINITIONS ${computations_mps2_compile_options}
  CXX_STANDARD 17
  COPY_FILE ${startup}
  OUTPUT_VARIABLE output)
if(NOT COMPUTATIONS_MPS2_STARTUP_BUILT)
  message(FATAL_ERROR "computations: the MPS2 boards' start-up code does not build:\n${output}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
add_link_options(${COMPUTATIONS_MPS2_OPTIONS} --specs=rdimon.specs
  -T ${CMAKE_CURRENT_LIST_DIR}/mps2.ld ${startup})
