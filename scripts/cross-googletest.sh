#!/usr/bin/env bash
# Builds GoogleTest from Debian's sources (/usr/src/googletest, package googletest) with a
# cross toolchain and installs it into a prefix, once: Debian packages it for the build
# machine only. Usage: cross-googletest.sh TOOLCHAIN_FILE BUILD_FOLDER PREFIX JOBS [CMAKE-ARGS]
# (the arguments after JOBS go to GoogleTest's configuration as they are).
set -euo pipefail
toolchain=$1
build=$2
prefix=$3
jobs=$4
shift 4
if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$build" -j"$jobs" >/dev/null
  cmake --install "$build" >/dev/null
fi
