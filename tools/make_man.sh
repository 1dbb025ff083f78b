#!/usr/bin/env bash
# Writes the manual page from `starlane --help` and `--version`, with the sections of
# packaging/starlane.h2m. The page is kept in packaging/starlane.6; a test regenerates it and
# compares, so it cannot drift from --help.
#   tools/make_man.sh BINARY [OUT]    (OUT defaults to packaging/starlane.6)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:?usage: tools/make_man.sh BINARY [OUT]}
out=${2:-$root/packaging/starlane.6}
# The page carries the release date from the metainfo, not today's, so regenerating is repeatable.
date=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' \
  "$root/packaging/org.starlane.Starlane.metainfo.xml.in" | head -n1)
SOURCE_DATE_EPOCH=$(date -u -d "$date" +%s) ASAN_OPTIONS=detect_leaks=0 \
  help2man --no-info --section=6 --include="$root/packaging/starlane.h2m" --output="$out" "$binary"
