#!/usr/bin/env bash
# msmatch --json end to end, its output read by jq: every byte value in a
# line, empty lines, an overlong line, no last line end, faults between good
# requests with the manual's words for them, what the reading of a line
# passed over and the figures of a no-match, a closed standard output, and
# each answer visible before the program waits for the next line.
# Usage: json_lines_test.sh PROGRAM MANUAL
set -uo pipefail
program=$1 manual=$2
command -v jq >/dev/null || { echo "FAIL: jq is missing (tools/build_and_test.sh installs it)"; exit 1; }
scratch=$(mktemp -d)
writer_pid=
finish() {
  [ -n "$writer_pid" ] && kill "$writer_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

good='1,50,0,10,15,4,2.55,.031,.0014'

# Runs --json on the file; the output must be JSON Lines that jq reads, with
# exit status 0 and nothing on standard error. Sets $out.
run_json() {
  local name=$1 input=$2
  shift 2
  out=$scratch/$name.json
  "$program" --json "$@" <"$input" >"$out" 2>"$scratch/$name.err"
  local status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ -s "$scratch/$name.err" ] && fail "$name: standard error: $(head -c 200 "$scratch/$name.err")"
  jq -e . "$out" >/dev/null 2>&1 || fail "$name: output that jq does not read"
  LC_ALL=C grep -q '[^ -~]' "$out" && fail "$name: a byte that is not printable ASCII in the output"
}

# jq expression over all objects of the last run (slurped), which must hold.
holds() {
  local name=$1 expression=$2
  jq -e -s "$expression" "$out" >/dev/null 2>&1 || fail "$name: not so: $expression"
}

# The lines numbered 1 to n, in order, one object each.
numbered() { holds "$1" "length == $2 and ([.[].line] == [range(1; $2 + 1)])"; }

# Every byte value in a line, before a request and after it: LF and CR end
# lines, Backspace and Esc edit them, the others are characters (before the
# fields most of them leave every field 0, after the ninth they are not read).
for ((b = 0; b < 256; b++)); do
  byte=$(printf '\\%03o' "$b")
  printf "$byte%s\n%s$byte\n" "$good" "$good"
done >"$scratch/bytes.in"
run_json every_byte "$scratch/bytes.in"
# 512 lines; LF makes two more, CR before the request one (CR LF is one end).
numbered every_byte 515
holds every_byte 'all(.[]; (.outcome | IN("design", "no_match", "rejected", "fault", "skipped")))'
# Skipped, not designed: the empty lines that LF before and after a request,
# CR before it and Esc after it (the request erased) leave, and "#" before a
# request, which makes it a comment line.
holds every_byte '[.[] | select(.outcome == "skipped") | .reason] ==
  ["blank_line", "blank_line", "blank_line", "blank_line", "comment_line"]'
holds every_byte 'all(.[]; (.text | type) == "string" and (.read | type) == "array")'
holds every_byte '[.[] | select(.outcome == "design")] | length > 250'

printf '\n\n\n' >"$scratch/empty.in"
run_json empty_lines "$scratch/empty.in"
numbered empty_lines 3
holds empty_lines 'all(.[]; .outcome == "skipped" and .reason == "blank_line" and .text == ""
  and .read == [{"word": "blank_line", "column": 0}] and (has("request") | not))'

# 300 characters: the first 255 are the line, as in the dialogue.
printf '%s,%s\n%s\n' "$good" "$(printf '7%.0s' $(seq 269))" "$good" >"$scratch/long.in"
run_json overlong_line "$scratch/long.in"
numbered overlong_line 2
holds overlong_line '.[0].outcome == "design" and (.[0] | del(.line, .text, .read)) == (.[1] | del(.line, .text, .read))'
holds overlong_line '(.[0].text | length) == 255 and .[0].read == [{"word": "text_after_ninth_field", "column": 31},
  {"word": "line_cut", "column": 255}]'

printf '%s' "$good" >"$scratch/no_end.in"
run_json no_last_line_end "$scratch/no_end.in"
numbered no_last_line_end 1
holds no_last_line_end '.[0].outcome == "design" and .[0].width_in == 0.41545987'

: >"$scratch/nothing.in"
run_json empty_input "$scratch/nothing.in"
[ -s "$out" ] && fail "empty input: output '$(head -c 100 "$out")'"

# A fault ends only its own request; the good requests after it are
# answered as if alone.
printf '%s\n' 1E39 "$good" "1,50,0,10,15,4,.01,.031,.0014" "$good" "2,1E20,1E20,1E-20,1E20,4,2.55,.031,.0014" \
  "$good" >"$scratch/faults.in"
run_json faults_between_requests "$scratch/faults.in"
numbered faults_between_requests 6
holds faults_between_requests '[.[].outcome] == ["fault", "design", "fault", "design", "fault", "design"]'
holds faults_between_requests '[.[0, 2, 4] | [.code, .kind, .location]] ==
  [[6, "overflow", 100], [5, "invalid_operation", 2299], [6, "overflow", 1017]]'
holds faults_between_requests '[.[1, 3, 5] | del(.line)] | unique | length == 1'
holds faults_between_requests '.[0].request.network_type == null and .[0].request.za_ohms == [0, 0]'

# A fault's message is the manual's text for its code in the table of the
# fault report.
fault_text() {  # code
  awk -v code="$1" '$0 == "code@fault" { table = 1 } table && $0 == ".TE" { exit }
    table && $0 == code "@T{" { inside = 1; next } inside && $0 == "T}" { exit }
    inside { text = text (text == "" ? "" : " ") $0 } END { print text }' "$manual"
}
for code in 5 6; do
  text=$(fault_text $code)
  [ -n "$text" ] || fail "no text for fault code $code in the manual"
  holds faults_between_requests "all(.[] | select(.code == $code); .message == \"$text\")"
done

# What the reading passed over or cut, each word at its column (from 0) and
# field; the figures of each no-match's reason with their units; the text
# of each line as typed.
printf '%s\n' '1,50,0,10,15,4GHz,2.55,.031,.0014' '' '# 1,50,0,10,15,4,2.55,.031,.0014' \
  'hello world' "$good GHz" '1,50,,30' '2,200,0,100,1,4,10,.031,.0014' \
  '2,50,0,25,-30,4,9.8,.05,.01' '3,50,50,50,10,4,2.55,.031,.0014' \
  '2,0.02,0,0.03,0,4,2.55,.031,.0014' '2,200,0,100,0,4,2.55,.031,.03' >"$scratch/reading.in"
run_json reading "$scratch/reading.in"
numbered reading 11
holds reading '[.[] | .read | map([.word, .column, .field])] == [
  [["skipped_text", 14, 7]], [["blank_line", 0, null]], [["comment_line", 0, null]],
  [["skipped_text", 0, 1]], [["text_after_ninth_field", 31, null]],
  [["empty_field", 5, 3], ["missing_fields", 8, 5]], [], [], [], [], []]'
holds reading '[.[] | .outcome] == ["no_match", "skipped", "skipped", "rejected", "design",
  "no_match", "no_match", "no_match", "no_match", "no_match", "no_match"]'
holds reading '.[0].request.dielectric_constant == 0 and .[0].reason == "dielectric_not_positive"'
holds reading '.[0].text == "1,50,0,10,15,4GHz,2.55,.031,.0014" and .[4].text[31:] == "GHz"'
# The manual: about 141.4 ohm asked for where the narrowest strip has about
# 117.3 ohm; and its square of -550 that no line has.
holds reading '.[6] | .reason == "no_strip_narrow_enough" and
  (.line_impedance_ohms * 10 | round) == 1414 and (.narrowest_strip_impedance_ohms * 10 | round) == 1173'
holds reading '.[7] | .reason == "no_real_line_impedance" and .line_impedance_squared_ohms_squared == -550'
holds reading '.[8] | .reason == "equal_resistances" and .resistance_ohms == 50'
holds reading '.[5] | .reason == "zero_frequency" and .line_impedance_ohms == 38.72983 and .wavelengths == 0.25'
holds reading '.[9] | .reason == "no_strip_wide_enough" and .widest_strip_width_in >= 256 and
  .widest_strip_impedance_ohms >= .line_impedance_ohms'
holds reading '.[10] | .reason == "negative_width" and .width_below_zero_in < 0 and
  .width_below_zero_in + .thickness_correction_in > 0'

# The schema of every outcome over the scenario requests.
cat "$(dirname "$0")"/../e2e/scenarios/*.in >"$scratch/scenarios.in"
run_json scenarios "$scratch/scenarios.in"
holds scenarios 'all(.[] | select(.outcome != "skipped"); (.request | keys) == ["conductor_thickness_in",
  "conductor_thickness_mm", "dielectric_constant", "frequency_ghz", "network_type", "substrate_thickness_in",
  "substrate_thickness_mm", "za_ohms", "zb_ohms"])'
holds scenarios 'all(.[] | select(.outcome == "design");
  (.network | IN("input", "output", "interstage")) and
  ([.line_impedance_ohms, .electrical_length_deg, .wavelengths, .width_in, .length_in, .width_mm,
    .length_mm, .effective_permittivity, .search_passes, .check.strip_impedance_ohms,
    .check.electrical_length_deg, .check.input_impedance_ohms[], .check.reflection_magnitude,
    .check.return_loss_db, .check.vswr, .check.bandwidth.low_ghz, .check.bandwidth.high_ghz,
    .check.bandwidth.fractional] | all(type == "number")))'
holds scenarios 'all(.[] | select(.outcome | IN("no_match", "rejected", "skipped"));
  (.reason | test("^[a-z_]+$")) and (.message | length > 0))'
holds scenarios 'all(.[] | select(.outcome == "fault"); .message | length > 0)'
holds scenarios '[.[].outcome] | unique == ["design", "fault", "no_match", "rejected", "skipped"]'

holds scenarios 'all(.[] | select(.outcome == "no_match"); .single_stub |
  (.reason == null or (.reason | test("^[a-z_]+$"))) and (.solutions | type == "array"))'

# The single-stub network of a no match, end to end: the textbook FET's input
# and output at 4 GHz, four solutions each on 50 ohm strips, every one at
# least 40 dB under the board model with the design frequency in its band,
# the recommended one the shortest total line; with --stub-impedance the
# line and stub take that impedance, or a word says that it cannot reach.
printf '%s\n' 1,50,0,4.413,-26.755,4,2.55,.031,.0014 2,50,0,12.630,-83.426,4,2.55,.031,.0014 \
  3,1,100,50,0,4,2.55,.031,.0014 >"$scratch/stub.in"
run_json single_stub "$scratch/stub.in"
holds single_stub 'all(.[0, 1]; .outcome == "no_match" and .single_stub.reason == null and
  .single_stub.line_impedance_ohms == 50 and (.single_stub.solutions | length) == 4 and
  all(.single_stub.solutions[]; .board.check.return_loss_db >= 40 and
    .board.check.bandwidth.low_ghz < 4 and .board.check.bandwidth.high_ghz > 4 and
    .board.line_width_mm == .board.stub_width_mm and
    (.board.line_length_mm / .board.line_length_in - 25.4 | fabs) < 1e-12) and
  ([.single_stub.solutions[] | .position_wavelengths + .stub_wavelengths] | index(min)) ==
    .single_stub.recommended)'
holds single_stub '[.[0, 1].single_stub.solutions[].stub] == ["open", "short", "open", "short",
  "open", "short", "open", "short"]'
holds single_stub '.[2].single_stub | .line_impedance_chosen and .line_impedance_ohms > 50'
run_json single_stub_set "$scratch/stub.in" --stub-impedance 75
holds single_stub_set 'all(.[0, 1]; .single_stub.line_impedance_ohms == 75 and
  .single_stub.stub_impedance_ohms == 75 and all(.single_stub.solutions[];
    .board.check.return_loss_db >= 40))'
holds single_stub_set '.[2].single_stub | .reason == "out_of_reach" and .solutions == [] and
  .recommended == null and (.line_impedance_chosen | not)'

# A closed standard output ends the program quietly, long before the end of
# its input.
awk -v r="$good" 'BEGIN { for (i = 0; i < 200000; i++) print r }' >"$scratch/big.in"
"$program" --json <"$scratch/big.in" 2>"$scratch/closed.err" | head -n 1 >"$scratch/first.json"
status=${PIPESTATUS[0]}
[[ $status = 0 || $status = 141 ]] || fail "closed output: exit status $status"
[ -s "$scratch/closed.err" ] && fail "closed output: standard error: $(head -c 200 "$scratch/closed.err")"
jq -e '.line == 1 and .outcome == "design"' "$scratch/first.json" >/dev/null ||
  fail "closed output: first line '$(head -c 100 "$scratch/first.json")'"

# One line in, one answer out, while the input stays open: the answer is
# flushed before the program waits for the next line.
mkfifo "$scratch/requests"
"$program" --json <"$scratch/requests" >"$scratch/answers.json" &
program_pid=$!
exec 3>"$scratch/requests"
answers_after() {  # waits up to 10 s for n answer lines
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(wc -l <"$scratch/answers.json")" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "no answer $1 while the input stays open"
  return 1
}
echo "$good" >&3
answers_after 1
echo "4" >&3
answers_after 2
exec 3>&-
wait "$program_pid"
status=$?
[ "$status" = 0 ] || fail "interactive pipe: exit status $status"
out=$scratch/answers.json
holds interactive_pipe '[.[].outcome] == ["design", "rejected"]'

((failures == 0)) || exit 1
echo "ok: --json on every byte, empty, long and unended lines, faults, reading, closed output, a pipe"
