#!/usr/bin/env bash
# Draws the guide's example headspans (docs/*.svg) again with the command line, as the guide
# shows the commands; run it after a change to the drawing, with the command line built in
# build/ (or the build folder given as $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/cli/drahtolin-cli
[ -x "$cli" ] || { echo "$cli fehlt: erst bauen (bash scripts/build.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$cli" --decimal-separator=, --gaps=4,5/4,5 \
  --output=eingleisig.qvlobj --svg="$root/docs/eingleisig.svg"
"$cli" --decimal-separator=, --gaps=3,5/4,5/3,5 \
  --output=zweigleisig.qvlobj --svg="$root/docs/zweigleisig.svg"
"$cli" --decimal-separator=, --sag=4,6 --contact-wire-height=5,5 --gaps=3,2/4,5/4,5/4,5/3,2 \
  --output=viergleisig.qvlobj --svg="$root/docs/viergleisig.svg"
"$cli" --decimal-separator=, --gaps=0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1/0,1 \
  --output=dicht.qvlobj --svg="$root/docs/dicht.svg"
"$cli" --decimal-separator=, --gaps=5/10/5 --stagger=0,3/-0,3 \
  --output=zickzack.qvlobj --svg="$root/docs/zickzack.svg"
"$cli" --decimal-separator=, --gaps=4/3,5/4 --stagger=0,5/0 \
  --output=hinweise.qvlobj --svg="$root/docs/hinweise.svg"
