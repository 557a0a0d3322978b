#!/usr/bin/env bash
# Checks the Windows packages in the build folder given as $1 (default build-windows/) under
# Wine, in a fresh prefix of their own: the zip holds the programs, the read-me and the guide
# with its pictures, and its drahtolin-cli.exe writes the golden file and names the guide
# beside it; the installer installs silently (/S), the installed drahtolin-cli.exe writes the
# golden file, the installed guide's examples pass in cmd as printed, the Start menu holds
# "Anleitung", and the uninstaller removes it all.
# Then scripts/windows-first-run.sh installs for the current user as nobody and for all users,
# starts the program from its shortcut and checks that the first "Erstelle!" writes into
# the user's Documents folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=$build/drahtolin-$version-win64
golden=$root/tests/generator/data/SingleGap10.qvlobj
prefix=$build/wineprefix-package
work=$build/package-check
run=(bash "$root/scripts/wine-run.sh" "$prefix")

fail() {
  echo "windows-package-check: $*" >&2
  exit 1
}

bash "$root/scripts/wine-run.sh" "$prefix" --stop
rm -rf "$prefix" "$work"
mkdir -p "$work"
trap 'bash "$root/scripts/wine-run.sh" "$prefix" --stop' EXIT
"${run[@]}" --prepare

# The zip: one folder with the programs and the read-me.
[ -f "$package.zip" ] || fail "$package.zip fehlt"
mapfile -t expected <"$build/package-contents.txt"
listed=$(unzip -Z1 "$package.zip" | grep -v '/$' | sort | tr '\n' ' ')
for file in "${expected[@]}"; do
  entry=drahtolin-$version-win64/$file
  case " $listed " in
    *" $entry "*) ;;
    *) fail "$entry fehlt im Zip (enthält: $listed)" ;;
  esac
done
unzip -q "$package.zip" -d "$work/zip"
(cd "$work" && "${run[@]}" "$work/zip/drahtolin-$version-win64/drahtolin-cli.exe" \
  --decimal-separator=, --gaps=10 --output=aus-dem-zip.qvlobj)
cmp "$work/aus-dem-zip.qvlobj" "$golden" || fail "drahtolin-cli.exe aus dem Zip schreibt nicht die Golden-Datei"
bash "$root/tests/docs/guide_html_check.sh" "$work/zip/drahtolin-$version-win64/Anleitung.html" ||
  fail "die Anleitung im Zip findet nicht alle ihre Kapitel und Dateien"
help=$("${run[@]}" "$work/zip/drahtolin-$version-win64/drahtolin-cli.exe" --help | tr -d '\r')
[[ $help == *$'\n'"Anleitung: Z:"*"\\drahtolin-$version-win64\\Anleitung.html"* ]] ||
  fail "drahtolin-cli.exe --help nennt nicht die Anleitung neben sich: $(grep Anleitung: <<<"$help")"

# The installer: silent, into "C:\Program Files\Drahtolin".
[ -f "$package.exe" ] || fail "$package.exe fehlt"
installed="$prefix/drive_c/Program Files/Drahtolin"
"${run[@]}" "$package.exe" /S
for file in "${expected[@]}"; do
  [ -f "$installed/$file" ] || fail "nach der Installation fehlt $installed/$file"
done
(cd "$work" && "${run[@]}" 'C:\Program Files\Drahtolin\drahtolin-cli.exe' \
  --decimal-separator=, --gaps=10 --output=installiert.qvlobj)
cmp "$work/installiert.qvlobj" "$golden" || fail "das installierte drahtolin-cli.exe schreibt nicht die Golden-Datei"
bash "$root/tests/docs/cmd_examples_test.sh" "$installed/Anleitung.html" "$installed/beispiel.csv" \
  "$root/scripts/wine-run.sh" "$prefix" ||
  fail "die Beispiele der installierten Anleitung laufen in cmd nicht wie gedruckt"
entry=$("${run[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Drahtolin' \
  2>/dev/null) || fail "die Installation hat sich nicht zur Deinstallation eingetragen"
grep -qi 'DisplayIcon.*\\drahtolin\.exe' <<<"$entry" ||
  fail "der Eintrag zur Deinstallation nennt nicht drahtolin.exe als Symbol: $entry"
shortcut=$(find "$prefix/drive_c" -name Anleitung.lnk -print -quit)
[ -n "$shortcut" ] || fail "das Startmenü hat keinen Eintrag \"Anleitung\""

# The uninstaller copies itself away and removes the folder from there; wait for it, 60 s at most.
"${run[@]}" 'C:\Program Files\Drahtolin\Uninstall.exe' /S
for _ in $(seq 120); do
  [ -e "$installed" ] || break
  sleep 0.5
done
[ ! -e "$installed" ] || fail "nach der Deinstallation ist noch da: $(ls -A "$installed" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "nach der Deinstallation ist der Eintrag \"Anleitung\" noch da"
if "${run[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Drahtolin' \
  >/dev/null 2>&1; then
  fail "der Eintrag zur Deinstallation ist geblieben"
fi
# The first run from the Start menu, for the current user as nobody and for all users, on a
# virtual display of its own.
first_run() {
  bash "$root/scripts/with-xvfb.sh" bash "$root/scripts/windows-first-run.sh" "$build" ||
    fail "der erste Start über die Verknüpfung schreibt nicht in die Dokumente (siehe oben)"
}
first_run

echo "Windows-Pakete geprüft: $package.zip, $package.exe"
