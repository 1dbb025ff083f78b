#!/usr/bin/env bash
# Builds the Debian package of this build with CPack and checks it: the dependencies (shared
# libraries through shlibdeps, the fonts by name), the copyright file and changelog, a stripped
# binary, and lintian without errors.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

umask 022
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/starlane_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for d in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libbox2d2 libfontconfig1 libc6; do
  [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d"
done
dpkg-deb --contents "$deb" >"$work/contents.txt"
for f in ./usr/games/starlane ./usr/share/doc/starlane/copyright ./usr/share/doc/starlane/changelog.gz \
  ./usr/share/man/man6/starlane.6.gz ./usr/share/applications/org.starlane.Starlane.desktop \
  ./usr/share/starlane/scenes/build.json; do
  grep -q " $f\$" "$work/contents.txt" || fail "the package has no $f"
done
dpkg-deb --extract "$deb" "$work/root"
! readelf -S "$work/root/usr/games/starlane" | grep -q '\.symtab\|\.debug_' || fail "the binary is not stripped"

lintian --fail-on error --display-level '>=warning' "$deb" || fail "lintian found errors"
echo "lintian: no errors"
