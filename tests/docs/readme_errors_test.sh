#!/usr/bin/env bash
# The Windows read-me names every file error that the guide names: each "E/A-Fehler N" and
# each message in words of the guide's table of file errors.
# Usage: readme_errors_test.sh GUIDE.md LIESMICH.txt.in
set -u
guide=$1
readme=$2
failed=0
numbers=$(grep -o 'E/A-Fehler [0-9][0-9]*' "$guide" | sort -u)
[ -n "$numbers" ] || { echo "FAILED: the guide names no error number"; exit 1; }
words=$(sed -n '/^## Dateifehler/,/^## /p' "$guide" | sed -n 's/^| \([^|]*[^ |]\) | .*/\1/p' |
  grep -v -e '^Meldung$' -e '^E/A-Fehler')
while IFS= read -r error; do
  [ -n "$error" ] || continue
  if ! grep -qF "$error" "$readme"; then
    echo "FAILED: the guide names \"$error\", LIESMICH.txt does not"
    failed=1
  fi
done <<<"$numbers"$'\n'"$words"
[ "$failed" -eq 0 ] || exit 1
echo "passed: $(printf '%s\n%s\n' "$numbers" "$words" | grep -c .) errors in both"
