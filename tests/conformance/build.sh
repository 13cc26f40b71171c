#!/bin/sh
# Makes one build of the table of builds (builds.txt) in FOLDER and holds it to what it must come
# to (MUST: processor, own, own+sse2 or refused), by KIND:
#   cmake      the project through its CMake, FLAGS as the user's CMAKE_CXX_FLAGS and each
#              NAME=VALUE among them as a cache setting: its tests (the unit tests, the demo's
#              checks, the reference comparison) and its audit, held to MUST;
#   hand       the library's sources compiled by hand (by-hand/), with FLAGS, audited, linked
#              into the reference check and run, each NAME=VALUE among the FLAGS a cache setting
#              (of the toolchain's, as COMPUTATIONS_QEMU_CPU);
#   compile    the same, compiled and audited only;
#   reference  the reference tool, built with FLAGS for the host, writes FOLDER/reference.bin.
# TOOLCHAIN is a file of cmake/toolchains by its name, another toolchain file, or else a host
# compiler. --reference names the reference's FOLDER, which a build that runs needs; --refusal,
# what the error of a refused build must say (a regular expression). Every command and its output
# go to FOLDER.log; a failure shows the command that failed and the end of the log. Exits with
# status 77 (skipped) where the host compiler is missing. CMAKE and CTEST, if set, name the
# commands to run.
# Usage: build.sh [--reference FOLDER] [--refusal REGEX] KIND MUST TOOLCHAIN FOLDER [FLAG...]
set -u
reference=
refusal=
while :; do
  case $1 in
    --reference) reference=$2 ;;
    --refusal) refusal=$2 ;;
    *) break ;;
  esac
  shift 2
done
kind=$1
must=$2
toolchain=$3
folder=$4
shift 4
cmake=${CMAKE:-cmake}
ctest=${CTEST:-ctest}
source=$(cd "$(dirname "$0")/../.." && pwd)
log=$folder.log

# The tests labelled as configuring the project, or the sources by hand, afresh with settings of
# their own: what they check is the build system, which the normal test command proves, not the
# flags or processor of each build (the table's quick lines among them, builds of this run's own);
# and those of the repository's own files, the same in every build (the audit's own rules among
# them, held on objects of their own). Those compiled by hand with the build's compiler stay: a
# refusal is the compiler's.
not_here='^(configures|repository)$'

if [ -f "$source/cmake/toolchains/$toolchain.cmake" ]; then
  compiler=-DCMAKE_TOOLCHAIN_FILE=$source/cmake/toolchains/$toolchain.cmake
elif [ "${toolchain%.cmake}" != "$toolchain" ]; then
  compiler=-DCMAKE_TOOLCHAIN_FILE=$toolchain
else
  command -v "$toolchain" >/dev/null 2>&1 || { echo "SKIP: $toolchain is not installed"; exit 77; }
  compiler=-DCMAKE_CXX_COMPILER=$toolchain
fi

mkdir -p "$(dirname "$log")"
: >"$log"
# quoted WORD...: the words as a shell would take them back.
quoted() {
  for word in "$@"; do
    case $word in
      *[!A-Za-z0-9_./=:,+@%^-]*) printf "'%s' " "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")" ;;
      *) printf '%s ' "$word" ;;
    esac
  done
}
# failed: shows the end of the log, and exits.
failed() {
  tail -n 40 "$log"
  echo "the whole log: $log"
  exit 1
}
# run COMMAND...: runs it into the log; on failure shows it and the log's end.
run() {
  printf '$ %s\n' "$(quoted "$@")" >>"$log"
  "$@" >>"$log" 2>&1 && return
  echo "FAILED: $(quoted "$@")"
  failed
}
# tests CTEST_OPTION...: runs the build's tests; on failure shows the commands of those that failed.
tests() {
  printf '$ %s\n' "$(quoted "$ctest" --test-dir "$folder" "$@")" >>"$log"
  "$ctest" --test-dir "$folder" --output-on-failure "$@" >>"$log" 2>&1 && return
  # The same options, so that the failed tests' numbers name the same tests.
  "$ctest" --test-dir "$folder" -N -V --rerun-failed "$@" 2>/dev/null |
    sed -n 's/^[0-9]*: Test command: /FAILED: /p'
  failed
}

# A line's words: its flags, as a user would add them, and its CMake settings (NAME=VALUE).
flags=
settings=
for word in "$@"; do
  case $word in
    -*) flags="${flags:+$flags }$word" ;;
    *) settings="$settings $word" ;;
  esac
done

case $kind in
  cmake)
    set --
    [ -n "$reference" ] &&
      set -- -DCOMPUTATIONS_REFERENCE_TOOL="$reference/tests/reference/conformance_reference"
    for setting in $settings; do set -- "$@" "-D$setting"; done
    # No build type: the flags given are the only optimisation flags, as a user would add them. A
    # fresh cache: nothing found by an earlier run stands.
    run "$cmake" --fresh -S "$source" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE= \
      -DCOMPUTATIONS_TEST=ON -DCOMPUTATIONS_INSTALL=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DCOMPUTATIONS_AUDIT_ARITHMETIC="$must" "$compiler" -DCMAKE_CXX_FLAGS="$flags" "$@"
    run "$cmake" --build "$folder"
    tests -j "$(nproc)" -LE "$not_here"
    echo "ok: $(grep -c ' Passed ' "$log") tests passed"
    ;;
  hand | compile)
    if [ "$kind" = hand ] && [ "$must" != refused ]; then
      set -- -DBY_HAND_REFERENCE="$reference/reference.bin"
    else
      set -- -DBY_HAND_RUN=OFF
    fi
    [ -n "$refusal" ] && set -- "$@" -DBY_HAND_REFUSAL="$refusal"
    for setting in $settings; do set -- "$@" "-D$setting"; done
    run "$cmake" --fresh -S "$source/tests/conformance/by-hand" -B "$folder" -G Ninja \
      "$compiler" -DBY_HAND_FLAGS="$flags" -DBY_HAND_MUST="$must" "$@"
    # One compiler at a time, as the builds themselves run side by side.
    run "$cmake" --build "$folder" -j 1
    tests -V
    case $must in
      refused)
        echo "refused, as it must be: $(grep -m 1 -o 'computations: [^"]*' "$log" ||
          grep -m 1 -o 'error: .*' "$log")"
        ;;
      *) [ "$kind" = hand ] && echo "exact, on the $must arithmetic" ||
        echo "the $must arithmetic, compiled and audited" ;;
    esac
    ;;
  reference)
    run "$cmake" --fresh -S "$source" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE= \
      -DCOMPUTATIONS_TEST=ON -DCOMPUTATIONS_INSTALL=OFF "$compiler" -DCMAKE_CXX_FLAGS="$*"
    run "$cmake" --build "$folder" --target conformance_reference
    run "$folder/tests/reference/conformance_reference" "$folder/reference.bin"
    echo "the reference: $folder/reference.bin"
    ;;
  *)
    echo "build.sh: unknown kind of build: $kind" >&2
    exit 2
    ;;
esac
