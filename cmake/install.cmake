# Install rules and packages. The installed tree is relocatable: the CMake package files find
# their prefix from their own place, and so does the pkg-config file (through ${pcfiledir}).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(COMPUTATIONS_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/computations"
  CACHE STRING "Where to install the CMake package files, relative to the prefix")
set(COMPUTATIONS_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  CACHE STRING "Where to install the pkg-config modules, relative to the prefix")

set(units computations computations_bulk)
foreach(unit IN LISTS units)
  target_include_directories(${unit} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(TARGETS ${units} EXPORT computations-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/computation TYPE INCLUDE)
if(TARGET demo)
  install(TARGETS demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES LICENSE README.md TYPE DOC)

install(EXPORT computations-targets
  NAMESPACE computations::
  DESTINATION ${COMPUTATIONS_CMAKE_DIR})
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/computations-config-version.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES
  cmake/computations-config.cmake
  "${PROJECT_BINARY_DIR}/computations-config-version.cmake"
  DESTINATION ${COMPUTATIONS_CMAKE_DIR})

# The .pc paths are relative to the file's own folder whenever the install folders are relative
# to the prefix, which they are unless a user gave absolute ones.
if(IS_ABSOLUTE "${COMPUTATIONS_PKGCONFIG_DIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}"
   OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
  set(pc_libdir "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(pc_includedir "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH pc_up "/prefix/${COMPUTATIONS_PKGCONFIG_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
  set(pc_prefix "\${pcfiledir}/${pc_up}")
  set(pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(pc_includedir "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# One module for each unit, named as its archive is, with a dash.
foreach(unit IN LISTS units)
  string(REPLACE "_" "-" pc_name ${unit})
  set(pc_library ${unit})
  if(unit STREQUAL "computations")
    set(pc_description "${PROJECT_DESCRIPTION}")
  else()
    set(pc_description "Unit conversions of whole arrays, with the results of computations")
  endif()
  configure_file(cmake/computations.pc.in ${pc_name}.pc @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/${pc_name}.pc" DESTINATION ${COMPUTATIONS_PKGCONFIG_DIR})
endforeach()

set(CPACK_PACKAGE_NAME computations)
set(CPACK_PACKAGE_VENDOR "The computations developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The computations developers <computations@example.org>"
  CACHE STRING "Maintainer named in the packages")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# The demo's run-time dependencies, where the tool that works them out is installed.
find_program(COMPUTATIONS_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(COMPUTATIONS_DPKG_SHLIBDEPS)
if(COMPUTATIONS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
