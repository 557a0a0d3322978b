#!/usr/bin/env bash
# The first run after installing, as a user would make it: the installer of the build folder
# $1 installs silently, once for the current user only as the user nobody (uid 65534, no
# administrator), once for all users as root, each in a fresh Wine prefix of its own. Each time
# the program is started from its Start-menu shortcut, the gaps 5, 10 and 5 are typed, and
# "Erstelle!" must write the default "QTW.qvlobj" into that user's Documents folder, equal to
# the golden file. The installation for the current user must land in
# %LOCALAPPDATA%\Programs\Drahtolin with its uninstall entry under HKCU (DisplayIcon naming
# drahtolin.exe), and its uninstaller must remove it all again.
#
#   bash scripts/with-xvfb.sh bash scripts/windows-first-run.sh BUILD_DIR
#
# It needs an X display with a window manager (DISPLAY) and xdotool. Exit status 0 when every
# check passed, 1 when one failed, 2 when it could not be set up.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?Aufruf: windows-first-run.sh BUILD_DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
installer=$build/drahtolin-$version-win64.exe
probe_exe=$build/win32/drahtolin-window-probe.exe
golden=$root/tests/generator/data/Gaps5_10_5.qvlobj
work=$build/first-run
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Drahtolin'

setup_failure() {
  echo "windows-first-run: $*" >&2
  exit 2
}
failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FEHLER: $*" >&2
  failures=$((failures + 1))
}

[ -n "${DISPLAY:-}" ] || setup_failure "keine Anzeige (DISPLAY)"
for tool in wine xdotool localedef; do
  command -v "$tool" >/dev/null || setup_failure "$tool fehlt"
done
for file in "$installer" "$probe_exe" "$golden"; do
  [ -f "$file" ] || setup_failure "$file fehlt"
done

# shellcheck source=scripts/x11-helpers.sh
source "$root/scripts/x11-helpers.sh"

# The window's default texts are written with a decimal comma: German regional settings.
mkdir -p "$work/locale"
if [ ! -d "$work/locale/de_DE.UTF-8" ]; then
  localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
    setup_failure "localedef de_DE.UTF-8 ging nicht (Paket locales)"
fi
german=(env LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)

# --- Processes started here, ended by their own ids on every way out ---------------------
run=()
nobody_run=()
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
  fi
  if [ ${#run[@]} -gt 0 ]; then
    "${run[@]}" --stop || true
  fi
  # nobody's prefix lies under /tmp, outside the build folder: it goes with the run.
  if [ ${#nobody_run[@]} -gt 0 ]; then
    "${nobody_run[@]}" --remove || true
  fi
}
trap cleanup EXIT

window_exists() {
  xdotool search --name "^$1\$" >/dev/null
}
probe() {
  timeout 20 "${run[@]}" "$probe_exe" Drahtolinbau </dev/null 2>/dev/null
}
# The texts of the first three gap fields (the edit fields 2 to 4 in tab order).
first_gaps() {
  probe | awk -F'\t' '$1 == "Edit" && ++k >= 2 && k <= 4 { printf "%s%s", (k > 2 ? " " : ""), $10 }'
}
gaps_typed() {
  [ "$(first_gaps)" = "5 10 5" ]
}

# first_run WHO SHORTCUT DOCUMENTS: starts the program from SHORTCUT (a Windows path) through
# the shell, as the Start menu does, types the gaps, clicks "Erstelle!" and checks the file in
# DOCUMENTS (a Unix path); closes the program.
first_run() {
  local who=$1 shortcut=$2 documents=$3 centre window
  rm -f "$documents/QTW.qvlobj"
  # From a folder that is not the Documents folder: only the shortcut can send it there.
  (cd / && exec "${run[@]}" start "$shortcut" </dev/null >>"$work/start.log" 2>&1) &
  if ! within 600 window_exists Drahtolinbau; then
    fail "$who: das Fenster erschien nach dem Start über die Verknüpfung nicht"
    return
  fi
  # Typed only into a window that answers, and checked: a key lost on a busy machine shows
  # as a wrong text here rather than as a missing file.
  within 200 probe || fail "$who: das Fenster antwortet nicht"
  window=$(xdotool search --name '^Drahtolinbau$' | head -n 1)
  timeout 20 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  type_gaps 5 10 5
  within 100 gaps_typed || fail "$who: in den Lückenfeldern steht \"$(first_gaps)\" statt \"5 10 5\""
  centre=$(probe | awk -F'\t' '$1 == "Button" && $2 == 24 && $3 == 80 { print $6, $7; exit }') || true
  if [ -z "$centre" ]; then
    fail "$who: \"Erstelle!\" nicht gefunden"
  else
    # From elsewhere: a pointer already on the spot would never report the move it waits for.
    timeout 10 xdotool mousemove --sync 0 0 >/dev/null 2>&1 || true
    # shellcheck disable=SC2086  # two numbers
    timeout 10 xdotool mousemove --sync $centre click 1 || fail "$who: der Klick auf \"Erstelle!\" ging nicht"
    if within 150 cmp -s "$golden" "$documents/QTW.qvlobj"; then
      pass "$who: über die Verknüpfung gestartet, schreibt Erstelle! QTW.qvlobj in Dokumente, gleich $(basename "$golden")"
    else
      fail "$who: QTW.qvlobj fehlt in Dokumente oder ist falsch; Dateien dieses Namens: $(find "$work" -name QTW.qvlobj 2>/dev/null | tr '\n' ' ')"
    fi
  fi
  timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  within 200 sh -c '! xdotool search --name "^Drahtolinbau\$"' ||
    fail "$who: das Programm läuft nach dem Schließen weiter"
}

# --- For the current user only, as nobody ---------------------------------------------------
# nobody's prefix lies where that user can reach it, which wine-run.sh decides.
run=("${german[@]}" bash "$root/scripts/wine-run.sh" --unprivileged "$work/prefix-nobody")
nobody_run=("${run[@]}")
prefix=$("${run[@]}" --where)
rm -rf "$prefix"
"${run[@]}" --prepare || setup_failure "das Präfix für nobody ließ sich nicht anlegen"
profile=$prefix/drive_c/users/nobody
timeout 300 "${run[@]}" "$installer" /S /CurrentUser </dev/null || fail "nobody: die Installation endete mit Fehler"
installed=$profile/AppData/Local/Programs/Drahtolin
if [ -f "$installed/drahtolin.exe" ] && [ ! -e "$prefix/drive_c/Program Files/Drahtolin" ]; then
  pass "nobody: installiert in %LOCALAPPDATA%\\Programs\\Drahtolin"
else
  fail "nobody: nicht in $installed installiert"
fi
entry=$(timeout 60 "${run[@]}" reg query "HKCU\\$uninstall_key" </dev/null 2>/dev/null || true)
if grep -qi 'DisplayIcon.*\\drahtolin\.exe' <<<"$entry"; then
  pass "nobody: Deinstallationseintrag unter HKCU, DisplayIcon nennt drahtolin.exe"
else
  fail "nobody: Deinstallationseintrag unter HKCU fehlt oder ohne DisplayIcon drahtolin.exe: $entry"
fi
if timeout 60 "${run[@]}" reg query "HKLM\\$uninstall_key" </dev/null >/dev/null 2>&1; then
  fail "nobody: die Installation nur für mich hat sich unter HKLM eingetragen"
fi
first_run nobody \
  'C:\users\nobody\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Drahtolin\Drahtolin.lnk' \
  "$profile/Documents"
# The uninstaller as the entry names it; it copies itself away and removes the folder from
# there: 60 s at most.
timeout 120 "${run[@]}" 'C:\users\nobody\AppData\Local\Programs\Drahtolin\Uninstall.exe' \
  /CurrentUser /S </dev/null || true
within 600 sh -c "[ ! -e '$installed' ]" || true
if [ ! -e "$installed" ] &&
  ! timeout 60 "${run[@]}" reg query "HKCU\\$uninstall_key" </dev/null >/dev/null 2>&1 &&
  [ ! -e "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Drahtolin" ]; then
  pass "nobody: die Deinstallation entfernt Programme, Startmenü und Eintrag"
else
  fail "nobody: nach der Deinstallation bleibt etwas: $(ls -A "$installed" 2>/dev/null | tr '\n' ' ')"
fi
"${run[@]}" --remove
nobody_run=()

# --- For all users, as root -------------------------------------------------------------------
prefix=$work/prefix-root
rm -rf "$prefix"
run=("${german[@]}" bash "$root/scripts/wine-run.sh" "$prefix")
"${run[@]}" --prepare || setup_failure "das Präfix ließ sich nicht anlegen"
timeout 300 "${run[@]}" "$installer" /S /AllUsers </dev/null || fail "root: die Installation endete mit Fehler"
user=$(id -un)
first_run "root, für alle" \
  'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Drahtolin\Drahtolin.lnk' \
  "$prefix/drive_c/users/$user/Documents"
"${run[@]}" --stop

if [ "$failures" -gt 0 ]; then
  echo "windows-first-run: $failures Prüfungen fehlgeschlagen" >&2
  exit 1
fi
echo "windows-first-run: alle Prüfungen bestanden"
