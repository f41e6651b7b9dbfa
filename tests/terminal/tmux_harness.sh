# Shared by the terminal tests: a private tmux server with one 80 x 25 pane,
# bounded waits, and the terminal settings read from outside the pane.
# Sourced with the program path as $1; the key echo tool is built next to it.
set -u

program=$1
key_echo=$(dirname "$program")/msmatch_key_echo
work=$(mktemp -d)
runs=0
socket=msmatch-test-$$-$runs
failures=0

tmx() { tmux -L "$socket" -f /dev/null "$@"; }

# Ends the current server and removes its socket.
stop_server() {
  tmx kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}

finish() {
  stop_server
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Starts a fresh server whose one pane runs the command.
start_pane() {
  stop_server
  runs=$((runs + 1))
  socket=msmatch-test-$$-$runs
  tmx new-session -d -x 80 -y 25 -s test "$@" || { echo "FAIL: tmux did not start"; exit 1; }
  pane_tty=$(tmx display-message -p -t test '#{pane_tty}')
}

screen() { tmx capture-pane -p -t test 2>/dev/null; }

# Waits up to 5 s for the text on the screen.
wait_for_screen() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "not on the screen after 5 s: '$1'"
  screen | sed 's/^/  | /'
  return 1
}

# Waits up to 5 s for a file with content.
wait_for_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  fail "no $(basename "$1") after 5 s"
  return 1
}

# Waits up to 5 s until the settings of the pane's terminal (read from
# outside) satisfy the test: "same" or "different" compared with $2.
wait_for_settings() {
  local i now
  for ((i = 0; i < 100; i++)); do
    now=$(stty -F "$pane_tty" -g 2>/dev/null)
    if [ "$1" = same ] && [ "$now" = "$2" ]; then return 0; fi
    if [ "$1" = different ] && [ -n "$now" ] && [ "$now" != "$2" ]; then return 0; fi
    sleep 0.05
  done
  fail "terminal settings not $1 after 5 s: $now (before: $2)"
  return 1
}

# The raw settings of the program: no echo, no line editing, no CR to LF, no
# flow control, signal keys kept, output processing as before.
check_raw_settings() {
  local all words
  all=$(stty -F "$pane_tty" -a 2>/dev/null)
  for words in -icanon -echo -icrnl -ixon isig opost; do
    grep -qE -- "(^| )$words( |$)" <<<"$all" || fail "raw settings lack $words"
  done
}

# Waits up to 5 s for a process to be stopped.
wait_for_stopped() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = T ] && return 0
    sleep 0.05
  done
  fail "process $1 not stopped after 5 s"
  return 1
}

# A pane that runs one command in the foreground of a non-interactive shell,
# which neither saves nor restores terminal settings itself, and survives the
# signals the command gets: it records the settings before and after, the
# command's pid and its exit status. With "jobs" first, the shell has job
# control: the command runs in a process group of its own, and once it has
# stopped the shell resumes it with fg when the file "continue" appears.
# Without, the command shares the process group of the pane's session leader,
# an orphaned group, in which Ctrl+Z has no stop to make. Once the settings
# after are recorded, an interactive shell takes the pane, so that
# check_prompt can show that the terminal is usable again.
start_recorded_run() {
  local job_control=+m
  if [ "$1" = jobs ]; then job_control=-m; shift; fi
  rm -f "$work/before" "$work/after" "$work/pid" "$work/status" "$work/continue"
  cat >"$work/run.sh" <<RUN
set $job_control
ulimit -c 0
trap ':' INT QUIT TSTP
stty -g >"$work/before"
( echo \$BASHPID >"$work/pid"; exec "\$@" )
status=\$?
while [ \$status = 148 ]; do
  until [ -e "$work/continue" ]; do sleep 0.05; done
  rm -f "$work/continue"
  fg >/dev/null
  status=\$?
done
echo \$status >"$work/status"
stty -g >"$work/after"
exec env PS1='$ ' bash --norc --noprofile -i
RUN
  start_pane bash --norc --noprofile "$work/run.sh" "$@"
  wait_for_file "$work/pid" && run_pid=$(cat "$work/pid")
}

# Types a command at the interactive shell that follows a recorded run and
# waits for its output on a line of its own, below the command's echo. Keys
# typed before the prompt shows wait in the terminal for the shell.
check_prompt() {
  local word=alive$RANDOM
  tmx send-keys -t test "echo $word" Enter
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qx -- "$word" && return 0
    sleep 0.05
  done
  fail "the shell prompt does not work: no line '$word'"
  screen | sed 's/^/  | /'
  return 1
}

# The signals that end a run at the terminal: name | how it is sent | exit status.
ending_signals=(
  "Ctrl+C|key C-c|130"
  "Ctrl+\\|key C-\\|131"
  "SIGTERM|kill TERM|143"
  "SIGHUP|kill HUP|129"
)

report() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "passed"
}
