#!/usr/bin/env bash
# Checks that no include runs up a layer: every #include "folder/..." in a source folder names
# that folder or one the folder may use. Prints each offending line; exit status 1 if any.
# A backend's library knows only the control layer beneath it; its program (main.cpp) shows
# Unit1 and answers --help through what the programs share, so it may use mainform/, program/
# and platform/ too.
# The domain rooms include no system header: only the C++ library's own (<vector>, <cstdio>),
# whose names are lower-case words; every system call lies in platform/, one folder per
# platform, whose files implement the rooms' small interfaces.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

declare -A uses=(
  [text]=""
  [arith]=""
  [objectfile]="arith text"
  [generator]="objectfile arith text"
  [model3d]="generator objectfile arith text"
  [paint]="text"
  [drawing]="paint generator objectfile arith text"
  [run]="drawing paint generator objectfile arith text"
  [controls]="paint arith text"
  [table]="model3d run drawing paint generator objectfile arith text"
  [mainform]="model3d controls drawing paint generator objectfile arith text"
  [headless]="controls paint arith text"
  [program]="objectfile arith text"
  [cli]="program model3d table run drawing paint generator objectfile arith text"
  [qt]="controls paint arith text"
  [win32]="controls paint arith text platform"
  [web]="controls paint arith text platform"
  [platform]="cli program table run drawing paint generator objectfile arith text"
)
domainRooms="text arith objectfile generator model3d paint drawing run controls table mainform program cli"
programUses="mainform program platform drawing generator objectfile"

status=0
for folder in "${!uses[@]}"; do
  [ -d "$root/$folder" ] || continue
  allowed=" $folder ${uses[$folder]} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$rest")
    mayUse=$allowed
    if [[ $file == */main.cpp ]]; then
      mayUse="$allowed$programUses "
    fi
    if [[ $mayUse != *" $target "* ]]; then
      echo "${file#"$root"/}:$line: $folder/ includes $target/" >&2
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$root/$folder" --include='*.h' --include='*.cpp' \
             --include='*.inl' | grep -v '/tests/' || true)
done

for folder in $domainRooms; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    echo "${hit#"$root"/}: $folder/ includes a system header" >&2
    status=1
  done < <(grep -rnE '^#include <' "$root/$folder" --include='*.h' --include='*.cpp' \
             --include='*.inl' | grep -vE '^[^:]+:[0-9]+:#include <[a-z_0-9]+>' || true)
done
exit $status
