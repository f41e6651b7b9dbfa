#!/usr/bin/env bash
# The sweeping tools on their command line: --help prints the usage and ends
# at once, an option without its value or an unknown one is refused with
# status 2, and neither starts the sweep (which takes minutes).
# Usage: sweep_options_test.sh TOOL...
set -uo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in "$@"; do
  name=$(basename "$tool")
  for help in --help -h; do
    timeout 10 "$tool" "$help" >"$scratch/out" 2>"$scratch/err"
    status=$?
    [[ $status == 0 ]] || fail "$name $help: status $status"
    [[ $(cat "$scratch/out") == "usage: $name [--requests N] [--seed S]" ]] ||
      fail "$name $help: '$(head -c 200 "$scratch/out")', not the usage alone"
    [[ ! -s $scratch/err ]] || fail "$name $help: wrote on standard error"
  done
  for arguments in "--requests" "--seed 3 --requests" "--requests 5 --bogus"; do
    # shellcheck disable=SC2086
    timeout 10 "$tool" $arguments >"$scratch/out" 2>"$scratch/err"
    status=$?
    [[ $status == 2 ]] || fail "$name $arguments: status $status, not 2"
    [[ ! -s $scratch/out ]] || fail "$name $arguments: swept: $(head -c 200 "$scratch/out")"
    grep -q "^usage: $name " "$scratch/err" || fail "$name $arguments: no usage on standard error"
  done
done
((failures == 0)) || exit 1
echo "ok: --help and refused options end the sweeping tools at once"
