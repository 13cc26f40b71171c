# Packages of the install rules: a tarball of the whole installation, and Debian packages laid
# out, described and documented as Debian's own are:
# - libcomputations1, component runtime: the shared libraries, with their symbols file;
# - libcomputations-dev, component development: headers, archives, the shared libraries' links,
#   CMake package, pkg-config modules and README; it depends on libcomputations1;
# - computations-demo, component demo: the demo, which has the library linked in.
# The package preset builds the shared libraries with the archives beside them, with
# CMAKE_INSTALL_PREFIX /usr, where GNUInstallDirs chooses Debian's multiarch library folder.
#
# Two package builds of the same commit give the same bytes, in any folder and at any time: every
# timestamp in them is the commit's (SOURCE_DATE_EPOCH, unless the environment sets it), binaries
# are stripped (debian/strip.cmake), and nothing in them names the build folder.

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
# A cross build's packages are of its target's Debian architecture, which CPack would take from
# the building machine's dpkg.
find_program(COMPUTATIONS_DPKG_ARCHITECTURE dpkg-architecture)
mark_as_advanced(COMPUTATIONS_DPKG_ARCHITECTURE)
if(CMAKE_CROSSCOMPILING AND COMPUTATIONS_DPKG_ARCHITECTURE)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine OUTPUT_VARIABLE target_triple
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${COMPUTATIONS_DPKG_ARCHITECTURE}" -t${target_triple} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(debian_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
# All come from one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE computations)
set(runtime_package libcomputations${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
# The libraries' packages of two architectures install side by side, as Debian's multiarch has
# libraries do (Multi-Arch: same): every file that both hold (headers, documentation) is the same
# in each, and the rest lies in each architecture's own library folder. CPack 3.25 writes no
# Multi-Arch field, and writes each field it knows as a line of its own, "Name: value": the field
# rides on the line of the section.
set(multiarch_same "\nMulti-Arch: same")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs${multiarch_same}")
# Debian wants descriptions, and changelog lines, no wider than 80 columns; the libraries'
# packages share the paragraph that says what the library is, as Debian's do.
set(about "computations converts temperatures between degrees Celsius and Fahrenheit,
distances between kilometres and miles, and plane angles between radians and
degrees. Each result is a fixed sequence of separately rounded IEEE 754
double operations, the same bit for bit whatever compiler, flags or processor
built it.")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "exact unit conversions in double precision - shared libraries
${about}

This package holds the shared libraries computations, and computations_bulk,
which converts whole arrays with the same results.")
# Programs linked with the libraries depend on this package from the version that brought the
# symbols they use (symbols), or from this version (shlibs, for tools that read no symbols
# file). The dynamic linker's cache is updated by a trigger, as Debian's own libraries do it.
set(symbols "")
set(shlibs "")
foreach(unit IN ITEMS computations computations_bulk)
  string(APPEND symbols "lib${unit}.so.${PROJECT_VERSION_MAJOR} ${runtime_package} #MINVER#\n"
    "* Build-Depends-Package: libcomputations-dev\n")
  foreach(symbol IN LISTS COMPUTATIONS_EXPORTS_${unit})
    # Every symbol came with the first shared libraries, 1.1.0.
    string(APPEND symbols " ${symbol}@Base 1.1.0\n")
  endforeach()
  string(APPEND shlibs
    "lib${unit} ${PROJECT_VERSION_MAJOR} ${runtime_package} (>= ${PROJECT_VERSION})\n")
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/debian/symbols" "${symbols}")
file(WRITE "${PROJECT_BINARY_DIR}/debian/shlibs" "${shlibs}")
file(WRITE "${PROJECT_BINARY_DIR}/debian/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/symbols"
  "${PROJECT_BINARY_DIR}/debian/shlibs" "${PROJECT_BINARY_DIR}/debian/triggers")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libcomputations-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel${multiarch_same}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${runtime_package} (= ${debian_version})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "exact unit conversions in double precision - development files
${about}

This package holds the headers of the libraries computations, and
computations_bulk, which converts whole arrays with the same results, their
static archives and links to the shared ones, and the files that CMake's
find_package and pkg-config use to find them.")
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME computations-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "exact unit conversions in double precision - demo program
The demo program of computations: it converts a temperature, a distance and an
angle one way and back, and writes the six steps. It has the library linked in.

It is installed as /usr/libexec/computations/demo.")
# The demo's run-time dependencies, where the tool that works them out is installed.
find_program(COMPUTATIONS_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(COMPUTATIONS_DPKG_SHLIBDEPS)
if(COMPUTATIONS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_DEMO_PACKAGE_SHLIBDEPS ON)
endif()
# The shared libraries' own, worked out when cpack runs (packaging-run.cmake): CPack's way of
# doing it would add maintainer scripts that call ldconfig, where the package has the trigger.
# Where they are depends on the configuration, so each configuration has its list.
if(BUILD_SHARED_LIBS)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/debian/shared-libraries-$<CONFIG>.txt"
    CONTENT "$<TARGET_FILE:computations>;$<TARGET_FILE:computations_bulk>")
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
foreach(component IN ITEMS runtime development demo)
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
