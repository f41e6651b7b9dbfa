# Soak: 100,000 requests piped through the program, a mix of results,
# no-match reports and rejections. Every request must be answered, in order,
# and the resident memory once all are answered must be no larger than after
# the first thousand: nothing is allocated per request.
#
# The input goes through a pipe that stays open, fed in two stages, so the
# program is alive and waiting for more when its memory is read from
# /proc/PID/status. Each answer's
# marker line (the width line of a result, the no-match line, the rejection
# line) must be the one its request calls for, in the order of the requests.
#
#   bash soak_test.sh path/to/msmatch
set -u
program=$1
total=100000
first_stage=1000

# request | the answer it calls for: R result, N no match, X rejection
pattern=(
  "1,50,0,10,15,4,2.55,.031,.0014|R"   # input network
  "0.5|X"                              # network type below 1
  "2,200,0,100,0,4,2.55,.031,.0014|R"  # quarter wave between resistances
  "1,50,.001,10,15,4,2.55,.031,.0014|X" # reactive source refused after the echo
  "1|N"                                # equal resistances: after the echo
  "1,50,0,10,15,0,2.55,.031,.0014|N"   # zero frequency: below the heading
  "|X"                                 # empty line
  "3,50,50,10,10,4,2.55,.031,.0014|R"  # interstage network
  "4,1,1|X"                            # network type above 3
  "2,200,0,100,1,4,10,.031,.0014|N"    # line above the narrowest strip
)

work=$(mktemp -d)
program_pid=
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }

kinds=""
: >"$work/requests"
# Each line is padded with blanks to 100 characters (blanks after the last
# field are only stepped over), so that the first stage alone fills the
# program's 64 KiB input block: a fixed buffer whose pages are first touched
# by a large read, not memory that grows with the requests.
for row in "${pattern[@]}"; do
  printf '%-100s\n' "${row%|*}" >>"$work/requests"
  kinds+=${row##*|}
done
# The whole input: the pattern repeated, in the two stages.
awk -v n=$((first_stage / ${#pattern[@]})) '{ line[NR] = $0 } END { for (i = 0; i < n; i++) for (j = 1; j <= NR; j++) print line[j] }' \
  "$work/requests" >"$work/first"
awk -v n=$(((total - first_stage) / ${#pattern[@]})) '{ line[NR] = $0 } END { for (i = 0; i < n; i++) for (j = 1; j <= NR; j++) print line[j] }' \
  "$work/requests" >"$work/rest"

# The marker lines of the answers, one letter each, in output order.
answers() {
  awk '/^    WIDTH           =/ { printf "R" }
       /^BASIC MATCH NOT POSSIBLE WITH DATA ENTERED\.$/ { printf "N" }
       /^INPUT DATA NOT IN CORRECT FORMAT\. RETYPE IT\.$/ { printf "X" }' "$work/output"
}

mkfifo "$work/input"
"$program" <"$work/input" >"$work/output" &
program_pid=$!
exec 3>"$work/input"

# Waits until the program sits in a read of its standard input: then the pipe
# is empty, every request written so far has been read, and its answer has
# been written (the output is flushed before every read).
wait_until_reading() {
  local deadline=$((SECONDS + 50)) call fd state
  while ((SECONDS < deadline)); do
    read -r call fd _ <"/proc/$program_pid/syscall" || fail "the program has ended"
    state=$(awk '{ print $3 }' "/proc/$program_pid/stat")
    [ "$call $fd $state" = "0 0x0 S" ] && return 0
    sleep 0.02
  done
  fail "not waiting for input after 50 s"
}

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }

started=$SECONDS
cat "$work/first" >&3
wait_until_reading
rss_first=$(resident_kb)
given=$(answers | wc -c)
[ "$given" = "$first_stage" ] || fail "$given answers to the first $first_stage requests"
cat "$work/rest" >&3
wait_until_reading
rss_last=$(resident_kb)
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status")
exec 3>&-
wait "$program_pid"
status=$?
program_pid=
[ "$status" = 0 ] || fail "exit status $status at the end of the input"
expected=$(for ((i = 0; i < total / ${#kinds}; i++)); do printf %s "$kinds"; done)
given=$(answers)
[ "${#given}" = "$total" ] || fail "${#given} answers to $total requests"
[ "$given" = "$expected" ] || fail "answers out of order from answer $(cmp <(echo "$given") <(echo "$expected") | awk '{ print $5 }')"

echo "$total requests answered in order in $((SECONDS - started)) s"
echo "resident memory: ${rss_first} kB after $first_stage, ${rss_last} kB after $total (peak ${peak} kB)"
((rss_last <= rss_first)) || fail "resident memory grew from ${rss_first} kB to ${rss_last} kB"
echo "passed"
