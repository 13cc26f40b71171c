#!/bin/sh
# Checks that clang-tidy's header filter (.clang-tidy's HeaderFilterRegex) takes the project's own
# headers and nothing else, wherever the checkout is: under a folder named src too (as
# ~/src/computations is), where a filter that asks only for a src folder on the path takes every
# header, the tests' among them, and the lint step fails on them.
# Usage: lint_filter.sh SOURCE_DIR
set -u
source=$1
. "$(dirname "$0")/../support/checks.sh"

filter=$(sed -n "s/^HeaderFilterRegex: '\(.*\)'$/\1/p" "$source/.clang-tidy")
[ -n "$filter" ] || abort ".clang-tidy has no HeaderFilterRegex"
for checkout in /home/user/src/computations /build/src/computations/src; do
  for header in src/binary64.h src/target.h include/computation/computations.h \
    include/computation/bulk_computations.h; do
    echo "$checkout/$header" | grep -Eq "$filter" || fail "the filter leaves out $checkout/$header"
  done
  for header in tests/support/conversions.h tests/reference/inputs.h bench/empty_call.h \
    tests/install/consumer/check.h; do
    echo "$checkout/$header" | grep -Eq "$filter" && fail "the filter takes $checkout/$header"
  done
done
passed
