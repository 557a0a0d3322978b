#!/usr/bin/env bash
# The long tier of the differential test of our 80-bit arithmetic against the x87: about
# $1 operations in all (default 10^9), spread over the cores, each job with a seed of its own.
# Prints each job's figures and exits non-zero on the first difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_BUILD_DIR:-$root/build}
total=${1:-1000000000}
cmake -S "$root" -B "$build" >/dev/null
jobs_at_once=${DRAHTOLIN_JOBS:-$(nproc)}
cmake --build "$build" -j"$jobs_at_once" --target arith_SoftExtended_test
# One job at 2,000,000 operations per class does about 63 million operations.
per_job=63000000
jobs=$(((total + per_job - 1) / per_job))
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$(date +%s)
seq 1 "$jobs" | xargs -P "$jobs_at_once" -I{} sh -c \
  'DRAHTOLIN_SOFT_EXTENDED_OPERATIONS=2000000 DRAHTOLIN_SOFT_EXTENDED_SEED={} \
   timeout 3600 "$0" >"$1/{}.log" 2>&1 || { echo "Abweichung oder Fehler mit Saat {}:"; cat "$1/{}.log"; exit 255; }' \
  "$build/tests/arith_SoftExtended_test" "$logs"
operations=$(cat "$logs"/*.log | awk '/ operations, / {sum += $1} END {printf "%.0f", sum}')
differences=$(cat "$logs"/*.log | awk '/ operations, / {sum += $3} END {printf "%.0f", sum}')
echo "$jobs Läufe, $operations Operationen, $differences Abweichungen, $(($(date +%s) - start)) s"
[ "$differences" = 0 ]
