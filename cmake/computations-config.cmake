# CMake package configuration of computations: the libraries need nothing else, so this is only
# the exported targets, computations::computations and computations::bulk.
include("${CMAKE_CURRENT_LIST_DIR}/computations-targets.cmake")
