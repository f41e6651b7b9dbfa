#!/usr/bin/env bash
# The JSON example of the manual is what msmatch --json answers for its
# request: the same members in the same order, the same words, and numbers
# equal to 1E-9 relative (the check's last digits depend on the mathematical
# library; 1E-9 still tells apart two neighbouring single-precision values).
# Usage: json_example_test.sh PROGRAM MANUAL
set -uo pipefail
program=$1 manual=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

request=$(sed -n 's/^\.\\" BEGIN json of: //p' "$manual")
if [[ -z $request ]]; then
  echo "FAIL: no JSON example in $manual"
  exit 1
fi
awk '$0 ~ /^\.\\" BEGIN json of: / { inside = 1; next }
     $0 == ".\\\" END json" { inside = 0 }
     inside && $0 != ".EX" && $0 != ".EE"' "$manual" | sed 's/\\-/-/g' >"$scratch/manual.json"
printf '%s\n' "$request" | "$program" --json >"$scratch/program.json"

if ! jq -e -n --slurpfile m "$scratch/manual.json" --slurpfile p "$scratch/program.json" '
  ($m[0] | [paths(scalars)]) as $paths
  | $paths == ($p[0] | [paths(scalars)])
    and ($m[0] | [paths] | map(tostring)) == ($p[0] | [paths] | map(tostring))
    and all($paths[]; . as $at | ($m[0] | getpath($at)) as $x | ($p[0] | getpath($at)) as $y
          | if ($x | type) == "number" and ($y | type) == "number"
            then (($x - $y) | fabs) <= 1e-9 * ([($x | fabs), ($y | fabs)] | max)
            else $x == $y end)' >/dev/null; then
  echo "FAIL: the manual's JSON example is not what the program answers for $request:"
  jq . "$scratch/program.json" | diff -u "$scratch/manual.json" - | head -40
  exit 1
fi
echo "ok: the manual's JSON example is the program's answer"
