#!/usr/bin/env bash
# The options' values as a user meets them: a value given twice, outside its
# stated range, hexadecimal or not a number is refused before anything runs
# (one line on standard error naming the option, status 2, nothing on
# standard output, no file written); blanks around a value are taken.
# Usage: option_values_test.sh PROGRAM TOUCHSTONE_FILES
set -uo pipefail
program=$1
fet=$2/fet_ma.s2p
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {
  "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
  status=$?
}

stage=(--stage "$fet")
frequency=(--frequency 4)
substrate=(--substrate 2.55,0.031,0.0014)
# Each case: what the one line names, then the arguments, one a line of the
# table (fields separated by '|').
while IFS='|' read -r named arguments; do
  [[ -z $named || $named == '#'* ]] && continue
  eval "words=($arguments)"
  rm -rf "$scratch/files"
  mkdir "$scratch/files"
  run "${words[@]}"
  what="${arguments//\$scratch/DIR}"
  [[ $status == 2 ]] || fail "$what: status $status, not 2"
  [[ ! -s $scratch/out ]] || fail "$what: wrote to standard output"
  [[ $(wc -l <"$scratch/err") == 1 ]] || fail "$what: not one line on standard error: $(cat "$scratch/err")"
  grep -qF -- "$named" "$scratch/err" || fail "$what: '$(cat "$scratch/err")' does not name $named"
  [[ -z $(ls -A "$scratch/files") ]] || fail "$what: wrote a file"
done <<'TABLE'
# Given twice: one of the values would be dropped without a word.
--frequency given twice|"${stage[@]}" --frequency 4 --frequency 4 "${substrate[@]}"
--substrate given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" "${substrate[@]}"
--source given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --source 50 --source 75
--load given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --load 50 --load 50
--touchstone given twice|--json --touchstone "$scratch/files" --touchstone "$scratch/files"
--force given twice|--json --touchstone "$scratch/files" --force --force
--stub-impedance given twice|--json --stub-impedance 75 --stub-impedance 75
--stub-impedance given twice|--json --stub-impedance=75 --stub-impedance 50
# The frequency: from 0.001 to 1000 GHz, a decimal number.
--frequency GHZ|"${stage[@]}" --frequency 0x4 "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency 1e-300 "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency 1e300 "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency 0 "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency -4 "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency inf "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency nan "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency '4 kHz' "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency 'GHz' "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency '4 GHz GHz' "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency '2000000MHz' "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency '+-4' "${substrate[@]}"
--frequency GHZ|"${stage[@]}" --frequency '' "${substrate[@]}"
# The board: ER from 1 to 128, H_IN from 0.0001 to 1, T_IN above 0 and below H_IN.
ER is not from 1 to 128|"${stage[@]}" "${frequency[@]}" --substrate -2.55,0.031,0.0014
ER is not from 1 to 128|"${stage[@]}" "${frequency[@]}" --substrate 0,0,0
ER is not from 1 to 128|"${stage[@]}" "${frequency[@]}" --substrate 1e39,0.031,0.0014
--substrate ER,H_IN,T_IN: not three numbers|"${stage[@]}" "${frequency[@]}" --substrate 0x10,0.031,0.0014
H_IN is not from 0.0001 to 1 inch|"${stage[@]}" "${frequency[@]}" --substrate 2.55,0,0.0014
H_IN is not from 0.0001 to 1 inch|"${stage[@]}" "${frequency[@]}" --substrate 2.55,2,0.0014
# A board in millimetres read as inches: the likely mistake named.
(millimetres? write 1.6mm, or give --units mm)|"${stage[@]}" "${frequency[@]}" --substrate 4.4,1.6,0.035
T_IN is not above 0 and below H_IN|"${stage[@]}" "${frequency[@]}" --substrate 2.55,.031,-1
T_IN is not above 0 and below H_IN|"${stage[@]}" "${frequency[@]}" --substrate 2.55,.031,0
T_IN is not above 0 and below H_IN|"${stage[@]}" "${frequency[@]}" --substrate 2.55,.031,.031
--substrate ER,H_IN,T_IN: not three numbers|"${stage[@]}" "${frequency[@]}" --substrate 2.55,.031,nan
--substrate ER,H_IN,T_IN: not three numbers|"${stage[@]}" "${frequency[@]}" --substrate 2.55mm,.031,.0014
--substrate ER,H_IN,T_IN: not three numbers|"${stage[@]}" "${frequency[@]}" --substrate 2.55,.031cm,.0014
H_IN is not from 0.0001 to 1 inch|"${stage[@]}" "${frequency[@]}" --substrate 2.55,26mm,0.0014
T_IN is not above 0 and below H_IN|"${stage[@]}" "${frequency[@]}" --substrate 2.55,0.8mm,40mil
# The units: for the front ends that show lengths in them, one of three.
--units needs --json, --html, --csv, --stage or --line|--units mm
--units needs|--board --units mm
--units: not mm, mil or in: 'cm'|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --units cm
--units given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --units mm --units mm
# A transistor's file given as request lines: the stage named instead.
is a transistor's Touchstone file, not request lines; its stage: msmatch --stage|"$fet"
is a transistor's Touchstone file|--json -- "$scratch/FET.S1P"
# The source, the load and the stub: from 0.001 to 1000000 ohms.
--source OHMS|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --source 1e39
--source OHMS|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --source 0
--load OHMS|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --load -50
--load OHMS|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --load 1e-9
--stub-impedance|--json --stub-impedance 1e39
--stub-impedance|--json --stub-impedance 0x4b
# The plain stage shows no single-stub network, and writes no files here.
--stub-impedance with --stage|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --stub-impedance 75
# The stage's reflections: a passive reflection, an angle within a turn,
# a match that is one of the two, on a stage only, noise data at f0.
--gamma-source MAG,DEG: MAG is not from 0 to below 1|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --gamma-source 1,30
--gamma-load MAG,DEG: DEG is not from -360 to 360|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --gamma-load 0.5,400
--gamma-load MAG,DEG: not two numbers|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --gamma-load 0.5
--gamma-source given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --gamma-source 0.5,30 --gamma-source 0.5,30
neither conjugate nor noise|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --input-match gain
--force-unstable given twice|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --force-unstable --force-unstable
--gamma-source and --input-match noise exclude each other|"${stage[@]}" "${frequency[@]}" "${substrate[@]}" --gamma-source 0.5,30 --input-match noise
--force-unstable need --stage|--force-unstable
no noise data, which --input-match noise needs|--stage "${fet%/*}/fet_ri.s2p" "${frequency[@]}" "${substrate[@]}" --input-match noise
(unstable_source_reflection)|--stage "${fet%/*}/unstable.s2p" --frequency 1.9 "${substrate[@]}" --gamma-source 0.99,65
(no_passive_conjugate)|--stage "${fet%/*}/unstable.s2p" --frequency 1.9 "${substrate[@]}" --gamma-source 0.99,65 --force-unstable
TABLE

# Blanks around a value, a tab too, and a plus sign: the value as written
# without them.
run --stage "$fet" "${frequency[@]}" "${substrate[@]}" --source 50 --json
cp "$scratch/out" "$scratch/plain"
[[ $status == 0 && -s $scratch/plain ]] || fail "the plain stage: status $status"
run --stage "$fet" --frequency $' 4\t' --substrate ' 2.55, 0.031 ,0.0014 ' --source $'\t+50' --json
[[ $status == 0 ]] || fail "blanks around the values: status $status, $(cat "$scratch/err")"
cmp -s "$scratch/out" "$scratch/plain" || fail "blanks around the values: not the stage without them"

# The frequency with its unit, and each length of the board with its own
# unit or in the unit of --units: the stage of the plain values.
for frequency_text in 4GHz ' 4 ghz' 4000MHz '4000 MHz'; do
  run --stage "$fet" --frequency "$frequency_text" "${substrate[@]}" --source 50 --json
  [[ $status == 0 ]] || fail "--frequency '$frequency_text': status $status, $(cat "$scratch/err")"
  cmp -s "$scratch/out" "$scratch/plain" || fail "--frequency '$frequency_text': not the stage at 4 GHz"
done
board_is() {  # what was given; the board of 2.55, 0.031 in and 0.0014 in
  [[ $status == 0 ]] || fail "$1: status $status, $(cat "$scratch/err")"
  jq -e '.stage | .dielectric_constant == 2.55 and .substrate_thickness_in == 0.031 and
    .conductor_thickness_in == 0.0014' "$scratch/out" >/dev/null ||
    fail "$1: $(jq -c .stage "$scratch/out")"
}
run --stage "$fet" "${frequency[@]}" --substrate '2.55, 31mil, 0.0014in' --json
board_is "2.55, 31mil, 0.0014in"
run --stage "$fet" "${frequency[@]}" --substrate '2.55,31 MIL,0.0014' --json
board_is "2.55,31 MIL,0.0014"
run --stage "$fet" "${frequency[@]}" --substrate 2.55,31,0.0014in --units mil --json
board_is "2.55,31,0.0014in --units mil"
run --stage "$fet" "${frequency[@]}" --substrate 4.4,1.6mm,35um --json
jq -e '(.stage.substrate_thickness_in - 1.6 / 25.4 | fabs) < 1e-15 and
  (.stage.conductor_thickness_in - 0.035 / 25.4 | fabs) < 1e-15' "$scratch/out" >/dev/null ||
  fail "--substrate 4.4,1.6mm,35um: $(jq -c .stage "$scratch/out")"

# At the edges of the ranges the stage is designed, without a fault.
run --stage "$fet" "${frequency[@]}" --substrate 128,1,0.9 --source 0.001 --load 1e6 \
  --stub-impedance 1000000 --json
[[ $status == 0 ]] || fail "the ranges' edges: status $status, $(cat "$scratch/err")"
grep -q '"fault"' "$scratch/out" && fail "the ranges' edges: a fault"

# With --touchstone the plain stage lays out its no-match networks' stubs
# with --stub-impedance: taken, and the files are not the default's.
mkdir "$scratch/default" "$scratch/stub75"
run --stage "$fet" "${frequency[@]}" "${substrate[@]}" --touchstone "$scratch/default"
[[ $status == 0 ]] || fail "stage files: status $status"
run --stage "$fet" "${frequency[@]}" "${substrate[@]}" --touchstone "$scratch/stub75" \
  --stub-impedance 75
[[ $status == 0 ]] || fail "stage files with --stub-impedance: status $status, $(cat "$scratch/err")"
[[ -s $scratch/stub75/stage-input.s2p ]] || fail "stage files with --stub-impedance: none written"
cmp -s "$scratch/default/stage-input.s2p" "$scratch/stub75/stage-input.s2p" &&
  fail "stage files with --stub-impedance 75: the same as with 50 ohm"

((failures == 0)) || exit 1
echo "ok: repeated options, values outside their ranges, hexadecimal, blanks around values"
