#!/usr/bin/env bash
# Builds the Debian package: a release build, stripped, through CPack.
#   tools/package.sh            -> build/package/starlane_<version>_<arch>.deb
# It prints the package's path last; tools/check-package.sh installs it in a fresh Debian 12 root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
starlane_install_packages dpkg-dev
build="$root/build/package"
# Files in the package get the usual modes whatever the caller's umask.
umask 022
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTARLANE_TESTS=OFF -DSTARLANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(starlane_jobs)"
rm -f "$build"/starlane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/starlane_*.deb
