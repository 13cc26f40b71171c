# Packages of the install rules: a tarball of the whole installation, and a Debian package for each
# deliverable, laid out, described and documented as Debian's own are:
# - libcomputations-dev, component development: headers, archives, CMake package, pkg-config
#   modules and README;
# - computations-demo, component demo: the demo.
# Configured with CMAKE_INSTALL_PREFIX /usr, as the package preset is, the archives and the
# pkg-config modules go to Debian's multiarch library folder, which GNUInstallDirs chooses there.
#
# Two package builds of the same commit give the same bytes, in any folder and at any time: every
# timestamp in them is the commit's (SOURCE_DATE_EPOCH, unless the environment sets it), binaries
# are stripped, and nothing in them names the build folder.

set(CPACK_PACKAGE_NAME computations)
set(CPACK_PACKAGE_VENDOR "The computations developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The computations developers <computations@example.org>"
  CACHE STRING "Maintainer named in the packages")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
# A folder outside the prefix goes into the packages under its own path, through DESTDIR, rather
# than onto the building machine.
foreach(dir IN ITEMS lib include libexec doc cmake pkgconfig)
  if(IS_ABSOLUTE "${computations_${dir}_dir}")
    set(CPACK_SET_DESTDIR ON)
  endif()
endforeach()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Both come from one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE computations)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libcomputations-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Debian wants descriptions, and changelog lines, no wider than 80 columns.
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "exact unit conversions in double precision - development files
computations converts temperatures between degrees Celsius and Fahrenheit,
distances between kilometres and miles, and plane angles between radians and
degrees. Each result is a fixed sequence of separately rounded IEEE 754
double operations, the same bit for bit whatever compiler, flags or processor
built it.

This package holds the static libraries computations, and computations_bulk,
which converts whole arrays with the same results, their headers, and the files
that CMake's find_package and pkg-config use to find them.")
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME computations-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "exact unit conversions in double precision - demo program
The demo program of computations: it converts a temperature, a distance and an
angle one way and back, and writes the six steps.

It is installed as /usr/libexec/computations/demo.")
# The demo's run-time dependencies, where the tool that works them out is installed.
find_program(COMPUTATIONS_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(COMPUTATIONS_DPKG_SHLIBDEPS)
if(COMPUTATIONS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_DEMO_PACKAGE_SHLIBDEPS ON)
endif()

# Each Debian package documents itself in /usr/share/doc/<package>: its copyright in the
# machine-readable format, made from LICENSE, and the Debian changelog, compressed as Debian
# requires (no name or time in the gzip header). Only a package installs them; a plain
# installation and the tarball have LICENSE and README.md in the project's doc folder.
file(READ LICENSE license)
string(REGEX REPLACE "^MIT License\n\n(Copyright \\(c\\) )?([^\n]*)\n\n" "" license_text "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(copyright_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE "${PROJECT_BINARY_DIR}/debian/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: computations

Files: *
Copyright: ${copyright_holder}
License: Expat
 ${license_text}
")
find_program(COMPUTATIONS_GZIP gzip REQUIRED)
mark_as_advanced(COMPUTATIONS_GZIP)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/debian/changelog)
execute_process(COMMAND "${COMPUTATIONS_GZIP}" -9nc "${PROJECT_SOURCE_DIR}/cmake/debian/changelog"
  OUTPUT_FILE "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz" COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN ITEMS development demo)
  string(TOUPPER ${component} upper)
  set(files "${PROJECT_BINARY_DIR}/debian/copyright"
    "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz")
  if(component STREQUAL "development")
    list(APPEND files README.md)
  endif()
  install(FILES ${files}
    DESTINATION "${computations_data_dir}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}"
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# Read by cpack when it runs: what each generator packages, and the commit's time.
configure_file(cmake/packaging-run.cmake.in packaging-run.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/packaging-run.cmake")

include(CPack)
