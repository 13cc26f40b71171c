#!/bin/sh
# Makes the TGZ and DEB packages from the build tree and checks what they hold and say.
# Usage: packages.sh CPACK BUILD_DIR VERSION
set -eu
cpack=$1
build=$2
version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# holds LISTING: every deliverable is in the package listing on standard input.
holds() {
  listing=$(cat)
  for file in include/computation/computations.h libcomputations.a bin/demo \
    computations-config.cmake computations-config-version.cmake computations-targets.cmake \
    pkgconfig/computations.pc doc/computations/LICENSE; do
    printf '%s\n' "$listing" | grep -q "$file\$" || fail "$1 lacks $file"
  done
}

(cd "$build" && "$cpack" -G TGZ -B "$work" >/dev/null)
tar -tzf "$work/computations-$version-"*.tar.gz | holds TGZ

if command -v dpkg-deb >/dev/null 2>&1; then
  (cd "$build" && "$cpack" -G DEB -B "$work" >/dev/null)
  deb=$(ls "$work"/computations_"$version"*.deb)
  dpkg-deb -c "$deb" | holds DEB
  for field in Package Version Maintainer Section Architecture Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "DEB has no $field"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "DEB version is not $version"
  dpkg-deb -I "$deb"
fi

[ "$failures" -eq 0 ]
