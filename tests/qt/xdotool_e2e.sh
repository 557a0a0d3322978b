#!/usr/bin/env bash
# The window program as a user drives it: under a real X server and window manager, with X11
# key and mouse events (xdotool). Typing through the filters, "Erstelle!", the notice box, the
# error box, the save dialog and a file size limit, checked against the command line's files
# and the golden file.
#   xdotool_e2e.sh DRAHTOLIN DRAHTOLIN_CLI GOLDEN_DIR
# Runs its own X session (scripts/with-xvfb.sh); exits 77 (skipped) where a tool is missing.
# DRAHTOLIN_E2E_SHOTS names a folder that keeps screenshots of the boxes and the dialog.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_SESSION_STARTED:-}" ]; then
  exec env DISPLAY_SESSION_STARTED=1 bash "$here/../../scripts/with-xvfb.sh" bash "$0" "$@"
fi

program=$(realpath "$1")
cli=$(realpath "$2")
golden=$(realpath "$3")
for tool in xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 77
  fi
done
capture=$(dirname "$program")/../tests/qt/qt_screen_capture

work=$(mktemp -d)
program_pid=
finish() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  shot failure || true
  exit 1
}
step() {
  echo "--- $*"
}
# shellcheck source=scripts/x11-helpers.sh
source "$here/../../scripts/x11-helpers.sh"
shot() {
  if [ -n "${DRAHTOLIN_E2E_SHOTS:-}" ] && [ -x "$capture" ]; then
    mkdir -p "$DRAHTOLIN_E2E_SHOTS"
    "$capture" "$DRAHTOLIN_E2E_SHOTS/$1.png" >/dev/null 2>&1 || true
  fi
}

# German regional settings: the fields are read with a decimal comma.
bash "$here/../../scripts/german-locale.sh" "$work/locale" || exit $?
unset LC_ALL LC_NUMERIC QT_QPA_PLATFORM QT_SCALE_FACTOR
runtime=$work/runtime
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

# Every wait is for a condition, up to a bound; X delivers the keys and clicks in the order
# sent, so a step needs no pause for the one before it to land.
wait_window() {
  wait_for_window "$1" || fail "no window \"$1\""
}
# Waits until the window $1 has the keyboard focus, so that keys sent next go to it.
wait_active() {
  within 200 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]" || fail "window $1 gets no focus"
}
wait_gone() {
  wait_for_no_window "$1" || fail "window \"$1\" stays open"
}
# Waits until the file $1 holds the bytes of the file $2: it is written block by block.
wait_file() {
  within 200 cmp -s "$1" "$2" || fail "$1 is not $2: $(cmp "$1" "$2" 2>&1)"
}
# A click at (x, y) in the main window's client area, in the form's pixels.
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
}
keys() {
  xdotool key --delay 10 "$@"
}
type_text() {
  xdotool type --delay 10 "$1"
}
# Replaces a field's text by typing: selects it with Shift+End from its start, as a user
# would, then types the new text over it.
retype() {
  click "$1" "$2"
  keys Home shift+End
  type_text "$3"
}
# Waits for the box (the application's title is its caption), keeps a picture of it under
# the name $1, reports its size and closes it with Enter.
close_box() {
  local box
  box=$(wait_window Drahtolin)
  wait_active "$box"
  shot "$1"
  window_geometry "$box"
  echo "    $1 at x = $window_left, $window_width × $window_height px"
  keys Return
  wait_gone Drahtolin
}
# Starts the program in the folder $1, with a file size limit of $2 blocks of 1 KiB if given,
# under the regional settings $3 (de_DE.UTF-8 if not given).
start_program() {
  (
    cd "$1"
    if [ -n "${2:-}" ]; then
      ulimit -f "$2"
    fi
    exec env LOCPATH="$work/locale" LANG="${3:-de_DE.UTF-8}" "$program"
  ) &
  program_pid=$!
  main=$(wait_window Drahtolinbau)
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  wait_active "$main"
}
ERSTELLE="100 100"
FESTLEGEN="612 68"
SAG="72 26"
HEIGHT="192 26"
FILE_NAME="480 34"

mkdir "$work/run"
step "start: the window and the focus in the sag field"
start_program "$work/run"

step "typing 3.7a5 into the sag field gives 3,75; gaps 4,5 and 4,5; Erstelle! writes the file"
keys Home shift+End
type_text "3.7a5"
keys Tab Tab
type_text "4.5"
keys Tab
type_text "4,5"
shot typed
"$cli" --decimal-separator=, --sag=3,75 --gaps=4,5/4,5 --output="$work/expected.qvlobj"
# shellcheck disable=SC2086
click $ERSTELLE
wait_file "$work/run/QTW.qvlobj" "$work/expected.qvlobj"

step "an empty file name: the notice box, closed with Enter"
# shellcheck disable=SC2086
click $FILE_NAME
keys ctrl+a BackSpace
# shellcheck disable=SC2086
click $ERSTELLE
close_box notice-box

step "a contact-wire height 1,2,3: the error box, closed with Enter; the window goes on"
# shellcheck disable=SC2086
retype $HEIGHT "1,2,3"
# shellcheck disable=SC2086
click $ERSTELLE
close_box error-box
kill -0 "$program_pid" || fail "the program ended"

step "400 letters pasted into the height: the error box wraps them and stays on the screen"
# shellcheck disable=SC2086
click $FILE_NAME
xdotool type --delay 2 "$(printf 'x%.0s' $(seq 400))"
keys ctrl+a ctrl+c BackSpace
# shellcheck disable=SC2086
retype $HEIGHT ""
keys shift+Insert
# shellcheck disable=SC2086
click $ERSTELLE
close_box long-error-box
[ "$window_left" -ge 0 ] && [ $((window_left + window_width)) -le 1600 ] ||
  fail "the box runs off the screen"
# shellcheck disable=SC2086
retype $HEIGHT "5,35"

step "festlegen ...: the save dialog takes a name without extension; gaps 5/10/5 give the golden file"
# shellcheck disable=SC2086
click $FESTLEGEN
dialog=$(wait_window "Speichern unter")
wait_active "$dialog"
shot save-dialog
type_text "$work/gewaehlt"
keys Return
wait_gone "Speichern unter"
wait_active "$main"
# shellcheck disable=SC2086
retype $SAG "4,2"
keys Tab Tab
type_text "5"
keys Tab
type_text "10"
keys Tab
type_text "5"
keys Tab
type_text "0"
# shellcheck disable=SC2086
click $ERSTELLE
wait_file "$work/gewaehlt.qvlobj" "$golden/Gaps5_10_5.qvlobj"
[ ! -e "$work/run/gewaehlt.qvlobj" ] || fail "the dialog's path was not taken"


step "closing the window (Alt+F4 to the window manager) ends the program with status 0"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
keys alt+F4
within 100 sh -c "! kill -0 $program_pid" || fail "the program does not end"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status"


step "a file size limit of 1 KiB: the error box instead of the end of the program"
mkdir "$work/limited"
start_program "$work/limited" 1
keys Tab Tab
type_text "4,5"
keys Tab
type_text "4,5"
# shellcheck disable=SC2086
click $ERSTELLE
close_box file-size-limit
size=$(stat -c %s "$work/limited/QTW.qvlobj")
# Whole blocks of 128 bytes, as many as the limit let through.
[ "$size" -eq 1024 ] || fail "$size bytes written"
kill -0 "$program_pid" || fail "the program ended after the box"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=


step "under C.UTF-8 (separator \".\"): the defaults read; gaps 4.5 and 4,5 give the golden file"
mkdir "$work/c-locale"
start_program "$work/c-locale" "" C.UTF-8
keys Tab Tab
type_text "4.5"
keys Tab
type_text "4,5"
# shellcheck disable=SC2086
click $ERSTELLE
wait_file "$work/c-locale/QTW.qvlobj" "$golden/Gaps4,5_4,5.qvlobj"
echo "PASS"
