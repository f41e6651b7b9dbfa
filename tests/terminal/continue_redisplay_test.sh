# Ctrl+Z and fg in the middle of a line: the shell has written over the
# screen, so the program shows its prompt and the line typed so far again on
# a line of its own, the cursor after them, and the line goes on from there.
# Continued with bg first, it shows nothing until fg gives it the terminal.
source "$(dirname "$0")/tmux_harness.sh"

half_line="ENTER DATA? 2,200,0,100"

cursor_line() {
  local y
  y=$(tmx display-message -p -t test '#{cursor_y}')
  screen | sed -n "$((y + 1))p" | sed 's/ *$//'
}

# After the continue: the half line last on the screen, the cursor after it;
# the rest of the line then gives the design of the whole line.
check_redisplay_and_finish() {
  wait_for_screen "$1" || return
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(cursor_line)" = "$half_line" ] && break
    sleep 0.05
  done
  [ "$(cursor_line)" = "$half_line" ] || fail "cursor line '$(cursor_line)', not '$half_line'"
  local x
  x=$(tmx display-message -p -t test '#{cursor_x}')
  [ "$x" = "${#half_line}" ] || fail "cursor at column $x, not ${#half_line}"
  # Once as typed, once again below the shell's lines.
  [ "$(screen | grep -cxF "$half_line")" = 2 ] || fail "the half line is not shown exactly twice"
  tmx send-keys -t test ",0,4,2.55,.031,.0014" Enter
  wait_for_screen "IMPEDANCE       =        141.4213562011719          OHMS" || return
  wait_for_screen "LENGTH          =        .5352730751037598          IN." || return
  screen | grep -qxF "ENTER DATA? 2,200,0,100,0,4,2.55,.031,.0014" ||
    fail "the finished line is not the line as typed"
}

start_shell_and_program() {
  start_pane env PS1='$ ' bash --norc --noprofile -i
  wait_for_screen '$' || return
  tmx send-keys -t test "$program" Enter
  wait_for_screen "ENTER DATA?" || return
  tmx send-keys -t test "2,200,0,100"
  wait_for_screen "$half_line"
}

echo "--- half a line, Ctrl+Z, fg"
if start_shell_and_program; then
  tmx send-keys -t test C-z
  if wait_for_screen "Stopped"; then
    tmx send-keys -t test "fg" Enter
    check_redisplay_and_finish "$program"
  fi
fi

echo "--- half a line, Ctrl+Z, bg (nothing shown), fg"
if start_shell_and_program; then
  tmx send-keys -t test C-z
  if wait_for_screen "Stopped"; then
    program_pid=$(ps -o pid= --ppid "$(tmx display-message -p -t test '#{pane_pid}')" | head -n 1)
    tmx send-keys -t test "bg" Enter
    # Running on in the background, it reads the keyboard and is stopped there.
    wait_for_screen "$program &"
    wait_for_stopped $program_pid
    sleep 0.3
    [ "$(screen | grep -cF "$half_line")" = 1 ] || fail "the line was shown again from the background"
    tmx send-keys -t test "fg" Enter
    check_redisplay_and_finish "$program"
  fi
fi

report
