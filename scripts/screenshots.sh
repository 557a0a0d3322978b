#!/usr/bin/env bash
# Takes the README's pictures of the real window under a virtual X session (Xvfb, openbox):
# four gaps of 4,5 typed in with X11 keys, at QT_SCALE_FACTOR 1 (docs/window.png) and 2
# (docs/window-scale2.png), and the guide's crowded drawing, 21 gaps of 0,1 at scale 1
# (docs/labels-21x0,1.png); each with the window manager's frame. And the whole screen of
# 1920 x 1080 at scale 2 (docs/screen-1080-scale2.png), where the window is moved in to fit.
# And the window with its stagger dialog open over it, two tracks given (docs/window-stagger.png).
#   scripts/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")

if [ -z "${DRAHTOLIN_IN_SESSION:-}" ]; then
  # Scale, gap text, how many gaps, picture, screen, what is taken (the window or the screen).
  # 2048 x 1400 leaves room for the window at twice its size.
  while read -r scale gap count name screen taken; do
    DRAHTOLIN_IN_SESSION=1 bash "$root/scripts/with-xvfb.sh" --screen "$screen" \
      bash "$0" "$build" "$scale" "$root/docs/$name" "$gap" "$count" "$taken" </dev/null
    echo "$root/docs/$name"
  done <<'PICTURES'
1 4,5 4 window.png 2048x1400 window
2 4,5 4 window-scale2.png 2048x1400 window
1 0,1 21 labels-21x0,1.png 2048x1400 window
2 4,5 4 screen-1080-scale2.png 1920x1080 screen
1 4,5 4 window-stagger.png 2048x1400 stagger
PICTURES
  exit 0
fi

# shellcheck source=scripts/x11-helpers.sh
source "$root/scripts/x11-helpers.sh"
scale=$2
picture=$3
gap=$4
count=$5
taken=${6:-window}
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
if [ "$taken" = stagger ]; then
  # From the fourth gap along the tab stops to "Zickzack ...", the last one.
  for _ in $(seq 22); do
    xdotool key --delay 40 Tab
  done
  xdotool key --delay 40 space
  dialog=$(wait_for_window Seitenverschiebung) || { echo "no window Seitenverschiebung" >&2; exit 1; }
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool type --delay 40 "0,3"
  xdotool key --delay 40 Tab
  xdotool type --delay 40 "0,2"
  sleep 0.5
fi
if [ "$taken" = screen ]; then
  read -r screen_width screen_height < <(xdotool getdisplaygeometry)
  "$build/tests/qt/qt_screen_capture" "$picture" 0 0 "$screen_width" "$screen_height"
  exit 0
fi
# The frame's place and size on the screen: the client area and the frame's extents around it.
window_geometry "$window"
read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
  sed -n 's/.*= *//p' | tr -d ',')
"$build/tests/qt/qt_screen_capture" "$picture" "$((window_left - frame_left))" \
  "$((window_top - frame_top))" "$((window_width + frame_left + frame_right))" \
  "$((window_height + frame_top + frame_bottom))"
