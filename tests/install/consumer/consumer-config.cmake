# The consumer's own package, as a parent project that exports a library linking computations
# writes it: its users find computations too.
include(CMakeFindDependencyMacro)
find_dependency(computations 1.0 CONFIG)
include("${CMAKE_CURRENT_LIST_DIR}/consumer-targets.cmake")
