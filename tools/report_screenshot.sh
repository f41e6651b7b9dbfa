#!/usr/bin/env bash
# Makes the README's picture of the report page, doc/report_screenshot.png:
# the type 1 example of the manual through build/msmatch --html, rendered by
# headless Chromium in the light theme. Run by hand after a change of the
# page's look (not part of the tests).
# Usage: tools/report_screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build}/msmatch
chromium=${MSMATCH_CHROMIUM:-$(command -v chromium || true)}
[[ -x $program ]] || { echo "no $program: build first" >&2; exit 1; }
[[ -n $chromium ]] || { echo "no chromium: apt-get install -y chromium" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo 1,50,0,10,15,4,2.55,.031,.0014 | "$program" --html >"$scratch/report.html"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1
  --user-data-dir="$scratch/profile" --window-size=732,890)
[[ $(id -u) == 0 ]] && flags+=(--no-sandbox)
timeout -k 10 90 "$chromium" "${flags[@]}" --screenshot="$PWD/doc/report_screenshot.png" \
  "file://$scratch/report.html" >/dev/null 2>&1
ls -l doc/report_screenshot.png
