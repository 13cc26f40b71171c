#!/bin/sh
# Compiles a unit of the library that must be refused at one diagnostic alone: the compiler must
# fail, its output must hold exactly one error or warning at a line and column (GCC's and Clang's
# "file:line:column: fatal error:", "error:" or "warning:"), and that one must match REGEX.
# Usage: refused_alone.sh REGEX COMPILER ARGUMENT...
set -u
regex=$1
shift
. "$(dirname "$0")/../support/checks.sh"

"$@" >"$work/out" 2>&1 && abort "$* compiles, where it must be refused"
cat "$work/out"
count=$(grep -cE ':[0-9]+:[0-9]+: (fatal error|error|warning):' "$work/out")
[ "$count" -eq 1 ] || fail "$count diagnostics, where the refusal must be the only one"
grep -qE "$regex" "$work/out" || fail "the diagnostic is not the refusal ($regex)"
passed
