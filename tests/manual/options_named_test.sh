#!/usr/bin/env bash
# Every option that 'msmatch --help' lists is named in the README and in the
# manual as man shows it, so that a new option cannot ship undocumented.
# Usage: options_named_test.sh PROGRAM README MANUAL
set -uo pipefail
program=$1 readme=$2 manual=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$program" --help >"$scratch/help" || { echo "FAIL: $program --help"; exit 1; }
LC_ALL=C MANWIDTH=80 man -l "$manual" >"$scratch/manual" 2>/dev/null ||
  { echo "FAIL: man -l $manual"; exit 1; }
# The long options anywhere in the help, the short ones where the help lists
# them ("  -h, --help"), not the options of other commands in its examples.
mapfile -t options < <({
  grep -oE -- '--[[:alpha:]][[:alnum:]-]*' "$scratch/help"
  grep -oE '^ +-[[:alpha:]],' "$scratch/help" | tr -d ' ,'
} | sort -u)
((${#options[@]} >= 10)) || fail "only ${#options[@]} options found in --help: ${options[*]}"

# An option as a word of its own: --json, not --json-lines nor a-json.
named() { grep -qE -- "(^|[^[:alnum:]-])$1([^[:alnum:]-]|$)" "$2"; }
for option in "${options[@]}"; do
  named "$option" "$readme" || fail "the README does not name $option"
  named "$option" "$scratch/manual" || fail "the manual does not name $option"
done
((failures == 0)) || exit 1
echo "ok: the README and the manual name all ${#options[@]} options of --help: ${options[*]}"
