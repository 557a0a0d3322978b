#!/usr/bin/env bash
# Checks the glTF binary and OBJ files of a build's drahtolin-cli ($1, default build/) with
# independent readers: Khronos' glTF-Validator from npm (pinned in tests/gltf-validator's lock
# file) under Node, and Debian's assimp (assimp-utils), for N = 1, 8, 9, 21 and 1,000 random
# rows against the object file of the same run; then Debian's f3d renders a glTF file from the
# front and from behind under Xvfb against the pictures in tests/gltf-validator/renders/.
# Under CI (CI=true) it installs nodejs, npm, assimp-utils and f3d when missing; elsewhere it
# says which is missing and skips that reader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/cli/drahtolin-cli

if [ "${CI:-}" = true ]; then
  packages=(nodejs assimp-utils f3d ca-certificates)
  command -v npm >/dev/null || packages+=(npm)
  bash "$root/scripts/install-deps.sh" "${packages[@]}"
else
  for tool in node npm assimp; do
    if ! command -v "$tool" >/dev/null; then
      echo "model3d-readers: übersprungen, $tool fehlt (apt-get install nodejs npm assimp-utils)" >&2
      exit 0
    fi
  done
fi
if [ ! -x "$cli" ]; then
  echo "model3d-readers: $cli fehlt; erst bauen (bash scripts/build.sh)" >&2
  exit 1
fi
(cd "$root/tests/gltf-validator" && timeout 300 npm ci --no-audit --no-fund --loglevel=error)
DRAHTOLIN_CLI=$cli timeout 600 node --test "$root/tests/gltf-validator/readers_test.mjs"

if ! command -v f3d >/dev/null; then
  echo "model3d-readers: die Bilder übersprungen, f3d fehlt (apt-get install f3d)" >&2
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/with-xvfb.sh" --screen 1280x800 \
  bash "$root/tests/gltf-validator/renders.sh" "$cli" "$work"
