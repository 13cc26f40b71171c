#!/bin/sh
# Runs the demo the ways a user or a script might, and checks its exact bytes and exit status.
# Usage: demo_test.sh DEMO DEMO_WITHOUT_MEMORY [EMULATOR...]
set -u
demo=$1
demo_oom=$2
shift 2
# What is left is the command that runs a program built for another processor, or nothing.

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check NAME WANT_STATUS STATUS WANT_STDOUT WANT_STDERR: compares the last run's out and err files.
check() {
  [ "$3" -eq "$2" ] || fail "$1: exit status $3, wanted $2"
  printf '%s' "$4" >"$work/want.out"
  printf '%s' "$5" >"$work/want.err"
  cmp -s "$work/want.out" "$work/out" || {
    fail "$1: standard output differs (- wanted, + got)"
    diff "$work/want.out" "$work/out"
  }
  cmp -s "$work/want.err" "$work/err" || {
    fail "$1: standard error differs (- wanted, + got)"
    diff "$work/want.err" "$work/err"
  }
}

lines='60 degrees Celsius is 140 degree Fahrenheit 
140 degrees Fahrenheit is 60 degree Celsius 
5 kilometers is 3.10686 miles 
3.10686 miles is 5 kilometers 
3.5 radians is 200.535 degrees 
200.535 degrees is 3.5 radians 
'

"$@" "$demo" >"$work/out" 2>"$work/err" </dev/null
check "plain run" 0 $? "$lines" ""

# Arguments, standard input and the locale change nothing.
LC_ALL=de_DE.UTF-8 LANG=fr_FR.UTF-8 "$@" "$demo" --help -v 'two words' '' >"$work/out" 2>"$work/err" <"$0"
check "arguments and locale" 0 $? "$lines" ""

if [ -w /dev/full ]; then
  "$@" "$demo" >/dev/full 2>"$work/err"
  status=$?
  : >"$work/out"
  check "full device" 1 $status "" "demo: write error: No space left on device
"
fi

"$@" "$demo" >&- 2>"$work/err"
status=$?
: >"$work/out"
check "closed standard output" 1 $status "" "demo: write error: Bad file descriptor
"

"$@" "$demo_oom" >"$work/out" 2>"$work/err"
check "memory exhausted" 1 $? "" "demo: memory exhausted
"

[ "$failures" -eq 0 ]
