# The ends the program does not choose: a fatal signal (which should never
# come, but may), standard output that cannot be written and a terminal that
# cannot be read. Each leaves the terminal exactly as it was, with the exit
# status that end calls for, and a shell typed at afterwards works.
source "$(dirname "$0")/tmux_harness.sh"

check_end() {  # name, exit status
  wait_for_file "$work/after" || return
  kill -0 "$run_pid" 2>/dev/null && fail "$1: still running"
  [ "$(cat "$work/status")" = "$2" ] || fail "$1: exit status $(cat "$work/status"), not $2"
  [ "$(cat "$work/after")" = "$before" ] || fail "$1: settings after $(cat "$work/after"), before $before"
  check_prompt
}

# signal | exit status (128 + its number)
fatal_signals=("SEGV|139" "BUS|135" "FPE|136" "ILL|132")

for row in "${fatal_signals[@]}"; do
  IFS='|' read -r name status <<<"$row"
  echo "--- SIG$name"
  start_recorded_run "$program"
  wait_for_screen "ENTER DATA?" || continue
  before=$(cat "$work/before")
  wait_for_settings different "$before" || continue
  check_raw_settings
  kill -"$name" "$run_pid"
  check_end "SIG$name" "$status"
done

echo "--- standard output on a full device"
start_recorded_run bash -c 'exec "$0" >/dev/full' "$program"
wait_for_file "$work/status"
before=$(cat "$work/before")
check_end "write error" 1
screen | grep -qxF "msmatch: write error: No space left on device" || fail "no write error line on the screen"

# A background job that ignores SIGTTIN gets EIO when it reads the terminal;
# ignoring SIGTTOU too, it has made the terminal raw from the background.
echo "--- a terminal that cannot be read"
start_recorded_run bash -c 'set -m; trap "" TTIN TTOU; "$0" & wait $!' "$program"
wait_for_file "$work/status"
before=$(cat "$work/before")
check_end "read error" 1
screen | grep -qxF "ENTER DATA? msmatch: read error: Input/output error" ||
  fail "no read error after the prompt on the screen"

report
