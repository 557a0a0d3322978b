#!/usr/bin/env bash
# Builds Drahtolin for the browser with Emscripten: the page into build-web/ (index.html,
# drahtolin.js, drahtolin.wasm, the service worker sw.js, the manifest and its icons; nothing
# loaded from elsewhere; the main form put into index.html by the program itself in headless
# Chromium) and drahtolin-cli.js for Node. Then tests them: drahtolin-cli.js
# under Node writes the golden files byte for byte, our 80-bit arithmetic passes its
# differential test against the exact reference under Node, the page is typed into in
# headless Chromium (tests/web, puppeteer-core; its start too: the form in the page, the
# keys typed before the program runs) and, for what differs there, in Firefox ESR,
# and the shared behaviour suite (tests/controls/FormBehaviour.h), built with Emscripten, runs
# in Chromium on the web backend. Installs emscripten, node-acorn, chromium, firefox-esr,
# ca-certificates, googletest (its sources), fonts-liberation (faces with Arial's widths, for
# the page's texts as Windows would show them), brotli and npm with apt-get when missing.
# DRAHTOLIN_WEB_SCREENSHOT=<png> keeps the page's picture there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAHTOLIN_EMSCRIPTEN_BUILD_DIR:-$root/build-emscripten}
site=$root/build-web

# npm fetches the pinned modules over HTTPS, and Debian's Node trusts the system's store.
packages=(emscripten node-acorn chromium firefox-esr fonts-liberation ca-certificates brotli googletest)
# Debian's nodejs comes without npm; a Node from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)
bash "$root/scripts/install-deps.sh" "${packages[@]}"
# Debian's emscripten finds acorn through NODE_PATH when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${DRAHTOLIN_JOBS:-$(nproc)}
# GoogleTest for Emscripten, for the arithmetic's test under Node and the shared behaviour
# suite on the web backend: without threads, with exceptions as the program has them.
bash "$root/scripts/cross-googletest.sh" /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  "$build/googletest-build" "$build/googletest" "$jobs" -Dgtest_disable_pthreads=ON \
  -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
# The pinned puppeteer-core: the build puts the main form into the page with it, the page
# tests drive the browser with it.
(cd "$root/tests/web" && timeout 300 npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DDRAHTOLIN_WINDOW=OFF -DDRAHTOLIN_NODE_TESTS=ON -DDRAHTOLIN_WEB_BEHAVIOUR=ON \
  -DDRAHTOLIN_WEB_PRERENDER=ON \
  -DGTest_DIR="$build/googletest/lib/cmake/GTest" >/dev/null
cmake --build "$build" -j"$jobs" \
  --target drahtolin-site drahtolin-cli web_FormBehaviour arith_SoftExtendedAgainstExact_node
rm -rf "$site"
mkdir -p "$site"
cp -R "$build/web/site/." "$site/"
# Precompressed beside each file of some size, for a server that sends them as they are asked
# for (Content-Encoding br or gzip).
for file in index.html drahtolin.js drahtolin.wasm sw.js; do
  gzip -9 -n -k -f "$site/$file"
  brotli -q 11 -k -f "$site/$file"
done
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

# The glTF validator, which reads the page's glTF download.
(cd "$root/tests/gltf-validator" && timeout 300 npm ci --no-audit --no-fund --loglevel=error)
# Each test has its own timeout (Debian's Node 18 knows no --test-timeout).
DRAHTOLIN_WEB_DIR=$site timeout 300 node --test "$root/tests/web/page_test.mjs"
DRAHTOLIN_WEB_DIR=$site timeout 200 node --test "$root/tests/web/firefox_test.mjs"
# The start: the form in the page as the program builds it, keys typed before it runs.
DRAHTOLIN_WEB_DIR=$site DRAHTOLIN_WEB_PAGE_WITHOUT_FORM=$build/web/index.html timeout 200 \
  node --test "$root/tests/web/startup_test.mjs"
# The shared behaviour suite, built for the page, in the same browser.
DRAHTOLIN_WEB_BEHAVIOUR_DIR=$build/web/behaviour timeout 200 node --test \
  "$root/tests/web/behaviour_test.mjs"
