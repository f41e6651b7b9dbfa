#!/usr/bin/env bash
# The report page's layout in a real browser, on a phone and on a desktop:
# headless Chromium lays the page of the request file and of the README's
# examples out in frames 420 and 1000 px wide, the page of a third of the
# JSON tests' generated sweep (some 400 designs) in one 1000 px wide, and a
# two-stage amplifier's page, with its plots, at 420 and 1200 px; a
# script in the page that holds the frames reads the boxes laid out
# (layout_probe.js): no picture over a table, the pictures under the tables
# on the phone and the Smith chart beside them on the desktop, no sideways
# scrolling, every text of a picture rendered at 10 px or more and inside
# the page, and the Smith chart's labels clear of each other and of the
# grid's values in the fonts the browser really has.
#
# Chromium draws no window narrower than 500 px, so the phone is a frame;
# the page of the frames may read them, files beside it, with
# --allow-file-access-from-files.
# Usage: layout_test.sh PROGRAM TESTS_DIR
set -uo pipefail
program=$1 tests=$2

source "$(dirname "${BASH_SOURCE[0]}")/chromium.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The README's requests beside the test's own, and a design typed with the
# longest line the reader takes, 255 characters without a blank: it wraps,
# it does not widen the page.
long_line="1,50,0,10,15,4,2.55,.031,.0014$(printf 'x%.0s' {1..225})"
{ cat "$tests/html/report_requests.txt"; printf '%s\n' 2,200,0,100,0,4,2.55,.031,.0014 "$long_line"; } |
  "$program" --html >"$scratch/report.html" || { echo "FAIL: msmatch --html: status $?"; exit 1; }
# Every third line of the sweep: some 400 designs of every kind, which the
# browser lays out in seconds.
bash "$tests/json/generate_requests.sh" | awk 'NR % 3 == 1' | "$program" --html >"$scratch/sweep.html" ||
  { echo "FAIL: msmatch --html of the sweep: status $?"; exit 1; }
# A two-stage amplifier's page, with the plots of its whole amplifier.
"$program" --stage "$tests/touchstone/fet_ma.s2p" --stage "$tests/touchstone/fet_db.s2p" \
  --frequency 4 --substrate 2.55,0.031,0.0014 --html >"$scratch/stage.html" ||
  { echo "FAIL: msmatch --stage --html: status $?"; exit 1; }
cp "$tests/html/layout_probe.js" "$scratch/"
frames=("report.html 420" "report.html 1000" "sweep.html 1000" "stage.html 420" "stage.html 1200")
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><pre id="result"></pre>'
  for frame in "${frames[@]}"; do
    read -r page width <<<"$frame"
    echo "<iframe src=\"$page\" width=\"$width\" height=\"800\"></iframe>"
  done
  echo '<script src="layout_probe.js"></script></body></html>'
} >"$scratch/frames.html"

flags=("${chromium_flags[@]}" --window-size=1100,900 --allow-file-access-from-files)

# A browser that hangs is stopped, and one failed start is tried once more,
# each time with a new empty profile.
for attempt in 1 2; do
  rm -rf "$scratch/profile"
  mkdir "$scratch/profile"
  timeout -k 10 120 "$chromium" "${flags[@]}" --user-data-dir="$scratch/profile" \
    --dump-dom "file://$scratch/frames.html" >"$scratch/dom.html" 2>"$scratch/chromium.log"
  grep -q '^ok at \|FAIL' "$scratch/dom.html" && break
  echo "chromium attempt $attempt wrote no result; its last words:"
  tail -n 5 "$scratch/chromium.log"
done

result=$(sed -n '/<pre id="result">/,/<\/pre>/p' "$scratch/dom.html" |
  sed -e 's/<[^>]*>//g' -e 's/&quot;/"/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g')
echo "$result"
if [[ $(grep -c '^ok at ' <<<"$result") != "${#frames[@]}" ]] || grep -q FAIL <<<"$result"; then
  echo "FAIL: the layout check did not pass in every frame"
  exit 1
fi
echo "ok: the page laid out in Chromium ($("$chromium" --version 2>/dev/null | head -n 1))"
