#!/usr/bin/env bash
# --json's lengths in every unit: each _in member has its _mm beside it, and
# with --units mil its _mil (the inches times 1000, to the single precision
# of a stored value, null for null); the request line's thicknesses are
# read in the unit of --units and stored in inches, so that a board typed
# in mm or mil is the board typed in inches.
# Usage: units_test.sh PROGRAM TOUCHSTONE_FILES
set -uo pipefail
program=$1
fet=$2/fet_ma.s2p
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A design, a no match with its stub, a no match with a reason's lengths, a
# rejection.
printf '%s\n' 1,50,0,10,15,4,2.55,.031,.0014 1,50,0,4.413,-26.755,4,2.55,.031,.0014 \
  1,50,0,5000,0,4,2.55,.031,.0014 4,50,0,10,15,4,2.55,.031,.0014 >"$scratch/inches.txt"
printf '%s\n' 1,50,0,10,15,4,2.55,31,1.4 1,50,0,4.413,-26.755,4,2.55,31,1.4 \
  1,50,0,5000,0,4,2.55,31,1.4 4,50,0,10,15,4,2.55,31,1.4 >"$scratch/mils.txt"
"$program" --json <"$scratch/inches.txt" >"$scratch/in.json" || fail "--json: status $?"
"$program" --json --units mil <"$scratch/mils.txt" >"$scratch/mil.json" || fail "--units mil: status $?"

# Every object's _in members with their companions.
companions='[.. | objects | to_entries[] | select(.key | endswith("_in")) | .key] | length'
(($(jq -s "$companions" "$scratch/in.json") >= 20)) || fail "fewer than 20 _in members"
jq -e -s 'all(.. | objects; . as $o | all(keys[] | select(endswith("_in"));
    . as $k | $o | has($k | rtrimstr("_in") + "_mm")))' "$scratch/in.json" >/dev/null ||
  fail "an _in member without its _mm"
jq -e -s 'all(.. | objects; all(keys[]; endswith("_mil") | not))' \
  "$scratch/in.json" >/dev/null || fail "_mil members without --units mil"
jq -e -s 'all(.. | objects; . as $o | all(keys[] | select(endswith("_in"));
    . as $k | ($k | rtrimstr("_in") + "_mil") as $m | ($o | has($m)) and
    (if $o[$k] == null then $o[$m] == null else ($o[$m] - $o[$k] * 1000 | fabs) <= 1e-7 * ($o[$m] | fabs) end)))' \
  "$scratch/mil.json" >/dev/null || fail "with --units mil, an _in member without its _mil in mils"

# The board in mils is stored as the board in inches: the same answers but
# for the line as typed and the mils added.
jq -c 'del(.text, .read)' "$scratch/in.json" >"$scratch/in.cut"
jq -c 'del(.text, .read) | walk(if type == "object" then with_entries(select(.key | endswith("_mil") | not)) else . end)' \
  "$scratch/mil.json" >"$scratch/mil.cut"
cmp -s "$scratch/in.cut" "$scratch/mil.cut" || fail "the board in mils is not the board in inches: $(diff "$scratch/in.cut" "$scratch/mil.cut" | head -c 600)"
echo 1,50,0,10,15,4,2.55,0.7874,0.03556 | "$program" --json --units mm >"$scratch/mm.json"
jq -e '.request.substrate_thickness_in == 0.031 and .request.conductor_thickness_in == 0.0014' \
  "$scratch/mm.json" >/dev/null || fail "the board in mm: $(jq -c .request "$scratch/mm.json")"

# The page and the spreadsheet read the thicknesses in the unit too: the
# board in mils gives the inches' rows and page but for the line as typed.
without_typed_cells() {  # the rows less their text and read cells
  python3 -c 'import csv, sys
for row in csv.reader(sys.stdin):
    print(row[:1] + row[3:])'
}
"$program" --csv <"$scratch/inches.txt" | without_typed_cells >"$scratch/in.csv"
"$program" --csv --units mil <"$scratch/mils.txt" | without_typed_cells >"$scratch/mil.csv"
[[ $(wc -l <"$scratch/in.csv") == 5 ]] || fail "--csv: not a header and four rows"
cmp -s "$scratch/in.csv" "$scratch/mil.csv" || fail "--csv --units mil: not the rows in inches"
without_typed_line() { sed -E 's#<p class="typed">Typed: <code[^>]*>[^<]*</code></p>##g'; }
"$program" --html <"$scratch/inches.txt" | without_typed_line >"$scratch/in.html"
"$program" --html --units mil <"$scratch/mils.txt" | without_typed_line >"$scratch/mil.html"
grep -q 'Etch this' "$scratch/in.html" || fail "--html: no board design"
grep -q '2.55,31,1.4' "$scratch/mil.html" && fail "--html: a typed line left in the comparison"
cmp -s "$scratch/in.html" "$scratch/mil.html" || fail "--html --units mil: not the page in inches"

# The stage's JSON with mils, the stage's own board with its mm.
"$program" --stage "$fet" --frequency 4 --substrate 2.55,31mil,1.4mil --units mil --json >"$scratch/stage.json" ||
  fail "--stage --units mil: status $?"
jq -e '.stage.substrate_thickness_mm == 0.031 * 25.4 and .stage.substrate_thickness_mil == 31 and
  (.networks[0].answer.request.conductor_thickness_mil | . > 1.39 and . < 1.41)' "$scratch/stage.json" >/dev/null ||
  fail "the stage in mils: $(jq -c .stage "$scratch/stage.json")"

((failures == 0)) || exit 1
echo "ok: every length of --json in inches and mm, in mils with --units mil; thicknesses read in the unit"
