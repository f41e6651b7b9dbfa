#!/usr/bin/env bash
# The report page in a real browser: headless Chromium renders the page of
# the request file to PNG, in the light theme and in the dark one, and the
# screenshot check finds in each picture one Smith chart per design with the
# markers of Zb and conj(Za) where the chart's mapping puts them.
#
# Chromium comes from Debian's package (tools/build_and_test.sh installs it); set
# MSMATCH_CHROMIUM to use another binary (chromium.sh).
# Usage: browser_test.sh PROGRAM SCREENSHOT_CHECK REQUESTS
set -uo pipefail
program=$1 check=$2 requests=$3

source "$(dirname "${BASH_SOURCE[0]}")/chromium.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$program" --html <"$requests" >"$scratch/report.html" || { echo "FAIL: msmatch --html: status $?"; exit 1; }

# Wide enough for the page at its full size (the pictures at one CSS pixel a
# pixel), tall enough for every section.
window=1000,9000
flags=("${chromium_flags[@]}" --window-size=$window)

# Renders the page into a PNG; a browser that hangs is stopped, and one
# failed start is tried once more, each time with a new empty profile.
screenshot() {  # png, extra flags...
  local png=$1 attempt
  shift
  for attempt in 1 2; do
    rm -rf "$scratch/profile" "$png"
    mkdir "$scratch/profile"
    timeout -k 10 90 "$chromium" "${flags[@]}" "$@" --user-data-dir="$scratch/profile" \
      --screenshot="$png" "file://$scratch/report.html" >"$scratch/chromium.log" 2>&1
    [[ -s $png ]] && return 0
    echo "chromium attempt $attempt made no screenshot (status $?); its last words:"
    tail -n 5 "$scratch/chromium.log"
  done
  return 1
}

for theme in light dark; do
  extra=()
  [[ $theme == dark ]] && extra=(--force-dark-mode)
  if ! screenshot "$scratch/$theme.png" "${extra[@]}"; then
    fail "$theme theme: no screenshot from $chromium"
    continue
  fi
  "$check" "$scratch/$theme.png" "$requests" "$theme" || fail "$theme theme: the screenshot check failed"
done

((failures == 0)) || exit 1
echo "ok: the page in Chromium ($("$chromium" --version 2>/dev/null | head -n 1)), light and dark"
