#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for SECONDS (default 30), from
# its seeds in fuzz/corpus/<target>/ and what earlier runs found in build-fuzz/corpus/.
# Exits non-zero on any finding (a crash, a sanitizer report, a broken property, an input
# that takes longer than 10 s); the input that shows it is kept in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=$root/build-fuzz

bash "$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev
# DRAHTOLIN_JOBS sets the parallel jobs; by default the cores, at most 8.
jobs=${DRAHTOLIN_JOBS:-$(($(nproc) <= 8 ? $(nproc) : 8))}
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DDRAHTOLIN_SANITIZE=ON \
  -DDRAHTOLIN_FUZZ=ON -DDRAHTOLIN_WINDOW=OFF -DBUILD_TESTING=OFF -DDRAHTOLIN_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

export UBSAN_OPTIONS=print_stacktrace=1
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  log=$build/$target.log
  mkdir -p "$corpus" "$findings"
  if "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs executions in $seconds s, no finding"
  else
    echo "$target: FINDING (log $log, input in $findings/)" >&2
    grep -E 'ERROR|property broken|runtime error|SUMMARY|Test unit written' "$log" >&2 || true
    status=1
  fi
done
exit "$status"
