#!/usr/bin/env bash
# Builds the German regional settings de_DE.UTF-8 into the folder $1, for machines that have
# none installed; a program finds them with LOCPATH=$1 LANG=de_DE.UTF-8. Exits 77 (the test
# runner's "skipped") when localedef cannot build them.
set -euo pipefail
mkdir -p "$1"
localedef -i de_DE -f UTF-8 "$1/de_DE.UTF-8" >/dev/null 2>&1 || true
if [ ! -e "$1/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "SKIPPED: localedef could not build de_DE.UTF-8 (is the 'locales' package installed?)" >&2
  exit 77
fi
