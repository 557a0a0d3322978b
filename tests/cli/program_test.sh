#!/usr/bin/env bash
# The built drahtolin-cli as a whole process, as it is linked: its defaults convert and it
# writes the golden file's bytes under German regional settings and under the C locale alike;
# a gap typed with a comma reads under the first and, under the second, is refused (exit 2)
# with a message that names the option and the way to read it. Skips (77) where no German
# locale can be built.
# Usage: program_test.sh DRAHTOLIN_CLI GOLDEN_FILE [EMULATOR...] (a cross build's program
# starts through the emulator given).
set -u
program=("${@:3}" "$1")
golden=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

if ! localedef -i de_DE -f UTF-8 "$folder/de_DE.UTF-8" >/dev/null 2>&1 &&
  [ ! -e "$folder/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "SKIPPED: could not build the de_DE.UTF-8 locale with localedef"
  exit 77
fi

german=(env -u LC_ALL -u LC_NUMERIC LOCPATH="$folder" LANG=de_DE.UTF-8)
c_locale=(env -u LC_NUMERIC LC_ALL=C)

# expect_golden WHAT GAPS COMMAND...: exit 0 and the golden file's bytes.
expect_golden() {
  local what=$1 gaps=$2 status=0
  shift 2
  rm -f "$folder/out.qvlobj"
  "$@" "${program[@]}" --gaps="$gaps" --output="$folder/out.qvlobj" || status=$?
  if [ "$status" -ne 0 ] || ! cmp "$folder/out.qvlobj" "$golden"; then
    echo "FAILED: $what: exit $status (0 expected), or the file differs from $golden"
    exit 1
  fi
}
expect_golden "the defaults under de_DE.UTF-8" 5/10/5 "${german[@]}"
expect_golden "the defaults under the C locale" 5/10/5 "${c_locale[@]}"
expect_golden "the gap 10,0 under de_DE.UTF-8" 5/10,0/5 "${german[@]}"

status=0
err=$("${c_locale[@]}" "${program[@]}" --gaps=5/10,0/5 --output="$folder/c-comma.qvlobj" \
  2>&1) || status=$?
expected="--gaps: '10,0' ist kein gültiger Gleitkommawert. (Dezimaltrennzeichen ist \".\"; \
--decimal-separator=, liest Zahlen mit Komma)"
if [ "$status" -ne 2 ] || [ -e "$folder/c-comma.qvlobj" ] || [ "$err" != "$expected" ]; then
  echo "FAILED: the gap 10,0 under the C locale: exit $status (2 expected), message: $err"
  exit 1
fi
echo "passed"
