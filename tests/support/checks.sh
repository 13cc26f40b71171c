# What the shell checks share, sourced by each: a temporary folder, and how a check fails, skips
# and says what it does.
#
# work: a folder of the check's own, removed when it exits. A script that sets its own EXIT trap
# removes it there.
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# fail MESSAGE: reports a failure, and the check goes on.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# abort MESSAGE: reports a failure, and the check stops.
abort() {
  echo "FAIL: $*"
  exit 1
}

# skip REASON: the check cannot run here; CTest shows it as skipped (SKIP_RETURN_CODE 77).
skip() {
  echo "SKIP: $*"
  exit 77
}

# need TOOL PACKAGE: skips the check where TOOL is not installed, naming the Debian package.
need() {
  command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed (Debian: $2)"
}

# step WHAT: says what the check does next.
step() {
  printf '\n== %s\n' "$*"
}

# passed: the check's exit status, 0 when nothing failed.
passed() {
  [ "$failures" -eq 0 ]
}
