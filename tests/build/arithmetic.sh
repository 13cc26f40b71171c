#!/bin/sh
# Compiles the library's two units by hand with a compiler and flags, as a file dropped into
# another project's build is, and audits their machine code (audit.sh) for the arithmetic that
# the README's table promises for that compiler, processor and flags: a row of the table, held to
# the code the compiler made. Exits with status 77 (skipped) where the compiler is missing.
# Usage: arithmetic.sh processor|own OBJDUMP NM SOURCE_DIR CXX [FLAG...]
set -u
expect=$1
objdump=$2
nm=$3
source=$4
cxx=$5
shift 5
here=$(dirname "$0")
. "$here/../support/checks.sh"

need "$cxx" "$cxx"
echo "$cxx $* should compute with the $expect arithmetic"
for unit in computations bulk_computations; do
  "$cxx" -std=c++17 "$@" -I"$source/include" -c "$source/src/$unit.cpp" -o "$work/$unit.o" ||
    abort "$cxx $* does not compile $unit.cpp"
done
sh "$here/audit.sh" "$objdump" "$nm" "$expect" "$work/computations.o" "$work/bulk_computations.o"
