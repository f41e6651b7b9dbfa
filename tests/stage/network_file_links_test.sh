#!/usr/bin/env bash
# --touchstone DIR with links and entries planted in DIR by someone else:
# nothing is ever written outside DIR, a link is replaced (with --force) and
# never followed, and an entry that cannot be replaced is refused before any
# file is written, with --force too. No temporary file stays behind.
# Usage: network_file_links_test.sh PROGRAM TOUCHSTONE_FILES
set -uo pipefail
program=$1
files=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

board=(--frequency 4 --substrate 2.55,0.031,0.0014)
stage=(--stage "$files/fet_ma.s2p" --stage "$files/fet_db.s2p" "${board[@]}")
# Two request lines that both have a file.
printf '%s\n' '1,50,0,10,15,4,2.55,.031,.0014' '2,50,0,100,90,4,2.55,.031,.0014' >"$scratch/lines.txt"

# A fresh DIR beside a victim file outside it; sets $dir.
fresh() {
  rm -rf "$scratch/t" "$scratch/victim.txt" "$scratch/made.txt"
  mkdir "$scratch/t"
  echo victim >"$scratch/victim.txt"
  dir=$scratch/t
}

# Runs the program on the two request lines, or as a stage, with the
# arguments given; sets $status, the output in $scratch/out and err. A run
# that opened a planted fifo would wait for a reader: it is cut off.
run_lines() {
  timeout 20 "$program" --json --touchstone "$dir" "$@" <"$scratch/lines.txt" >"$scratch/out" 2>"$scratch/err"
  status=$?
}
run_stage() {
  timeout 20 "$program" "${stage[@]}" --touchstone "$dir" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
  status=$?
}

# What must hold after every run: the victim as it was, nothing made
# outside DIR, no temporary file left in DIR.
outside_untouched() {
  [[ $(cat "$scratch/victim.txt") == victim ]] || fail "$1: the victim outside DIR was written"
  [[ -e $scratch/made.txt ]] && fail "$1: a file was made outside DIR"
  local left
  left=$(find "$dir" -mindepth 1 -maxdepth 1 ! -name 'line-*.s2p' ! -name 'stage-*.s2p')
  [[ -z $left ]] || fail "$1: left in DIR: $left"
}

refused_before_writing() {  # name, expected start of the one message
  [[ $status == 2 ]] || fail "$1: status $status"
  [[ -s $scratch/out ]] && fail "$1: answered on standard output"
  [[ $(wc -l <"$scratch/err") == 1 && $(cat "$scratch/err") == "$2"* ]] ||
    fail "$1: '$(cat "$scratch/err")', not '$2...'"
}

# A link to the victim, and a dangling link to where a file would be made,
# with and without --force, for request lines and for a stage.
for file in lines:line-1.s2p stage:stage-input.s2p stage:stage-amplifier.s2p; do
  how=${file%%:*}
  name=${file#*:}
  for target in ../victim.txt ../made.txt; do
    case=$name:$target
    fresh
    ln -s "$target" "$dir/$name"
    run_$how
    refused_before_writing "$case without --force" "msmatch: $dir/$name exists; --force overwrites it"
    outside_untouched "$case without --force"
    [[ -L $dir/$name ]] || fail "$case without --force: the link is gone"
    run_$how --force
    [[ $status == 0 ]] || fail "$case --force: status $status, $(cat "$scratch/err")"
    outside_untouched "$case --force"
    [[ -f $dir/$name && ! -L $dir/$name ]] || fail "$case --force: the link was not replaced by a file"
    grep -q '^# GHz S RI R 50$' "$dir/$name" || fail "$case --force: $name is not the network's file"
  done
done

# A file replaced with --force keeps nothing of what it held.
fresh
printf 'old\n%.0s' {1..5000} >"$dir/line-2.s2p"
run_lines --force
[[ $status == 0 ]] && ! grep -q '^old$' "$dir/line-2.s2p" || fail "--force over a longer file: not replaced"
outside_untouched "replaced file"

# An entry that cannot be replaced, with --force: refused before line 1 (or
# the stage's first file) is written, for the request lines whether or not
# the run reaches that line.
for entry in line-2.s2p line-7.s2p stage-output.s2p stage-amplifier.s2p; do
  fresh
  mkdir "$dir/$entry"
  if [[ $entry == stage-* ]]; then run_stage --force; else run_lines --force; fi
  refused_before_writing "directory $entry with --force" "msmatch: $dir/$entry"
  [[ -e $dir/line-1.s2p || -e $dir/stage-input.s2p ]] && fail "directory $entry: a file was written first"
  [[ -d $dir/$entry ]] || fail "directory $entry: removed"
  outside_untouched "directory $entry"
done
fresh
mkfifo "$dir/line-1.s2p"
run_lines --force
refused_before_writing "a fifo line-1.s2p with --force" "msmatch: $dir/line-1.s2p"
outside_untouched "fifo"

# DIR given as a link is the user's own choice: it is followed.
fresh
ln -s t "$scratch/t-link"
dir=$scratch/t-link
run_lines
[[ $status == 0 && -s $scratch/t/line-1.s2p ]] || fail "DIR as a link: status $status, $(cat "$scratch/err")"

if ((failures > 0)); then exit 1; fi
echo "ok: nothing written outside DIR, links replaced not followed, entries refused before writing"
