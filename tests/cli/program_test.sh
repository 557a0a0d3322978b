#!/usr/bin/env bash
# The built drahtolin-cli as a whole process, as it is linked: under German regional settings
# its defaults convert and it writes the golden file's bytes; under the C locale the same call
# is refused with the conversion error (exit 2). Skips (77) where no German locale can be built.
# Usage: program_test.sh DRAHTOLIN_CLI GOLDEN_FILE
set -u
program=$1
golden=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

if ! localedef -i de_DE -f UTF-8 "$folder/de_DE.UTF-8" >/dev/null 2>&1 &&
  [ ! -e "$folder/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "SKIPPED: could not build the de_DE.UTF-8 locale with localedef"
  exit 77
fi

status=0
env -u LC_ALL -u LC_NUMERIC LOCPATH="$folder" LANG=de_DE.UTF-8 \
  "$program" --gaps=5/10/5 --output="$folder/german.qvlobj" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: exit $status under de_DE.UTF-8, 0 expected"
  exit 1
fi
if ! cmp "$folder/german.qvlobj" "$golden"; then
  echo "FAILED: the file differs from $golden"
  exit 1
fi

status=0
env -u LC_NUMERIC LC_ALL=C "$program" --gaps=5/10/5 --output="$folder/c.qvlobj" 2>/dev/null ||
  status=$?
if [ "$status" -ne 2 ] || [ -e "$folder/c.qvlobj" ]; then
  echo "FAILED: exit $status under the C locale, 2 and no file expected"
  exit 1
fi
echo "passed"
