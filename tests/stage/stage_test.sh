#!/usr/bin/env bash
# msmatch --stage end to end, its --json read by jq: the textbook FET's
# figures from every form of its file, a potentially unstable transistor,
# the plain text's request lines designed by the dialogue, the report page,
# bad files and command lines refused with one line and nothing written,
# and the --touchstone directory refused before anything is written.
# Usage: stage_test.sh PROGRAM TOUCHSTONE_FILES
set -uo pipefail
program=$1
files=$2
command -v jq >/dev/null || { echo "FAIL: jq is missing (tools/build_and_test.sh installs it)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

board=(--frequency 4 --substrate 2.55,0.031,0.0014)

# Runs the program; sets $status, and the output in $scratch/out and err.
run() {
  "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  status=$?
}

# jq expression over the one object of the last run, which must hold.
holds() {
  jq -e "$2" "$scratch/out" >/dev/null 2>&1 || fail "$1: not so: $2"
}

# The FET in every form, the 75-ohm file renormalised to the 50-ohm source
# and load: the figures to the digits they are quoted to.
fet='
  def round(n): . * pow(10; n) | round / pow(10; n);
  def deg: . * 10 | round / 10;
  .transistors[0] as $t | $t.conjugate_match as $m |
  ($t.rollett_k | round(3)) == 1.195 and ($t.delta_magnitude | round(3)) == 0.488 and
  $t.unconditionally_stable and
  ($m.gamma_source_magnitude | round(3)) == 0.872 and ($m.gamma_source_angle_deg | deg) == 123.4 and
  ($m.gamma_load_magnitude | round(3)) == 0.876 and ($m.gamma_load_angle_deg | deg) == 61.0 and
  ($m.maximum_available_gain_db | round(2)) == 16.71 and
  ($t.input_impedance_ohms | map(round(3))) == [4.413, -26.755] and
  ($t.output_impedance_ohms | map(round(3))) == [12.63, -83.426]'
for name in fet_ma.s2p fet_db.s2p fet_ri.s2p fet_ma_v2.s2p fet_db_v2.s2p fet_ri_v2.s2p fet_ri_75.s2p; do
  run "$program" --stage "$files/$name" "${board[@]}" --json
  [[ $status == 0 && ! -s $scratch/err ]] || fail "$name: status $status, $(head -c 200 "$scratch/err")"
  [[ $(wc -l <"$scratch/out") == 1 ]] || fail "$name: not one line of JSON"
  holds "$name" "$fet"
  holds "$name" '.transistors[0].reference_ohms == [50, 50] and .transistors[0].interpolated == false'
  # Two networks, each its request line and that line's answer.
  holds "$name" '[.networks[].network] == ["input", "output"] and
    ([.networks[].answer.line] == [1, 2]) and
    (.networks[0].request_line | startswith("1,50,0,4.41")) and
    (.networks[1].request_line | startswith("2,50,0,12.62")) and
    all(.networks[]; .answer.outcome == "no_match")'
done
# The networks' single stubs, which the stage serves as request lines are:
# 50 ohm by default, and the impedance --stub-impedance sets.
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}" --json
holds stub_default 'all(.networks[]; .answer.single_stub.stub_impedance_ohms == 50 and
  all(.answer.single_stub.solutions[]; .board.check.return_loss_db >= 40))'
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}" --json --stub-impedance 75
holds stub_set 'all(.networks[]; .answer.single_stub.stub_impedance_ohms == 75 and
  .answer.single_stub.line_impedance_ohms == 75)'
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}" --stub-impedance 75
[[ $status == 2 && ! -s $scratch/out ]] || fail "plain stage with --stub-impedance: status $status"
run "$program" --stage "$files/fet_ri_75.s2p" "${board[@]}" --json
holds renormalised '.transistors[0].renormalised and .transistors[0].file_reference_ohms == [75, 75]'
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}" --json
holds not_renormalised '.transistors[0].renormalised == false'
# Between two points of the file, interpolated.
run "$program" --stage "$files/fet_ma.s2p" --frequency 3.9 --substrate 2.55,0.031,0.0014 --json
holds interpolated '.transistors[0].interpolated and .stage.frequency_ghz == 3.9'

# K below 1: the figures and the maximum stable gain, no conjugate design,
# no networks.
run "$program" --stage "$files/unstable.s2p" --frequency 1.9 --substrate 2.55,0.031,0.0014 --json
[[ $status == 0 ]] || fail "unstable: status $status"
holds unstable '.transistors[0] as $t | $t.rollett_k < 1 and ($t.unconditionally_stable | not) and
  $t.conjugate_match == null and $t.input_impedance_ohms == null and
  $t.reason == "potentially_unstable" and ($t.message | length > 0) and
  $t.maximum_stable_gain_db > 20 and
  all(.networks[]; .request_line == null and .answer == null and .reason == "no_conjugate_match")'
# Without its networks there is no whole amplifier to cascade, and it says so.
holds unstable_amplifier '.amplifier == null and .amplifier_reason == "network_missing" and
  (.amplifier_message | length > 0)'
run "$program" --stage "$files/unstable.s2p" --frequency 1.9 --substrate 2.55,0.031,0.0014
grep -q 'no conjugate design (potentially_unstable)' "$scratch/out" || fail "unstable: text without its reason"
grep -q '^[123],' "$scratch/out" && fail "unstable: a request line in the text"

# Two stages: the plain text ends with the three request lines, the JSON's,
# and piped into msmatch they are designed as the stage designed them.
two=(--stage "$files/fet_ma.s2p" --stage "$files/fet_db.s2p" "${board[@]}")
run "$program" "${two[@]}" --json
cp "$scratch/out" "$scratch/two.json"
holds two_stages '[.networks[].network] == ["input", "output", "interstage"] and
  (.networks[2].request_line | startswith("3,4.41")) and .networks[2].answer.outcome == "design"'
run "$program" "${two[@]}"
[[ $status == 0 ]] || fail "two stages, text: status $status"
tail -n 3 "$scratch/out" >"$scratch/lines.txt"
jq -r '.networks[].request_line' "$scratch/two.json" | cmp -s - "$scratch/lines.txt" ||
  fail "two stages: the text's last three lines are not the request lines"
"$program" --json <"$scratch/lines.txt" | jq -c . >"$scratch/piped.json"
jq -c '.networks[].answer' "$scratch/two.json" | cmp -s - "$scratch/piped.json" ||
  fail "two stages: the piped lines are not answered as the stage answered them"
"$program" "${two[@]}" | tail -n 3 | "$program" >"$scratch/dialogue.txt"
[[ $(grep -c '^ *DATA ENTERED$' "$scratch/dialogue.txt") == 3 ]] || fail "dialogue: not three requests"
for label in 'SOURCE IMPEDANCE' 'LOAD IMPEDANCE' 'IMPEDANCE NUMBER 3' 'IMPEDANCE NUMBER 4' \
  'INTERSTAGE NETWORK LINE PARAMETERS'; do
  grep -q "$label" "$scratch/dialogue.txt" || fail "dialogue: no '$label'"
done
[[ $(grep -c 'BASIC MATCH NOT POSSIBLE' "$scratch/dialogue.txt") == 2 ]] ||
  fail "dialogue: the input and output networks are not the two without a section"

# The plain text says what to etch before the request lines: each network's
# kind ("designed: single stub", which the dialogue calls no match), every
# strip's width and length in inches and mm as the JSON's recommended
# network has them, the stub's end; the whole amplifier's table and bands.
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}" --json
cp "$scratch/out" "$scratch/one.json"
run "$program" --stage "$files/fet_ma.s2p" "${board[@]}"
cp "$scratch/out" "$scratch/one.txt"
for n in 0 1; do
  word=$(jq -r ".networks[$n].network" "$scratch/one.json")
  grep -q "^${word^} network (request line $((n + 1))), designed: single stub,$" "$scratch/one.txt" ||
    fail "text: no '${word^} network ... designed: single stub' heading"
  while IFS='|' read -r part width length; do
    w=$(printf '%.6g' "$width")
    l=$(printf '%.6g' "$length")
    mm=$(printf '%.6g' "$(echo "$width * 25.4" | bc -l)")
    grep -q "^  $part: width $w in ($mm mm), length $l in (" "$scratch/one.txt" ||
      fail "text, $word network: no '$part: width $w in ($mm mm), length $l in'"
  done < <(jq -r ".networks[$n].answer as \$a | \$a.networks[\$a.recommended_network].elements[] |
    (if .element == \"series_line\" then \"series line\" else .end + \" stub\" end) + \"|\" +
    (.board.width_in | tostring) + \"|\" + (.board.length_in | tostring)" "$scratch/one.json")
done
grep -q '^    50 ohm, shorted end (a via to ground)$' "$scratch/one.txt" || fail "text: no stub end"
grep -q '^      GHz  gain dB  RLin dB RLout dB        K       mu$' "$scratch/one.txt" ||
  fail "text: no table of the whole amplifier"
grep -q '^  VSWR 1.5 at the input: 3.9442 to 4.06415 GHz, 3 %$' "$scratch/one.txt" ||
  fail "text: not the amplifier's input band of 3.944 to 4.064 GHz"
last_layout=$(grep -n 'DC path' "$scratch/one.txt" | tail -n 1 | cut -d: -f1)
first_line=$(grep -n '^[12],' "$scratch/one.txt" | head -n 1 | cut -d: -f1)
((last_layout < first_line)) || fail "text: the layout is not before the request lines"
tail -n 2 "$scratch/one.txt" | grep -c '^[12],50,0,' | grep -qx 2 || fail "text: the last two lines are not the request lines"
# The frequencies at which a transistor is potentially unstable, as runs:
# the bipolar transistor below 1.6 GHz (the JSON lists each).
bjt=(--stage "$files/bjt_wide.s2p" --frequency 2.4 --substrate 4.4,0.062,0.0014)
run "$program" "${bjt[@]}" --json
holds bjt_unstable '.amplifier.potentially_unstable_ghz[0] | (.[0] == 1 and .[-1] == 1.488 and all(. < 1.6))'
run "$program" "${bjt[@]}"
grep -qx '  transistor 1: potentially unstable from 1 to 1.488 GHz' "$scratch/out" ||
  fail "bjt: the text does not name the unstable frequencies"
run "$program" "${bjt[@]}" --html
grep -q '<li>Transistor 1: potentially unstable from 1 to 1.488 GHz</li>' "$scratch/out" ||
  fail "bjt: the page does not name the unstable frequencies"

# The report page: the stage's section, then one section per network.
run "$program" "${two[@]}" --html
if command -v xmllint >/dev/null; then
  xmllint --noout "$scratch/out" 2>/dev/null || fail "html: not well-formed"
fi
grep -q '<section id="stage" class="stage">' "$scratch/out" || fail "html: no stage section"
for n in 1 2 3; do grep -q "<section id=\"line-$n\"" "$scratch/out" || fail "html: no line $n"; done
grep -q 'Maximum available gain' "$scratch/out" || fail "html: no gain"

# A file refused: its one message, status 2, nothing on standard output.
refused() {  # name, expected start of the message, arguments...
  local name=$1 message=$2
  shift 2
  run "$program" "$@"
  [[ $status == 2 ]] || fail "$name: status $status"
  [[ -s $scratch/out ]] && fail "$name: wrote $(head -c 100 "$scratch/out")"
  [[ $(wc -l <"$scratch/err") == 1 ]] || fail "$name: not one line: $(cat "$scratch/err")"
  [[ $(cat "$scratch/err") == "$message"* ]] || fail "$name: '$(cat "$scratch/err")', not '$message...'"
}
printf '# GHz S MA R 50\n4 0.72 -116 2.6 76 0.03 57 0.73\n' >"$scratch/columns.s2p"
printf '# GHz S MA R 50\n4 0.72 -116 2.6 76 0.03 57 0.73 -54\n3 0.72 -116 2.6 76 0.03 57 0.73 -54 1\n' \
  >"$scratch/back.s2p"
printf '# GHz S XY R 50\n4 0.72 -116 2.6 76 0.03 57 0.73 -54\n' >"$scratch/format.s2p"
cp "$files/fet_ma.s2p" "$scratch/four.s4p"
printf '! no options\n4 0.72 -116 2.6 76 0.03 57 0.73 -54\n' >"$scratch/options.s2p"
printf '4 0.72 -116 2.6 76 0.03 57 0.73 -54 1\n' | cat <(printf '# GHz S MA R 50\n') - >"$scratch/ten.s2p"
{
  printf '[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n'
  printf '[Number of Frequencies] 2\n[Network Data]\n4 0.72 -116 2.6 76 0.03 57 0.73 -54\n[End]\n'
} >"$scratch/count.s2p"
refused columns "msmatch: $scratch/columns.s2p:2: " --stage "$scratch/columns.s2p" "${board[@]}"
refused back "msmatch: $scratch/back.s2p:3: " --stage "$scratch/back.s2p" "${board[@]}" --json
refused format "msmatch: $scratch/format.s2p:1: " --stage "$scratch/format.s2p" "${board[@]}" --html
refused four_ports "msmatch: $scratch/four.s4p:" --stage "$scratch/four.s4p" "${board[@]}"
refused no_option_line "msmatch: $scratch/options.s2p:2: no option line" --stage "$scratch/options.s2p" "${board[@]}"
refused ten_numbers "msmatch: $scratch/ten.s2p:2: 10 numbers on the line" --stage "$scratch/ten.s2p" "${board[@]}"
refused frequencies "msmatch: $scratch/count.s2p:8: [Number of Frequencies] (line 5) gives 2" --stage "$scratch/count.s2p" "${board[@]}" --json
refused missing "msmatch: $scratch/none.s2p: cannot be read: " --stage "$scratch/none.s2p" "${board[@]}"
refused second_file "msmatch: $scratch/columns.s2p:2: " --stage "$files/fet_ma.s2p" --stage "$scratch/columns.s2p" \
  "${board[@]}" --json

# Parameters so large that the stability's products overflow give no
# figures at all, in every form: not NaN printed with a verdict drawn from it.
printf '# GHz S MA R 50\n4 1e308 1e308 3 4 .01 .02 .3 .4\n' >"$scratch/huge_ma.s2p"
printf '# GHz S DB R 50\n4 6000 10 3 4 -40 .02 -10 .4\n' >"$scratch/huge_db.s2p"
for form in "" --json --html; do
  refused "huge_ma$form" "msmatch: $scratch/huge_ma.s2p: the S-parameters" --stage "$scratch/huge_ma.s2p" \
    "${board[@]}" $form
  grep -q '(not_finite)$' "$scratch/err" || fail "huge_ma$form: no not_finite in '$(cat "$scratch/err")'"
  refused "huge_db$form" "msmatch: $scratch/huge_db.s2p: the S-parameters" --stage "$scratch/huge_db.s2p" \
    "${board[@]}" $form
done
# S21 = S12 = 0: no maximum stable gain to give, and no NaN for it.
printf '# GHz S MA R 50\n4 .5 -60 0 0 0 0 .3 .4\n' >"$scratch/dead.s2p"
run "$program" --stage "$scratch/dead.s2p" "${board[@]}"
[[ $status == 0 ]] || fail "dead: status $status"
grep -q '^  no maximum stable gain: S21 and S12 are both zero$' "$scratch/out" || fail "dead: $(cat "$scratch/out")"
grep -qi 'nan' "$scratch/out" && fail "dead: a NaN in the text"
run "$program" --stage "$scratch/dead.s2p" "${board[@]}" --json
holds dead '.transistors[0] | .maximum_stable_gain == null and .maximum_stable_gain_db == null and
  .reason == "no_forward_gain"'
run "$program" --stage "$scratch/dead.s2p" "${board[@]}" --html
grep -q 'none: S21 and S12 are both zero' "$scratch/out" || fail "dead: html without its words"

# A real S11 and S22 of a unilateral transistor: Gamma_S = conj(S11) sits on
# the real axis with a negative zero for its angle, which reads as 0, and a
# zero reactance is + j0.
printf '# GHz S MA R 50\n4 .6 0 2 0 0 0 .5 0\n' >"$scratch/real.s2p"
run "$program" --stage "$scratch/real.s2p" "${board[@]}"
grep -q '^  Gamma_S 0.6 at 0 deg   Zs 200 + j0 ohm$' "$scratch/out" || fail "real: $(grep Gamma_S "$scratch/out")"
grep -q -e '-0 deg' -e '- j0 ' "$scratch/out" && fail "real: a negative zero written"
run "$program" --stage "$scratch/real.s2p" "${board[@]}" --html
grep -q -e $'-0\xc2\xb0' -e '- j0 ' "$scratch/out" && fail "real, html: a negative zero written"
grep -q '200 + j0 ' "$scratch/out" || fail "real, html: no Zs of 200 + j0"
refused outside_range "msmatch: $files/fet_ma.s2p: 5 GHz is outside the file's frequencies, 3.5 to 4.5 GHz" \
  --stage "$files/fet_ma.s2p" --frequency 5 --substrate 2.55,0.031,0.0014

# One-port data, three numbers a line, is not read as two-port records: by
# any name, and from standard input.
printf '# GHz S RI R 50\n1 .5 .1\n2 .4 .2\n3 .3 .3\n4 .2 .4\n5 .1 .5\n6 0 .6\n' >"$scratch/d.txt"
one_port=': 3 numbers continue the record begun on line 2, not whole pairs (one-port data?'
refused one_port_txt "msmatch: $scratch/d.txt:3$one_port" --stage "$scratch/d.txt" "${board[@]}"
"$program" --stage /dev/stdin "${board[@]}" <"$scratch/d.txt" >"$scratch/out" 2>"$scratch/err"
status=$?
[[ $status == 2 && ! -s $scratch/out && $(cat "$scratch/err") == "msmatch: /dev/stdin:3$one_port"* ]] ||
  fail "one-port data on /dev/stdin: status $status, $(cat "$scratch/err")"
# Carriage returns alone end the lines of a file as well as line feeds.
tr '\n' '\r' <"$files/fet_ma.s2p" >"$scratch/cr.s2p"
run "$program" --stage "$scratch/cr.s2p" "${board[@]}" --json
[[ $status == 0 ]] || fail "CR line ends: status $status, $(cat "$scratch/err")"
holds cr_line_ends "$fet"

# Command lines that cannot run.
refused no_frequency "msmatch: --stage needs --frequency GHZ" --stage "$files/fet_ma.s2p" \
  --substrate 2.55,0.031,0.0014
refused bad_board "msmatch: --substrate ER,H_IN,T_IN: not three numbers" --stage "$files/fet_ma.s2p" \
  --frequency 4 --substrate 2.55,0.031
refused csv "msmatch: --stage and --csv exclude each other" --stage "$files/fet_ma.s2p" "${board[@]}" --csv
refused three "msmatch: --stage takes at most two transistors" --stage a --stage b --stage c
refused touchstone_alone "msmatch: --touchstone needs --json, --html or --stage" --touchstone "$scratch"

# --touchstone: a directory that cannot take the files is refused before
# anything is written; an existing file is kept without --force.
touch "$scratch/plain"
good='1,50,0,10,15,4,2.55,.031,.0014'
for dir in "$scratch/plain" "$scratch/absent"; do
  refused "touchstone $dir" "msmatch: --touchstone $dir: " --stage "$files/fet_ma.s2p" "${board[@]}" \
    --touchstone "$dir"
  "$program" --json --touchstone "$dir" <<<"$good" >"$scratch/out" 2>"$scratch/err"
  [[ $? == 2 && ! -s $scratch/out ]] || fail "touchstone $dir with --json: answered"
done
mkdir "$scratch/files"
echo kept >"$scratch/files/line-1.s2p"
"$program" --json --touchstone "$scratch/files" <<<"$good" >"$scratch/out" 2>"$scratch/err"
[[ $? == 2 && ! -s $scratch/out && $(cat "$scratch/files/line-1.s2p") == kept ]] ||
  fail "an existing line-1.s2p: not kept"
grep -q 'line-1.s2p exists; --force overwrites it' "$scratch/err" || fail "existing file: $(cat "$scratch/err")"
"$program" --json --touchstone "$scratch/files" --force <<<"$good" >"$scratch/out" 2>"$scratch/err"
[[ $? == 0 ]] && grep -q '^# GHz S RI R 50$' "$scratch/files/line-1.s2p" || fail "--force: not overwritten"
run "$program" "${two[@]}" --touchstone "$scratch/files"
[[ $status == 0 ]] || fail "stage files: status $status"
for network in input output interstage; do
  [[ -s $scratch/files/stage-$network.s2p ]] || fail "no stage-$network.s2p"
done
refused stage_files_exist "msmatch: $scratch/files/stage-input.s2p exists" "${two[@]}" \
  --touchstone "$scratch/files"

# --html writes the same line files as --json, each the same bytes.
mkdir "$scratch/html_files" "$scratch/json_files"
printf '%s\n' "$good" '2,50,0,100,90,4,2.55,.031,.0014' >"$scratch/two_lines.txt"
"$program" --html --touchstone "$scratch/html_files" <"$scratch/two_lines.txt" >/dev/null
"$program" --json --touchstone "$scratch/json_files" <"$scratch/two_lines.txt" >/dev/null
[[ -s $scratch/html_files/line-1.s2p && -s $scratch/html_files/line-2.s2p ]] ||
  fail "--html --touchstone: no line files"
diff -r "$scratch/html_files" "$scratch/json_files" >/dev/null || fail "--html and --json files differ"

# Ends of a Q no board builds have no network, so no file: the dead short of
# 1e-30 - j30 ohm and its mirror; the report page says why in its word, and
# a network under 20 dB on the board is not shown as the match instead.
mkdir "$scratch/q_files"
printf '%s\n' "$good" '1,50,0,1e-30,-30,4,2.55,.031,.0014' '3,1e-30,-30,50,0,4,2.55,.031,.0014' \
  '1,50,0,1e-19,-1e-21,1,2.55,.031,.0014' >"$scratch/q_lines.txt"
"$program" --html --touchstone "$scratch/q_files" <"$scratch/q_lines.txt" >"$scratch/q.html"
[[ -s $scratch/q_files/line-1.s2p && -s $scratch/q_files/line-4.s2p ]] || fail "q: no file of lines 1 and 4"
[[ -e $scratch/q_files/line-2.s2p || -e $scratch/q_files/line-3.s2p ]] && fail "q: a file of an end of Q 3e31"
[[ $(grep -o 'end_q_too_high' "$scratch/q.html" | wc -l) == 2 ]] || fail "q: the page without end_q_too_high twice"
grep -q 'no match on the board' "$scratch/q.html" || fail "q: line 4 shown as a match"
grep -q 'board_return_loss_below_20_db' "$scratch/q.html" || fail "q: line 4 without its warning word"

# Standard output that cannot be written: the write error, status 1.
for form in "" --json --html; do
  "$program" "${two[@]}" $form >/dev/full 2>"$scratch/err"
  status=$?
  [[ $status == 1 && $(cat "$scratch/err") == 'msmatch: write error: No space left on device' ]] ||
    fail "stage ${form:-text} to a full device: status $status, $(cat "$scratch/err")"
done

if ((failures > 0)); then exit 1; fi
echo "ok: the stage's figures, networks, forms, refusals and files"
