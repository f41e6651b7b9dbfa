#!/usr/bin/env bash
# Every example session of the manual, as man shows it to a reader at an
# 80-column UTF-8 terminal, is what the program prints for the lines typed in
# it, empty lines included. Trailing blanks aside: man shows none, and the
# manual says so.
# Usage: example_sessions_test.sh PROGRAM MANUAL
set -uo pipefail
program=$1 manual=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# No pager (the output is a file) and no setting of the caller's that changes
# the page.
if ! env -u MANOPT -u MAN_KEEP_FORMATTING LC_ALL=C.UTF-8 MANWIDTH=80 \
  man -l "$manual" >"$scratch/page" 2>"$scratch/errors"; then
  echo "FAIL: man -l $manual:"
  cat "$scratch/errors"
  exit 1
fi

# A session starts at the banner followed by a prompt, indented as a
# paragraph, and ends at the first empty line: its own empty lines are each a
# no-break space, which a reader sees as an empty line.
LC_ALL=C NBSP=$'\302\240' awk -v dir="$scratch" '
  function show(line) {
    sub(/^       /, "", line)
    if (line == ENVIRON["NBSP"]) line = ""
    print line > (dir "/session" count ".expected")
  }
  !inside && previous == "       ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT" &&
    /^       ENTER DATA\?/ { count++; inside = 1; show(previous) }
  inside && $0 == "" { inside = 0 }
  inside { show($0) }
  { previous = $0 }
' "$scratch/page"

written=$(grep -c '^\.\\" BEGIN session$' "$manual")
shown=$(find "$scratch" -name 'session*.expected' | wc -l)
if ((written == 0 || shown != written)); then
  echo "FAIL: the manual has $written example sessions, man shows $shown:"
  cat "$scratch/page"
  exit 1
fi

failures=0
for expected in "$scratch"/session*.expected; do
  name=$(basename "$expected" .expected)
  # Each prompt with what was typed on it is one line of input; a bare prompt
  # that ends the session is the end of the input.
  awk '/^ENTER DATA\?/ { prompt[++n] = $0 }
    END {
      if (n && prompt[n] == "ENTER DATA?") n--
      for (i = 1; i <= n; i++) { sub(/^ENTER DATA\? ?/, "", prompt[i]); print prompt[i] }
    }' "$expected" >"$scratch/$name.input"
  "$program" <"$scratch/$name.input" | sed 's/ *$//' >"$scratch/$name.actual"
  if ! diff -u "$expected" "$scratch/$name.actual" >"$scratch/$name.diff"; then
    echo "FAIL: $name, as man shows it, is not what the program prints (- manual, + program);"
    echo "an empty line in a session is written \\*(EL, which man does not run together:"
    cat "$scratch/$name.diff"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1
echo "ok: $written example sessions, as man shows them, match the program"
