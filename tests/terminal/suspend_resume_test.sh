# Ctrl+Z gives the terminal back as it was while the program is stopped; on
# continuing the keyboard is raw again and the keys go on where they were.
source "$(dirname "$0")/tmux_harness.sh"

# Ends a recorded run with Ctrl+C and checks the settings it leaves. After a
# fg, bash leaves its loop when the job dies of SIGINT and keeps the stale
# status of the stop, so the status is checked only for a run without one.
interrupt_and_check() {
  tmx send-keys -t test C-c
  wait_for_file "$work/after" || return
  kill -0 "$run_pid" 2>/dev/null && fail "still running after Ctrl+C"
  if [ "${1:-}" != after-fg ]; then
    [ "$(cat "$work/status")" = 130 ] || fail "exit status $(cat "$work/status"), not 130"
  fi
  [ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
}

echo "--- Ctrl+Z, fg, Ctrl+C"
start_recorded_run jobs "$key_echo"
if wait_for_screen "KEYS?"; then
  before=$(cat "$work/before")
  tmx send-keys -t test a
  wait_for_screen "KEYS? [97]"
  tmx send-keys -t test C-z
  wait_for_stopped "$run_pid"
  wait_for_settings same "$before"
  touch "$work/continue"
  wait_for_settings different "$before" && check_raw_settings
  tmx send-keys -t test b
  wait_for_screen "KEYS? [97][98]"
  interrupt_and_check after-fg
fi

echo "--- Ctrl+Z with no shell to resume the program: it goes on, raw"
start_recorded_run "$key_echo"
if wait_for_screen "KEYS?"; then
  before=$(cat "$work/before")
  tmx send-keys -t test C-z
  tmx send-keys -t test b
  wait_for_screen "KEYS? [98]"
  check_raw_settings
  interrupt_and_check
fi

echo "--- Ctrl+Z and fg in an interactive shell"
start_pane env PS1='$ ' bash --norc --noprofile -i
if wait_for_screen '$'; then
  tmx send-keys -t test "stty -g >$work/before; $key_echo; stty -g >$work/after" Enter
  wait_for_screen "KEYS?"
  tmx send-keys -t test a
  wait_for_screen "KEYS? [97]"
  tmx send-keys -t test C-z
  wait_for_screen "Stopped"
  tmx send-keys -t test "fg" Enter
  # Raw again: the key shows at once, with no echo of its own and no Enter.
  tmx send-keys -t test b
  wait_for_screen "[98]"
  screen | grep -qF "b[98]" && fail "the key was echoed by the terminal after fg"
  # A stop from outside: the shell puts back its own settings, fg continues
  # the program, which makes the keyboard raw again.
  echo_pid=$(ps -o pid= --ppid "$(tmx display-message -p -t test '#{pane_pid}')" | head -n 1)
  kill -STOP $echo_pid
  wait_for_screen "Stopped"
  tmx send-keys -t test "fg" Enter
  tmx send-keys -t test c
  wait_for_screen "[99]"
  tmx send-keys -t test C-c
  if wait_for_file "$work/after"; then
    [ "$(cat "$work/after")" = "$(cat "$work/before")" ] ||
      fail "settings after $(cat "$work/after"), before $(cat "$work/before")"
  fi
fi

report
