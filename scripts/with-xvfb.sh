#!/usr/bin/env bash
# Runs a command inside a virtual X session of its own: Xvfb and the openbox window manager,
# DISPLAY set for the command; both are ended afterwards, whatever the command's outcome.
#   scripts/with-xvfb.sh [--screen WIDTHxHEIGHT] command [arguments...]
# The display is DRAHTOLIN_XVFB_DISPLAY's number, or the first free one, which Xvfb picks.
# Exits 77 (the test runner's "skipped") when Xvfb or openbox is missing, else with the
# command's status.
set -euo pipefail

screen=1600x1000
if [ "${1:-}" = "--screen" ]; then
  screen=$2
  shift 2
fi
for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 77
  fi
done

session=$(mktemp -d)
xvfb_pid=
wm_pid=
end_session() {
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$session"
}
trap end_session EXIT

# shellcheck source=scripts/x11-helpers.sh
source "$(dirname "$0")/x11-helpers.sh"

# Starts Xvfb on display :$1; fails when the display is taken or the server does not answer.
start_xvfb() {
  Xvfb ":$1" -screen 0 "${screen}x24" -noreset -nolisten tcp >"$session/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if within 100 env DISPLAY=":$1" xdotool getdisplaygeometry; then
    return 0
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  return 1
}

if [ -n "${DRAHTOLIN_XVFB_DISPLAY:-}" ]; then
  number=${DRAHTOLIN_XVFB_DISPLAY#:}
  if ! start_xvfb "$number"; then
    echo "Xvfb did not start on :$number:" >&2
    cat "$session/xvfb.log" >&2
    exit 1
  fi
else
  # Xvfb takes the first free display itself and names it once it accepts connections, so
  # that sessions started at the same moment never share one.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! within 100 grep -q '^[0-9]' "$session/display"; then
    echo "Xvfb found no free display:" >&2
    cat "$session/xvfb.log" >&2
    exit 1
  fi
  number=$(head -n1 "$session/display")
fi
display=":$number"
export DISPLAY=$display
openbox --sm-disable >"$session/openbox.log" 2>&1 &
wm_pid=$!
# openbox names itself on the root window once it manages the screen.
if ! within 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
  echo "openbox did not start:" >&2
  cat "$session/openbox.log" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit "$status"
