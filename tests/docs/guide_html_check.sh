#!/usr/bin/env bash
# Checks the guide's HTML page: every link to a chapter (#id) finds a heading of that id, and
# every link or picture naming a file finds it beside the page. Used on the page of the build
# and on the one in the Windows package.
# Usage: guide_html_check.sh ANLEITUNG.HTML
set -u
page=$1
folder=$(dirname "$page")
[ -s "$page" ] || { echo "FAILED: $page is missing or empty"; exit 1; }

# Links hold their non-ASCII characters percent-encoded; ids hold them as they are.
percent_decode() {
  printf '%b' "${1//%/\\x}"
}

failed=0
targets=$(grep -o -E '(href|src)="[^"]*"' "$page" | sed -E 's/^(href|src)="(.*)"$/\2/' | sort -u)
[ -n "$targets" ] || { echo "FAILED: $page links to nothing"; exit 1; }
while IFS= read -r target; do
  case "$target" in
    http://* | https://* | mailto:*) ;;
    '#'*)
      id=$(percent_decode "${target#\#}")
      if ! grep -qF "id=\"$id\"" "$page"; then
        echo "FAILED: $page links to $target, but no heading has the id \"$id\""
        failed=1
      fi
      ;;
    *)
      file=$(percent_decode "$target")
      if [ ! -f "$folder/$file" ]; then
        echo "FAILED: $page links to $target, which does not lie beside it"
        failed=1
      fi
      ;;
  esac
done <<<"$targets"
[ "$failed" -eq 0 ] || exit 1
echo "$(wc -l <<<"$targets") links of $(basename "$page") resolve"
