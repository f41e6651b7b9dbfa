# A program stopped with Ctrl+Z is in the shell's hands: "kill %1" ends it,
# and "bg" lets it run on in the background without taking the terminal raw
# there. No signal handler may stop the program again on terminal output,
# and the terminal is left as it was.
source "$(dirname "$0")/tmux_harness.sh"

# Waits up to 5 s for a process to be gone (or a zombie); a process that
# stays is killed, so that the next case starts clean.
wait_for_gone() {
  local i state
  for ((i = 0; i < 100; i++)); do
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ] && return 0
    sleep 0.05
  done
  fail "process $1 still there after 5 s, state $state"
  screen | sed 's/^/  | /'
  kill -KILL "$1" 2>/dev/null
  return 1
}

echo "--- Ctrl+Z, then kill %1 from the interactive shell"
start_pane env PS1='$ ' bash --norc --noprofile -i
if wait_for_screen '$'; then
  rm -f "$work/before" "$work/after"
  tmx send-keys -t test "stty -g >$work/before" Enter
  wait_for_file "$work/before"
  before=$(cat "$work/before")
  tmx send-keys -t test "$program" Enter
  if wait_for_screen "ENTER DATA?"; then
    program_pid=$(ps -o pid= --ppid "$(tmx display-message -p -t test '#{pane_pid}')" | head -n 1)
    wait_for_settings different "$before" && check_raw_settings
    tmx send-keys -t test C-z
    wait_for_stopped $program_pid
    wait_for_screen "Stopped"
    tmx send-keys -t test "kill %1" Enter
    wait_for_gone $program_pid
    tmx send-keys -t test "stty -g >$work/after" Enter
    if wait_for_file "$work/after"; then
      [ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
    fi
    check_prompt
  fi
fi

# A job-control shell that is not interactive, so that nothing but the
# program changes the terminal's settings: it runs the program, sends it to
# the background once Ctrl+Z has stopped it, and brings it back with fg when
# the file "continue" appears. tmux starts its panes with SIGTTIN and SIGTTOU
# ignored, which such a shell passes on; they are put back to their defaults
# first, as at a login terminal, so that the background is the real one.
echo "--- Ctrl+Z, then bg: the terminal stays in its normal mode"
rm -f "$work/before" "$work/after" "$work/pid" "$work/in-background" "$work/continue"
cat >"$work/bg.sh" <<RUN
set -m
ulimit -c 0
trap ':' INT QUIT TSTP
stty -g >"$work/before"
( echo \$BASHPID >"$work/pid"; exec "$program" )
bg >/dev/null
echo bg >"$work/in-background"
until [ -e "$work/continue" ]; do sleep 0.05; done
fg >/dev/null
stty -g >"$work/after"
exec env PS1='$ ' bash --norc --noprofile -i
RUN
start_pane env --default-signal=TTIN,TTOU bash --norc --noprofile "$work/bg.sh"
wait_for_file "$work/pid" && program_pid=$(cat "$work/pid")
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  wait_for_settings different "$before" && check_raw_settings
  tmx send-keys -t test 1,5
  wait_for_screen "ENTER DATA? 1,5"
  tmx send-keys -t test C-z
  wait_for_file "$work/in-background"
  # In the background the program goes on until it reads the keyboard,
  # which stops it; by then it has answered the continue signal.
  wait_for_stopped $program_pid
  now=$(stty -F "$pane_tty" -g)
  [ "$now" = "$before" ] || fail "after bg the settings are $now, before $before"
  touch "$work/continue"
  wait_for_settings different "$before" && check_raw_settings
  # The line being edited is intact: the rest of the request completes it.
  tmx send-keys -t test 0,0,10,15,4,2.55,.031,.0014 Enter
  wait_for_screen "    WIDTH           =        .4154598712921143"
  tmx send-keys -t test C-c
  wait_for_gone $program_pid
  if wait_for_file "$work/after"; then
    [ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
  fi
  check_prompt
fi

report
