#!/bin/sh
# Builds and runs a tiny consumer the way a user picks the library up, by one ROUTE:
#   find_package, pkg-config  from an installed prefix that was then moved elsewhere;
#   add_subdirectory, FetchContent  of the source tree, inside a parent project.
# Exits with status 77 (skipped) where a tool the route needs is missing.
# Usage: [CXXFLAGS=...] [LDFLAGS=...] consumers.sh ROUTE CMAKE GENERATOR CXX BUILD_DIR SOURCE_DIR
set -eu
route=$1
cmake=$2
generator=$3
cxx=$4
build=$5
source=$6
consumer=$source/tests/consumer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step() { printf '\n== %s\n' "$*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}

# configure_and_run NAME CMAKE_ARGS...: builds the consumer in $work/NAME and runs it.
configure_and_run() {
  name=$1
  shift
  "$cmake" -S "$consumer" -B "$work/$name" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  "$cmake" --build "$work/$name" >/dev/null
  "$work/$name/consumer"
}

# install_moved: installs the build into a prefix, moves it, and checks that the moved tree holds
# what a user needs and names nowhere the place it was installed to. Sets $prefix.
install_moved() {
  step "install, then move the prefix"
  "$cmake" --install "$build" --prefix "$work/installed" >/dev/null
  mv "$work/installed" "$work/moved"
  prefix=$work/moved
  for file in include/computation/computations.h bin/demo; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
  done
  if grep -rl "$work/installed" "$prefix"; then
    fail "these installed files name the prefix they were installed to"
  fi
}

case $route in
  find_package)
    install_moved
    step "find_package"
    configure_and_run find-package -DCMAKE_PREFIX_PATH="$prefix" -DCOMPUTATIONS_FROM=find_package
    ;;
  pkg-config)
    if ! command -v pkg-config >/dev/null 2>&1; then
      echo "SKIP: pkg-config is not installed (Debian: pkg-config)"
      exit 77
    fi
    install_moved
    step "pkg-config"
    pc=$(find "$prefix" -name computations.pc)
    flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs computations computations-bulk)
    echo "pkg-config --cflags --libs computations computations-bulk: $flags"
    # pkg-config quotes for the shell (a blank in a path comes out as "\ "), so its output is read
    # the way a shell reads a command line, not split at every blank.
    eval "set -- $flags"
    # shellcheck disable=SC2086 # the user's flags are a list of words
    "$cxx" -std=c++17 ${CXXFLAGS:-} "$consumer/main.cpp" "$@" ${LDFLAGS:-} \
      -o "$work/pkg-config-consumer"
    "$work/pkg-config-consumer"
    ;;
  add_subdirectory | FetchContent)
    step "$route"
    configure_and_run "$route" -DCOMPUTATIONS_FROM="$route" -DCOMPUTATIONS_SOURCE_DIR="$source"
    "$cmake" --install "$work/$route" --prefix "$work/$route-installed" >/dev/null
    installed=$(cd "$work/$route-installed" && find . -type f)
    [ "$installed" = "./bin/consumer" ] ||
      fail "the parent project installs more than its own program:
$installed"
    ;;
  *)
    echo "consumers.sh: unknown route: $route" >&2
    exit 2
    ;;
esac
