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
#   toolchains          each toolchain of the registry of processors (platforms/*.json) by its
#                       file in cmake/toolchains, as a user configures with it, with the project's
#                       defaults: each must configure and generate, and give its tests, run under
#                       its emulator, the same multiple of the timeouts they have in this build
#                       (BINARY_DIR, the native one running this check), and more; configured for
#                       the library alone (COMPUTATIONS_TEST off), as the packages are, by the
#                       README's command (--toolchain, relative to the sources), the same command
#                       run again must not call the toolchain file unused.
# Every command's whole output goes to a log in LOGS, kept after the check; a failure shows its
# first and last lines and where its log is, since the unit tests of the build running this check
# most often fail with it, and show it whole. Exits with status 77 (skipped) where a tool the
# build needs is missing. PYTHON, if set, names the Python that reads the registry.
# Usage: builds.sh BUILD CMAKE CTEST CXX SOURCE_DIR BINARY_DIR LOGS
set -eu
build=$1
cmake=$2
ctest=$3
cxx=$4
source=$5
binary=$6
logs=$7
. "$(dirname "$0")/../support/checks.sh"
shortened="$(dirname "$0")/../support/shortened.sh"
rm -rf "$logs"
mkdir -p "$logs"

need_gtest_sources() {
  [ -f /usr/src/googletest/CMakeLists.txt ] ||
    skip "GoogleTest's sources are not installed (Debian: googletest)"
}

# configure CMAKE_ARGS...: configures the project's tests in $work/build.
configure() {
  sh "$shortened" "$logs/configure.log" "$cmake" -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOMPUTATIONS_TEST=ON -DCOMPUTATIONS_INSTALL=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" || abort "configuring failed"
}

# build_and_test TEST_REGEX TARGET...: builds the targets and runs the tests that match, which
# show their failures alone (GTEST_BRIEF), so that the first lines of the log hold the first.
build_and_test() {
  tests=$1
  shift
  sh "$shortened" "$logs/build.log" "$cmake" --build "$work/build" --target "$@" ||
    abort "building $* failed"
  GTEST_BRIEF=1 sh "$shortened" "$logs/tests.log" "$ctest" --test-dir "$work/build" \
    --output-on-failure -R "$tests" || abort "the tests failed"
  grep 'tests passed' "$logs/tests.log"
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
    # The install line of its first screen, what the two commands need, installs it too.
    grep -m 1 'apt-get install' "$source/README.md" | grep -qw -- "$package" ||
      fail "the README's first apt-get install line does not install $package"
    if "$cmake" -S "$source" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
      -DCOMPUTATIONS_TEST=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      -DCOMPUTATIONS_GTEST_SOURCE_DIR="$work/none" >"$logs/configure.log" 2>&1; then
      abort "the tests configure without GoogleTest"
    fi
    grep -A 4 'CMake Error' "$logs/configure.log"
    # CMake wraps the message's lines.
    tr -s '\n ' '  ' <"$logs/configure.log" | grep -q "Debian: $package" ||
      fail "the error does not name $package, the package the README names for GoogleTest"

    step "a locale command that knows no locale"
    mkdir "$work/bin"
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/locale"
    chmod +x "$work/bin/locale"
    rm -rf "$work/build"
    PATH="$work/bin:$PATH" configure -DCMAKE_CXX_COMPILER="$cxx"
    reason='no installed locale has a comma as decimal separator'
    sed -n '/Checks that the tests will skip/,/^--/p' "$logs/configure.log"
    grep -q "^ \* program\.demo_locale, $reason" "$logs/configure.log" ||
      fail "configuring does not say that program.demo_locale will be skipped, and why"
    sh "$shortened" "$logs/build.log" "$cmake" --build "$work/build" --target demo ||
      abort "building the demo failed"
    PATH="$work/bin:$PATH" "$ctest" --test-dir "$work/build" -R '^program\.demo_locale$' \
      >"$logs/tests.log" 2>&1
    cat "$logs/tests.log"
    grep -q "^  program\.demo_locale: $reason" "$logs/tests.log" ||
      fail "ctest does not say why program.demo_locale was skipped"
    passed || exit 1
    ;;
  toolchains)
    step "every toolchain of the registry, with the project's defaults"
    # Each toolchain, and the programs a configure with it needs, each with its package, as the
    # registry of processors says (registry.py toolchains). Every one is looked for before any
    # configure starts: a skip leaves nothing running in the folder it removes.
    list=$("${PYTHON:-python3}" "$(dirname "$0")/registry.py" toolchains) || { echo "$list"; exit 1; }
    echo "$list" | while read -r name needs; do
      for need in $needs; do
        command -v "${need%%:*}" >/dev/null 2>&1 || {
          echo "SKIP: ${need%%:*} is not installed (Debian: ${need#*:}), which $name needs"
          exit 77
        }
      done
    done || exit $?
    for name in $(echo "$list" | cut -d ' ' -f 1); do
      file=$source/cmake/toolchains/$name.cmake
      {
        "$cmake" -S "$source" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$file" \
          >"$logs/$name.log" 2>&1
        for run in first again; do
          (cd "$source" && "$cmake" -S . -B "$work/$name-library" -G Ninja \
            --toolchain "cmake/toolchains/$name.cmake" -DCOMPUTATIONS_TEST=OFF) \
            >"$logs/$name.$run" 2>&1
        done
      } &
    done
    wait
    # A slip that breaks one toolchain file most often breaks them all: the first failure of each
    # kind is shown, the others named with their logs.
    shown=
    configured=0
    for log in "$logs"/*.log; do
      name=$(basename "$log" .log)
      configured=$((configured + 1))
      if ! grep -q '^-- Build files have been written to' "$log"; then
        case $shown in *configure*) ;; *) sh "$shortened" "$log" || : ;; esac
        shown="$shown configure"
        fail "$name does not configure with the defaults (its log: $log)"
      elif ! "$cmake" -DBUILD="$work/$name" -DNATIVE="$binary" \
        -P "$(dirname "$0")/timeouts.cmake" >"$logs/$name.timeouts" 2>&1; then
        case $shown in *timeouts*) ;; *) sh "$shortened" "$logs/$name.timeouts" || : ;; esac
        shown="$shown timeouts"
        fail "$name's tests do not have the multiple of their native timeouts they must have"
      fi
      ! grep -A 3 'not used by the project' "$logs/$name.again" ||
        fail "$name, configured again with the same command, calls the toolchain file unused"
    done
    echo "configured: $configured toolchain files, their timeouts held"
    passed || exit 1
    ;;
  *)
    echo "builds.sh: unknown build: $build" >&2
    exit 2
    ;;
esac
