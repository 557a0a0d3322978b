#!/usr/bin/env bash
# Checks that no include runs up a layer: every #include "folder/..." in a source folder names
# that folder or one the folder may use. Prints each offending line; exit status 1 if any.
# The programs (main.cpp of qt/ and win32/) show Unit1 and answer --help as the command line
# does, so their folders may use mainform/ and cli/.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

declare -A uses=(
  [text]=""
  [arith]=""
  [objectfile]="arith text"
  [generator]="objectfile arith text"
  [paint]=""
  [drawing]="paint generator objectfile arith text"
  [controls]="paint arith text"
  [mainform]="controls drawing paint generator objectfile arith text"
  [headless]="controls paint arith text"
  [cli]="drawing paint generator objectfile arith text"
  [qt]="cli mainform controls drawing paint generator objectfile arith text"
  [win32]="cli mainform controls drawing paint generator objectfile arith text"
)

status=0
for folder in "${!uses[@]}"; do
  [ -d "$root/$folder" ] || continue
  allowed=" $folder ${uses[$folder]} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$rest")
    if [[ $allowed != *" $target "* ]]; then
      echo "${file#"$root"/}:$line: $folder/ includes $target/" >&2
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$root/$folder" --include='*.h' --include='*.cpp' \
             --include='*.inl' | grep -v '/tests/' || true)
done
exit $status
