#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs the whole test suite, then a short run of
# every fuzz target (tools/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
starlane_install_packages $STARLANE_TEST_PACKAGES
build="$root/build/test"
# With precompiled headers ccache hits only when told to trust them.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# -Og keeps the flow analysis the warnings need and the inlining that keeps sanitized tests quick,
# at half the compile time of -O1; -g1 keeps file:line (inlined frames too) in sanitizer reports
# without the local-variable tracking that cost a fifth of every compile.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-Og" -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
  -DSTARLANE_SANITIZE=ON -DSTARLANE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(starlane_jobs)"
cd "$build"
ctest -j "$(starlane_jobs)" --output-on-failure --timeout 300
"$root/tools/fuzz.sh"
