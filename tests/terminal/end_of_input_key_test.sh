# Ctrl+D at a real terminal: on an empty line it ends the dialogue as the end
# of a pipe does (one line break after the prompt, exit status 0, the terminal
# as it was, a shell that answers); after a character it is that character,
# code 4, shown as its glyph, and the dialogue goes on.
source "$(dirname "$0")/tmux_harness.sh"

# Waits up to 5 s for the recorded run to end, then checks its exit status,
# the settings against those before it, and the shell that follows.
check_ended_cleanly() {
  local name=$1
  wait_for_file "$work/after" || return
  kill -0 "$run_pid" 2>/dev/null && fail "$name: still running"
  [ "$(cat "$work/status")" = 0 ] || fail "$name: exit status $(cat "$work/status"), not 0"
  [ "$(cat "$work/after")" = "$before" ] ||
    fail "$name: settings after $(cat "$work/after"), before $before"
}

# The last prompt stays as it was, with nothing typed on it, and exactly one
# line break follows it: the shell's prompt "$" stands on the very next line.
check_one_line_break_after_last_prompt() {
  local name=$1 i shown
  for ((i = 0; i < 100; i++)); do
    shown=$(screen | sed 's/ *$//' | awk '/^ENTER DATA\?/ { last = NR } { line[NR] = $0 }
      END { if (last) print line[last] "|" line[last + 1] }')
    [ "$shown" = 'ENTER DATA?|$' ] && return 0
    sleep 0.05
  done
  fail "$name: the last prompt and the line below it are '$shown', not 'ENTER DATA?|\$'"
  screen | sed 's/^/  | /'
}

echo "--- a request, then Ctrl+D on the empty prompt"
start_recorded_run "$program"
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  wait_for_settings different "$before" && check_raw_settings
  tmx send-keys -t test 1,50,0,10,15,4,2.55,.031,.0014 Enter
  wait_for_screen "    WIDTH           =        .4154598712921143"
  tmx send-keys -t test C-d
  check_ended_cleanly "Ctrl+D on the empty prompt"
  check_one_line_break_after_last_prompt "Ctrl+D on the empty prompt"
  [ "$(screen | grep -c 'ENTER DATA?')" = 2 ] || fail "Ctrl+D: not two prompts on the screen"
  check_prompt
fi

echo "--- Ctrl+D after a character, then on the line erased to empty"
start_recorded_run "$program"
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  wait_for_settings different "$before"
  tmx send-keys -t test 1 C-d 2
  wait_for_screen "ENTER DATA? 1♦2"
  sleep 0.2
  kill -0 "$run_pid" 2>/dev/null || fail "Ctrl+D after a character ended the program"
  [ -e "$work/status" ] && fail "Ctrl+D after a character: the run ended with $(cat "$work/status")"
  tmx send-keys -t test BSpace BSpace BSpace C-d
  check_ended_cleanly "Ctrl+D on a line erased to empty"
  check_one_line_break_after_last_prompt "Ctrl+D on a line erased to empty"
  check_prompt
fi

report
