# msmatch --board at a real terminal: the dialogue's raw keys and editing,
# the board's lines below the width line and the single-stub network's below
# a no match, within the 80 columns, and the end
# of the input (Ctrl+D on an empty line) with status 0 and the terminal as
# it was.
source "$(dirname "$0")/tmux_harness.sh"

start_recorded_run "$program" --board
if wait_for_screen "ENTER DATA?"; then
  before=$(cat "$work/before")
  wait_for_settings different "$before" && check_raw_settings
  # The dialogue's own editing: Backspace takes back the 9 of a typo.
  tmx send-keys -t test "1,50,0,10,15,4,2.55,.031,.00149" BSpace Enter
  wait_for_screen "WARNING: WIDTH OVER THICKNESS OUTSIDE 0.1 TO 10, BEYOND THE MODEL."
  shown=$(screen | sed 's/ *$//' | grep -A3 '^    WIDTH ')
  expected='    WIDTH           =        .4154598712921143          IN.
    BOARD LENGTH    =        .2037435322999954          IN.
    BOARD WIDTH     =        .4183078110218048          IN.
WARNING: WIDTH OVER THICKNESS OUTSIDE 0.1 TO 10, BEYOND THE MODEL.'
  [ "$shown" = "$expected" ] || fail "the lines below the width: '$shown'"
  # The block's three empty lines, then the next prompt.
  last=$(screen | sed 's/ *$//' | grep -v '^$' | tail -n 1)
  [ "$last" = "ENTER DATA?" ] || fail "the last line is '$last', not the next prompt"
  # A no match: the single-stub network below it, within the 80 columns.
  tmx send-keys -t test "1,50,0,4.413,-26.755,4,2.55,.031,.0014" Enter
  wait_for_screen "    RETURN LOSS     ="
  shown=$(screen | sed 's/ *$//' | grep -A8 '^BASIC MATCH NOT POSSIBLE')
  expected='BASIC MATCH NOT POSSIBLE WITH DATA ENTERED.
SINGLE-STUB MATCH INSTEAD: LINE FROM ZB, SHORTED STUB AT THE ZA END.
    LINE IMPEDANCE  =        50           OHMS
    STUB IMPEDANCE  =        50           OHMS
    LINE LENGTH     =        7.674899697303772E-002     IN.
    LINE WIDTH      =        8.501514047384262E-002     IN.
    STUB LENGTH     =        8.840345591306686E-002     IN.
    STUB WIDTH      =        8.501514047384262E-002     IN.
    RETURN LOSS     =        192.6366882324219          DB'
  [ "$shown" = "$expected" ] || fail "the lines below the no match: '$shown'"
  last=$(screen | sed 's/ *$//' | grep -v '^$' | tail -n 1)
  [ "$last" = "ENTER DATA?" ] || fail "after the stub, the last line is '$last', not the prompt"
  tmx send-keys -t test C-d
  wait_for_file "$work/after"
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status") after Ctrl+D"
  [ "$(cat "$work/after")" = "$before" ] || fail "settings after $(cat "$work/after"), before $before"
  check_prompt
fi
report
