#!/usr/bin/env bash
# --stage on files beyond the reader's bounds (4 MiB a file, 64 KiB a line):
# /dev/zero, /dev/urandom, an endless pipe, a 100 MB sparse file, a file and
# a line one byte over. Each is refused with one line naming the bound,
# status 2 and nothing on standard output, and its run's peak memory stays
# under MEMORY_KIB: reading stops at the bound. A file and a line exactly at
# their bounds are read. MEMORY_KIB 0 leaves the memory unmeasured (the
# sanitizers' allocator holds on to memory and maps terabytes of shadow).
# Usage: file_bounds_test.sh PROGRAM PEAK_MEMORY TOUCHSTONE_FILES MEMORY_KIB
set -uo pipefail
program=$1
peak_memory=$2
files=$3
memory_kib=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

board=(--frequency 4 --substrate 2.55,0.031,0.0014 --json)
largest=$((4 * 1024 * 1024))
longest=$((64 * 1024))

# Runs the stage on FILE, its standard input from INPUT; sets $status, the
# output in $scratch/out and err, the peak in $peak (KiB). A run that
# reads without end is cut off, and a measured one has 1 GiB of address
# space, so that a fault here cannot take the machine's memory.
run() {  # file, input
  (
    ((memory_kib > 0)) && ulimit -v 1048576
    timeout 30 "$peak_memory" "$scratch/peak" "$program" --stage "$1" "${board[@]}" \
      <"$2" >"$scratch/out" 2>"$scratch/err"
  )
  status=$?
  peak=$(cat "$scratch/peak" 2>/dev/null || echo unmeasured)
}

refused() {  # name, file, expected start of the message[, input]
  run "$2" "${4:-/dev/null}"
  [[ $status == 2 ]] || fail "$1: status $status, $(head -c 200 "$scratch/err")"
  [[ -s $scratch/out ]] && fail "$1: wrote on standard output"
  [[ $(wc -l <"$scratch/err") == 1 && $(cat "$scratch/err") == "$3"* ]] ||
    fail "$1: '$(head -c 200 "$scratch/err")', not '$3...'"
  if ((memory_kib > 0)); then
    [[ $peak =~ ^[0-9]+$ ]] && ((peak <= memory_kib)) ||
      fail "$1: peak memory $peak KiB, more than $memory_kib KiB"
    echo "$1: peak memory $peak KiB"
  fi
}

# Comment lines of 1 KiB, to make up a file's size.
padding() { yes "!$(printf '%01022d' 0)" | head -c "$1"; }

line_bound="a line longer than $longest bytes (64 KiB), the longest line read"
file_bound="larger than $largest bytes (4 MiB), the largest file read"
refused /dev/zero /dev/zero "msmatch: /dev/zero:1: $line_bound"
# Random bytes end lines now and then: whichever bound comes first.
refused /dev/urandom /dev/urandom "msmatch: /dev/urandom:"
grep -qE '(the longest line|the largest file) read$' "$scratch/err" || fail "/dev/urandom: no bound named"
truncate -s 100M "$scratch/sparse.s2p"
refused "100 MB of one line" "$scratch/sparse.s2p" "msmatch: $scratch/sparse.s2p:1: $line_bound"
# Lines without end through a pipe, where no size is known beforehand.
refused "an endless pipe" /dev/stdin "msmatch: /dev/stdin: $file_bound" <(yes '! a comment')

# A file exactly at the bound is read; one byte more is refused.
cp "$files/fet_ma.s2p" "$scratch/largest.s2p"
padding $((largest - $(stat -c %s "$files/fet_ma.s2p"))) >>"$scratch/largest.s2p"
[[ $(stat -c %s "$scratch/largest.s2p") == "$largest" ]] || fail "the largest file is not $largest bytes"
run "$scratch/largest.s2p" /dev/null
[[ $status == 0 ]] || fail "a file of $largest bytes: status $status, $(head -c 200 "$scratch/err")"
echo '!' >>"$scratch/largest.s2p"
refused "a file over the bound" "$scratch/largest.s2p" "msmatch: $scratch/largest.s2p: $file_bound"

# A comment line of exactly the longest line, its end of line (LF or CR
# LF) not counted, is read; one byte more is refused, with its line.
long=$(printf '!%0*d' $((longest - 1)) 0)
for ending in '\n' '\r\n'; do
  { printf "! first\n$long$ending"; cat "$files/fet_ma.s2p"; } >"$scratch/long.s2p"
  run "$scratch/long.s2p" /dev/null
  [[ $status == 0 ]] || fail "a line of $longest bytes ($ending): status $status, $(head -c 200 "$scratch/err")"
done
{ printf '! first\n%s0\n' "$long"; cat "$files/fet_ma.s2p"; } >"$scratch/long.s2p"
refused "a line over the bound" "$scratch/long.s2p" "msmatch: $scratch/long.s2p:2: $line_bound"

if ((failures > 0)); then exit 1; fi
echo "ok: files beyond the bounds refused at the bound, in bounded memory"
