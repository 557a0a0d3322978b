#!/usr/bin/env bash
# Fails when clang-format, with the root .clang-format, would change a C or C++ file that git
# tracks, and names each place; formatting them is `clang-format-14 -i FILE...`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# git names the files; a checkout copied in without git has none to ask.
bash "$root/scripts/install-deps.sh" git
cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
# Without files clang-format would read its standard input.
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: git nennt keine C- oder C++-Datei (kein Git-Checkout?)" >&2
  exit 2
fi
if ! clang-format-14 --dry-run --Werror "${files[@]}"; then
  echo "clang-format-14 würde die genannten Dateien ändern (clang-format-14 -i DATEI)" >&2
  exit 1
fi
echo "${#files[@]} Dateien wie clang-format-14 sie schreibt"
