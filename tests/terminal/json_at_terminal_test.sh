# msmatch --json at a terminal reads bytes as from a pipe: the terminal keeps
# its own settings (its line editing and echo), the program writes nothing
# but the JSON line of each request, and the end of the input (Ctrl+D on an
# empty line) ends it with status 0 and the settings as before.
source "$(dirname "$0")/tmux_harness.sh"

# One answer fills more than the 25 rows: the screen is read with the rows
# that scrolled off its top.
screen() { tmx capture-pane -p -S - -t test 2>/dev/null; }
# The same with the lines that wrapped at column 80 joined again.
joined_screen() { tmx capture-pane -p -J -S - -t test 2>/dev/null; }

start_recorded_run "$program" --json
wait_for_file "$work/before"
before=$(cat "$work/before")
# The terminal's own editing: the erase key takes back the 9 of a typo.
tmx send-keys -t test "1,50,0,10,15,4,2.55,.031,.00149" BSpace Enter
# The text is the line the terminal's editing handed over.
wait_for_screen '{"line":1,"text":"1,50,0,10,15,4,2.55,.031,.0014","read":[],"request":'
[ "$(stty -F "$pane_tty" -g)" = "$before" ] || fail "settings changed while running"
joined_screen | grep -q '^{"line":1,.*"outcome":"design",.*"width_in":0.41545987,.*}$' ||
  fail "not the design of the typed line: $(joined_screen | sed -n 2p)"
# Nothing of the program before its answer: the first screen line is the
# terminal's echo of the typed line.
first=$(screen | head -n 1)
[ "$first" = "1,50,0,10,15,4,2.55,.031,.0014" ] || fail "first screen line: '$first'"
tmx send-keys -t test "0.5" Enter
wait_for_screen '{"line":2,'
tmx send-keys -t test C-d
wait_for_file "$work/after"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status") after Ctrl+D"
[ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
check_prompt
report
