#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine in a private prefix, which is made ready on
# first use; the tests of the Windows build run through it (CMake's cross-compiling emulator).
#
#   wine-run.sh [--unprivileged|--no-display] PREFIX PROGRAM [ARGUMENT ...]
#   wine-run.sh [--unprivileged|--no-display] PREFIX --prepare  only make the prefix and its
#                                                                server ready
#   wine-run.sh [--unprivileged|--no-display] PREFIX --stop     stop the prefix's server
#
# --unprivileged runs as the user nobody (uid 65534) when called as root, in a prefix of that
# user's own: Wine's read-only attribute is the Unix write bit, which root ignores.
# --no-display makes the prefix with Wine's null display driver: its programs make, show and
# paint windows with no X server, and nothing of them reaches a screen. A prefix keeps the
# driver it was made with.
#
# Wine's service processes inherit the standard streams of the process that starts them, and
# a test runner waiting for the end of those streams would wait for ever. So the server is
# started first and the services by a wineboot whose streams are /dev/null; the programs run
# afterwards find them running.
set -euo pipefail

unprivileged=false
noDisplay=false
if [ "${1:-}" = --unprivileged ]; then
  unprivileged=true
  shift
elif [ "${1:-}" = --no-display ]; then
  noDisplay=true
  shift
fi
[ $# -ge 2 ] || { echo "Aufruf: $0 [--unprivileged|--no-display] PREFIX PROGRAMM|--prepare|--stop ..." >&2; exit 64; }
# Wine takes only an absolute prefix.
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
shift

if $unprivileged && [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$prefix"
  exec setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$prefix" USER=nobody LOGNAME=nobody bash "$0" "$prefix" "$@"
fi

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko: their installers would ask in a window, and nothing here needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ "$1" = --stop ]; then
  [ -d "$prefix" ] && wineserver -k </dev/null >/dev/null 2>&1 || true
  exit 0
fi

(
  # One caller at a time makes the prefix ready; the lock is the prefix folder itself. The
  # server and the services must not inherit the lock, or they would hold it as long as they run.
  flock -w 600 9 || { echo "wine-run.sh: $prefix bleibt gesperrt" >&2; exit 1; }
  # 0: a new server started (kept for a minute after its last program), 2: one runs already.
  started=0
  wineserver -p60 </dev/null >/dev/null 2>&1 9<&- || started=$?
  if [ "$started" -ne 0 ] && [ "$started" -ne 2 ]; then
    echo "wine-run.sh: wineserver startet nicht (Status $started)" >&2
    exit 1
  fi
  if [ ! -f "$prefix/.drahtolin-ready" ]; then
    wine wineboot -i </dev/null >/dev/null 2>&1 9<&-
    # Wine's own fonts, among them "MS Sans Serif", are found only inside the prefix.
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    if $noDisplay; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
        </dev/null >/dev/null 2>&1 9<&-
      # The desktop chose its driver when it started: it starts again with the null one.
      wineserver -k </dev/null >/dev/null 2>&1 9<&- || true
      wineserver -w </dev/null >/dev/null 2>&1 9<&- || true
      wineserver -p60 </dev/null >/dev/null 2>&1 9<&-
      wine wineboot </dev/null >/dev/null 2>&1 9<&-
    fi
    touch "$prefix/.drahtolin-ready"
  elif [ "$started" -eq 0 ]; then
    wine wineboot </dev/null >/dev/null 2>&1 9<&-
  fi
) 9<"$prefix"

if [ "$1" = --prepare ]; then
  exit 0
fi
if [ -e "$1" ] && [ ! -r "$1" ]; then
  echo "wine-run.sh: $1 ist für $(id -un) nicht lesbar" >&2
  exit 1
fi
exec wine "$@"
