#!/usr/bin/env bash
# The window as a screen reader reads it over AT-SPI (tests/qt/atspi_tree.py), under a
# virtual X session with a D-Bus session and an accessibility bus of its own.
#   atspi_test.sh DRAHTOLIN
# Exits 77 (skipped) where Xvfb, openbox, dbus-run-session, the AT-SPI bus or pyatspi are
# missing. Every wait has a bound.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_SESSION_STARTED:-}" ]; then
  exec env DISPLAY_SESSION_STARTED=1 bash "$here/../../scripts/with-xvfb.sh" bash "$0" "$@"
fi
if [ -z "${DBUS_SESSION_STARTED:-}" ]; then
  if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
    ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "SKIPPED: dbus-run-session, at-spi2-core or python3-pyatspi is missing" \
      "(scripts/install-deps.sh installs them)" >&2
    exit 77
  fi
  exec env DBUS_SESSION_STARTED=1 dbus-run-session -- bash "$0" "$@"
fi

program=$(realpath "$1")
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

bash "$here/../../scripts/german-locale.sh" "$work/locale" || exit $?
unset LC_ALL LC_NUMERIC QT_QPA_PLATFORM QT_SCALE_FACTOR
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# Qt's bridge speaks AT-SPI only when a screen reader is known to run, or when told to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cd "$work"
env LOCPATH="$work/locale" LANG=de_DE.UTF-8 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
status=0
timeout 120 /usr/bin/python3 "$here/atspi_tree.py" "$work/QTW.qvlobj" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/program.log" >&2
  exit "$status"
fi
[ -s "$work/QTW.qvlobj" ] || { echo "FAIL: no file written" >&2; exit 1; }
