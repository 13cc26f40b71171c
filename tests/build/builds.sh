#!/bin/sh
# Configures and builds the project in a folder of its own, one of the ways that have broken its
# tests before, and runs the tests that show it, by BUILD:
#   unity               CMAKE_UNITY_BUILD on, which merges the sources of each program: the demo's
#                       checks, whose program with a replaced operator new must keep its main;
#   gtest_from_source   GoogleTest built from its sources, not found installed: the link-time
#                       optimisation tests must still be there, not skipped;
#   libcxx              Clang with libc++, which the installed GoogleTest (built against
#                       libstdc++) cannot link with: the unit tests must build and pass;
#   user_fast_math      a fast-math option in CMAKE_CXX_FLAGS (-ffast-math, -Ofast,
#                       -ffinite-math-only), undone for every target alike: the unit tests and the
#                       demo's checks must build and pass, no program start with flush-to-zero;
#   shared              Clang with libc++ and BUILD_SHARED_LIBS, linked by GNU ld and by lld: each
#                       shared library's dynamic symbol table must hold its operations alone;
#   toolchains          each toolchain file in cmake/toolchains, as a user configures with it, with
#                       the project's defaults: each must configure and generate.
# Exits with status 77 (skipped) where a tool the build needs is missing.
# Usage: builds.sh BUILD CMAKE CTEST CXX SOURCE_DIR
set -eu
build=$1
cmake=$2
ctest=$3
cxx=$4
source=$5
. "$(dirname "$0")/../support/checks.sh"

need_gtest_sources() {
  [ -f /usr/src/googletest/CMakeLists.txt ] ||
    skip "GoogleTest's sources are not installed (Debian: googletest)"
}

# configure CMAKE_ARGS...: configures the project's tests in $work/build.
configure() {
  "$cmake" -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCOMPUTATIONS_TEST=ON -DCOMPUTATIONS_INSTALL=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; abort "configuring failed"; }
}

# build_and_test TEST_REGEX TARGET...: builds the targets and runs the tests that match.
build_and_test() {
  tests=$1
  shift
  "$cmake" --build "$work/build" --target "$@" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; abort "building $* failed"; }
  "$ctest" --test-dir "$work/build" --output-on-failure -R "$tests" || abort "the tests failed"
}

case $build in
  unity)
    step "a unity build: the demo's checks"
    configure -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_UNITY_BUILD=ON
    build_and_test '^program\.demo$' demo demo_oom
    ;;
  gtest_from_source)
    need_gtest_sources
    step "GoogleTest built from source: the link-time optimisation tests"
    configure -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    listed=$("$ctest" --test-dir "$work/build" -N -R '^build\.lto\.(conversions|bulk)$')
    echo "$listed"
    echo "$listed" | grep -q '^Total Tests: 2$' || abort "the LTO tests are not there"
    ;;
  libcxx)
    need clang++ clang
    need_gtest_sources
    echo '#include <version>' | clang++ -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null ||
      skip "libc++ is not installed (Debian: libc++-dev, libc++abi-dev)"
    step "Clang with libc++: the unit tests"
    # CMAKE_CXX_FLAGS reach C++ links too, and stay off the C that GoogleTest's project enables.
    configure -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++
    build_and_test '^unit\.(conversions|bulk)$' conversions bulk
    ;;
  user_fast_math)
    for flags in -ffast-math "-O2 -Ofast" -ffinite-math-only; do
      step "$flags in CMAKE_CXX_FLAGS: the unit tests and the demo"
      rm -rf "$work/build"
      configure -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags"
      build_and_test '^(unit\.(conversions|bulk|binary64)|program\.demo)$' conversions bulk binary64 \
        demo demo_oom
      # The start-up code of crtfastmath, which would turn flush-to-zero on for the whole process.
      for program in demo tests/unit/conversions tests/unit/bulk; do
        ! nm "$work/build/$program" | grep -q set_fast_math || fail "$program has crtfastmath"
      done
    done
    passed || exit 1
    ;;
  shared)
    need clang++ clang
    need ld.lld lld
    need_gtest_sources
    echo '#include <version>' | clang++ -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null ||
      skip "libc++ is not installed (Debian: libc++-dev, libc++abi-dev)"
    for linker in bfd lld; do
      step "Clang with libc++, shared libraries linked by $linker: their exports"
      rm -rf "$work/build"
      configure -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
        -DBUILD_SHARED_LIBS=ON -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=$linker
      build_and_test '^program\.symbols' computations computations_bulk
    done
    ;;
  toolchains)
    step "every toolchain file, with the project's defaults"
    for file in "$source"/cmake/toolchains/*.cmake; do
      name=$(basename "$file" .cmake)
      [ "$name" = debian-cross ] && continue  # the part the others share
      # The compiler each names: a Debian cross compiler (whose headers and libraries Clang's
      # build takes too), MinGW-w64's (likewise), Emscripten's, or else the bare-metal Arm one.
      triple=$(sed -n 's/^set(COMPUTATIONS_CROSS_TRIPLE \([^)]*\))$/\1/p' "$file")
      mingw=$(sed -n 's/^set(COMPUTATIONS_MINGW_TRIPLE \([^)]*\))$/\1/p' "$file")
      if [ -n "$triple" ]; then
        need "$triple-g++" "g++-$triple"
        grep -q '^set(COMPUTATIONS_CROSS_CLANG ON)$' "$file" && need clang++ clang
      elif [ -n "$mingw" ]; then
        need "$mingw-g++-posix" "g++-mingw-w64-$(echo "${mingw%%-*}" | tr _ -)"
        grep -q '^set(COMPUTATIONS_MINGW_CLANG ON)$' "$file" && need clang++ clang
      elif [ "$name" = wasm ]; then
        need em++ emscripten
      else
        need arm-none-eabi-g++ gcc-arm-none-eabi
      fi
      "$cmake" -S "$source" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$file" \
        >"$work/$name.log" 2>&1 &
    done
    wait
    for log in "$work"/*.log; do
      grep -q '^-- Build files have been written to' "$log" ||
        { cat "$log"; fail "$(basename "$log" .log) does not configure with the defaults"; }
    done
    echo "configured: $(ls "$work" | grep -c '\.log$') toolchain files"
    passed || exit 1
    ;;
  *)
    echo "builds.sh: unknown build: $build" >&2
    exit 2
    ;;
esac
