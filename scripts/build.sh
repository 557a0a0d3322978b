#!/usr/bin/env bash
# Configures and builds into the folder given as $1 (default build/); further arguments go
# to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" "$@" >/dev/null
cmake --build "$build" -j"${DRAHTOLIN_JOBS:-$(nproc)}"
