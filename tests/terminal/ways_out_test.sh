# Every way the program itself can end at a terminal: after each one the
# terminal's settings equal those before the program started, the exit status
# is the one that way calls for, and a shell typed at afterwards works.
source "$(dirname "$0")/tmux_harness.sh"

# Ends a recorded run of the program, then checks status, settings and prompt.
# Status "-": not checked (after fg the recording shell keeps the stale status
# of the stop).
check_way_out() {
  local name=$1 status=$2
  wait_for_file "$work/after" || return
  kill -0 "$run_pid" 2>/dev/null && fail "$name: still running"
  if [ "$status" != - ]; then
    [ "$(cat "$work/status")" = "$status" ] || fail "$name: exit status $(cat "$work/status"), not $status"
  fi
  [ "$(cat "$work/after")" = "$before" ] || fail "$name: settings after $(cat "$work/after"), before $before"
  check_prompt
}

# name | how it ends | exit status
cases=("fault stop|type 1E39|0" "${ending_signals[@]}")

for row in "${cases[@]}"; do
  IFS='|' read -r name how status <<<"$row"
  echo "--- $name"
  start_recorded_run "$program"
  wait_for_screen "ENTER DATA?" || continue
  before=$(cat "$work/before")
  wait_for_settings different "$before" || continue
  check_raw_settings
  read -r kind what <<<"$how"
  case $kind in
    type) tmx send-keys -t test "$what" Enter ;;
    key) tmx send-keys -t test "$what" ;;
    kill) kill -"$what" "$run_pid" ;;
  esac
  check_way_out "$name" "$status"
  [ "$kind" = type ] && { screen | grep -qF "Error 6  at pgm-ctr: 100" || fail "no fault report"; }
done

echo "--- Ctrl+Z, fg, Ctrl+C"
start_recorded_run jobs "$program"
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  tmx send-keys -t test 1,5
  wait_for_screen "ENTER DATA? 1,5"
  tmx send-keys -t test C-z
  wait_for_stopped "$run_pid"
  wait_for_settings same "$before"
  touch "$work/continue"
  wait_for_settings different "$before" && check_raw_settings
  # The line being edited is intact: the rest of the request completes it.
  tmx send-keys -t test 0,0,10,15,4,2.55,.031,.0014 Enter
  wait_for_screen "    WIDTH           =        .4154598712921143"
  tmx send-keys -t test C-c
  check_way_out "Ctrl+Z, fg, Ctrl+C" -
fi

# The end of the input at a terminal is its hang-up. The program reads a
# second pane's terminal, which is not its controlling terminal (so no
# SIGHUP comes with the hang-up); closing that pane hangs it up. The program
# must see the end of its input and end with status 0, writing the closing
# line break. The hung-up terminal is gone with its pane, so its settings
# cannot be read afterwards; the program's own terminal must be as before.
echo "--- end of input: the keyboard's terminal hung up"
start_recorded_run bash -c 'until [ -s "$1" ]; do sleep 0.05; done; exec "$0" <"$(cat "$1")"' \
  "$program" "$work/keyboard"
keyboard_pane=$(tmx split-window -d -P -F '#{pane_id}' -t test "sleep 600")
keyboard_tty=$(tmx display-message -p -t "$keyboard_pane" '#{pane_tty}')
keyboard_before=$(stty -F "$keyboard_tty" -g)
echo "$keyboard_tty" >"$work/keyboard"
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  saved_tty=$pane_tty pane_tty=$keyboard_tty
  wait_for_settings different "$keyboard_before" && check_raw_settings
  pane_tty=$saved_tty
  tmx kill-pane -t "$keyboard_pane"
  check_way_out "hang-up" 0
  [ "$(screen | grep -c 'ENTER DATA?')" = 1 ] || fail "hang-up: more than one prompt"
fi

report
