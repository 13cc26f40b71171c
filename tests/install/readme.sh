#!/bin/sh
# Runs the README's code blocks as they stand, in order, in a clone of the source tree's commit:
# its shell commands, its C++ programs (each named by its first line, as // app.cpp), compiled
# against the installation the commands made, its CMake projects, built with app.cpp and run, and
# its text blocks, which show what the command before them printed last. Two things are a
# reader's own and are put in: the prefix /opt/computations, which becomes a folder of the check's
# whose path holds a blank, as users' do, and the repository FetchContent names, which becomes the
# clone, where the branch the snippet names is the commit under test. Not run: the test command
# and the developer's suites that run it (sanitizers, multi-config; this check is one of their
# tests), the benchmark, scripts/ (the proof takes an hour, the measurements take the machine,
# package-check installs into the system) and apt-get, which installs into the system. A command that needs a tool that is not installed is
# not run either, and the check then exits with status 77 (skipped), saying which, once it has run
# the rest; so it does where the source tree is not a git checkout.
#
# Beside the blocks, the route of other platforms as the README says it goes for the toolchain
# files it does not show, with another in place of wasm: the Windows one with Clang, configured
# without a build type, as the block configures. And the reader's HOME is an empty folder, which
# every command must leave empty: a build writes in its own folder only.
# Usage: readme.sh CMAKE CXX SOURCE_DIR
set -eu
cmake=$1
cxx=$2
source=$3
. "$(dirname "$0")/../support/checks.sh"

need git git
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || skip "the sources are not a git checkout"
need pkg-config pkg-config

clone=$work/clone
prefix=$work/opt/computations
git clone --quiet "$source" "$clone"
echo "README of $(git -C "$clone" log -1 --format='%h %s')"

# The blocks, one file each, numbered in order and named by their language, their indentation
# taken off.
mkdir "$work/blocks"
awk -v dir="$work/blocks" '
  !inside && /^ *```[a-z]+$/ {
    inside = 1; n++; indent = index($0, "`") - 1; language = substr($0, indent + 4)
    file = sprintf("%s/%02d.%s", dir, n, language); printf "" > file; next
  }
  inside && /^ *```$/ { inside = 0; close(file); next }
  inside { print substr($0, indent + 1) > file }
' "$clone/README.md"

# The reader's own places, made this check's: the prefix, quoted for the shell, and the
# repository as a quoted CMake argument.
localise() {
  sed -e "s#/opt/computations#'$prefix'#g" \
    -e "s#GIT_REPOSITORY [^ ]*#GIT_REPOSITORY \"file://$clone\"#"
}

# The snippet names a branch of this repository, which has no tags; the check's clone has it at
# the commit under test.
branch=$(sed -n 's/.*GIT_TAG \([^ )]*\).*/\1/p' "$clone/README.md" | head -n 1)
[ -n "$branch" ] || abort "the README names no GIT_TAG"
[ -n "$(git -C "$source" for-each-ref "refs/heads/$branch" "refs/remotes/*/$branch")" ] ||
  abort "the README's GIT_TAG $branch is no branch of this repository"
[ "$(git -C "$clone" branch --show-current)" = "$branch" ] || git -C "$clone" branch -f "$branch"

# needs LINE: the tools a command needs beyond the build's own, as pairs of a program and its
# Debian package.
needs() {
  case $1 in
    *wasm*) echo "em++ emscripten node nodejs" ;;
    *i386* | *i686*) echo "i686-linux-gnu-g++ g++-i686-linux-gnu" ;;
    *mingw-clang*)
      echo "clang++ clang x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64" \
        "/usr/lib/wine/wine64 wine64"
      ;;
  esac
}
# lacking LINE: those of the tools LINE needs that are not installed, each with its package.
lacking() {
  # shellcheck disable=SC2046 # the pairs, a list of words
  set -- $(needs "$1")
  list=
  while [ $# -gt 0 ]; do
    command -v "$1" >/dev/null 2>&1 || list="${list:+$list, }$1 (Debian: $2)"
    shift 2
  done
  printf '%s' "$list"
}
missing=

home=$work/home
mkdir "$home"
export HOME="$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME

# The other route: the lines of the block that builds with the WebAssembly toolchain file, but
# the one that runs its program, each with the other toolchain's name in place of wasm. Its
# output is shown once the blocks have run; the check waits for it however it ends.
other=mingw-clang-x86-64
route_block=$(grep -l 'cmake/toolchains/wasm\.cmake' "$work"/blocks/*.sh | head -n 1)
[ -n "$route_block" ] || abort "no block of the README builds with cmake/toolchains/wasm.cmake"
grep -v -e '^#' -e '^$' -e '^node ' "$route_block" | sed "s/wasm/$other/g" >"$work/route"
route=
lacks=$(lacking "$other")
if [ -n "$lacks" ]; then
  echo "not run, for want of $lacks: the route of other platforms with $other"
  missing="${missing:+$missing; }$lacks"
else
  trap 'wait; rm -rf "$work"' EXIT
  while IFS= read -r line; do
    step "$line"
    (cd "$clone" && sh -c "$line") </dev/null || { echo "FAIL: $line"; exit 1; }
  done <"$work/route" >"$work/route.log" 2>&1 &
  route=$!
fi

printed=$work/printed
: >"$printed"
for block in "$work"/blocks/*; do
  name=$(basename "$block")
  case $name in
    *.sh)
      while IFS= read -r line; do
        case $line in
          '' | '#'*) continue ;;
          *'--preset test'* | *scripts/* | *'--preset sanitize'* | *'--preset tsan'* | \
            *'--preset multi-config'* | *'--preset bench'* | *apt-get*)
            echo "not run: $line"
            continue
            ;;
        esac
        lacks=$(lacking "$line")
        if [ -n "$lacks" ]; then
          echo "not run, for want of $lacks: $line"
          missing="${missing:+$missing; }$lacks"
          continue
        fi
        step "$line"
        command=$(printf '%s\n' "$line" | localise)
        status=0
        (cd "$clone" && sh -c "$command") >"$printed" </dev/null || status=$?
        cat "$printed"
        [ "$status" -eq 0 ] || abort "block $name failed: $line"
      done <"$block"
      ;;
    *.text)
      step "block $name: what the command before it printed last"
      tail -n "$(wc -l <"$block")" "$printed" >"$work/last"
      cmp "$block" "$work/last" || {
        diff "$block" "$work/last"
        abort "block $name is not what the command before it printed"
      }
      ;;
    *.cpp)
      file=$(sed -n '1s#^// *\([a-z_]*\.cpp\)$#\1#p' "$block")
      [ -n "$file" ] || abort "block $name does not say its file's name in its first line"
      localise <"$block" >"$clone/$file"
      ;;
    *.cmake)
      step "block $name: a CMake project of app.cpp"
      mkdir "$work/$name"
      localise <"$block" >"$work/$name/CMakeLists.txt"
      cp "$clone/app.cpp" "$work/$name/"
      "$cmake" -S "$work/$name" -B "$work/$name/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_PREFIX_PATH="$prefix" >"$work/$name.log" 2>&1 &&
        "$cmake" --build "$work/$name/build" >>"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log"; abort "block $name does not build"; }
      "$work/$name/build/app" || abort "the app of block $name failed"
      ;;
    *) abort "block $name is in a language this check does not know" ;;
  esac
done

# Every C++ program, against the installation.
for program in "$clone"/*.cpp; do
  step "$(basename "$program"), with the installed library"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs computations \
    computations-bulk)
  eval "set -- $flags"
  "$cxx" -std=c++17 "$program" "$@" -o "$work/program" || abort "$program does not compile"
  "$work/program" || abort "$program failed"
done
if [ -n "$route" ]; then
  step "the route of other platforms with $other, run beside the blocks"
  status=0
  wait "$route" || status=$?
  cat "$work/route.log"
  [ "$status" -eq 0 ] || abort "the route of other platforms fails with $other"
fi
step "HOME, which the commands must leave empty"
if [ -n "$(ls -A "$home")" ]; then
  find "$home" | head -n 20
  abort "the README's commands wrote into HOME"
fi
[ -z "$missing" ] || skip "the README's commands that need $missing did not run"
passed
