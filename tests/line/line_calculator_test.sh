#!/usr/bin/env bash
# msmatch --line end to end: the width of an impedance is the board design's
# of the same line within 1e-8, a width's impedance reads back to it, the
# lengths come in the unit asked for, and what is not a question or not a
# run is said so.
# Usage: line_calculator_test.sh PROGRAM
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The board design of request lines (the board model's width for the line
# impedance) against --line's width for the same impedance on the same
# board: the stored values as the doubles the board design takes.
while read -r request; do
  echo "$request" | "$program" --json >"$scratch/design.json"
  read -r z er h t f width < <(jq -r '[(.line_impedance_ohms | tostring),
      (.request | .dielectric_constant, .substrate_thickness_in, .conductor_thickness_in,
      .frequency_ghz), .board.width_in] | map(tostring) | join(" ")' "$scratch/design.json")
  # The Real fields widened to double, as the board design widens them.
  read -r z er h t f < <(python3 -c 'import struct, sys
print(" ".join(repr(struct.unpack("f", struct.pack("f", float(v)))[0]) for v in sys.argv[1:]))' \
    "$z" "$er" "$h" "$t" "$f")
  echo "Z0=$z" | "$program" --line --frequency "$f" --substrate "$er,$h,$t" --json >"$scratch/line.json"
  jq -e --argjson board "$width" '(.width_in / $board - 1 | fabs) < 1e-8' "$scratch/line.json" \
    >/dev/null || fail "$request: --line width $(jq .width_in "$scratch/line.json"), board $width"
done <<'REQUESTS'
1,50,0,100,0,10,4.8,.025,.0014
1,50,0,10,15,4,2.55,.031,.0014
2,50,-30,75,10,4,2.2,.031,.0007
1,50,0,25,0,2.4,4.4,.063,.0014
REQUESTS

# A width's impedance asked back gives the width; the lengths in every unit
# are the inches' figures; the mils only with --units mil.
board=(--frequency 2.4 --substrate 4.4,0.063in,0.0014in)
echo 'Z0=50' | "$program" --line "${board[@]}" --json >"$scratch/z.json"
width=$(jq .width_in "$scratch/z.json")
printf 'W=%sin\nw = %smil\n' "$width" "$(jq '.width_in * 1000' "$scratch/z.json")" |
  "$program" --line "${board[@]}" --units mil --json >"$scratch/w.json"
jq -se 'all(.[]; (.strip_impedance_ohms - 50 | fabs) < 1e-7)' "$scratch/w.json" >/dev/null ||
  fail "the width of 50 ohm does not give 50 ohm: $(jq -c .strip_impedance_ohms "$scratch/w.json")"
jq -se 'all(.[]; .width_mil == .width_in * 1000 and .width_mm == .width_in * 25.4 and
  .quarter_wave_length_in == .guide_wavelength_in / 4 and .guide_wavelength_mil != null)' \
  "$scratch/w.json" >/dev/null || fail "the lengths in mil and mm: $(head -c 400 "$scratch/w.json")"
jq -e 'has("width_mil") | not' "$scratch/z.json" >/dev/null || fail "width_mil without --units mil"

# The plain text: the board heading, one answer a question in the unit
# asked for with its warnings, and a line that is no question named.
printf 'Z0=50\n\n# a comment\nW=3\nwidth 3\nZ0=1000\n' |
  "$program" --line --frequency 2400MHz --substrate 4.4,1.6mm,0.035mm --units mm >"$scratch/text"
status=$?
[[ $status == 0 ]] || fail "plain text: status $status"
grep -q '^Strips on a board of dielectric constant 4.4, substrate 1.6 mm, conductor 0.035 mm, at 2.4 GHz,$' \
  "$scratch/text" || fail "plain text: no board heading: $(head -n 1 "$scratch/text")"
grep -qE '^Z0=50: width 3\.0[0-9]* mm, 50 ohm, effective permittivity 3\.3[0-9]*, guide wavelength 6[0-9.]* mm, quarter wave 1[0-9.]* mm$' \
  "$scratch/text" || fail "plain text: Z0=50 not answered in mm: $(cat "$scratch/text")"
grep -qE '^W=3: width 3 mm, 50\.[0-9]+ ohm' "$scratch/text" || fail "plain text: W=3 not in mm"
grep -qx "line 5: not Z0=OHMS or W=WIDTH: 'width 3'" "$scratch/text" || fail "plain text: line 5 not named"
grep -A1 -x 'Z0=1000: no strip under the board model' "$scratch/text" |
  grep -qx '  warning: line_impedance_above_model' || fail "plain text: Z0=1000 without its warning"
[[ $(wc -l <"$scratch/text") == 7 ]] || fail "plain text: $(wc -l <"$scratch/text") lines, not 7"

# A board in millimetres read as inches warns of it; a conductor of no
# thickness is the board model's to take.
echo 'Z0=50' | "$program" --line --frequency 2.4 --substrate 4.4,0.6,0 --json >"$scratch/mm.json"
jq -e '.warnings | index("likely_millimetres")' "$scratch/mm.json" >/dev/null ||
  fail "a board of 0.6 in: $(jq -c .warnings "$scratch/mm.json")"

# What cannot run is refused with one line and status 2.
while IFS='|' read -r named arguments; do
  eval "words=($arguments)"
  "$program" "${words[@]}" </dev/null >"$scratch/out" 2>"$scratch/err"
  status=$?
  [[ $status == 2 && ! -s $scratch/out && $(wc -l <"$scratch/err") == 1 ]] ||
    fail "$arguments: status $status, $(cat "$scratch/err")"
  grep -qF -- "$named" "$scratch/err" || fail "$arguments: '$(cat "$scratch/err")' does not name $named"
done <<'TABLE'
--line needs --frequency GHZ|--line --substrate 4.4,0.063,0.0014
--line needs --substrate|--line --frequency 2.4
--line and --html exclude each other|--line --frequency 2.4 --substrate 4.4,0.063,0.0014 --html
--line and --csv exclude each other|--line --frequency 2.4 --substrate 4.4,0.063,0.0014 --csv
--source and --load need --stage|--line --frequency 2.4 --substrate 4.4,0.063,0.0014 --load 50
T_IN is not from 0 and below H_IN|--line --frequency 2.4 --substrate 4.4,0.063,-1
--stage and --line exclude each other|--line --stage x.s2p --frequency 2.4 --substrate 4.4,0.063,0.0014
TABLE

((failures == 0)) || exit 1
echo "ok: --line's widths are the board design's, its lengths in the unit asked for, its refusals"
