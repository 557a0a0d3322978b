#!/usr/bin/env bash
# Installs the build into a folder of its own and checks the guide there: every link of the
# installed guide to a file (a picture, the example table) names a file installed beside it,
# the HTML page beside it finds its chapters and files, and drahtolin-cli --help names the
# guide where it is installed.
# Usage: installed_guide_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1; then
  echo "FAILED: cmake --install:"
  cat "$work/install.log"
  exit 1
fi
docs=$work/usr/share/doc/drahtolin
guide=$docs/Anleitung.md
[ -f "$guide" ] || { echo "FAILED: $guide is not installed"; exit 1; }

failed=0
links=0
# Links and pictures: ](target); anchors (#...) and web addresses stay in the document.
while IFS= read -r target; do
  links=$((links + 1))
  if [ ! -f "$docs/$target" ]; then
    echo "FAILED: the guide links to $target, which is not installed beside it"
    failed=1
  fi
done < <(grep -o '](\([^)#][^)]*\))' "$guide" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:')
[ "$links" -gt 0 ] || { echo "FAILED: found no link in the guide"; exit 1; }

# The program was built for the prefix of the build, which the --help text names.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
if ! "$work/usr/bin/drahtolin-cli" --help | grep -qF "$prefix/share/doc/drahtolin/Anleitung.md"; then
  echo "FAILED: drahtolin-cli --help does not name $prefix/share/doc/drahtolin/Anleitung.md"
  failed=1
fi
# The HTML page beside it, where the build made one: its chapters' links find their headings.
if [ -n "$(sed -n 's/^DRAHTOLIN_CMARK_GFM:FILEPATH=\(.*[^-]\)$/\1/p' "$build/CMakeCache.txt" | grep -v NOTFOUND)" ]; then
  if ! bash "$(dirname "$0")/guide_html_check.sh" "$docs/Anleitung.html"; then
    failed=1
  fi
fi
[ "$failed" -eq 0 ] || exit 1
echo "$links links of the installed guide resolve"
