#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
starlane_install_packages $STARLANE_TEST_PACKAGES
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1" \
  -DSTARLANE_SANITIZE=ON -DSTARLANE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(starlane_jobs)"
cd "$build"
ctest -j "$(starlane_jobs)" --output-on-failure --timeout 300
