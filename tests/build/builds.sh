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
#   unmet               what is missing said in plain words: without GoogleTest, configuring
#                       fails naming the package the README names for it; with a locale command
#                       that knows no locale, configuring says that program.demo_locale will be
#                       skipped and why, and ctest, running it, says so too;
#   toolchains          each toolchain file in cmake/toolchains, as a user configures with it, with
#                       the project's defaults: each must configure and generate, and give its
#                       tests, run under its emulator, the same multiple of the timeouts they have
#                       in this build (BINARY_DIR, the native one running this check), and more;
#                       configured for the library alone (COMPUTATIONS_TEST off), as the packages
#                       are, by the README's command (--toolchain, relative to the sources), the
#                       same command run again must not call the toolchain file unused.
# Exits with status 77 (skipped) where a tool the build needs is missing.
# Usage: builds.sh BUILD CMAKE CTEST CXX SOURCE_DIR BINARY_DIR
set -eu
build=$1
cmake=$2
ctest=$3
cxx=$4
source=$5
binary=$6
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
      build_and_test '^(unit\.(conversions|bulk)|binary64\.operations|program\.demo)$' conversions \
        bulk binary64 demo demo_oom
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
  unmet)
    step "configured without GoogleTest"
    package=$(sed -n 's/.*GoogleTest (Debian: `\([a-z0-9-]*\)`).*/\1/p' "$source/README.md" |
      head -n 1)
    [ -n "$package" ] || abort "the README names no package for GoogleTest"
    if "$cmake" -S "$source" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
      -DCOMPUTATIONS_TEST=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      -DCOMPUTATIONS_GTEST_SOURCE_DIR="$work/none" >"$work/configure.log" 2>&1; then
      abort "the tests configure without GoogleTest"
    fi
    grep -A 4 'CMake Error' "$work/configure.log"
    # CMake wraps the message's lines.
    tr -s '\n ' '  ' <"$work/configure.log" | grep -q "Debian: $package" ||
      fail "the error does not name $package, the package the README names for GoogleTest"

    step "a locale command that knows no locale"
    mkdir "$work/bin"
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/locale"
    chmod +x "$work/bin/locale"
    rm -rf "$work/build"
    PATH="$work/bin:$PATH" configure -DCMAKE_CXX_COMPILER="$cxx"
    reason='no installed locale has a comma as decimal separator'
    sed -n '/Checks that the tests will skip/,/^--/p' "$work/configure.log"
    grep -q "^ \* program\.demo_locale, $reason" "$work/configure.log" ||
      fail "configuring does not say that program.demo_locale will be skipped, and why"
    "$cmake" --build "$work/build" --target demo >/dev/null
    PATH="$work/bin:$PATH" "$ctest" --test-dir "$work/build" -R '^program\.demo_locale$' \
      >"$work/ctest.log" 2>&1
    cat "$work/ctest.log"
    grep -q "^  program\.demo_locale: $reason" "$work/ctest.log" ||
      fail "ctest does not say why program.demo_locale was skipped"
    passed || exit 1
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
      {
        "$cmake" -S "$source" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$file" \
          >"$work/$name.log" 2>&1
        for run in first again; do
          (cd "$source" && "$cmake" -S . -B "$work/$name-library" -G Ninja \
            --toolchain "cmake/toolchains/$name.cmake" -DCOMPUTATIONS_TEST=OFF) \
            >"$work/$name.$run" 2>&1
        done
      } &
    done
    wait
    for log in "$work"/*.log; do
      name=$(basename "$log" .log)
      if ! grep -q '^-- Build files have been written to' "$log"; then
        cat "$log"
        fail "$name does not configure with the defaults"
      elif ! "$cmake" -DBUILD="$work/$name" -DNATIVE="$binary" \
        -P "$(dirname "$0")/timeouts.cmake" >"$work/$name.timeouts" 2>&1; then
        cat "$work/$name.timeouts"
        fail "$name's tests are not given the emulator's multiple of their timeouts"
      fi
      ! grep -A 3 'not used by the project' "$work/$name.again" ||
        fail "$name, configured again with the same command, calls the toolchain file unused"
    done
    echo "configured: $(ls "$work" | grep -c '\.log$') toolchain files, their timeouts held"
    passed || exit 1
    ;;
  *)
    echo "builds.sh: unknown build: $build" >&2
    exit 2
    ;;
esac
