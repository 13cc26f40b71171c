#!/bin/sh
# Builds and runs a tiny consumer the way a user or a packager picks the library up, by one ROUTE:
#   find_package, pkg-config   from this build, installed into a prefix then moved elsewhere;
#   add_subdirectory, FetchContent   of the source tree, inside a parent project;
#   parent_exports   a parent project (by add_subdirectory and by FetchContent) that installs and
#                    exports a library of its own linking computations, and a project using it;
#   absolute_libdir   the sources configured with an absolute CMAKE_INSTALL_LIBDIR outside the
#                     prefix and installed with another prefix;
#   reconfigured_libdir   the sources configured once, then again with another CMAKE_INSTALL_LIBDIR;
#   multi_config   the sources built and installed with a multi-config generator;
#   shared   the sources built with BUILD_SHARED_LIBS, installed then moved: the shared libraries,
#            their links and exports, and consumers that load them.
# The last four pick the library up both with find_package and with pkg-config, which, as every
# installed route, give the version the consumer holds the headers' to. Exits with status
# 77 (skipped) where a tool the route needs is missing.
# Usage: [CXXFLAGS=...] [LDFLAGS=...] [EXPORTS_COMPUTATIONS=...] [EXPORTS_COMPUTATIONS_BULK=...]
#        [TOOLCHAIN=...] consumers.sh ROUTE CMAKE GENERATOR CXX BUILD_DIR SOURCE_DIR [CONFIG
#        [EMULATOR...]]
# The EXPORTS are what each library must export, for the shared route.
# CONFIG is the configuration of BUILD_DIR to install, under a multi-config generator.
# For a cross build (find_package only), TOOLCHAIN is the toolchain file that the consumer is
# configured with, as a user's cross build is, and EMULATOR what runs its programs.
set -eu
route=$1
cmake=$2
generator=$3
cxx=$4
build=$5
source=$6
config=${7:-}
consumer=$source/tests/install/consumer
toolchain=${TOOLCHAIN:-}
shift $(($# < 7 ? $# : 7))
# The emulator's words, quoted for eval.
emulator=
for word in "$@"; do
  emulator="$emulator '$(printf '%s' "$word" | sed "s/'/'\\\\''/g")'"
done

. "$(dirname "$0")/../support/checks.sh"

# run PROGRAM: runs a program built for the target.
run() {
  eval "$emulator \"\$1\""
}

# The consumer's compiler: this build's, or the toolchain file's.
if [ -n "$toolchain" ]; then
  compiler=-DCMAKE_TOOLCHAIN_FILE=$toolchain
else
  compiler=-DCMAKE_CXX_COMPILER=$cxx
fi

# consume NAME GENERATOR CONFIG CMAKE_ARGS...: builds the consumer project in $work/NAME, installs
# it into $work/NAME-installed and runs it from there.
consume() {
  name=$1
  with=$2
  as=$3
  shift 3
  "$cmake" -S "$consumer" -B "$work/$name" -G "$with" "$compiler" \
    -DCMAKE_BUILD_TYPE="$as" "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  "$cmake" --build "$work/$name" ${as:+--config "$as"} >/dev/null
  "$cmake" --install "$work/$name" ${as:+--config "$as"} --prefix "$work/$name-installed" >/dev/null
  # The program as the target names it (consumer.exe, consumer.js).
  program=$(find "$work/$name-installed/bin" -type f -name 'consumer*')
  status=0
  run "$program" || status=$?
  # Under Wine, 53 is a DLL not found, which Wine says nothing of.
  [ "$status" -eq 0 ] || abort "the installed consumer of $name exited with status $status"
}

# consume_pkg_config PC_DIR [ARGUMENT...]: compiles the consumer with the flags pkg-config gives
# from PC_DIR, and the arguments, each passed whole.
consume_pkg_config() {
  pc=$1
  shift
  flags=$(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs computations computations-bulk)
  echo "pkg-config --cflags --libs computations computations-bulk: $flags"
  # Both modules say the version the consumer holds the headers' to.
  version=$(PKG_CONFIG_PATH=$pc pkg-config --modversion computations)
  [ "$(PKG_CONFIG_PATH=$pc pkg-config --modversion computations-bulk)" = "$version" ] ||
    abort "the two pkg-config modules give different versions"
  # pkg-config quotes for the shell (a blank in a path comes out as "\ "), so its output is read
  # the way a shell reads a command line, not split at every blank.
  eval "set -- \"\$@\" $flags"
  # shellcheck disable=SC2086 # the user's flags are a list of words
  "$cxx" -std=c++17 ${CXXFLAGS:-} -DCONSUMER_PACKAGE_VERSION="\"$version\"" "$consumer/main.cpp" \
    "$consumer/check.cpp" "$@" ${LDFLAGS:-} -o "$work/pkg-config-consumer"
  "$work/pkg-config-consumer"
}

# project DIR GENERATOR CMAKE_ARGS...: configures and builds the sources in DIR, Release.
project() {
  dir=$1
  with=$2
  shift 2
  "$cmake" -S "$source" -B "$dir" -G "$with" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release \
    -DCOMPUTATIONS_TEST=OFF "$@" >/dev/null
  "$cmake" --build "$dir" --config Release >/dev/null
}

# installed_at PREFIX FILE...: each file is under PREFIX.
installed_at() {
  prefix=$1
  shift
  for file in "$@"; do
    [ -f "$prefix/$file" ] || abort "$file is not installed under $prefix"
  done
}

# both_consumers CMAKE_PACKAGE_DIR PC_DIR: the consumer finds the installed library by both routes.
both_consumers() {
  consume find-package "$generator" Release -Dcomputations_DIR="$1" -DCOMPUTATIONS_FROM=find_package
  consume_pkg_config "$2"
}

# install_moved: installs this build into a prefix, moves it, and checks that the moved tree holds
# what a user needs and names nowhere the place it was installed to. Sets $prefix.
install_moved() {
  step "install, then move the prefix"
  "$cmake" --install "$build" ${config:+--config "$config"} --prefix "$work/installed" >/dev/null
  mv "$work/installed" "$work/moved"
  prefix=$work/moved
  installed_at "$prefix" include/computation/computations.h include/computation/bulk_computations.h
  [ -n "$(find "$prefix/libexec/computations" -type f -name 'demo*')" ] ||
    abort "the demo is not installed under $prefix"
  if grep -rl "$work/installed" "$prefix"; then
    abort "these installed files name the prefix they were installed to"
  fi
}

case $route in
  find_package)
    install_moved
    step "find_package"
    consume find-package "$generator" "$config" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCOMPUTATIONS_FROM=find_package
    step "find_package with the components, and with ones that do not exist"
    consume find-package-components "$generator" "$config" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCOMPUTATIONS_FROM=find_package "-DCONSUMER_COMPONENTS=computations;bulk"
    # Names that begin or end as a component's do.
    for wrong in nosuch bulky computations_extra xbulk; do
      if "$cmake" -S "$consumer" -B "$work/no-such-component" -G "$generator" \
        "$compiler" -DCMAKE_PREFIX_PATH="$prefix" "-DCONSUMER_COMPONENTS=bulk;$wrong" \
        >"$work/no-such-component.log" 2>&1; then
        abort "find_package(computations COMPONENTS bulk $wrong) succeeds"
      fi
      grep -q "computations has no component $wrong" "$work/no-such-component.log" || {
        cat "$work/no-such-component.log"
        abort "find_package(computations COMPONENTS $wrong) fails without saying why"
      }
    done
    ;;
  pkg-config)
    need pkg-config pkg-config
    install_moved
    step "pkg-config"
    consume_pkg_config "$(dirname "$(find "$prefix" -name computations.pc)")"
    step "the modules' prefix, by the prefix installed to (staged with DESTDIR)"
    # /usr itself names /usr, which pkg-config leaves out of the flags; any other prefix, under
    # /usr or beside it, names the modules' own folder, which leads to the headers wherever the
    # tree is.
    for case in /usr:/usr /usr/:/usr /usr/local/computations:relocatable /usrlocal:relocatable \
      /opt/usr:relocatable; do
      to=${case%%:*}
      want=${case#*:}
      stage=$work/stage$(echo "$to" | tr / -)
      DESTDIR=$stage "$cmake" --install "$build" ${config:+--config "$config"} \
        --component development --prefix "$to" >/dev/null
      pc=$(find "$stage" -name computations.pc)
      got=$(sed -n 's/^prefix=//p' "$pc")
      case $want:$got in
        /usr:/usr | "relocatable:\${pcfiledir}/"*) ;;
        *) fail "installed to $to, the module names prefix=$got, not $want" ;;
      esac
      if [ "$want" = relocatable ]; then
        cflags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags computations)
        eval "set -- $cflags"
        headers=$(cd "$stage$to/include" && pwd -P)
        [ $# -eq 1 ] && [ "$(cd "${1#-I}" 2>/dev/null && pwd -P)" = "$headers" ] ||
          fail "installed to $to, pkg-config --cflags gives '$cflags', not the headers' folder"
      fi
    done
    passed || exit 1
    ;;
  add_subdirectory | FetchContent)
    step "$route"
    consume "$route" "$generator" "$config" -DCOMPUTATIONS_FROM="$route" \
      -DCOMPUTATIONS_SOURCE_DIR="$source"
    installed=$(cd "$work/$route-installed" && find . -type f)
    [ "$installed" = "./bin/consumer" ] ||
      abort "the parent project installs more than its own program:
$installed"
    ;;
  parent_exports)
    for how in add_subdirectory FetchContent; do
      step "a parent, by $how, that installs and exports a library linking computations"
      consume "parent-$how" "$generator" "$config" -DCOMPUTATIONS_FROM="$how" \
        -DCOMPUTATIONS_SOURCE_DIR="$source" -DCONSUMER_EXPORTS=ON
      installed_at "$work/parent-$how-installed" lib/cmake/consumer/consumer-config.cmake \
        lib/cmake/computations/computations-config.cmake lib/libcomputations.a
      # The packages are the parent's own.
      ! grep -i 'cpack' "$work/parent-$how.log" || abort "computations meddled with the parent's CPack"
      grep -q 'CPACK_PACKAGE_NAME "consumer"' "$work/parent-$how/CPackConfig.cmake" ||
        abort "the parent's package is not named after the parent"
      step "a project that uses the parent's installed library"
      consume "user-of-$how" "$generator" "$config" -DCOMPUTATIONS_FROM=parent_package \
        -DCMAKE_PREFIX_PATH="$work/parent-$how-installed"
      rm -rf "$work/user-of-$how" "$work/user-of-$how-installed"
    done
    ;;
  absolute_libdir)
    need pkg-config pkg-config
    step "configured with an absolute library folder, installed with another prefix"
    project "$work/project" "$generator" -DCMAKE_INSTALL_LIBDIR="$work/absolute lib"
    "$cmake" --install "$work/project" --config Release --prefix "$work/prefix" >/dev/null
    installed_at "$work/absolute lib" libcomputations.a libcomputations_bulk.a
    installed_at "$work/prefix" include/computation/computations.h \
      share/cmake/computations/computations-config.cmake share/pkgconfig/computations.pc
    both_consumers "$work/prefix/share/cmake/computations" "$work/prefix/share/pkgconfig"
    ;;
  reconfigured_libdir)
    need pkg-config pkg-config
    step "configured, then configured again with another library folder"
    project "$work/project" "$generator"
    project "$work/project" "$generator" -DCMAKE_INSTALL_LIBDIR=lib64
    "$cmake" --install "$work/project" --config Release --prefix "$work/prefix" >/dev/null
    installed_at "$work/prefix" lib64/libcomputations.a lib64/cmake/computations/computations-config.cmake \
      lib64/pkgconfig/computations.pc
    [ ! -e "$work/prefix/lib" ] || abort "something is still installed under lib/: $(ls -R "$work/prefix/lib")"
    # Where the consumer's CMake does not search lib64 (Debian's, whose libraries are in multiarch
    # folders), it is told where the package is.
    both_consumers "$work/prefix/lib64/cmake/computations" "$work/prefix/lib64/pkgconfig"
    ;;
  multi_config)
    need pkg-config pkg-config
    step "built and installed with a multi-config generator"
    project "$work/project" "Ninja Multi-Config"
    "$cmake" --install "$work/project" --config Release --prefix "$work/prefix" >/dev/null
    installed_at "$work/prefix" lib/libcomputations.a libexec/computations/demo
    consume find-package "Ninja Multi-Config" Release -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DCOMPUTATIONS_FROM=find_package
    consume_pkg_config "$work/prefix/lib/pkgconfig"
    ;;
  shared)
    need pkg-config pkg-config
    need readelf binutils
    step "built as shared libraries, installed, then moved"
    project "$work/project" "$generator" -DBUILD_SHARED_LIBS=ON
    "$cmake" --install "$work/project" --config Release --prefix "$work/installed" >/dev/null
    # A prefix whose name holds a blank, as users' do.
    mv "$work/installed" "$work/moved prefix"
    lib=$(dirname "$(find "$work/moved prefix" -name libcomputations.so)")
    for unit in computations computations_bulk; do
      # The SONAME carries the major version; the links lead to the versioned file.
      so=$lib/lib$unit.so
      [ "$(readlink "$so")" = "lib$unit.so.1" ] || abort "lib$unit.so does not link to lib$unit.so.1"
      [ -f "$so.1" ] && [ -L "$so.1" ] || abort "lib$unit.so.1 is not a link to the library"
      readelf -d "$so.1" | grep -q "(SONAME) *Library soname: \[lib$unit.so.1\]" ||
        abort "lib$unit.so.1 has another SONAME"
      ! readelf -d "$so.1" | grep -q '(RPATH)\|(RUNPATH)' || abort "lib$unit.so.1 names a path"
    done
    step "the shared libraries' exports"
    # shellcheck disable=SC2086 # the symbols, a list of words
    sh "$source/tests/program/check_symbols.sh" ar readelf nm objdump "$lib/libcomputations.so.1" \
      $EXPORTS_COMPUTATIONS || exit 1
    # shellcheck disable=SC2086
    sh "$source/tests/program/check_symbols.sh" ar readelf nm objdump "$lib/libcomputations_bulk.so.1" \
      $EXPORTS_COMPUTATIONS_BULK || exit 1
    # The consumers load them from where they were moved to, with no LD_LIBRARY_PATH, as the
    # README says: CMake's from its build tree by the path CMake records there, and installed
    # with CMAKE_INSTALL_RPATH_USE_LINK_PATH; pkg-config's with -Wl,-rpath and the folder that
    # pkg-config --variable=libdir names, read by eval.
    unset LD_LIBRARY_PATH
    step "consumers that find the moved shared libraries themselves"
    consume find-package "$generator" Release \
      -Dcomputations_DIR="$(dirname "$(find "$work/moved prefix" -name computations-config.cmake)")" \
      -DCOMPUTATIONS_FROM=find_package -DCMAKE_INSTALL_RPATH_USE_LINK_PATH=ON
    "$(find "$work/find-package" -name consumer -type f | head -n 1)" ||
      abort "the consumer does not run from its build tree"
    libdir=$(PKG_CONFIG_PATH=$lib/pkgconfig pkg-config --variable=libdir computations)
    eval "rpath=-Wl,-rpath,$libdir"
    consume_pkg_config "$lib/pkgconfig" "$rpath"
    for program in "$work/find-package-installed/bin/consumer" "$work/pkg-config-consumer"; do
      readelf -d "$program" | grep -q 'NEEDED.*\[libcomputations_bulk.so.1\]' ||
        abort "$program does not load the shared library"
    done
    ;;
  *)
    echo "consumers.sh: unknown route: $route" >&2
    exit 2
    ;;
esac
