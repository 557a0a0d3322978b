#!/usr/bin/env bash
# The Windows build: installs what it needs (Debian 12), cross-builds Drahtolin for 64-bit
# Windows with MinGW-w64 into build-windows/, runs the Windows tests under Wine, packs
# build-windows/drahtolin-<version>-win64.zip and the NSIS installer beside it, and checks both.
# Further arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_WINDOWS_BUILD_DIR:-$root/build-windows}
# DRAHTOLIN_JOBS sets the parallel jobs; by default the cores, at most 8.
jobs=${DRAHTOLIN_JOBS:-$(($(nproc) <= 8 ? $(nproc) : 8))}
start=$SECONDS

# --- Packages ---------------------------------------------------------------------------
# googletest: its sources, built here for MinGW (Debian packages no MinGW GoogleTest).
# util-linux: setpriv, for the read-only tests as the user nobody; bsdutils: script, for the
# console test on a pseudo-terminal. xvfb, x11-xkb-utils, openbox, xdotool, x11-utils and
# locales: the window program's test on a virtual display with a German keyboard and locale.
# cmark-gfm: the guide as HTML for the packages.
packages=(
  cmake make cmark-gfm
  g++-mingw-w64-x86-64-posix
  wine wine64 fonts-wine
  nsis zip unzip
  googletest
  util-linux bsdutils
  xvfb x11-xkb-utils openbox xdotool x11-utils locales
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installiere fehlende Pakete: ${missing[*]}" >&2
  apt_install=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}")
  if ! "${apt_install[@]}"; then
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    "${apt_install[@]}"
  fi
fi
installed=$SECONDS

# --- GoogleTest for MinGW ---------------------------------------------------------------
toolchain=$root/cmake/mingw-w64-x86_64.cmake
gtest=$build/googletest
bash "$root/scripts/cross-googletest.sh" "$toolchain" "$build/googletest-build" "$gtest" "$jobs"
gtestBuilt=$SECONDS

# --- Cross build ------------------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DDRAHTOLIN_BENCH=OFF -DDRAHTOLIN_REQUIRE_TESTS=ON -DGTest_DIR="$gtest/lib/cmake/GTest" "$@" >/dev/null
cmake --build "$build" -j"$jobs"
built=$SECONDS

# --- Tests under Wine -------------------------------------------------------------------
# Private prefixes under the build folder: one for the tests, one for the user nobody, one
# whose windows go to no display, one for the regional settings' check. Their servers and
# services start here with their streams on /dev/null, before ctest (the last one in its test).
wine_run=(bash "$root/scripts/wine-run.sh")
stop_wine() {
  "${wine_run[@]}" "$build/wineprefix" --stop
  "${wine_run[@]}" "$build/wineprefix-regional" --stop
  # nobody's prefix lies under /tmp, outside the build folder: it goes with the run.
  "${wine_run[@]}" --unprivileged "$build/wineprefix-nobody" --remove
  "${wine_run[@]}" --no-display "$build/wineprefix-no-display" --stop
}
trap stop_wine EXIT
"${wine_run[@]}" "$build/wineprefix" --prepare
"${wine_run[@]}" --unprivileged "$build/wineprefix-nobody" --prepare
"${wine_run[@]}" --no-display "$build/wineprefix-no-display" --prepare
# A program that Wine did not start at all gets one more try in scripts/wine-run.sh, which
# lists each such try here; any other failure fails the test at once.
export DRAHTOLIN_WINE_RETRIES=$build/wine-retries.log
rm -f "$DRAHTOLIN_WINE_RETRIES"
ctest_status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" || ctest_status=$?
if [ -s "$DRAHTOLIN_WINE_RETRIES" ]; then
  cat "$DRAHTOLIN_WINE_RETRIES" >&2
fi
[ "$ctest_status" -eq 0 ] || exit "$ctest_status"
# drahtolin.exe typed into and clicked on a display of its own, with a prefix of its own.
bash "$root/scripts/windows-window-test.sh" "$build"
tested=$SECONDS

# --- Packages and their check -----------------------------------------------------------
(cd "$build" && cpack)
bash "$root/scripts/windows-package-check.sh" "$build"
packed=$SECONDS

echo "Windows-Build fertig in $((packed - start)) s: Pakete $((installed - start)) s," \
  "GoogleTest $((gtestBuilt - installed)) s, Übersetzen $((built - gtestBuilt)) s," \
  "Tests $((tested - built)) s, Pakete und Prüfung $((packed - tested)) s"
