#!/usr/bin/env bash
# Builds Drahtolin and starts the window (or says why it cannot).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build"
exec "$root/build/qt/drahtolin" "$@"
