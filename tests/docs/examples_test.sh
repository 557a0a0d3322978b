#!/usr/bin/env bash
# Runs every example of the guide and of the manual pages as a user would type it, each in a
# fresh folder of its own, and compares its exit status with the one the text gives. An
# example is a ```sh block of the guide or an .EX block of a manual page; its first line says
# "# Exit-Status N". A block without that line fails too, so no example goes untested.
# Usage: examples_test.sh BIN_DIR FILE_TO_COPY DOCUMENT...
#   BIN_DIR holds the programs the examples call; FILE_TO_COPY (the example table) lies in
#   each example's folder, as it lies beside the guide.
set -u
bin=$1
copy=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the examples of one document into $work/examples/<document>-<n>.sh.
extract() {
  local document=$1 name
  name=$(basename "$document")
  case "$document" in
    *.md)
      awk -v out="$work/examples/$name" '
        /^```sh$/ { n++; inside = 1; next }
        /^```/ && inside { inside = 0; next }
        inside { print > (out "-" n ".sh") }' "$document"
      ;;
    *)
      # Manual pages: the lines between .EX and .EE, with roff's escapes undone.
      awk -v out="$work/examples/$name" '
        /^\.EX/ { n++; inside = 1; next }
        /^\.EE/ { inside = 0; next }
        inside { print > (out "-" n ".sh") }' "$document"
      for example in "$work/examples/$name"-*.sh; do
        [ -e "$example" ] || continue
        perl -pi -e 's/\\(\(aq|\(dq|e|-|&)/{"(aq"=>"\x27","(dq"=>"\"","e"=>"\\","-"=>"-","&"=>""}->{$1}/ge' \
          "$example"
      done
      ;;
  esac
}

mkdir -p "$work/examples"
for document in "$@"; do
  before=$(find "$work/examples" -type f | wc -l)
  extract "$document"
  after=$(find "$work/examples" -type f | wc -l)
  if [ "$after" -eq "$before" ]; then
    echo "FAILED: $document holds no example"
    exit 1
  fi
done

# No display: an example that opened a window would fail instead of waiting.
run_example() {
  (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANG -u LC_NUMERIC \
    LC_ALL=C.UTF-8 PATH="$bin:/usr/bin:/bin" timeout 30 bash -o pipefail "$2")
}
# shellcheck source=tests/docs/example_runs.sh
source "$(dirname "$0")/example_runs.sh"
run_examples "$work" "$copy" '# Exit-Status \([0-9][0-9]*\)' "$work/examples"/*.sh
