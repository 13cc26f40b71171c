#!/bin/sh
# Checks that a library archive holds one object defining exactly the given symbols as symbols
# other objects can link to, or that a shared library exports exactly those: nothing else may leak
# into a user's program.
# Usage: check_symbols.sh AR READELF NM OBJDUMP LIBRARY SYMBOL...
set -u
ar=$1
readelf=$2
nm=$3
objdump=$4
library=$5
shift 5
wanted=$(printf '%s\n' "$@" | LC_ALL=C sort)

# same DEFINED: the symbols defined are the wanted ones.
same() {
  if [ "$1" != "$wanted" ]; then
    printf 'FAIL: external definitions of %s differ.\nwanted:\n%s\ngot:\n%s\n' "$library" \
      "$wanted" "$1"
    exit 1
  fi
}

# A shared library: its dynamic symbol table, what a program can be linked and bound to. A symbol
# that a version script versioned ends in "(N)", after its name.
if "$readelf" -h "$library" 2>/dev/null | grep -q 'Type: *DYN'; then
  same "$("$readelf" --dyn-syms -W "$library" | awk '
    ($5 == "GLOBAL" || $5 == "WEAK") && $6 == "DEFAULT" {
      last = ($NF ~ /^\([0-9]+\)$/) ? NF - 1 : NF
      if ($(last - 1) != "UND") { sub(/@.*/, "", $last); print $last }
    }' | LC_ALL=C sort)"
  exit 0
fi

# A Windows DLL: its export table, what a program can import from it.
case $library in
  *.dll)
    same "$("$objdump" -p "$library" | awk '
      /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
      table && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next }
      table { table = 0 }' | LC_ALL=C sort)"
    exit 0
    ;;
esac

members=$("$ar" t "$library") || exit 1
if [ "$(printf '%s\n' "$members" | wc -l)" -ne 1 ]; then
  printf 'FAIL: %s holds more than one object:\n%s\n' "$library" "$members"
  exit 1
fi

# Global or weak, default visibility, defined here. Hidden helpers that a compiler emits (such as
# the PC thunks of 32-bit x86) cannot be linked to from outside and do not count. The section and
# the name are the last two columns: some targets add notes after the visibility.
if elf=$("$readelf" -sW "$library" 2>/dev/null) && printf '%s\n' "$elf" | grep -q '^Symbol table' &&
  ! printf '%s\n' "$elf" | grep -q ' __gnu_lto_slim$'; then
  # A symbol without a name (SPARC's register symbols) has one field less, and none to count.
  defined=$(printf '%s\n' "$elf" |
    awk 'NF >= 8 && ($5 == "GLOBAL" || $5 == "WEAK") && $6 == "DEFAULT" && $(NF - 1) != "UND" { print $NF }' |
    LC_ALL=C sort)
else
  # Built with link-time optimisation, the archive holds the compiler's intermediate code, not
  # machine code; nm reads that through the compiler's plugin. A Windows object (COFF) has no
  # hidden visibility: its .refptr. helpers, which MinGW's GCC emits for each variable of another
  # object it reads, are link-once and can be linked to by no program; and 32-bit x86's put an
  # underscore before every name.
  prefix=
  "$objdump" -f "$library" 2>/dev/null | grep -q 'file format pe-i386' && prefix=_
  defined=$("$nm" -g --defined-only --format=posix "$library" |
    awk -v prefix="$prefix" '$2 ~ /^[A-Za-z]$/ && $1 !~ /^\.refptr\./ {
      name = $1; if (prefix != "" && index(name, prefix) == 1) name = substr(name, 2); print name }' |
    LC_ALL=C sort)
fi
same "$defined"
