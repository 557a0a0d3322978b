#!/usr/bin/env bash
# Builds Drahtolin for the browser with Emscripten: the page into build-web/ (index.html,
# drahtolin.js, drahtolin.wasm; nothing loaded from elsewhere) and drahtolin-cli.js for Node.
# Then tests both: drahtolin-cli.js under Node writes the golden files byte for byte, our 80-bit
# arithmetic passes its differential test against the exact reference under Node, and the
# page is typed into in headless Chromium (tests/web, puppeteer-core). Installs emscripten,
# node-acorn, chromium, ca-certificates, googletest (its sources), fonts-liberation (faces
# with Arial's widths, for the page's texts as Windows would show them) and npm with apt-get
# when missing.
# DRAHTOLIN_WEB_SCREENSHOT=<png> keeps the page's picture there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_EMSCRIPTEN_BUILD_DIR:-$root/build-emscripten}
site=$root/build-web

# npm fetches the pinned modules over HTTPS, and Debian's Node trusts the system's store.
packages=(emscripten node-acorn chromium fonts-liberation ca-certificates googletest)
# Debian's nodejs comes without npm; a Node from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)
bash "$root/scripts/install-deps.sh" "${packages[@]}"
# Debian's emscripten finds acorn through NODE_PATH when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDRAHTOLIN_TESTS=OFF \
  -DDRAHTOLIN_WINDOW=OFF -DDRAHTOLIN_NODE_TESTS=ON >/dev/null
cmake --build "$build" -j"${DRAHTOLIN_JOBS:-$(nproc)}" \
  --target drahtolin-web drahtolin-cli arith_SoftExtendedAgainstExact_node
rm -rf "$site"
mkdir -p "$site"
cp "$build/web/index.html" "$build/web/drahtolin.js" "$build/web/drahtolin.wasm" "$site/"
echo "Die Seite liegt in $site (zum Beispiel: python3 -m http.server -d build-web)" >&2

# The command line under Node: the same checks as for the native program. Emscripten 3.1.6
# loads the .wasm with fetch where Node has one, which cannot read files.
cat >"$build/CliProgramCheckSettings.cmake" <<SETTINGS
set(EMULATOR [==[$(command -v node)]==] --no-experimental-fetch)
set(PROGRAM [==[$build/cli/drahtolin-cli.js]==])
set(GOLDEN_DIR [==[$root/tests/generator/data]==])
set(WORK_DIR [==[$build/CliProgramCheck-work]==])
set(WINDOWS OFF)
SETTINGS
timeout 180 cmake -DSETTINGS="$build/CliProgramCheckSettings.cmake" \
  -P "$root/tests/programs/CliProgramCheck.cmake"
echo "drahtolin-cli.js: die Golden-Dateien Byte für Byte" >&2

# Our 80-bit arithmetic against the exact reference, as WebAssembly computes it.
timeout 300 node --no-experimental-fetch \
  "$build/tests/node/arith_SoftExtendedAgainstExact_node.js"

# The page in the browser, with the pinned puppeteer-core.
(cd "$root/tests/web" && timeout 300 npm ci --no-audit --no-fund --loglevel=error)
# The glTF validator, which reads the page's glTF download.
(cd "$root/tests/gltf-validator" && timeout 300 npm ci --no-audit --no-fund --loglevel=error)
# Each test has its own timeout (Debian's Node 18 knows no --test-timeout).
DRAHTOLIN_WEB_DIR=$site timeout 300 node --test "$root/tests/web/page_test.mjs"
