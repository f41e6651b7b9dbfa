# A request typed and edited at a real 80 x 25 terminal: Backspace, Left and
# Esc erase, Ctrl+J breaks the echo but stays in the line as a blank, the Right
# arrow adds an empty cell, Enter ends the line. The screen then holds the same
# dialogue as the piped run of that request, and the fault stop that follows
# leaves the terminal as it was, with exit status 0.
source "$(dirname "$0")/tmux_harness.sh"
piped_run=$(dirname "$0")/../e2e/scenarios/result_input_network.out

# Shows the screen without the blanks that end its lines and its empty last lines.
trimmed() { sed -e 's/ *$//' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'; }

start_recorded_run "$program"
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  check_raw_settings
  tmx send-keys -t test a b c
  wait_for_screen "ENTER DATA? abc"
  tmx send-keys -t test Escape
  sleep 0.2  # Esc alone: nothing may follow within the key's delay
  [ "$(screen | sed -n 2p | trimmed)" = "ENTER DATA?" ] || fail "Esc left: $(screen | sed -n 2p)"
  tmx send-keys -t test 1,50,0,10,15,4,9 BSpace X Left C-j 2.55,.031,.0014 Right Enter
  wait_for_screen "    WIDTH"
  sleep 0.2
  expected=$( { sed -n 1p "$piped_run"; echo "ENTER DATA? 1,50,0,10,15,4,"; echo "2.55,.031,.0014"
                sed -n '3,$p' "$piped_run"; } | trimmed)
  shown=$(screen | trimmed)
  [ "$shown" = "$expected" ] || fail "screen after the request:
$shown
--- instead of:
$expected"
  tmx send-keys -t test 1E39 Enter
  wait_for_file "$work/status" && [ "$(cat "$work/status")" = 0 ] ||
    fail "exit status after the fault stop: $(cat "$work/status" 2>/dev/null)"
  screen | grep -qF "Error 6  at pgm-ctr: 100" || fail "no fault report on the screen"
  wait_for_file "$work/after" && [ "$(cat "$work/after")" = "$before" ] ||
    fail "settings after the fault stop differ from before"
fi

report
