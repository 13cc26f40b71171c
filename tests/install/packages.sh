#!/bin/sh
# Makes packages with CPack and checks what they hold and say, by one CASE:
#   tarball BUILD_DIR [CONFIG]   the tarball of the build under test holds the whole installation;
#   debian_build DIR    makes the packages of the package preset twice, in DIR/first and
#                       DIR/second, a few seconds apart, as two package builds of one commit are;
#   debian DIR          each Debian package holds its files, in Debian's layout, and says what
#                       Debian wants said; and both builds gave the same bytes;
#   lintian DIR         Debian's package checker, pedantic and with its informational and
#                       experimental tags, reports nothing;
#   absolute_libdir     with an absolute library folder outside the prefix, the tarball holds the
#                       archives, and nothing is written to that folder itself;
#   changelogs          NEWS.md's newest entry is this version, and the Debian changelog's is its
#                       first Debian revision.
# Exits with status 77 (skipped) where the tool that reads the packages is missing.
# Usage: packages.sh CASE CMAKE CPACK SOURCE_DIR VERSION [ARGUMENTS...]
set -eu
case=$1
cmake=$2
cpack=$3
source=$4
version=$5
shift 5

. "$(dirname "$0")/../support/checks.sh"

# holds LISTING FILE...: the package listing has a path ending in each of the files.
holds() {
  listing=$1
  shift
  for file in "$@"; do
    grep -q "$file\$" "$listing" || fail "$(basename "$listing") lacks $file"
  done
}

# stripped FILE: the binary is stripped as Debian strips what it ships: no symbol table, and no
# compiler's identification (.comment), which the C runtime's start-up objects bring in.
stripped() {
  readelf -S "$1" >"$work/sections"
  ! grep -q ' \.symtab ' "$work/sections" || fail "$(basename "$1") is not stripped"
  ! grep -q ' \.comment ' "$work/sections" ||
    fail "$(basename "$1") keeps the compiler's identification (.comment)"
}

# The package preset's configuration: the one `cmake --workflow --preset package` makes.
package_build() {
  "$cmake" -S "$source" -B "$1" --preset package >/dev/null
  "$cmake" --build "$1" >/dev/null
  (cd "$1" && "$cpack" -G "TGZ;DEB" -B "$1/packages" >/dev/null)
}

case $case in
  changelogs)
    news=$(sed -n 's/^## \([0-9][0-9.]*\) (.*$/\1/p' "$source/NEWS.md" | head -n 1)
    [ "$news" = "$version" ] || fail "NEWS.md's newest entry is ${news:-missing}, not $version"
    debian=$(sed -n '1s/^computations (\([^)]*\)) .*$/\1/p' "$source/cmake/debian/changelog")
    [ "$debian" = "$version-1" ] ||
      fail "the Debian changelog's newest entry is ${debian:-missing}, not $version-1"
    ;;
  tarball)
    build=$1
    config=${2:-}
    (cd "$build" && "$cpack" -G TGZ ${config:+-C "$config"} -B "$work" >/dev/null)
    tar -tzf "$work/computations-$version-"*.tar.gz >"$work/tarball"
    holds "$work/tarball" include/computation/computations.h include/computation/bulk_computations.h \
      include/computation/version.h /libcomputations.a /libcomputations_bulk.a /cmake/computations/computations-config.cmake \
      computations-config-version.cmake computations-targets.cmake pkgconfig/computations.pc \
      pkgconfig/computations-bulk.pc libexec/computations/demo share/doc/computations/LICENSE \
      share/doc/computations/README.md share/doc/computations/NEWS.md
    # Its pkg-config modules find the prefix from where the tree is unpacked.
    tar -xzf "$work/computations-$version-"*.tar.gz -C "$work" --wildcards '*/computations.pc'
    grep -q '^prefix=${pcfiledir}/' "$work"/computations-*/*/pkgconfig/computations.pc \
      "$work"/computations-*/lib/*/pkgconfig/computations.pc 2>/dev/null ||
      fail "the tarball's pkg-config modules do not name the prefix from their own folder"
    ;;
  debian_build)
    package_build "$1/first"
    sleep 2
    package_build "$1/second"
    ;;
  debian)
    need dpkg-deb dpkg
    dir=$1
    multiarch=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
    debian_version=$version-1
    for deb in "$dir"/first/packages/*.deb; do
      package=$(dpkg-deb -f "$deb" Package)
      # Each path; a link's own, not its target's.
      dpkg-deb -c "$deb" | awk '{ print ($1 ~ /^l/ ? $(NF - 2) : $NF) }' >"$work/$package"
      case $package in
        libcomputations1)
          holds "$work/$package" "./usr/$multiarch/libcomputations.so.$version" \
            "./usr/$multiarch/libcomputations.so.1" "./usr/$multiarch/libcomputations_bulk.so.$version" \
            "./usr/$multiarch/libcomputations_bulk.so.1"
          [ "$(dpkg-deb -f "$deb" Section)" = libs ] || fail "$package is not in libs"
          [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] || fail "$package is not Multi-Arch: same"
          ! grep -q '\.h$\|\.a$\|\.so$' "$work/$package" || fail "$package holds development files"
          # What programs built with it depend on, and the linker cache's trigger.
          dpkg-deb -e "$deb" "$work/$package-control"
          for unit in computations computations_bulk; do
            grep -q "^lib$unit.so.1 $package #MINVER#\$" "$work/$package-control/symbols" ||
              fail "$package's symbols file lacks lib$unit.so.1"
            grep -q "^lib$unit 1 $package (>= $version)\$" "$work/$package-control/shlibs" ||
              fail "$package's shlibs file lacks lib$unit"
          done
          dpkg-deb -x "$deb" "$work/runtime-root"
          for library in "$work/runtime-root/usr/$multiarch"/lib*.so.*.*.*; do
            stripped "$library"
          done
          [ "$(grep -c '@Base' "$work/$package-control/symbols")" -eq 6 ] ||
            fail "$package's symbols file does not list the six functions"
          grep -qx 'activate-noawait ldconfig' "$work/$package-control/triggers" ||
            fail "$package does not trigger ldconfig"
          ;;
        libcomputations-dev)
          holds "$work/$package" ./usr/include/computation/computations.h \
            ./usr/include/computation/bulk_computations.h ./usr/include/computation/version.h \
            "./usr/$multiarch/libcomputations.a" "./usr/$multiarch/libcomputations_bulk.a" \
            "./usr/$multiarch/libcomputations.so" "./usr/$multiarch/libcomputations_bulk.so" \
            "./usr/$multiarch/cmake/computations/computations-config.cmake" \
            "./usr/$multiarch/pkgconfig/computations.pc" \
            "./usr/$multiarch/pkgconfig/computations-bulk.pc" \
            ./usr/share/doc/libcomputations-dev/README.md
          [ "$(dpkg-deb -f "$deb" Section)" = libdevel ] || fail "$package is not in libdevel"
          [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] || fail "$package is not Multi-Arch: same"
          # Its pkg-config modules name /usr, whose folders pkg-config leaves out of the flags.
          dpkg-deb -x "$deb" "$work/dev-root"
          pc_dir=$work/dev-root/usr/$multiarch/pkgconfig
          if command -v pkg-config >/dev/null 2>&1; then
            flags=$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --cflags --libs computations computations-bulk)
            [ "$(echo $flags)" = "-lcomputations -lcomputations_bulk" ] ||
              fail "pkg-config gives '$flags' from $package's modules, not the libraries alone"
          fi
          grep -qx 'prefix=/usr' "$pc_dir/computations.pc" || fail "$package's modules do not name /usr"
          ! grep -q demo "$work/$package" || fail "$package holds the demo"
          ! grep -q '\.so\.' "$work/$package" || fail "$package holds the shared libraries"
          [ "$(dpkg-deb -f "$deb" Depends)" = "libcomputations1 (= $debian_version)" ] ||
            fail "$package does not depend on this version of libcomputations1"
          ;;
        computations-demo)
          holds "$work/$package" ./usr/libexec/computations/demo
          ! grep -q '\./usr/bin/' "$work/$package" || fail "$package puts a command in /usr/bin"
          ! grep -q '\.a$\|\.h$' "$work/$package" || fail "$package holds development files"
          [ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "$package has no Depends"
          dpkg-deb -x "$deb" "$work/demo-root"
          stripped "$work/demo-root/usr/libexec/computations/demo"
          # The library is linked in: the demo loads nothing of it at run time.
          ! readelf -d "$work/demo-root/usr/libexec/computations/demo" | grep -q 'libcomputations' ||
            fail "the demo loads the shared library"
          ! dpkg-deb -f "$deb" Depends | grep -q libcomputations || fail "the demo depends on the library"
          ;;
        *) fail "unexpected package $package" ;;
      esac
      holds "$work/$package" "./usr/share/doc/$package/copyright" \
        "./usr/share/doc/$package/changelog.Debian.gz"
      [ "$(dpkg-deb -f "$deb" Version)" = "$debian_version" ] ||
        fail "$package's version is not $debian_version"
      [ "$(dpkg-deb -f "$deb" Source)" = computations ] || fail "$package's source is not computations"
      for field in Maintainer Architecture; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "$package has no $field"
      done
      # A synopsis, then an extended description.
      [ "$(dpkg-deb -f "$deb" Description | sed -n '2,$p' | grep -c .)" -gt 0 ] ||
        fail "$package's description has no extended part"
      dpkg-deb --fsys-tarfile "$deb" |
        tar -xOf - "./usr/share/doc/$package/changelog.Debian.gz" | gzip -dc >"$work/changelog"
      head -n 1 "$work/changelog" | grep -q "^computations ($debian_version) " ||
        fail "$package's changelog does not begin with $debian_version"
      dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$package/copyright" |
        head -n 1 | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$package's copyright file is not in the machine-readable format"
    done
    [ -e "$work/libcomputations1" ] || fail "no libcomputations1 package"
    [ -e "$work/libcomputations-dev" ] || fail "no libcomputations-dev package"
    [ -e "$work/computations-demo" ] || fail "no computations-demo package"
    # Two builds of the same commit, in two folders at two times: the same bytes.
    for file in "$dir"/first/packages/*.deb "$dir"/first/packages/*.tar.gz; do
      cmp "$file" "$dir/second/packages/$(basename "$file")" ||
        fail "$(basename "$file") differs between two builds of the same commit"
    done
    ;;
  lintian)
    need lintian lintian
    # Exit status 1 is tags found, which the output says; anything else is lintian unable to
    # check the packages at all. Its temporary files, which it leaves behind, go in the check's
    # own folder.
    status=0
    TMPDIR=$work lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
      "$1"/first/packages/*.deb >"$work/lintian" 2>&1 || status=$?
    cat "$work/lintian"
    [ "$status" -le 1 ] || fail "lintian could not check the packages (exit status $status)"
    if grep -q '^[A-Z]:' "$work/lintian"; then
      fail "lintian reports something"
    fi
    ;;
  absolute_libdir)
    "$cmake" -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCOMPUTATIONS_TEST=OFF \
      -DCMAKE_INSTALL_LIBDIR="$work/absolute/lib" >/dev/null
    "$cmake" --build "$work/build" >/dev/null
    (cd "$work/build" && "$cpack" -G TGZ -B "$work/packages" >/dev/null)
    tar -tzf "$work/packages/computations-$version-"*.tar.gz >"$work/tarball"
    holds "$work/tarball" absolute/lib/libcomputations.a absolute/lib/libcomputations_bulk.a \
      include/computation/computations.h share/cmake/computations/computations-config.cmake \
      share/pkgconfig/computations.pc
    [ ! -e "$work/absolute" ] || fail "packaging wrote into the absolute folder itself"
    ;;
  *)
    echo "packages.sh: unknown case: $case" >&2
    exit 2
    ;;
esac

passed
