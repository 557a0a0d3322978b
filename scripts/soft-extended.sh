#!/usr/bin/env bash
# The Linux suite once more with our own 80-bit arithmetic in place of the x87's (the type
# that 64-bit ARM and WebAssembly build with), into build-soft/: the golden files among its
# tests must come out byte for byte. Further arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$SECONDS
DRAHTOLIN_BUILD_DIR=${DRAHTOLIN_SOFT_BUILD_DIR:-$root/build-soft} bash "$root/scripts/test.sh" \
  -DDRAHTOLIN_SOFT_EXTENDED=ON -DDRAHTOLIN_WINDOW=OFF -DDRAHTOLIN_BENCH=OFF "$@"
echo "Suite mit eigener 80-Bit-Arithmetik fertig in $((SECONDS - start)) s"
