#!/bin/sh
# Holds every private header of the library to compiling on its own, and both units to the same
# machine code whatever order their headers are included in: no header may read a fact that only
# another, included before it, defines (as the floating-point environment's once read whether
# there was SSE2 from the loops' file, and took the C library's fallback where it came first).
# Usage: headers.sh CXX OBJDUMP SOURCE_DIR
set -u
cxx=$1
objdump=$2
source=$3
. "$(dirname "$0")/../support/checks.sh"

compile() {
  "$cxx" -std=c++17 -O2 -Wall -Wextra -Wundef -Werror -I"$source/include" -I"$source/src" "$@"
}
# The private headers, in the order ls gives.
headers=$(cd "$source/src" && ls ./*.h | sed 's|^\./||')

step "each private header on its own"
for header in $headers; do
  {
    # An -inl.h file is included for an instruction set, which its includer names; sets.h
    # includes such a file for each set of a unit, which its includer names too.
    case $header in
      *-inl.h) echo '#define COMPUTATIONS_TARGET baseline' ;;
      sets.h) printf '#define COMPUTATIONS_SETS_FILE "formulas-inl.h"\n#define COMPUTATIONS_SETS COMPUTATIONS_BULK_SETS\n' ;;
    esac
    echo "#include \"$header\""
  } >"$work/alone.cpp"
  compile -fsyntax-only "$work/alone.cpp" >"$work/alone.log" 2>&1 ||
    { cat "$work/alone.log"; fail "$header does not compile on its own"; }
done

# code OBJECT: its machine code, function by function in the order of their names, without the
# addresses and the targets of jumps and calls, and without the padding between functions, which
# the order the compiler laid the functions out in changes.
code() {
  "$objdump" -d --no-show-raw-insn "$1" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = $2; next }
    /^ *[0-9a-f]+:[ \t]/ {
      sub(/^ *[0-9a-f]+:[ \t]*/, ""); sub(/[ \t]*#.*/, ""); gsub(/[0-9a-f]+ <[^>]*>/, "<target>")
      # The padding that aligns the next function, whose form depends on where it falls.
      if ($0 ~ /^(nop|xchg +%ax,%ax|lea +0x0\(%[er]si(,%[er]iz,1)?\),%[er]si|data16|cs nopw|int3)/) next
      print name "\t" $0
    }' | LC_ALL=C sort -s -t "$(printf '\t')" -k1,1
}

step "each unit with the private headers it includes included first, in either order"
for unit in computations bulk_computations; do
  compile -c "$source/src/$unit.cpp" -o "$work/$unit.o" || abort "$unit.cpp does not compile"
  code "$work/$unit.o" >"$work/$unit.code"
  # The headers of the library's own that the unit includes, but the -inl.h files and sets.h,
  # which includes them, which it includes once for each instruction set; each once, in the
  # order first included.
  compile -H -fsyntax-only "$source/src/$unit.cpp" 2>&1 | sed -n 's/^\.\.* //p' |
    grep -F "$source/src/" | grep '\.h$' | grep -v -e '-inl\.h$' -e '/sets\.h$' | sed "s|^$source/src/||" |
    awk '!seen[$0]++' >"$work/forward"
  [ -s "$work/forward" ] || abort "no private header found in $unit.cpp"
  sed -n '1!G;h;$p' "$work/forward" >"$work/backward"
  for order in forward backward; do
    { sed 's/.*/#include "&"/' "$work/$order"; echo "#include \"$source/src/$unit.cpp\""; } \
      >"$work/$unit-$order.cpp"
    compile -c "$work/$unit-$order.cpp" -o "$work/$unit-$order.o" >"$work/$order.log" 2>&1 ||
      { head -n 20 "$work/$order.log"; fail "$unit.cpp does not compile after its headers, $order"; continue; }
    code "$work/$unit-$order.o" >"$work/$unit-$order.code"
    cmp -s "$work/$unit.code" "$work/$unit-$order.code" ||
      fail "$unit.cpp compiles to other code after its headers, $order: $(diff "$work/$unit.code" "$work/$unit-$order.code" | head -n 4)"
  done
  echo "$unit.cpp: the same code after $(tr '\n' ' ' <"$work/forward")in either order"
done
passed
