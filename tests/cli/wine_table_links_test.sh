#!/usr/bin/env bash
# drahtolin-cli.exe --table under Wine with a row that names a symbolic link of the Unix side
# to a file outside the table's folder, which Wine shows as a plain file: refused (65) before
# anything is written, the file outside unchanged.
# Usage: wine_table_links_test.sh DRAHTOLIN_CLI_EXE EMULATOR...
set -u
program=("${@:2}" "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/t" "$folder/outside"
printf 'keep' >"$folder/outside/victim.txt"
ln -s ../outside/victim.txt "$folder/t/d.qvlobj"
printf 'Datei;Abstand 1\r\ngut.qvlobj;4,5\r\nd.qvlobj;4,5\r\n' >"$folder/t/t.csv"
status=0
err=$(cd "$folder/t" && "${program[@]}" --decimal-separator=, --table t.csv 2>&1 >/dev/null) ||
  status=$?
failed=0
[ "$status" -eq 65 ] || { echo "exit $status, expected 65: $err"; failed=1; }
case $err in
*'"d.qvlobj" liegt außerhalb des Ordners der Tabelle'*) ;;
*) echo "not refused as outside: $err"; failed=1 ;;
esac
[ "$(cat "$folder/outside/victim.txt")" = keep ] || { echo "victim.txt changed"; failed=1; }
[ ! -e "$folder/t/gut.qvlobj" ] || { echo "gut.qvlobj written"; failed=1; }
exit "$failed"
