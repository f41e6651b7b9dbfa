# Keys typed at a real terminal and the keys the program is given: nothing
# echoed by the terminal, Enter as CR, Ctrl+J, Ctrl+S and Ctrl+Q as
# characters, Backspace and Left as Backspace, Esc alone after its delay,
# every other cursor, function or Alt key as one key without a code.
source "$(dirname "$0")/tmux_harness.sh"

start_recorded_run "$key_echo"
if wait_for_screen "KEYS?"; then
  before=$(cat "$work/before")
  tmx send-keys -t test a BSpace C-h Left Right
  wait_for_screen "KEYS? [97][8][8][8][-]"
  tmx send-keys -t test Escape
  wait_for_screen "[-][27]"
  tmx send-keys -t test C-j
  tmx send-keys -t test -H c3 a9
  tmx send-keys -t test -H e2 82 ac
  tmx send-keys -t test F1 M-x Enter
  tmx send-keys -t test Home BTab C-Left DC F12 PageUp C-s C-q C-d C-v 5 Enter
  wait_for_screen "[53][13]"
  expected="KEYS? [97][8][8][8][-][27][10][130][-][-][-][13]
[-][-][-][-][-][-][19][17][4][22][53][13]"
  shown=$(screen | head -n 2)
  [ "$shown" = "$expected" ] || fail "screen shows
$shown
instead of
$expected"
  kill -TERM "$run_pid"
  wait_for_file "$work/after" && [ "$(cat "$work/after")" = "$before" ] ||
    fail "settings after SIGTERM differ from before"
fi

report
