#!/usr/bin/env bash
# What the screen reader Orca speaks of the window, in German through speech-dispatcher and
# espeak-ng to ALSA's null device, under a virtual X session with a D-Bus session of its own:
# at start, after each of four Tabs (the first five tab stops), after "4,5" is typed into the
# first gap and "Erstelle!" is pressed with Space (a written file) and once more (a replaced
# one), at where-am-I, at a notice and an error box, at where-am-I in the first gap, and in
# flat review on the caption under the gaps. Prints each spoken text on a line of
# its own, each step under a heading. Installs orca, speech-dispatcher and espeak-ng when
# missing. Not a test: what Orca says depends on its version.
#   scripts/screen-reader-speech.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DRAHTOLIN_IN_SESSION:-}" ]; then
  build=$(realpath "${1:-$root/build}")
  bash "$root/scripts/install-deps.sh" orca speech-dispatcher speech-dispatcher-espeak-ng \
    espeak-ng
  exec env DRAHTOLIN_IN_SESSION=1 bash "$root/scripts/with-xvfb.sh" \
    dbus-run-session -- bash "$0" "$build" </dev/null
fi

build=$1
work=$(mktemp -d)
orca_pid=
program=
finish() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$orca_pid" ] || kill -9 "$orca_pid" 2>/dev/null || true
  # The speech server Orca started, by the number it wrote down; it ends its modules.
  local server
  server=$(cat "$work/runtime/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Speech to no loudspeaker, German, espeak-ng.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
{
  sed 's|^Include "clients/|Include "/etc/speech-dispatcher/clients/|' \
    /etc/speech-dispatcher/speechd.conf
  echo 'AudioOutputMethod "alsa"'
  echo 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"'
  echo 'DefaultModule espeak-ng'
  echo 'DefaultLanguage "de"'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
bash "$root/scripts/german-locale.sh" "$work/locale"
export LOCPATH=$work/locale LANG=de_DE.UTF-8 LANGUAGE=de

# Orca's debug file, written line by line so that nothing of it is lost when Orca is ended.
log=$work/orca.out
/usr/bin/python3 - --replace --debug-file "$log" >"$work/orca.log" 2>&1 <<'ORCA' &
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == sys.argv[-1] and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
ORCA
orca_pid=$!
# Ended at the end by its number; no word of the shell about it.
disown "$orca_pid"
# shellcheck source=scripts/x11-helpers.sh
source "$root/scripts/x11-helpers.sh"
spoken() { grep -c 'SPEECH OUTPUT' "$log" 2>/dev/null || true; }
# Until Orca greets, and then until it has said nothing new for a second: bounded.
quiet() {
  local before
  for _ in $(seq 20); do
    before=$(spoken)
    sleep 1
    [ "$(spoken)" != "$before" ] || return 0
  done
}
within 300 sh -c "grep -q 'SPEECH OUTPUT' '$log'" || {
  echo "Orca spricht nicht:" >&2
  cat "$work/orca.log" >&2
  exit 1
}
quiet

cd "$work"
"$build/qt/drahtolin" >"$work/program.log" 2>&1 &
program=$!
within 300 sh -c "xdotool search --name '^Drahtolinbau\$' >/dev/null" || {
  echo "das Fenster erschien nicht" >&2
  exit 1
}
steps=()
mark() { steps+=("$(spoken) $1"); }
mark "Start"
quiet
for k in 1 2 3 4; do
  mark "Tab $k"
  xdotool key Tab
  quiet
done
mark "zurück in Lücke 1, 4,5 getippt, zurück auf Erstelle!"
xdotool key shift+Tab shift+Tab
quiet
xdotool key ctrl+a
xdotool type --delay 150 '4,5'
xdotool key shift+Tab
quiet
mark "Leertaste auf Erstelle!"
xdotool key space
quiet
[ -s "$work/QTW.qvlobj" ] || echo "QTW.qvlobj wurde nicht geschrieben" >&2
mark "Leertaste noch einmal: die Datei wird ersetzt"
xdotool key space
quiet
mark "Wo bin ich (Eingabe im Ziffernblock)"
xdotool key KP_Enter
quiet
mark "Lücke 1 geleert, Leertaste auf Erstelle!: der Hinweis"
xdotool key Tab ctrl+a BackSpace shift+Tab
quiet
xdotool key space
quiet
mark "Eingabe schließt ihn; 1,2,3 in Lücke 1, Leertaste auf Erstelle!: der Fehler"
xdotool key Return
quiet
xdotool key Tab
xdotool type --delay 150 '1,2,3'
xdotool key shift+Tab
quiet
xdotool key space
quiet
mark "Eingabe schließt ihn"
xdotool key Return
quiet
mark "Tab in Lücke 1, wo bin ich"
xdotool key Tab
quiet
xdotool key KP_Enter
quiet
mark "Flachbetrachtung: die Zeile unter den Lücken"
xdotool key KP_9
quiet
mark "Ende"

grep 'SPEECH OUTPUT' "$log" | sed "s/^.*SPEECH OUTPUT: //; s/{'established': False}\$//" \
  >"$work/spoken"
for i in $(seq 0 $((${#steps[@]} - 2))); do
  read -r from what <<<"${steps[$i]}"
  read -r to _ <<<"${steps[$((i + 1))]}"
  echo "== $what"
  sed -n "$((from + 1)),${to}p" "$work/spoken"
done
