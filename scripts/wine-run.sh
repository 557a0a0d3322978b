#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine in a private prefix, which is made ready on
# first use; the tests of the Windows build run through it (CMake's cross-compiling emulator).
#
#   wine-run.sh [--unprivileged|--no-display] PREFIX PROGRAM [ARGUMENT ...]
#   wine-run.sh [--unprivileged|--no-display] PREFIX --prepare  only make the prefix and its
#                                                                server ready
#   wine-run.sh [--unprivileged|--no-display] PREFIX --stop     stop the prefix's server
#   wine-run.sh [--unprivileged|--no-display] PREFIX --where    print the prefix's folder as a
#                                                                Unix path
#   wine-run.sh --unprivileged PREFIX --remove  stop the prefix's server and remove nobody's
#                                               folder for it
#
# PROGRAM is a file, which is run, or a name that Wine resolves itself: a Windows path or one
# of Wine's own programs (start, reg).
#
# --unprivileged runs as the user nobody (uid 65534) when called as root, in a prefix of that
# user's own: Wine's read-only attribute is the Unix write bit, which root ignores. That
# folder lies under /tmp, some 700 MB; the script that made it removes it when its run ends
# (--remove), so that no checkout leaves one behind.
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

if $unprivileged && [ "$(id -u)" -eq 0 ]; then
  # nobody may not reach the checkout or the build folder (a private folder, root's home), so
  # all that user needs lives in a folder of its own under /tmp, named after PREFIX: the
  # prefix, this script and a copy of the program.
  home=/tmp/drahtolin-nobody-$(realpath -m "$1" | sha256sum | cut -c1-16)
  shift
  if [ "$1" = --remove ]; then
    [ -d "$home" ] && [ ! -L "$home" ] || exit 0
    if [ -f "$home/wine-run.sh" ]; then
      (cd "$home" && setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$home" USER=nobody LOGNAME=nobody bash "$home/wine-run.sh" "$home/prefix" \
        --stop) || true
    fi
    rm -rf "$home"
    exit 0
  fi
  mkdir -m 700 "$home" 2>/dev/null || true
  if [ -L "$home" ] || [ ! -d "$home" ] || ! stat -c %u "$home" | grep -qx '0\|65534'; then
    echo "wine-run.sh: $home gehört nicht root oder nobody" >&2
    exit 1
  fi
  chown 65534:65534 "$home"
  chmod 700 "$home"
  # Parallel tests copy side by side and rename, so that none runs a half-written copy.
  install -o 65534 -g 65534 -m 500 "$0" "$home/wine-run.sh.$$"
  mv -f "$home/wine-run.sh.$$" "$home/wine-run.sh"
  if [ "$1" = --where ]; then
    echo "$home/prefix"
    exit 0
  fi
  if [ -f "$1" ]; then
    install -d -o 65534 -g 65534 -m 700 "$home/programs"
    copy=$home/programs/$(basename "$1")
    install -o 65534 -g 65534 -m 500 "$1" "$copy.$$"
    mv -f "$copy.$$" "$copy"
    set -- "$copy" "${@:2}"
  elif [[ $1 == /* ]]; then
    echo "wine-run.sh: $1 fehlt" >&2
    exit 1
  fi
  cd "$home"
  exec setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$home" USER=nobody LOGNAME=nobody bash "$home/wine-run.sh" "$home/prefix" "$@"
fi

# Wine takes only an absolute prefix.
if [ "$2" = --where ]; then
  realpath -m "$1"
  exit 0
fi
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
shift

export WINEPREFIX=$prefix
# Wine maps file names and the ANSI code page through the locale it starts in; under C, as on
# a machine without LANG, a name outside ASCII never reaches the file system. Every program
# here runs under C.UTF-8, which every Debian has; a check that needs German settings makes
# its own.
export LC_ALL=C.UTF-8
unset LANGUAGE
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  echo "wine-run.sh: die Regionaleinstellung C.UTF-8 fehlt (Paket libc-bin)" >&2
  exit 1
fi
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

# Wine now and then does not start a program at all: it ends within a fraction of a second,
# with a status other than 0 and without a byte of output (seen once in some 2,500 test runs
# here, and not again on rerunning it). Only such a run is tried once more; any other outcome
# stands. Output is seen where each stream is a pipe (passed through here, as a test runner's
# log is) or a file (it grew); on a terminal or /dev/null it is not, and no run is repeated.
# The program runs in Wine as a child that dies with this script.
stream_size() {
  if [ -f "/proc/$$/fd/$1" ]; then stat -L -c %s "/proc/$$/fd/$1"; fi
}
seen=$(mktemp "$prefix/.ausgabe.XXXXXX")
trap 'rm -f "$seen"' EXIT
run_program() {
  local out_size err_size out=1 err=2 tees=() fd
  : >"$seen"
  observable=true
  for fd in 1 2; do
    [ -p "/proc/$$/fd/$fd" ] || [ -f "/proc/$$/fd/$fd" ] || observable=false
  done
  out_size=$(stream_size 1)
  err_size=$(stream_size 2)
  # A pipe is passed on through a tee that marks what went by; both streams on one pipe (a
  # test runner's log) through one tee, which keeps their order.
  if [ -p /proc/$$/fd/1 ]; then
    exec {out}> >(tee -a "$seen")
    tees+=($!)
  fi
  if [ -p /proc/$$/fd/2 ]; then
    if [ "$(readlink /proc/$$/fd/1)" = "$(readlink /proc/$$/fd/2)" ]; then
      err=$out
    else
      exec {err}> >(tee -a "$seen" >&2)
      tees+=($!)
    fi
  fi
  status=0
  setpriv --pdeathsig KILL wine "$@" >&"$out" 2>&"$err" || status=$?
  [ "$out" -eq 1 ] || exec {out}>&-
  [ "$err" -eq 2 ] || [ "$err" -eq "$out" ] || exec {err}>&-
  [ ${#tees[@]} -eq 0 ] || wait "${tees[@]}"
  printed=false
  if [ -s "$seen" ] || [ "$(stream_size 1)" != "$out_size" ] ||
    [ "$(stream_size 2)" != "$err_size" ]; then
    printed=true
  fi
}
began=${EPOCHREALTIME/./}
run_program "$@"
elapsed_ms=$(((${EPOCHREALTIME/./} - began) / 1000))
if [ "$status" -ne 0 ] && $observable && ! $printed && [ "$elapsed_ms" -lt 500 ]; then
  note="wine-run.sh: Wine hat $1 nicht gestartet (Status $status nach $elapsed_ms ms, keine Ausgabe); zweiter Versuch"
  # In a test runner's log, and in the list that scripts/windows.sh shows at its end.
  if [ -p /proc/$$/fd/2 ]; then
    echo "$note" >&2
  fi
  if [ -n "${DRAHTOLIN_WINE_RETRIES:-}" ]; then
    echo "$note" 2>/dev/null >>"$DRAHTOLIN_WINE_RETRIES" || true
  fi
  run_program "$@"
fi
exit "$status"
