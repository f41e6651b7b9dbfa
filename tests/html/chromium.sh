# Sourced by the browser tests: the Chromium they run, from PATH or
# MSMATCH_CHROMIUM (the test fails without one), and the flags of a quiet
# headless run that every page of theirs is rendered with.
chromium=${MSMATCH_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [[ -z $chromium || ! -x $chromium ]]; then
  echo "FAIL: no chromium on PATH (Debian's package 'chromium', which tools/build_and_test.sh installs; or set MSMATCH_CHROMIUM)"
  exit 1
fi

chromium_flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1)
# Chromium's sandbox refuses to run as root.
if [[ $(id -u) == 0 ]]; then chromium_flags+=(--no-sandbox); fi
