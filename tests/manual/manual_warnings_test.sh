#!/usr/bin/env bash
# The manual formats with no warning from man, groff or tbl, both for a UTF-8
# terminal and for one without a locale (an empty environment: man then
# formats for ASCII, where a character without an ASCII form is a warning and
# is left out of the page).
# Usage: manual_warnings_test.sh MANUAL
set -uo pipefail
manual=$1
failures=0
for locale in C.UTF-8 C; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 0 || -n $warnings ]]; then
    echo "FAIL: LC_ALL=$locale man --warnings -l $manual (status $status):"
    echo "$warnings"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1
echo "ok: $manual formats without warnings, in UTF-8 and in ASCII"
