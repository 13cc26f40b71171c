#!/bin/sh
# Installs the project into a temporary prefix and moves it elsewhere, then builds and runs a tiny
# consumer each way a user picks the library up: find_package from the moved prefix, pkg-config
# from the moved prefix, add_subdirectory and FetchContent of the source tree.
# Usage: [CXXFLAGS=...] [LDFLAGS=...] consumers.sh CMAKE GENERATOR CXX BUILD_DIR SOURCE_DIR
set -eu
cmake=$1
generator=$2
cxx=$3
build=$4
source=$5
consumer=$source/tests/consumer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step() { printf '\n== %s\n' "$*"; }

# configure_and_run NAME CMAKE_ARGS...: builds the consumer in $work/NAME and runs it.
configure_and_run() {
  name=$1
  shift
  "$cmake" -S "$consumer" -B "$work/$name" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  "$cmake" --build "$work/$name" >/dev/null
  "$work/$name/consumer"
}

step "install, then move the prefix"
"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
for file in include/computation/computations.h bin/demo; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done
if grep -rl "$work/installed" "$prefix"; then
  echo "FAIL: these installed files name the prefix they were installed to"
  exit 1
fi

step "find_package"
configure_and_run find-package -DCMAKE_PREFIX_PATH="$prefix" -DCOMPUTATIONS_FROM=find_package

step "pkg-config"
if command -v pkg-config >/dev/null 2>&1; then
  pc=$(find "$prefix" -name computations.pc)
  flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs computations)
  echo "pkg-config --cflags --libs computations: $flags"
  # shellcheck disable=SC2086 # the flags are a list of words
  "$cxx" -std=c++17 ${CXXFLAGS:-} "$consumer/main.cpp" $flags ${LDFLAGS:-} \
    -o "$work/pkg-config-consumer"
  "$work/pkg-config-consumer"
else
  echo "SKIP: pkg-config is not installed"
fi

for how in add_subdirectory FetchContent; do
  step "$how"
  configure_and_run "$how" -DCOMPUTATIONS_FROM="$how" -DCOMPUTATIONS_SOURCE_DIR="$source"
  "$cmake" --install "$work/$how" --prefix "$work/$how-installed" >/dev/null
  installed=$(cd "$work/$how-installed" && find . -type f)
  [ "$installed" = "./bin/consumer" ] || {
    printf 'FAIL: the parent project installs more than its own program:\n%s\n' "$installed"
    exit 1
  }
done
