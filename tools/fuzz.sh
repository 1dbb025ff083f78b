#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each on its corpus: the regression inputs in fuzz/corpus/<target>/ and the shipped files
# it reads.
#
#   tools/fuzz.sh                    a short fixed run of every target (part of tools/test.sh)
#   tools/fuzz.sh --runs 1000000     that many runs of every target
#   tools/fuzz.sh --seconds 3600     that long for every target
#   tools/fuzz.sh --only prefs ...   just the named targets (prefs, scene, synth, ...)
#
# Inputs that reach new code are kept in build/fuzz/corpus/<target>/, not in the repo. A crash stops
# the run with its input in build/fuzz/artifacts/; copy it into fuzz/corpus/<target>/ as a regression
# input and mend the loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
starlane_install_packages

runs=3000
seconds=120  # a cap for the short run on a slow machine
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; seconds=0; shift 2 ;;
    --seconds) seconds=$2; runs=-1; shift 2 ;;
    --only) shift; while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do only+=("$1"); shift; done ;;
    *) echo "usage: tools/fuzz.sh [--runs N | --seconds S] [--only TARGET...]" >&2; exit 2 ;;
  esac
done

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build "$build" -j "$(starlane_jobs)"

# The shipped files each target starts from.
seeds() {
  case "$1" in
    scene) echo assets/scenes ;;
    template) echo assets/templates ;;
    input_bindings) echo assets/input ;;
    synth) echo assets/sounds assets/music ;;
    animation) echo assets/animations ;;
    render_data) echo assets/render ;;
    sprite_image) echo assets/sprites ;;
    platform_settings) echo assets/settings ;;
    font_description) echo assets/fonts ;;
  esac
}

# The save file is written and synced on every run: a memory file system keeps that fast.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:${LSAN_OPTIONS:-}"

targets=()
for f in "$root"/fuzz/*_fuzzer.cpp; do
  name=$(basename "$f" _fuzzer.cpp)
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " $name " ]]; then continue; fi
  targets+=("$name")
done

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
  corpus=("$build/corpus/$t")
  mkdir -p "${corpus[0]}"
  [ -d "$root/fuzz/corpus/$t" ] && corpus+=("$root/fuzz/corpus/$t")
  for s in $(seeds "$t"); do corpus+=("$root/$s"); done
  echo "fuzz: $t (runs ${runs/#-1/unlimited}, at most ${seconds/#0/unlimited} s)"
  rm -f "$build/artifacts/$t-"*
  log="$build/$t.log"
  rc=0
  (cd "$build" && "./${t}_fuzzer" -runs="$runs" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "${corpus[@]}") >"$log" 2>&1 || rc=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done )" "$log" | sed 's/^/  /' || true
  if [ "$rc" != 0 ]; then
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" >&2 || tail -20 "$log" >&2
    echo "fuzz: $t failed (exit $rc); the whole output is in $log" >&2
    exit 1
  fi
done
