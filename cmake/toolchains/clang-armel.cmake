# A toolchain of the registry of processors (platforms/*.json): the one named as this file is.
include(${CMAKE_CURRENT_LIST_DIR}/common/registry.cmake)
