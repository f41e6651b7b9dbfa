# Every signal that ends the program leaves the terminal exactly as it was,
# and the exit status is the signal's own.
source "$(dirname "$0")/tmux_harness.sh"

for row in "${ending_signals[@]}"; do
  IFS='|' read -r name how status <<<"$row"
  echo "--- $name"
  start_recorded_run "$key_echo"
  wait_for_screen "KEYS?" || continue
  before=$(cat "$work/before")
  wait_for_settings different "$before" || continue
  check_raw_settings
  read -r kind what <<<"$how"
  if [ "$kind" = key ]; then tmx send-keys -t test "$what"; else kill -"$what" "$run_pid"; fi
  wait_for_file "$work/status" || continue
  [ "$(cat "$work/status")" = "$status" ] || fail "$name: exit status $(cat "$work/status"), not $status"
  wait_for_file "$work/after" || continue
  [ "$(cat "$work/after")" = "$before" ] || fail "$name: settings after $(cat "$work/after"), before $before"
done

report
