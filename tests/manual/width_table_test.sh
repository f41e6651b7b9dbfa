#!/usr/bin/env bash
# The width table of the manual is exactly what the comparison tool prints
# today: a change of the width search shows up here until the manual's rows
# are regenerated with `microstrip_comparison --tbl`.
# Usage: width_table_test.sh MICROSTRIP_COMPARISON MANUAL
set -uo pipefail
tool=$1 manual=$2
begin='.\" BEGIN rows of: microstrip_comparison --tbl'
end='.\" END rows'
# Through the environment: awk -v would take the backslash as an escape.
in_manual=$(BEGIN_MARK=$begin END_MARK=$end awk '
  $0 == ENVIRON["END_MARK"] { inside = 0 }
  inside { print }
  $0 == ENVIRON["BEGIN_MARK"] { inside = 1; found = 1 }
  END { if (!found) exit 1 }' "$manual") || { echo "FAIL: no generated rows in $manual"; exit 1; }
generated=$("$tool" --tbl) || { echo "FAIL: $tool --tbl failed"; exit 1; }
if [[ $in_manual != "$generated" ]]; then
  echo "FAIL: the manual's width table differs from the tool's output"
  diff <(echo "$in_manual") <(echo "$generated")
  exit 1
fi
echo "ok: the manual's width table is the tool's output"
