#!/bin/sh
# Says which tests this run of ctest skipped, and why: run by ctest after the tests
# (CTEST_CUSTOM_POST_TEST), since ctest itself shows a skipped test's output only with -V or in
# its log. Each check that skips says why in the last line of its output, "SKIP: reason"; ctest
# writes its log LOG as LOG.tmp until this has run.
# Usage: skipped.sh LOG
[ -f "$1.tmp" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; inside = 0; next }
  /^Output:$/ { inside = 1; last = ""; getline; next }
  /^<end of output>$/ {
    if (inside && last ~ /^SKIP: /) {
      if (!said++) print "\nSkipped, and why:"
      print "  " name ": " substr(last, 7)
    }
    inside = 0
    next
  }
  inside && $0 != "" { last = $0 }
' "$1.tmp"
