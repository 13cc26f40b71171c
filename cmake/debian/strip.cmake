# Stripped as Debian strips what it ships: the symbols, and the compiler's identification and
# notes (.comment, .note) that the C runtime's start-up objects bring in. Included before the
# targets are made: an install rule strips with the CMAKE_STRIP of the folder that makes its
# target, as that folder has it, and a folder made earlier keeps the strip it saw then.
find_program(COMPUTATIONS_REAL_STRIP NAMES ${CMAKE_STRIP} strip)
mark_as_advanced(COMPUTATIONS_REAL_STRIP)
configure_file(${CMAKE_CURRENT_LIST_DIR}/strip.in debian/strip @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(CMAKE_STRIP "${PROJECT_BINARY_DIR}/debian/strip")
