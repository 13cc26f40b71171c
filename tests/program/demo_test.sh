#!/bin/sh
# Runs the demo the ways a user or a script might, and checks its exact bytes and exit status.
# Usage: demo_test.sh [--installed CMAKE BUILD_DIR CONFIG] [--semihosting] [--crlf]
#                     [--stdout-always-open] DEMO DEMO_WITHOUT_MEMORY [EMULATOR...]
#        demo_test.sh --locale DEMO
#        demo_test.sh --locale-missing
# The second form runs the demo under a locale whose decimal separator is a comma, which must not
# change a byte; it exits with status 77 (skipped) where no such locale is installed. The third
# says why the second would skip here, or nothing where it would run. With
# --installed, the demo is the one that the demo component of BUILD_DIR (its configuration CONFIG,
# under a multi-config generator) installs into a folder of the check's own, run from there. With
# --semihosting, write errors are those of newlib on QEMU's semihosting: a closed stream's in
# newlib's words, and a full device's with no reason, which semihosting does not pass on. With
# --crlf, every line ends in CR LF, as a C++ program's text streams write them on Windows. With
# --stdout-always-open, a closed standard output is not tried: the runner (Node) opens one for the
# program whatever it was given.
set -u
installed=false
semihosting=false
crlf=false
closed_stdout=true
while :; do
  case $1 in
    --installed)
      installed=true
      cmake=$2
      build=$3
      config=$4
      shift 3
      ;;
    --semihosting) semihosting=true ;;
    --crlf) crlf=true ;;
    --stdout-always-open) closed_stdout=false ;;
    *) break ;;
  esac
  shift
done
if [ "$1" = --locale ] || [ "$1" = --locale-missing ]; then
  mode=${1#--}
  demo=${2:-}
  shift $#
else
  mode=run
  demo=$1
  demo_oom=$2
  shift 2
fi
# What is left is the command that runs a program built for another processor, or nothing.
here=$(dirname "$0")
. "$here/../support/checks.sh"

# text TEXT: writes TEXT as the demo's streams carry it here.
text() {
  if $crlf; then
    printf '%s' "$1" | sed 's/$/\r/'
  else
    printf '%s' "$1"
  fi
}

# check NAME WANT_STATUS STATUS WANT_STDOUT WANT_STDERR: compares the last run's out and err files.
check() {
  [ "$3" -eq "$2" ] || fail "$1: exit status $3, wanted $2"
  text "$4" >"$work/want.out"
  text "$5" >"$work/want.err"
  cmp -s "$work/want.out" "$work/out" || {
    fail "$1: standard output differs (- wanted, + got)"
    diff "$work/want.out" "$work/out"
  }
  cmp -s "$work/want.err" "$work/err" || {
    fail "$1: standard error differs (- wanted, + got)"
    diff "$work/want.err" "$work/err"
  }
}

if $installed; then
  "$cmake" --install "$build" ${config:+--config "$config"} --component demo \
    --prefix "$work/installed" >/dev/null || abort "the demo does not install"
  name=$(basename "$demo")
  demo=$(find "$work/installed" -type f -name "$name")
  [ -n "$demo" ] || abort "no $name is installed: $(cd "$work/installed" && find .)"
  echo "installed: ${demo#"$work/installed/"}"
fi

# The six lines, with the newline of the last one, which $(...) would drop.
lines=$(cat "$here/demo-output.txt"; echo .)
lines=${lines%.}

if [ "$mode" != run ]; then
  # A locale that is not installed falls back to C without a word, so the test would prove
  # nothing: take one that the C library really loads and that writes 3.5 as 3,5.
  comma=
  for name in $(locale -a 2>/dev/null); do
    if [ "$(LC_ALL=$name locale decimal_point 2>/dev/null)" = "," ]; then
      comma=$name
      break
    fi
  done
  missing="no installed locale has a comma as decimal separator (Debian: locales, then locale-gen)"
  if [ "$mode" = locale-missing ]; then
    [ -n "$comma" ] || echo "$missing"
    exit 0
  fi
  [ -n "$comma" ] || skip "$missing"
  echo "locale: $comma"
  LC_ALL=$comma LANG=$comma "$demo" >"$work/out" 2>"$work/err"
  check "under $comma" 0 $? "$lines" ""
  passed
  exit
fi

"$@" "$demo" >"$work/out" 2>"$work/err" </dev/null
check "plain run" 0 $? "$lines" ""

# Arguments and standard input change nothing.
"$@" "$demo" --help -v 'two words' '' >"$work/out" 2>"$work/err" <"$0"
check "arguments and input" 0 $? "$lines" ""

if [ -w /dev/full ]; then
  "$@" "$demo" >/dev/full 2>"$work/err"
  status=$?
  : >"$work/out"
  if $semihosting; then
    reason=
  else
    reason=": No space left on device"
  fi
  check "full device" 1 $status "" "demo: write error$reason
"
fi

if $closed_stdout; then
  "$@" "$demo" >&- 2>"$work/err"
  status=$?
  : >"$work/out"
  if $semihosting; then
    reason="Bad file number"
  else
    reason="Bad file descriptor"
  fi
  check "closed standard output" 1 $status "" "demo: write error: $reason
"
fi

"$@" "$demo_oom" >"$work/out" 2>"$work/err"
check "memory exhausted" 1 $? "" "demo: memory exhausted
"

passed
