# CMake package configuration of computations: the library needs nothing else, so this is only the
# exported target, computations::computations.
include("${CMAKE_CURRENT_LIST_DIR}/computations-targets.cmake")
