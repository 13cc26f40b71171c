#!/bin/sh
# Checks that the library archive holds one object defining exactly the three conversions as
# symbols other objects can link to: nothing else may leak into a user's program.
# Usage: check_symbols.sh AR READELF LIBRARY
set -u
ar=$1
readelf=$2
library=$3

members=$("$ar" t "$library") || exit 1
if [ "$(printf '%s\n' "$members" | wc -l)" -ne 1 ]; then
  printf 'FAIL: %s holds more than one object:\n%s\n' "$library" "$members"
  exit 1
fi

# Global or weak, default visibility, defined here. Hidden helpers that a compiler emits (such as
# the PC thunks of 32-bit x86) cannot be linked to from outside and do not count. The section and
# the name are the last two columns: some targets add notes after the visibility.
defined=$("$readelf" -sW "$library" |
  awk '($5 == "GLOBAL" || $5 == "WEAK") && $6 == "DEFAULT" && $(NF - 1) != "UND" { print $NF }' |
  LC_ALL=C sort)
wanted='_ZN11computation12Computations12convDistanceEdb
_ZN11computation12Computations8convTempEdb
_ZN11computation12Computations9convAngleEdb'

if [ "$defined" != "$wanted" ]; then
  printf 'FAIL: external definitions differ.\nwanted:\n%s\ngot:\n%s\n' "$wanted" "$defined"
  exit 1
fi
