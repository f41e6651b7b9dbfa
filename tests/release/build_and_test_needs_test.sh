#!/usr/bin/env bash
# The README's test command on a machine that lacks some of what it needs,
# when it may not install: it names the one command that installs them and
# stops with status 1 before it configures or builds anything. cmake is among
# the hidden commands, so a run that went on could not touch a build tree.
# Usage: build_and_test_needs_test.sh SCRIPT
set -uo pipefail
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A PATH of every command of this one but cmake, jq and tmux.
mkdir "$scratch/bin"
IFS=: read -ra path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
  for command in "$dir"/*; do
    name=${command##*/}
    [[ -x $command && ! -e $scratch/bin/$name ]] || continue
    case $name in cmake | jq | tmux) ;; *) ln -s "$command" "$scratch/bin/$name" ;; esac
  done
done

PATH=$scratch/bin MSMATCH_NO_INSTALL=1 "$script" >"$scratch/out" 2>"$scratch/err"
status=$?
[[ $status -eq 1 ]] || fail "status $status, not 1"
[[ ! -s $scratch/out ]] || fail "wrote to standard output: $(cat "$scratch/out")"
sudo=
[[ $(id -u) -eq 0 ]] || sudo='sudo '
expected="tools/build_and_test.sh: the build and the tests need cmake jq tmux; install them, then run tools/build_and_test.sh again:
    ${sudo}apt-get install -y cmake jq tmux"
[[ $(cat "$scratch/err") == "$expected" ]] ||
  fail "standard error is not the missing packages and their command:"$'\n'"$(cat "$scratch/err")"

((failures == 0)) || exit 1
echo "ok: with cmake, jq and tmux missing, the test command names their one install command and stops"
