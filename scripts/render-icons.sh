#!/usr/bin/env bash
# Renders icons/drahtolin.svg into the hicolor PNGs and the multi-size Windows icon. Their
# results are committed, so a build needs no renderer; run this after changing the SVG.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/icons
for tool in rsvg-convert icotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "render-icons: $tool fehlt (apt-get install librsvg2-bin icoutils)" >&2
    exit 1
  fi
done
for size in 16 24 32 48 64 128 256; do
  dir=$icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width="$size" --height="$size" "$icons/drahtolin.svg" --output="$dir/drahtolin.png"
done
# 256 px is stored as PNG inside the ICO (Windows Vista and later), the rest as bitmaps.
icotool --create --output="$icons/drahtolin.ico" \
  "$icons/hicolor/16x16/apps/drahtolin.png" \
  "$icons/hicolor/32x32/apps/drahtolin.png" \
  "$icons/hicolor/48x48/apps/drahtolin.png" \
  --raw="$icons/hicolor/256x256/apps/drahtolin.png"
