#!/usr/bin/env bash
# Takes the README's pictures of the real window under a virtual X session (Xvfb, openbox):
# four gaps of 4,5 typed in with X11 keys, at QT_SCALE_FACTOR 1 (docs/window.png) and 2
# (docs/window-scale2.png), and the guide's crowded drawing, 21 gaps of 0,1 at scale 1
# (docs/labels-21x0,1.png); each with the window manager's frame.
#   scripts/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")

if [ -z "${DRAHTOLIN_IN_SESSION:-}" ]; then
  # Scale, gap text, how many gaps, picture.
  while read -r scale gap count name; do
    # Room for the window at twice its size.
    DRAHTOLIN_IN_SESSION=1 bash "$root/scripts/with-xvfb.sh" --screen 2048x1400 \
      bash "$0" "$build" "$scale" "$root/docs/$name" "$gap" "$count" </dev/null
    echo "$root/docs/$name"
  done <<'PICTURES'
1 4,5 4 window.png
2 4,5 4 window-scale2.png
1 0,1 21 labels-21x0,1.png
PICTURES
  exit 0
fi

# shellcheck source=scripts/x11-helpers.sh
source "$root/scripts/x11-helpers.sh"
scale=$2
picture=$3
gap=$4
count=$5
work=$(mktemp -d)
program=
trap 'kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# German regional settings, so that the drawing reads the decimal commas.
bash "$root/scripts/german-locale.sh" "$work/locale"
LOCPATH=$work/locale LANG=de_DE.UTF-8 QT_SCALE_FACTOR=$scale "$build/qt/drahtolin" &
program=$!
window=$(wait_for_window Drahtolinbau) || { echo "no window Drahtolinbau" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5
xdotool key --delay 40 Tab Tab
for _ in $(seq "$count"); do
  xdotool type --delay 40 "$gap"
  xdotool key --delay 40 Tab
done
# The cursor into the fourth gap, no text selected.
xdotool mousemove --window "$window" "$((204 * scale))" "$((170 * scale))" click 1
sleep 0.5
# The frame's place and size on the screen: the client area and the frame's extents around it.
window_geometry "$window"
read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
  sed -n 's/.*= *//p' | tr -d ',')
"$build/tests/qt/qt_screen_capture" "$picture" "$((window_left - frame_left))" \
  "$((window_top - frame_top))" "$((window_width + frame_left + frame_right))" \
  "$((window_height + frame_top + frame_bottom))"
