#!/usr/bin/env bash
# Runs every example of the Windows package's guide page under Wine as a user of the command
# prompt would type it (cmd /c), each in a fresh folder of its own with the example table,
# and compares its exit status with the one its first line gives ("rem Exit-Status N"). The
# examples call drahtolin-cli.exe at the path the installer gives it, so the prefix must hold
# it there: installed, or copied there from PROGRAM.
# Usage: cmd_examples_test.sh GUIDE_HTML FILE_TO_COPY WINE_RUN PREFIX [PROGRAM]
set -u
guide=$1
copy=$2
wine_run=$3
prefix=$4
program=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$program" ]; then
  installed="$(bash "$wine_run" "$prefix" --where)/drive_c/Program Files/Drahtolin"
  mkdir -p "$installed" && cp "$program" "$installed/drahtolin-cli.exe" || exit 1
fi

# The page's ```bat blocks, with HTML's character references undone, as files with CR LF.
mkdir "$work/examples"
EXAMPLES="$work/examples" perl -0777 -ne '
  my $n = 0;
  while (m{<pre><code class="language-bat">(.*?)</code></pre>}sg) {
    my $text = $1;
    $text =~ s/&quot;/"/g; $text =~ s/&lt;/</g; $text =~ s/&gt;/>/g;
    $text =~ s/&#39;/\x27/g; $text =~ s/&amp;/&/g;
    $text =~ s/\n/\r\n/g;
    open(my $out, ">", sprintf("%s/%02d.cmd", $ENV{EXAMPLES}, ++$n)) or die;
    print $out $text;
  }' "$guide" || exit 1
if ! ls "$work/examples"/*.cmd >/dev/null 2>&1; then
  echo "FAILED: $guide holds no example for the command prompt"
  exit 1
fi
if grep -q '<code class="language-sh">' "$guide"; then
  echo "FAILED: $guide still holds an example for the shell"
  exit 1
fi

run_example() {
  cp "$2" "$1/"
  (cd "$1" && timeout 120 bash "$wine_run" "$prefix" cmd /c "$(basename "$2")")
}
# shellcheck source=tests/docs/example_runs.sh
source "$(dirname "$0")/example_runs.sh"
run_examples "$work" "$copy" 'rem Exit-Status \([0-9][0-9]*\)\r' "$work/examples"/*.cmd
