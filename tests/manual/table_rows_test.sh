#!/usr/bin/env bash
# Every table of the manual, as man shows it to a reader at an 80-column
# UTF-8 terminal, holds all its rows in one block under its rule: no empty
# line between two rows.
# Usage: table_rows_test.sh MANUAL
set -uo pipefail
manual=$1

page=$(env -u MANOPT -u MAN_KEEP_FORMATTING LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual") || {
  echo "FAIL: man -l $manual"
  exit 1
}

# The rows written under the rule ("_") of each table: a line of data, or the
# first line of a row whose last cell is a text block (T{ to T}).
written=$(awk '
  $0 == ".TS" { table = 1; format = 1; rows = 0; below = 0; next }
  !table { next }
  $0 == ".TE" { print rows; table = 0; next }
  format { if ($0 ~ /\.$/) format = 0; next }
  block { if ($0 ~ /^T}/) block = 0; next }
  /^\./ { next }
  $0 == "_" { below = 1; next }
  below { rows++ }
  /T\{$/ { block = 1 }
' "$manual")

# The rows shown under each rule, up to the first empty line: a row starts in
# the first column of the paragraph, its further lines are indented.
shown=$(awk '
  /^ *(─)+$/ { if (counting) print rows; counting = 1; rows = 0; next }
  counting && $0 == "" { print rows; counting = 0; next }
  counting && /^       [^ ]/ { rows++ }
' <<<"$page")

if [[ -z $written || $written != "$shown" ]]; then
  echo "FAIL: rows of each table as written: $(echo $written); as man shows them: $(echo $shown)"
  echo "(a table with an empty line inside it shows fewer rows; its options need nokeep)"
  exit 1
fi
echo "ok: $(wc -l <<<"$written") tables show all their rows together"
