#!/usr/bin/env bash
# Builds the game (release) and plays it. Extra arguments go to starlane.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
starlane_install_packages
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSTARLANE_TESTS=OFF -DSTARLANE_BENCH=OFF >/dev/null
cmake --build "$root/build/release" -j "$(starlane_jobs)" --target starlane
exec "$root/build/release/src/starlane" "$@"
