#!/usr/bin/env bash
# The command line as a user meets it: the options' output streams and exit
# statuses, and a refused argument that starts no dialogue.
# Usage: command_line_test.sh PROGRAM
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
printf '1,50,0,10,15,4,2.55,.031,.0014\n' >"$scratch/request"

# Runs the program with the given arguments and an input that would be a
# request, so that a dialogue started by mistake shows in the output.
run() {
  # From a file, not a pipe: an option that never reads its input must not
  # make the writer of a pipe die of SIGPIPE and colour the status.
  "$program" "$@" <"$scratch/request" >"$scratch/out" 2>"$scratch/err"
  status=$?
}

run --help
[[ $status -eq 0 ]] || fail "--help: status $status"
[[ $(head -n 2 "$scratch/out") == 'Usage: msmatch [--board | --json | --html | --csv | --help | --version]'$'\n''               [--stub-impedance OHMS] [FILE...]' ]] || fail "--help: no usage line"
[[ ! -s $scratch/err ]] || fail "--help wrote to standard error"
! grep -q 'ENTER DATA' "$scratch/out" || fail "--help started the dialogue"

run --version
[[ $status -eq 0 ]] || fail "--version: status $status"
grep -Eqx 'msmatch [0-9]+\.[0-9]+\.[0-9]+' "$scratch/out" || fail "--version: '$(cat "$scratch/out")'"
[[ $(wc -l <"$scratch/out") -eq 1 ]] || fail "--version: more than one line"
[[ ! -s $scratch/err ]] || fail "--version wrote to standard error"

# The short options say what the long ones say.
for pair in "-h --help" "-V --version"; do
  read -r short long <<<"$pair"
  run "$long"
  cp "$scratch/out" "$scratch/long"
  run "$short"
  [[ $status -eq 0 ]] || fail "$short: status $status"
  cmp -s "$scratch/out" "$scratch/long" || fail "$short does not answer as $long"
done

# Files are read in turn, as the same bytes piped would be.
cat "$scratch/request" "$scratch/request" | "$program" >"$scratch/piped"
run "$scratch/request" "$scratch/request"
[[ $status -eq 0 ]] || fail "two files: status $status"
cmp -s "$scratch/out" "$scratch/piped" || fail "two files: not the output of their bytes piped"
[[ $(grep -c 'ENTER DATA' "$scratch/out") -eq 3 ]] || fail "two files: not two requests and the last prompt"

# A file that cannot be read: one line naming it, nothing started.
run "$scratch/request" "$scratch/missing"
[[ $status -eq 2 ]] || fail "missing file: status $status, not 2"
[[ ! -s $scratch/out ]] || fail "missing file: wrote to standard output"
[[ $(cat "$scratch/err") == "msmatch: $scratch/missing: No such file or directory" ]] ||
  fail "missing file: '$(cat "$scratch/err")'"

for argument in -v --verbose -x; do
  run "$argument"
  [[ $status -eq 2 ]] || fail "$argument: status $status, not 2"
  [[ ! -s $scratch/out ]] || fail "$argument: wrote to standard output"
  [[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "$argument: not one line on standard error"
  grep -qF -- "'$argument'" "$scratch/err" || fail "$argument: not named in '$(cat "$scratch/err")'"
  grep -qF -- "--help" "$scratch/err" || fail "$argument: no pointer to --help"
done

# A stub impedance that is no impedance, or with no front end that shows the
# stub: refused on one line, nothing started.
for arguments in "--json --stub-impedance abc" "--html --stub-impedance -1" \
  "--board --stub-impedance" "--stub-impedance 75" "--csv --stub-impedance=75"; do
  read -ra words <<<"$arguments"
  run "${words[@]}"
  [[ $status -eq 2 ]] || fail "$arguments: status $status, not 2"
  [[ ! -s $scratch/out ]] || fail "$arguments: wrote to standard output"
  [[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "$arguments: not one line on standard error"
  grep -qF -- "--stub-impedance" "$scratch/err" || fail "$arguments: '$(cat "$scratch/err")'"
done
run --json --stub-impedance 75
[[ $status -eq 0 ]] || fail "--json --stub-impedance 75: status $status"

# Two front ends at once: refused, nothing started.
run --json --html
[[ $status -eq 2 ]] || fail "--json --html: status $status, not 2"
[[ ! -s $scratch/out ]] || fail "--json --html: wrote to standard output"
grep -qF -- "--json and --html exclude each other" "$scratch/err" || fail "--json --html: '$(cat "$scratch/err")'"

((failures == 0)) || exit 1
echo "ok: --help, --version, -h, -V, input files, refused arguments, stub impedances and front ends"
