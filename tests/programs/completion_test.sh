#!/usr/bin/env bash
# The bash completion of drahtolin-cli, as bash-completion calls it: option names, the files
# an option takes, and nothing after "--". Skips (77) without bash-completion.
# Usage: completion_test.sh COMPLETION_FILE
set -u
completion=$(realpath "$1")
framework=/usr/share/bash-completion/bash_completion
if [ ! -r "$framework" ]; then
  echo "SKIPPED: $framework is missing (package bash-completion)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.qvlobj b.svg c.csv d.glb e.obj notes.txt
mkdir sub

# shellcheck source=/dev/null
. "$framework"
# shellcheck source=/dev/null
. "$completion"

# compopt works only while bash itself runs a completion; what it sets is not looked at here.
compopt() { :; }

# Completes the line as typed up to its end, the way bash splits it (COMP_WORDBREAKS holds
# "="), and prints the candidates sorted on one line.
complete_line() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  local IFS=$' \t\n'
  read -r -a COMP_WORDS <<<"${COMP_LINE//=/ = }"
  [[ $COMP_LINE == *" " || $COMP_LINE == *"=" ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _drahtolin_cli drahtolin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
# line typed | candidates expected
while IFS='|' read -r line expected; do
  actual=$(complete_line "$line")
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: \"$line\" completes to \"$actual\", expected \"$expected\""
    failed=1
  fi
done <<'CASES'
drahtolin-cli --ta|--table=
drahtolin-cli --keep|--keep-going
drahtolin-cli --de|--decimal-separator=
drahtolin-cli --decimal-separator |, .
drahtolin-cli --output |a.qvlobj sub
drahtolin-cli --output=|a.qvlobj sub
drahtolin-cli --svg |b.svg sub
drahtolin-cli --glb=|d.glb sub
drahtolin-cli --obj |e.obj sub
drahtolin-cli --gl|--glb=
drahtolin-cli --table=|c.csv sub
drahtolin-cli --gaps |
drahtolin-cli --st|--stagger=
drahtolin-cli --stagger |
drahtolin-cli --no|--no-hints
drahtolin-cli -- --|
drahtolin-cli --sag=4,2 --vers|--version
CASES
[ "$failed" -eq 0 ] || exit 1
echo "passed"
