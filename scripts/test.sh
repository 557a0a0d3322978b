#!/usr/bin/env bash
# Builds Drahtolin and runs every test (the window's on Qt's offscreen platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$build" -DDRAHTOLIN_REQUIRE_TESTS=ON "$@"
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
ctest --test-dir "$build" --output-on-failure -j"${DRAHTOLIN_JOBS:-$(nproc)}"
