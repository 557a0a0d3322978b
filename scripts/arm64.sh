#!/usr/bin/env bash
# The 64-bit ARM Linux build: installs what it needs (Debian 12), cross-builds Drahtolin's
# command line program, its core and the headless form with their tests into build-arm64/
# and runs the tests under qemu-user, the golden files' among them. Long double is binary128
# there, so every extended value is computed by our own 80-bit arithmetic. Further arguments
# go to CMake's configure step; DRAHTOLIN_JOBS bounds the parallel jobs (default: the cores, at most 8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_ARM64_BUILD_DIR:-$root/build-arm64}
jobs=${DRAHTOLIN_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
start=$SECONDS

# --- Packages ---------------------------------------------------------------------------
# The cross compiler and qemu-user for the build machine; the libraries the drawing's tests
# read their SVG and PNG back with from Debian's arm64 packages, beside the machine's own
# (dpkg needs arm64 among its architectures for them); googletest: its sources, built here
# for ARM.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
bash "$root/scripts/install-deps.sh" g++-aarch64-linux-gnu qemu-user googletest \
  libexpat1-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64
installed=$SECONDS

# --- GoogleTest for ARM -----------------------------------------------------------------
toolchain=$root/cmake/aarch64-linux-gnu.cmake
gtest=$build/googletest
bash "$root/scripts/cross-googletest.sh" "$toolchain" "$build/googletest-build" "$gtest" "$jobs"
gtestBuilt=$SECONDS

# --- Cross build ------------------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DDRAHTOLIN_WINDOW=OFF -DDRAHTOLIN_BENCH=OFF -DDRAHTOLIN_REQUIRE_TESTS=ON -DGTest_DIR="$gtest/lib/cmake/GTest" "$@" \
  >/dev/null
cmake --build "$build" -j"$jobs"
built=$SECONDS

# --- Tests under qemu-user --------------------------------------------------------------
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime ctest --test-dir "$build" --output-on-failure -j"$jobs"
tested=$SECONDS

echo "ARM64-Build fertig in $((tested - start)) s: Pakete $((installed - start)) s," \
  "GoogleTest $((gtestBuilt - installed)) s, Übersetzen $((built - gtestBuilt)) s," \
  "Tests $((tested - built)) s"
