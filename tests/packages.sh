#!/bin/sh
# Makes one package from the build tree with CPack and checks what it holds and says.
# Exits with status 77 (skipped) where the tool that reads the package is missing.
# Usage: packages.sh TGZ|DEB CPACK BUILD_DIR VERSION
set -eu
generator=$1
cpack=$2
build=$3
version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# holds LISTING_FILE: every deliverable is in the package's listing.
holds() {
  for file in include/computation/computations.h include/computation/bulk_computations.h \
    libcomputations.a libcomputations_bulk.a bin/demo computations-config.cmake \
    computations-config-version.cmake computations-targets.cmake pkgconfig/computations.pc \
    pkgconfig/computations-bulk.pc doc/computations/LICENSE; do
    grep -q "$file\$" "$1" || fail "$generator lacks $file"
  done
}

case $generator in
  TGZ)
    (cd "$build" && "$cpack" -G TGZ -B "$work" >/dev/null)
    tar -tzf "$work/computations-$version-"*.tar.gz >"$work/listing"
    holds "$work/listing"
    ;;
  DEB)
    if ! command -v dpkg-deb >/dev/null 2>&1; then
      echo "SKIP: dpkg-deb is not installed (Debian: dpkg)"
      exit 77
    fi
    (cd "$build" && "$cpack" -G DEB -B "$work" >/dev/null)
    deb=$(ls "$work"/computations_"$version"*.deb)
    dpkg-deb -c "$deb" >"$work/listing"
    holds "$work/listing"
    for field in Package Version Maintainer Section Architecture Description; do
      [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "DEB has no $field"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "DEB version is not $version"
    dpkg-deb -I "$deb"
    ;;
  *)
    echo "packages.sh: unknown generator: $generator" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ]
