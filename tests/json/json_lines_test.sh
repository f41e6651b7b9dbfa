#!/usr/bin/env bash
# msmatch --json end to end, its output read by jq: every byte value in a
# line, empty lines, an overlong line, no last line end, faults between good
# requests, a closed standard output, and each answer visible before the
# program waits for the next line.
# Usage: json_lines_test.sh PROGRAM
set -uo pipefail
program=$1
command -v jq >/dev/null || { echo "FAIL: jq is missing (.ci/run installs it)"; exit 1; }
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
holds every_byte 'all(.[]; (.outcome | IN("design", "no_match", "rejected", "fault")))'
holds every_byte '[.[] | select(.outcome == "design")] | length > 250'

printf '\n\n\n' >"$scratch/empty.in"
run_json empty_lines "$scratch/empty.in"
numbered empty_lines 3
holds empty_lines 'all(.[]; .outcome == "rejected" and .reason == "network_type_out_of_range")'

# 300 characters: the first 255 are the line, as in the dialogue.
printf '%s,%s\n%s\n' "$good" "$(printf '7%.0s' $(seq 269))" "$good" >"$scratch/long.in"
run_json overlong_line "$scratch/long.in"
numbered overlong_line 2
holds overlong_line '.[0].outcome == "design" and (.[0] | del(.line)) == (.[1] | del(.line))'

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

# The schema of every outcome over the scenario requests.
cat "$(dirname "$0")"/../e2e/scenarios/*.in >"$scratch/scenarios.in"
run_json scenarios "$scratch/scenarios.in"
holds scenarios 'all(.[]; (.request | keys) == ["conductor_thickness_in", "dielectric_constant",
  "frequency_ghz", "network_type", "substrate_thickness_in", "za_ohms", "zb_ohms"])'
holds scenarios 'all(.[] | select(.outcome == "design");
  (.network | IN("input", "output", "interstage")) and
  ([.line_impedance_ohms, .electrical_length_deg, .wavelengths, .width_in, .length_in, .width_mm,
    .length_mm, .effective_permittivity, .search_passes, .check.strip_impedance_ohms,
    .check.electrical_length_deg, .check.input_impedance_ohms[], .check.reflection_magnitude,
    .check.return_loss_db, .check.vswr, .check.bandwidth.low_ghz, .check.bandwidth.high_ghz,
    .check.bandwidth.fractional] | all(type == "number")))'
holds scenarios 'all(.[] | select(.outcome == "no_match" or .outcome == "rejected");
  (.reason | test("^[a-z_]+$")) and (.message | length > 0))'
holds scenarios '[.[].outcome] | unique == ["design", "fault", "no_match", "rejected"]'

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
echo "ok: --json on every byte, empty, long and unended lines, faults, closed output, a pipe"
