#!/usr/bin/env bash
# Every example session of the manual is what the program prints for the
# lines typed in it: the requests after "ENTER DATA? " are piped into the
# program and its output, trailing blanks aside, must be the session.
# Usage: example_sessions_test.sh PROGRAM MANUAL
set -uo pipefail
program=$1 manual=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

awk -v dir="$scratch" '
  $0 == ".\\\" BEGIN session" { count++; inside = 1; next }
  $0 == ".\\\" END session" { inside = 0; next }
  inside && $0 != ".EX" && $0 != ".EE" { print > (dir "/session" count ".roff") }
' "$manual"
sessions=("$scratch"/session*.roff)
if [[ ! -f ${sessions[0]} ]]; then
  echo "FAIL: no example session in $manual"
  exit 1
fi

failures=0
for roff in "${sessions[@]}"; do
  name=$(basename "$roff" .roff)
  # Undo the roff escapes of the manual: \- minus, \& at a line start, \e backslash.
  sed -e 's/\\-/-/g' -e 's/^\\&//' -e 's/\\e/\\/g' "$roff" >"$scratch/$name.expected"
  sed -n 's/^ENTER DATA? //p' "$scratch/$name.expected" >"$scratch/$name.input"
  "$program" <"$scratch/$name.input" | sed 's/ *$//' >"$scratch/$name.actual"
  if ! diff -u "$scratch/$name.expected" "$scratch/$name.actual" >"$scratch/$name.diff"; then
    echo "FAIL: $name of the manual is not what the program prints (- manual, + program):"
    cat "$scratch/$name.diff"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1
echo "ok: ${#sessions[@]} example sessions match the program"
