#!/usr/bin/env bash
# End-to-end test of the Windows window program: drahtolin.exe under Wine on a virtual X
# display with a window manager, typed into and clicked with xdotool, its texts read back
# with drahtolin-window-probe.exe (WM_GETTEXT from outside). It checks the layout and tab
# order, the keystroke filters (3.7a5 becomes 3,75; "?" stays out of a file name with an
# umlaut), that Enter in a field runs nothing, runs of "Erstelle!" against the golden file,
# the notice box, the default error box and that closing the window ends the program. A
# second start under Swiss German settings (decimal separator "."): the defaults and both
# decimal keys give ".", and "Erstelle!" writes the golden file. Then the window at 144 and
# 192 dpi, and at 96, 144 and 192 dpi in a prefix without "MS Sans Serif": laid out at
# dpi / 96, every caption's word under its field, no text cut off.
#
#   bash scripts/windows-window-test.sh BUILD_DIR
#
# BUILD_DIR is the Windows build (the one with win32/drahtolin.exe). The Wine prefix and
# all files of the run stay under BUILD_DIR/window-test. Exit status 0 when every check
# passed, 1 when one failed, 2 when the test could not be set up.
#
# Environment:
#   DRAHTOLIN_TEST_DISPLAY=N  use the display :N (started here) instead of a free one
#   DRAHTOLIN_SCREENSHOT=FILE save a PNG of the window after its run (needs ImageMagick)
#   DRAHTOLIN_SCREENSHOT_DIR=DIR  save window-DPI.png and window-DPI-stand-in.png there for
#                             each density run (needs ImageMagick)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Aufruf: bash scripts/windows-window-test.sh BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
exe=$build/win32/drahtolin.exe
probe_exe=$build/win32/drahtolin-window-probe.exe
golden=$root/tests/generator/data/Gaps4,5_4,5.qvlobj
work=$build/window-test

setup_failure() {
  echo "windows-window-test: $*" >&2
  exit 2
}
# shellcheck source=scripts/x11-helpers.sh
source "$root/scripts/x11-helpers.sh"

for tool in wine wineserver Xvfb setxkbmap openbox xdotool xprop localedef; do
  command -v "$tool" >/dev/null || setup_failure "$tool fehlt (Pakete: wine wine64 xvfb x11-xkb-utils openbox xdotool x11-utils locales)"
done
for file in "$exe" "$probe_exe" "$golden"; do
  [ -f "$file" ] || setup_failure "$file fehlt"
done
if [ -n "${DRAHTOLIN_SCREENSHOT:-}${DRAHTOLIN_SCREENSHOT_DIR:-}" ]; then
  command -v import >/dev/null || setup_failure "import fehlt (Paket imagemagick)"
fi

# --- Processes started here, ended by their own ids on every way out ---------------------
xvfb_pid=
wm_pid=
app_pid=
prefix=
stand_in_prefix=
cleanup() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
  fi
  # Only the servers of this test's own prefixes, never one the caller may have running.
  local own
  for own in "$prefix" "$stand_in_prefix"; do
    if [ -n "$own" ]; then
      WINEPREFIX=$own timeout 30 wineserver -k >/dev/null 2>&1 || true
    fi
  done
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# wait_until SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; fails after
# SECONDS.
wait_until() {
  local tries=$(($1 * 5))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}

failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FEHLER: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$work"
rm -rf "$work/run"
mkdir -p "$work/run"

# --- German regional settings: the decimal separator "," of the window's default texts ---
# Wine takes the user's locale from the Unix one, which glibc must know; it is built here
# rather than installed system-wide.
if [ ! -d "$work/locale/de_DE.UTF-8" ]; then
  mkdir -p "$work/locale"
  localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
    setup_failure "localedef de_DE.UTF-8 ging nicht (Paket locales)"
fi
# Only Wine's processes run German. This script's tools run under C.UTF-8: xdotool types a
# character outside ASCII ("Höhe?.qvlobj") only under a UTF-8 locale, which the caller may
# lack (no LANG).
export LC_ALL=C.UTF-8
wine_german() {
  env LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@"
}

# --- X display and window manager -----------------------------------------------------------
if [ -n "${DRAHTOLIN_TEST_DISPLAY:-}" ]; then
  Xvfb ":$DRAHTOLIN_TEST_DISPLAY" -screen 0 2048x1536x24 -noreset -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=:$DRAHTOLIN_TEST_DISPLAY
else
  # Xvfb picks a free display itself and writes its number to the descriptor.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 2048x1536x24 -noreset -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 20 test -s "$work/display" || setup_failure "Xvfb hat keine Anzeige geöffnet"
  display=:$(head -n 1 "$work/display")
fi
export DISPLAY=$display
wait_until 20 xdotool getdisplaygeometry || setup_failure "Anzeige $display antwortet nicht"
# A German keyboard, as the program's users have: "ö" has a key of its own, so xdotool need
# not map one while Wine is reading the keyboard.
setxkbmap de || setup_failure "setxkbmap de ging nicht"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_until 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  setup_failure "openbox läuft nicht"

# --- Private Wine prefix ------------------------------------------------------------------
# Wine's service processes would otherwise inherit the test's output and outlive it, so the
# server is started persistent and the prefix booted with no standard streams first. Without
# Wine's own fonts in the prefix, "MS Sans Serif" is not found and every label is clipped.
# boot_prefix FONT-FILE...: boots $WINEPREFIX with these fonts in its Fonts folder.
boot_prefix() {
  mkdir -p "$WINEPREFIX"
  wine_german wineserver -p </dev/null >/dev/null 2>&1
  wine_german timeout 180 wine wineboot </dev/null >/dev/null 2>&1 || setup_failure "wineboot ging nicht"
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  cp "$@" "$fonts/"
  # Wine draws the window frame itself, as Windows does, rather than the window manager.
  wine_german timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f \
    </dev/null >/dev/null 2>&1 || setup_failure "die Wine-Einstellungen ließen sich nicht setzen"
}
# set_density DPI: the density of $WINEPREFIX, read by the programs started after this.
set_density() {
  local key
  for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
    wine_german timeout 60 wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f \
      </dev/null >/dev/null 2>&1 || return 1
  done
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  wine_german wineserver -p </dev/null >/dev/null 2>&1
}

export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
prefix=$WINEPREFIX
boot_prefix /usr/share/wine/fonts/*
# The designed density, whatever a density run before left.
set_density 96 || setup_failure "die Dichte ließ sich nicht setzen"
# set_decimal_separator Z: the user's regional decimal separator, which overrides the
# locale's own; the prefix outlives a run, so the German one is set here too.
set_decimal_separator() {
  wine_german timeout 60 wine reg add 'HKCU\Control Panel\International' /v sDecimal \
    /d "$1" /f </dev/null >/dev/null 2>&1 ||
    setup_failure "das Dezimaltrennzeichen \"$1\" ließ sich nicht setzen"
}
set_decimal_separator ,

probe() {
  wine_german timeout 20 wine "$probe_exe" "$1" </dev/null 2>/dev/null
}
# The child windows of the main window, as the probe lists them, in tab order.
main_children() {
  probe Drahtolinbau | tail -n +2
}
# The text of the N-th edit field in tab order (1: the sag field Edit2, 2 and 3: gaps 1, 2).
field_text() {
  main_children | awk -F'\t' -v n="$1" '$1 == "Edit" && ++k == n { print $10; exit }'
}
field_is() {
  [ "$(field_text "$1")" = "$2" ]
}
# expect_field N TEXT WHAT: waits for the typed keys to arrive, then checks the field.
expect_field() {
  if wait_until 10 field_is "$1" "$2"; then
    pass "$3: \"$2\""
  else
    fail "$3: \"$(field_text "$1")\" statt \"$2\""
  fi
}
# click_control CLASS LEFT TOP: clicks the control at that client position in its centre.
click_control() {
  local centre
  centre=$(main_children | awk -F'\t' -v c="$1" -v l="$2" -v t="$3" \
    '$1 == c && $2 == l && $3 == t { print $6, $7; exit }')
  [ -n "$centre" ] || return 1
  # shellcheck disable=SC2086  # two numbers
  timeout 10 xdotool mousemove --sync $centre click 1
}
window_exists() {
  xdotool search --name "^$1\$" >/dev/null
}

# box_lines: what the box shows, sorted: its icon, its texts and its buttons. A static that
# holds no icon and no text shows nothing.
box_lines() {
  probe Drahtolin | awk -F'\t' '
    $1 == "window" || $8 != "visible" { next }
    $9 == "icon" { print "Symbol"; next }
    $10 != "" { print $1 ": " $10 }' | LC_ALL=C sort
}

# --- Start -------------------------------------------------------------------------------
# start_program FOLDER: drahtolin.exe in FOLDER, its window active; sets app_pid and window.
start_program() {
  (cd "$1" && exec env LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    wine "$exe" </dev/null >"$work/drahtolin.log" 2>&1) &
  app_pid=$!
  wait_until 60 window_exists Drahtolinbau || setup_failure "das Hauptfenster erschien nicht"
  wait_until 20 probe Drahtolinbau || setup_failure "das Hauptfenster antwortet nicht"
  window=$(xdotool search --name '^Drahtolinbau$' | head -n 1)
  timeout 20 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
    setup_failure "das Hauptfenster lässt sich nicht aktivieren"
}
start_program "$work/run"

# The window at its designed place and size, frame included; the controls at their client
# positions in tab order; the labels as large as their captions in MS Sans Serif.
layout=$(probe Drahtolinbau | awk -F'\t' '
  $1 == "window" { print "window", $2, $3, $4, $5; next }
  $1 == "Edit" || $1 == "Button" { print $1, $2, $3, $4, $5; next }
  $1 == "Static" { print $1, $2, $3, $4, $5, $10 }')
expected_layout="window 40 153 942 495
Edit 56 16 33 21
Button 24 80 161 49"
for left in 64 104 144 184 224 264 304 344 384 424 464 504 544 584 624 664 704 744 784 824 865; do
  expected_layout+=$'\n'"Edit $left 160 25 21"
done
expected_layout+="
Edit 424 24 121 21
Button 560 56 105 25
Edit 176 16 33 21
Edit 296 16 33 21
Button 680 56 105 25
Static 456 56 78 20 Dateiname
Static 16 40 379 13 Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile
Static 40 192 877 13 Mast  -      1       -     2     -    3     -       4    -       5   -      6      -     7     -      8     -     9     -     10   -     11   -      12   -     13   -      14   -     15   -     16    -     17   -    18    -     19    -     20   -    Mast"
if [ "$layout" = "$expected_layout" ]; then
  pass "Fenster, Steuerelemente in Tab-Reihenfolge und Beschriftungen wie entworfen"
else
  fail "Anordnung weicht ab:"
  diff <(echo "$expected_layout") <(echo "$layout") >&2 || true
fi

# --- Typing: the focus starts in the sag field -------------------------------------------
xdotool key --delay 40 End BackSpace BackSpace BackSpace
xdotool type --delay 60 '3.7a5'
expect_field 1 "3,75" "Durchhang nach Eingabe von 3.7a5"

xdotool key --delay 40 End BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 '4,2'
expect_field 1 "4,2" "Durchhang wieder"

# Tab goes from the sag field to "Erstelle!" and then to gap 1, whose text it selects.
xdotool key --delay 60 Tab Tab
xdotool type --delay 60 '4.5'
xdotool key --delay 60 Tab
xdotool type --delay 60 '4,5'
expect_field 2 "4,5" "Lücke 1 nach Tab, Tab, 4.5"
expect_field 3 "4,5" "Lücke 2 nach Tab, 4,5"

# --- Enter in a field presses no button; Erstelle! writes the file ----------------------
output=$work/run/QTW.qvlobj
# A digit typed after Enter arrives after it: once the field shows the digit, Enter has been
# handled, and a run it started would have written the file or opened a box by then.
xdotool key Return
xdotool type --delay 60 '1'
if ! wait_until 10 field_is 3 "4,51" || [ -e "$output" ] || window_exists Drahtolin; then
  fail "Enter im Lückenfeld hat einen Lauf gestartet"
else
  pass "Enter im Lückenfeld startet nichts"
fi
xdotool key BackSpace
expect_field 3 "4,5" "Lücke 2 nach Rücktaste"
click_control Button 24 80 || fail "Erstelle! nicht gefunden"
if wait_until 15 cmp -s "$golden" "$output"; then
  pass "Erstelle! schreibt QTW.qvlobj gleich $(basename "$golden")"
else
  fail "QTW.qvlobj ist nicht die erwartete Datei"
  [ -f "$output" ] && { cmp "$golden" "$output" >&2 || true; }
fi
if window_exists Drahtolin; then
  fail "nach dem Lauf steht ein Meldungsfenster offen:"
  box_lines >&2
  # Closed, so that the checks after this one start from the window alone.
  xdotool key Return
  wait_until 10 sh -c '! xdotool search --name "^Drahtolin\$"' || true
fi
if [ -n "${DRAHTOLIN_SCREENSHOT:-}" ]; then
  import -window "$window" "$DRAHTOLIN_SCREENSHOT"
  echo "Bildschirmfoto: $DRAHTOLIN_SCREENSHOT"
fi

# --- A file name with an umlaut, typed: "?" is refused, the file gets the name -----------
click_control Edit 424 24 || fail "Dateinamenfeld nicht gefunden"
xdotool key --delay 40 End shift+Home
xdotool type --delay 60 'Höhe?.qvlobj'
expect_field 23 "Höhe.qvlobj" "Dateiname nach Eingabe von Höhe?.qvlobj"
click_control Button 24 80 || fail "Erstelle! nicht gefunden"
if wait_until 15 cmp -s "$golden" "$work/run/Höhe.qvlobj"; then
  pass "Erstelle! schreibt Höhe.qvlobj"
else
  fail "Höhe.qvlobj fehlt oder ist falsch; im Ordner: $(find "$work/run" -type f -printf '%f ')"
fi

# expect_box WHAT EXPECTED-LINES: the box with the caption "Drahtolin" is open and shows
# exactly these; Enter closes it.
expect_box() {
  if ! wait_until 15 window_exists Drahtolin; then
    fail "$1: kein Fenster mit dem Titel \"Drahtolin\""
    return
  fi
  wait_until 10 probe Drahtolin || true
  local shown
  shown=$(box_lines)
  if [ "$shown" = "$2" ]; then
    pass "$1: Titel \"Drahtolin\", $(echo "$2" | tr '\n' ' ')"
  else
    fail "$1 zeigt:"
    echo "$shown" >&2
  fi
  xdotool key Return
  wait_until 10 sh -c '! xdotool search --name "^Drahtolin\$"' || fail "$1 schließt nicht mit Enter"
}

# --- A sag of 0: the notice, no icon, the file untouched --------------------------------
output=$work/run/Höhe.qvlobj
touch -d '2001-01-01 00:00' "$output"
click_control Edit 56 16 || fail "Durchhangfeld nicht gefunden"
xdotool key --delay 40 End shift+Home
xdotool type --delay 60 '0'
expect_field 1 "0" "Durchhang"
click_control Button 24 80 || fail "Erstelle! nicht gefunden"
expect_box "Hinweis bei Durchhang 0" "Button: OK
Static: Hier darf keine Null stehen!"
if [ "$(stat -c %Y "$output")" = "$(date -d '2001-01-01 00:00' +%s)" ]; then
  pass "nach dem Hinweis ist die Datei unberührt"
else
  fail "der Hinweis hat die Datei angefasst"
fi
# The focus is back on "Erstelle!", which Space presses again.
xdotool key space
expect_box "Hinweis nach Leertaste auf Erstelle!" "Button: OK
Static: Hier darf keine Null stehen!"

# --- A malformed number: the default error box, stop icon and period --------------------
click_control Edit 56 16 || fail "Durchhangfeld nicht gefunden"
xdotool key --delay 40 End shift+Home
xdotool type --delay 60 '1,2,3'
expect_field 1 "1,2,3" "Durchhang"
click_control Button 24 80 || fail "Erstelle! nicht gefunden"
expect_box "Fehlermeldung bei 1,2,3" "Button: OK
Static: '1,2,3' ist kein gültiger Gleitkommawert.
Symbol"

# --- Closing the window ends the program -------------------------------------------------
# close_program WHAT: Alt+F4, and the program ends with status 0.
close_program() {
  timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  if wait_until 20 sh -c "! kill -0 $app_pid"; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    if [ "$status" -eq 0 ]; then
      pass "$1: Schließen beendet das Programm mit Status 0"
    else
      fail "$1: das Programm endete mit Status $status"
    fi
  else
    fail "$1: das Programm läuft nach dem Schließen weiter"
  fi
}
close_program "Deutsch"

# --- Swiss German settings: the separator "." for the defaults and both keys -------------
set_decimal_separator .
rm -rf "$work/run-ch"
mkdir -p "$work/run-ch"
start_program "$work/run-ch"
expect_field 1 "4.2" "Durchhang unter Punkt"
expect_field 24 "5.35" "Fahrdrahthöhe unter Punkt"
expect_field 25 "2.4" "Tragseilabstand unter Punkt"
# A click, not Tab: the pointer still rests where the last run clicked "Erstelle!", and a
# move to the same place would never end.
click_control Edit 64 160 || fail "Lücke 1 nicht gefunden"
xdotool key --delay 40 End shift+Home
xdotool type --delay 60 '4.5'
xdotool key --delay 60 Tab
xdotool type --delay 60 '4,5'
expect_field 2 "4.5" "Lücke 1 unter Punkt nach 4.5"
expect_field 3 "4.5" "Lücke 2 unter Punkt nach 4,5"
click_control Button 24 80 || fail "Erstelle! nicht gefunden"
if wait_until 15 cmp -s "$golden" "$work/run-ch/QTW.qvlobj"; then
  pass "unter Punkt schreibt Erstelle! QTW.qvlobj gleich $(basename "$golden")"
else
  fail "unter Punkt ist QTW.qvlobj nicht die erwartete Datei"
  if window_exists Drahtolin; then
    box_lines >&2
    xdotool key Return
  fi
fi
close_program "Schweizerdeutsch"

# --- Other densities, and a prefix without "MS Sans Serif" ---------------------------------
# The densities are checked under the German settings the layout was designed with.
set_decimal_separator ,
# The window at dpi / 96: its bounds and each control's place scaled, both edges rounded to
# the nearest pixel; every caption's word in its room and each dash of the gap row under its
# field; no field's text cut off. Each run starts the program afresh after set_density.

# density_layout_problems DPI: the probe's layout against the design scaled to DPI, one line
# per difference. A label may be larger than its scaled caption (a stand-in's taller cell).
density_layout_problems() {
  paste -d'|' <(echo "$expected_layout" | cut -d' ' -f1-5) \
    <(probe Drahtolinbau | awk -F'\t' '$1 ~ /^(window|Edit|Button|Static)$/ { print $1, $2, $3, $4, $5 }') |
    awk -F'|' -v dpi="$1" '
      function scaled(x) { return int(x * dpi / 96 + 0.5) }
      {
        split($1, e, " ")
        split($2, s, " ")
        l = scaled(e[2]); t = scaled(e[3])
        w = scaled(e[2] + e[4]) - l; h = scaled(e[3] + e[5]) - t
        if (e[1] == "Static") {
          ok = s[1] == e[1] && s[2] == l && s[3] == t && s[4] >= w && s[5] >= h
        } else {
          ok = s[1] == e[1] && s[2] == l && s[3] == t && s[4] == w && s[5] == h
        }
        if (!ok) print "\"" $2 "\" statt " e[1] " " l " " t " " w " " h (e[1] == "Static" ? " (oder größer)" : "")
      }'
}

# density_ink_problems DPI: what the probe reads off the screen, one line per fault. The edit
# fields come in tab order: 1 the sag, 2 to 22 the gaps, 23 the file name, 24 and 25 the
# contact-wire height and the distance.
density_ink_problems() {
  local ink
  ink=$(wine_german timeout 20 wine "$probe_exe" --ink Drahtolinbau "$1" </dev/null 2>/dev/null) ||
    { echo "das Fenster ließ sich nicht lesen"; return; }
  { probe Drahtolinbau | awk -F'\t' '$1 == "Edit" { print "edit\t" $2 "\t" $4 }'; echo "$ink"; } |
    awk -F'\t' -v tolerance=$(((2 * $1 + 95) / 96)) '
      function inside(x, from, to) { return x >= from && x <= to }
      $1 == "edit" { n++; left[n] = $2; right[n] = $2 + $3; next }
      $1 == "field" {
        f++
        if ($5 == "-") print "Feld " f " zeigt \"" $7 "\" nicht"
        else if ($4 < $2 || $5 < $2 || $6 >= $3) print "Feld " f ": \"" $7 "\" abgeschnitten (Tinte " $5 "-" $6 ", erstes Zeichen " $4 ", Textraum " $2 "-" $3 ")"
        next
      }
      $1 == "word" {
        label = $2 "," $3; k = ++words[label]
        text[label, k] = $8; inkLeft[label, k] = $6; inkRight[label, k] = $7
        if ($6 == "-") print "\"" $8 "\" fehlt"
        else if ($6 < $4 - tolerance || $7 > $5 + tolerance) print "\"" $8 "\" bei " $6 "-" $7 " statt " $4 "-" $5
      }
      END {
        for (label in words) {
          if (text[label, 1] == "Mast") {
            dashes = 0
            for (k = 1; k <= words[label]; k++) {
              if (text[label, k] != "-") continue
              g = ++dashes + 1
              if (inkLeft[label, k] < left[g] || inkRight[label, k] > right[g])
                print "Strich " dashes " bei " inkLeft[label, k] "-" inkRight[label, k] " nicht unter seinem Feld " left[g] "-" right[g]
            }
            if (dashes != 21) print dashes " Striche statt 21"
          }
          if (text[label, 1] == "Durchhang") {
            if (!inside((left[1] + right[1]) / 2, inkLeft[label, 1], inkRight[label, 3])) print "\"Durchhang oberes Seil\" nicht unter seinem Feld"
            if (!inside((left[24] + right[24]) / 2, inkLeft[label, 4], inkRight[label, 4])) print "\"Fahrdrahthöhe\" nicht unter seinem Feld"
            if (!inside((left[25] + right[25]) / 2, inkLeft[label, 5], inkRight[label, 8])) print "\"Abstand der parallelen Tragseile\" nicht unter seinem Feld"
          }
        }
      }'
}

# expect_no_problems PASSED FAILED PROBLEMS: passes when PROBLEMS is empty, else fails with them.
expect_no_problems() {
  if [ -z "$3" ]; then
    pass "$1"
  else
    fail "$2"
    echo "$3" >&2
  fi
}

# density_run WHAT DPI NAME [NEW-DPI]: one start of the program at DPI in $WINEPREFIX, checked,
# its screenshot saved as NAME.png in $DRAHTOLIN_SCREENSHOT_DIR; then, with NEW-DPI, told that
# its monitor has that density now and checked again; closed.
density_run() {
  local what="$1, $2 dpi" density_window
  if ! set_density "$2"; then
    fail "$what: die Dichte ließ sich nicht setzen"
    return
  fi
  mkdir -p "$work/run-density"
  (cd "$work/run-density" && exec env LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    wine "$exe" </dev/null >>"$work/drahtolin.log" 2>&1) &
  app_pid=$!
  if ! wait_until 60 window_exists Drahtolinbau || ! wait_until 20 probe Drahtolinbau; then
    fail "$what: das Hauptfenster erschien nicht"
    kill "$app_pid" 2>/dev/null || true
    app_pid=
    return
  fi
  density_window=$(xdotool search --name '^Drahtolinbau$' | head -n 1)
  timeout 20 xdotool windowactivate --sync "$density_window" >/dev/null 2>&1 || true
  # Two gaps, so that the drawing shows a headspan; then the focus back to "Erstelle!": no
  # field shows a caret or a selection.
  type_gaps 4,5 4,5
  expect_field 3 "4,5" "$what: Lücke 2"
  xdotool key --delay 60 shift+Tab shift+Tab
  sleep 0.5
  expect_no_problems "$what: Fenster und Steuerelemente auf $2/96 vergrößert" \
    "$what: Anordnung weicht ab:" "$(density_layout_problems "$2")"
  expect_no_problems "$what: jedes Wort unter seinem Feld, kein Text abgeschnitten" \
    "$what: auf dem Bildschirm:" "$(density_ink_problems "$2")"
  if [ -n "${DRAHTOLIN_SCREENSHOT_DIR:-}" ]; then
    import -window "$density_window" "$DRAHTOLIN_SCREENSHOT_DIR/$3.png"
    echo "Bildschirmfoto: $DRAHTOLIN_SCREENSHOT_DIR/$3.png"
  fi
  if [ -n "${4:-}" ]; then
    # Moved to a monitor of density $4: the window lays itself out again for it.
    if wine_german timeout 20 wine "$probe_exe" --dpi-changed Drahtolinbau "$4" </dev/null >/dev/null 2>&1; then
      sleep 0.5
      expect_no_problems "$what, dann $4 dpi gemeldet: Fenster und Steuerelemente auf $4/96" \
        "$what, dann $4 dpi gemeldet: Anordnung weicht ab:" "$(density_layout_problems "$4")"
      expect_no_problems "$what, dann $4 dpi gemeldet: jedes Wort unter seinem Feld, kein Text abgeschnitten" \
        "$what, dann $4 dpi gemeldet: auf dem Bildschirm:" "$(density_ink_problems "$4")"
    else
      fail "$what: WM_DPICHANGED ließ sich nicht senden"
    fi
  fi
  xdotool key alt+F4
  if ! wait_until 20 sh -c "! kill -0 $app_pid"; then
    fail "$what: das Programm läuft nach dem Schließen weiter"
    kill "$app_pid" 2>/dev/null || true
  fi
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

density_run "Wines Schriften" 144 window-144dpi 192
density_run "Wines Schriften" 192 window-192dpi
# A prefix with Wine's fonts but none of "MS Sans Serif": the font mapper's stand-in shows.
export WINEPREFIX=$work/wine-prefix-stand-in
stand_in_prefix=$WINEPREFIX
mapfile -t stand_in_fonts < <(find /usr/share/wine/fonts -type f \
  ! -name 'sse*.fon' ! -name 'ms_sans_serif.ttf' | sort)
boot_prefix "${stand_in_fonts[@]}"
for dpi in 96 144 192; do
  density_run "ohne MS Sans Serif" "$dpi" "window-${dpi}dpi-stand-in"
done

if [ "$failures" -gt 0 ]; then
  echo "windows-window-test: $failures Prüfungen fehlgeschlagen" >&2
  exit 1
fi
echo "windows-window-test: alle Prüfungen bestanden"
