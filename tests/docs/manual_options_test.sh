#!/usr/bin/env bash
# Each option of a manual page is described once: every entry that heads a paragraph
# (".TP", then the option's line) names an option no other entry names.
# Usage: manual_options_test.sh PAGE...
set -u
failed=0
for page in "$@"; do
  twice=$(awk 'heading { if ($0 ~ /^\.B[IR]? +\\-/) { print $2 } heading = 0 } /^\.TP/ { heading = 1 }' \
    "$page" | sort | uniq -d)
  if [ -n "$twice" ]; then
    echo "FAILED: $(basename "$page") describes more than once: $(echo $twice)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "passed: every option once in $#"
