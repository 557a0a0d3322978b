#!/usr/bin/env bash
# Makes the guide's HTML page as the Windows package makes it, beside copies of the files the
# guide links to, and checks its links (guide_html_check.sh).
# Usage: guide_html_test.sh CMARK_GFM GUIDE_HTML_SCRIPT GUIDE.md FILE...
set -u
cmark=$1
script=$2
guide=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$@" "$work/"
cmake -DCMARK="$cmark" -DINPUT="$guide" -DOUTPUT="$work/Anleitung.html" -P "$script" || exit 1
bash "$(dirname "$0")/guide_html_check.sh" "$work/Anleitung.html"
