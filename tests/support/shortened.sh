#!/bin/sh
# Runs COMMAND with its whole output into LOG and, where it fails, shows the first and the last
# lines of that output and where LOG is, not all of it: a failure of the unit tests that each other
# build of them (by hand, with link-time optimisation, in the checks' builds of their own) shows
# again, is then said at length once, by the unit tests themselves, and briefly by the rest, each
# named by its test. A skipped command's output is shown whole: its last line says why. Exits with
# COMMAND's status. Without a COMMAND, shows LOG, written before, as a failure's.
# Usage: shortened.sh LOG [COMMAND...]
log=$1
shift
status=1
if [ $# -gt 0 ]; then
  mkdir -p "$(dirname "$log")"
  status=0
  "$@" >"$log" 2>&1 || status=$?
fi
if [ "$status" -eq 77 ]; then
  cat "$log"
elif [ "$status" -ne 0 ]; then
  lines=$(wc -l <"$log")
  if [ "$lines" -le 40 ]; then
    cat "$log"
  else
    head -n 25 "$log"
    echo "[... $((lines - 35)) lines ...]"
    tail -n 10 "$log"
  fi
  echo "the whole output: $log"
fi
exit "$status"
