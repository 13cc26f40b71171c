# Install rules: the shared libraries (component runtime), the libraries' development files
# (development: headers, archives, the shared libraries' links, CMake package and pkg-config
# modules), the demo (demo) and the documentation (documentation). They are made whenever
# COMPUTATIONS_INSTALL is on, also in a parent project, which needs them to install and export a
# library of its own that links ours.
#
# Every folder is worked out from the GNUInstallDirs folders on each configure, so that a changed
# CMAKE_INSTALL_LIBDIR takes everything with it. A folder given under the configured prefix,
# absolute or not, is taken relative to it: it then follows the prefix given at install time
# (cmake --install --prefix), and the installed tree can be moved, since the CMake package and
# the pkg-config modules find everything from their own place. A folder outside the prefix is
# used as it is.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Directories are created with these permissions whatever the umask of who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# computations_install_dir(VAR DIR): DIR as the install rules take it.
function(computations_install_dir var dir)
  if(IS_ABSOLUTE "${dir}")
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${dir}" NORMALIZE under_prefix)
    if(under_prefix)
      file(RELATIVE_PATH dir "${CMAKE_INSTALL_PREFIX}" "${dir}")
    endif()
  endif()
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()

computations_install_dir(computations_bin_dir "${CMAKE_INSTALL_BINDIR}")
computations_install_dir(computations_lib_dir "${CMAKE_INSTALL_LIBDIR}")
computations_install_dir(computations_include_dir "${CMAKE_INSTALL_INCLUDEDIR}")
computations_install_dir(computations_libexec_dir "${CMAKE_INSTALL_LIBEXECDIR}")
computations_install_dir(computations_data_dir "${CMAKE_INSTALL_DATADIR}")
computations_install_dir(computations_doc_dir "${CMAKE_INSTALL_DOCDIR}")

# The CMake package and the pkg-config modules go beside the archives, where users look for them.
# Archives outside the prefix cannot say where the prefix is, so then the package files go under
# the data folder, where find_package and pkg-config look too, and name the archives absolutely.
if(IS_ABSOLUTE "${computations_lib_dir}")
  set(computations_package_dir "${computations_data_dir}")
else()
  set(computations_package_dir "${computations_lib_dir}")
endif()
set(computations_cmake_dir "${computations_package_dir}/cmake/computations")
set(computations_pkgconfig_dir "${computations_package_dir}/pkgconfig")

set(units computations computations_bulk)
get_property(libraries GLOBAL PROPERTY COMPUTATIONS_LIBRARIES)
foreach(library IN LISTS libraries)
  target_include_directories(${library} PUBLIC $<INSTALL_INTERFACE:${computations_include_dir}>)
endforeach()

# Windows DLLs go with programs, in bin/, their import libraries with the archives.
install(TARGETS ${libraries} EXPORT computations-targets
  ARCHIVE DESTINATION "${computations_lib_dir}" COMPONENT development
  LIBRARY DESTINATION "${computations_lib_dir}" COMPONENT runtime
    NAMELINK_COMPONENT development
  RUNTIME DESTINATION "${computations_bin_dir}" COMPONENT runtime)
install(DIRECTORY include/computation "${PROJECT_BINARY_DIR}/include/computation"
  DESTINATION "${computations_include_dir}" COMPONENT development)
install(EXPORT computations-targets
  NAMESPACE computations::
  DESTINATION "${computations_cmake_dir}"
  COMPONENT development)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/computations-config-version.cmake"
  COMPATIBILITY SameMajorVersion)
configure_package_config_file(cmake/computations-config.cmake.in
  "${PROJECT_BINARY_DIR}/computations-config.cmake"
  INSTALL_DESTINATION "${computations_cmake_dir}" NO_SET_AND_CHECK_MACRO)
install(FILES
  "${PROJECT_BINARY_DIR}/computations-config.cmake"
  "${PROJECT_BINARY_DIR}/computations-config-version.cmake"
  DESTINATION "${computations_cmake_dir}"
  COMPONENT development)

# The pkg-config modules name the prefix from their own folder (${pcfiledir}) wherever that is
# under the prefix, so that the tree can be moved; installed under /usr, as a distribution's
# packages are, they name /usr itself, so that pkg-config knows the system's folders in them and
# leaves them out of the flags it gives. pkg-config splits its fields at blanks, so a blank in an
# absolute folder is escaped, as pkg-config escapes ${pcfiledir} itself.
set(pc_relocatable OFF)
if(IS_ABSOLUTE "${computations_pkgconfig_dir}")
  string(REPLACE " " "\\ " pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX
    BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${computations_pkgconfig_dir}" OUTPUT_VARIABLE pc_up)
  string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
  set(pc_prefix "\${pcfiledir}/${pc_up}")
  set(pc_relocatable ON)
endif()
foreach(kind IN ITEMS lib include)
  if(IS_ABSOLUTE "${computations_${kind}_dir}")
    string(REPLACE " " "\\ " pc_${kind}dir "${computations_${kind}_dir}")
  else()
    set(pc_${kind}dir "\${prefix}/${computations_${kind}_dir}")
  endif()
endforeach()
# One module for each unit, named as its archive is, with a dash.
foreach(unit IN LISTS units)
  string(REPLACE "_" "-" pc_name ${unit})
  set(pc_library ${unit})
  # A program that uses a DLL imports its operations (computation/export.h).
  set(pc_cflags "")
  if(WIN32 AND BUILD_SHARED_LIBS)
    string(TOUPPER " -D${unit}_DLL" pc_cflags)
  endif()
  if(unit STREQUAL "computations")
    set(pc_description "${PROJECT_DESCRIPTION}")
  else()
    set(pc_description "Unit conversions of whole arrays, with the results of computations")
  endif()
  configure_file(cmake/computations.pc.in ${pc_name}.pc @ONLY)
  if(NOT pc_relocatable)
    install(FILES "${PROJECT_BINARY_DIR}/${pc_name}.pc"
      DESTINATION "${computations_pkgconfig_dir}" COMPONENT development)
    continue()
  endif()
  set(relocatable_prefix "${pc_prefix}")
  set(pc_prefix /usr)
  configure_file(cmake/computations.pc.in pkgconfig-usr/${pc_name}.pc @ONLY)
  set(pc_prefix "${relocatable_prefix}")
  # Which one is chosen when the installation runs, by the prefix it runs with.
  install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/?$\")
      set(module \"${PROJECT_BINARY_DIR}/pkgconfig-usr/${pc_name}.pc\")
    else()
      set(module \"${PROJECT_BINARY_DIR}/${pc_name}.pc\")
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${computations_pkgconfig_dir}\"
      TYPE FILE FILES \"\${module}\")
    " COMPONENT development)
endforeach()

# The demo's name is a generic one, which a system-wide command folder cannot take: it goes in a
# folder of the project's own, with the programs that are not for users' PATH.
if(TARGET demo)
  install(TARGETS demo RUNTIME DESTINATION "${computations_libexec_dir}/computations"
    COMPONENT demo)
endif()

install(FILES LICENSE README.md NEWS.md DESTINATION "${computations_doc_dir}" COMPONENT documentation)
