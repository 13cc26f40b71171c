# Where a cross build finds what it links, included by each toolchain file once it has named the
# target's own folders in CMAKE_FIND_ROOT_PATH. Libraries, headers and packages are looked for
# under those roots only, so that nothing built for this machine is taken for the target's; the
# prefixes the user names in CMAKE_PREFIX_PATH, on the command line or in the environment, are
# roots too, searched as they are, so that what the user installed for the target is found where
# it was installed. Programs are this machine's.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  file(TO_CMAKE_PATH "$ENV{CMAKE_PREFIX_PATH}" computations_environment_prefixes)
  list(APPEND CMAKE_FIND_ROOT_PATH ${computations_environment_prefixes})
  unset(computations_environment_prefixes)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CMake reads a build folder's toolchain file again on each configure, by the path of the first,
# and calls a CMAKE_TOOLCHAIN_FILE given again on the command line one the project did not use,
# unless something reads it, as this does.
if(CMAKE_TOOLCHAIN_FILE)
endif()
