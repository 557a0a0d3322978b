# Shell functions for scripts that drive an X session (sourced, not run).

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Sets window_left, window_top, window_width and window_height to the place and size of the
# window $1 on the screen, its client area without the window manager's frame.
window_geometry() {
  local geometry
  geometry=$(xwininfo -id "$1")
  window_left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
  window_top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
  window_width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
  window_height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
}

# Prints the id of the visible window whose name is exactly $1, waiting up to 20 seconds for
# it to appear; fails when none does.
wait_for_window() {
  local pattern="^$1\$"
  within 200 sh -c "xdotool search --onlyvisible --name '$pattern' | grep -q ." || return 1
  xdotool search --onlyvisible --name "$pattern" | head -n1
}

# Waits up to 20 seconds until no visible window has the name $1 (exactly) any more.
wait_for_no_window() {
  within 200 sh -c "! xdotool search --onlyvisible --name '^$1\$' | grep -q ."
}

# Types the gaps $@ into the main window, which has the focus in its sag field, as the window
# starts: Tab, Tab goes to the first gap, each further Tab to the next.
type_gaps() {
  local gap
  xdotool key --delay 60 Tab
  for gap in "$@"; do
    xdotool key --delay 60 Tab
    xdotool type --delay 60 "$gap"
  done
}
