#!/usr/bin/env bash
# The manual formats with no warning from man, groff or tbl.
# Usage: manual_warnings_test.sh MANUAL
set -uo pipefail
manual=$1
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
status=$?
if [[ $status -ne 0 || -n $warnings ]]; then
  echo "FAIL: man --warnings -l $manual (status $status):"
  echo "$warnings"
  exit 1
fi
echo "ok: $manual formats without warnings"
