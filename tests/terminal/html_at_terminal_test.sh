# msmatch --html at a terminal, its page going to a file, reads bytes as from
# a pipe as --json does: the terminal keeps its own settings (its line
# editing and echo), the program writes nothing on it, and the end of the
# input (Ctrl+D on an empty line) ends the page and the program with status
# 0 and the settings as before.
source "$(dirname "$0")/tmux_harness.sh"

page=$work/report.html
start_recorded_run bash -c '"$0" --html >"$1"' "$program" "$page"
wait_for_file "$work/before"
before=$(cat "$work/before")
# The terminal's own editing: the erase key takes back the 9 of a typo.
tmx send-keys -t test "1,50,0,10,15,4,2.55,.031,.00149" BSpace Enter
tmx send-keys -t test "4" Enter
# Each section is in the file before the program waits for the next line.
for ((i = 0; i < 100; i++)); do
  grep -q '<section id="line-2"' "$page" 2>/dev/null && break
  sleep 0.05
done
grep -q '<section id="line-2"' "$page" || fail "line 2 not in the page while the input stays open"
[ "$(stty -F "$pane_tty" -g)" = "$before" ] || fail "settings changed while running"
tmx send-keys -t test C-d
wait_for_file "$work/after"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status") after Ctrl+D"
[ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
# Only the terminal's echo of the two typed lines on the screen.
lines=$(screen | head -n 2 | paste -sd'|')
[ "$lines" = "1,50,0,10,15,4,2.55,.031,.0014|4" ] || fail "screen: '$lines'"
grep -q '<section id="line-1" class="design-line">' "$page" || fail "no design of line 1 in the page"
grep -q '<section id="line-2" class="rejected-line">' "$page" || fail "no rejection of line 2 in the page"
[ "$(tail -c 15 "$page" | tr -d '\n')" = "</body></html>" ] || fail "the page is not ended: '$(tail -c 40 "$page")'"
check_prompt
report
