#!/usr/bin/env bash
# Renders the wire texture of the glTF and OBJ files, model3d/texture/Draht.svg, into the PNG
# that the build embeds. The PNG is committed, so a build needs no renderer; run this after
# changing the SVG. Needs rsvg-convert (librsvg2-bin), whose librsvg encodes the PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
texture=$root/model3d/texture
if ! command -v rsvg-convert >/dev/null; then
  echo "render-texture: rsvg-convert fehlt (apt-get install librsvg2-bin)" >&2
  exit 1
fi
rsvg-convert --width=64 --height=16 "$texture/Draht.svg" --output="$texture/Draht.png"
