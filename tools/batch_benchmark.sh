#!/usr/bin/env bash
# Batch speed of build/msmatch, run on demand (not part of the tests):
#   - requests per second for 100,000 piped requests (the type 1 example),
#     beside the in-process figure of the same request from the benchmark
#     target, when it is built;
#   - the same requests through --json, and its time over the dialogue's
#     (the two take turns; each figure is the median of five runs);
#   - start-up time to the first prompt;
#   - peak resident memory, from /usr/bin/time -v.
# Usage: tools/batch_benchmark.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
program=$build_dir/msmatch
bench=$build_dir/bench/msmatch_bench
requests=100000
request='1,50,0,10,15,4,2.55,.031,.0014'

if [[ ! -x $program ]]; then
  echo "no $program: build first (cmake -S . -B $build_dir -G Ninja && cmake --build $build_dir)" >&2
  exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "/usr/bin/time is missing: installing Debian's 'time' package (apt-get install -y time)" >&2
  apt-get install -y time >/dev/null || {
    echo "could not install 'time'; run: apt-get update && apt-get install -y time" >&2
    exit 1
  }
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
awk -v r="$request" -v n="$requests" 'BEGIN { for (i = 0; i < n; i++) print r }' >"$scratch/requests.txt"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# One batch: all requests through one process, every answer counted. Prints
# its time in seconds.
batch_seconds() {  # output file, then the program's arguments
  local out=$1 start finish
  shift
  start=$(now)
  "$program" "$@" <"$scratch/requests.txt" >"$out"
  finish=$(now)
  elapsed "$start" "$finish"
}
answered() {  # output file, answer pattern, what ran
  local count
  count=$(grep -c "$2" "$1" || true)
  if [[ $count -ne $requests ]]; then
    echo "$3 answered $count of $requests requests" >&2
    exit 1
  fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The dialogue and --json take turns, five batches each, so that both meet
# the same state of the machine; each figure is the median of its five.
rounds=5
dialogue_times=() json_times=()
for ((round = 0; round < rounds; round++)); do
  dialogue_times+=("$(batch_seconds "$scratch/batch.out")")
  answered "$scratch/batch.out" '^    WIDTH           =' "the batch"
  json_times+=("$(batch_seconds "$scratch/json.out" --json)")
  answered "$scratch/json.out" '"outcome":"design"' "--json"
done
seconds=$(printf '%s\n' "${dialogue_times[@]}" | median)
json_seconds=$(printf '%s\n' "${json_times[@]}" | median)
per_request_us=$(awk -v n="$requests" -v s="$seconds" 'BEGIN { printf "%.2f", s / n * 1e6 }')
awk -v n="$requests" -v s="$seconds" -v j="$json_seconds" -v r="$rounds" 'BEGIN {
  printf "batch:            %d requests in %.3f s: %.0f requests/s (%.2f us each; median of %d)\n", n, s, n / s, s / n * 1e6, r
  printf "batch --json:     %d requests in %.3f s: %.0f requests/s (%.2f us each; median of %d)\n", n, j, n / j, j / n * 1e6, r
  printf "--json / dialogue = %.2f (target at most 1)\n", j / s }'

if [[ -x $bench ]]; then
  # wholeRequest runs the same requests through the dialogue in-process (line
  # read and echoed, design, report formatted); wholeDesign is the design
  # alone; jsonLinesRequest the JSON lines (line read, design, check, JSON).
  # Medians of five repetitions each.
  figures=$("$bench" --benchmark_filter='^(whole(Request|Design)|jsonLinesRequest)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null)
  in_process_us=$(awk '$1 == "wholeRequest_median"' <<<"$figures" | sed -n 's/.*timePerRequest=\([0-9.]*\)us.*/\1/p')
  json_us=$(awk '$1 == "jsonLinesRequest_median"' <<<"$figures" | sed -n 's/.*timePerRequest=\([0-9.]*\)us.*/\1/p')
  design_ns=$(awk '$1 == "wholeDesign_median" { print $2 }' <<<"$figures")
  if [[ -n $in_process_us ]]; then
    awk -v b="$per_request_us" -v i="$in_process_us" -v d="$design_ns" -v j="$json_us" 'BEGIN {
      printf "in-process:       %.2f us per request (wholeRequest), of which %.2f us the design (wholeDesign)\n", i, d / 1000
      printf "batch / in-process = %.2f (target at most 1.5)\n", b / i
      if (j != "") printf "in-process --json: %.2f us per request (jsonLinesRequest), %.2f of the dialogue\n", j, j / i }'
  fi
else
  echo "in-process:       $bench not built (needs Google Benchmark); no ratio"
fi

# Start-up to the first prompt: a run on empty input prints the banner and the
# first prompt and ends at once, so its whole time bounds the start-up.
runs=200
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 20 --runs "$runs" --input /dev/null --export-json "$scratch/startup.json" \
    -N "$program" >/dev/null
  awk -F: '/"mean"/ { gsub(/[ ,]/, "", $2); printf "start-up:         %.3f ms to the first prompt and exit (hyperfine, mean of %d)\n", $2 * 1000, '"$runs"'; exit }' \
    "$scratch/startup.json"
else
  for ((i = 0; i < 20; i++)); do "$program" </dev/null >/dev/null; done
  start=$(now)
  for ((i = 0; i < runs; i++)); do "$program" </dev/null >/dev/null; done
  finish=$(now)
  awk -v a="$start" -v b="$finish" -v n="$runs" 'BEGIN {
    printf "start-up:         %.3f ms to the first prompt and exit (mean of %d runs from bash, fork and exec included)\n",
           (b - a) / n * 1000, n }'
fi

# Peak memory of the whole batch.
/usr/bin/time -v "$program" <"$scratch/requests.txt" 2>"$scratch/time.txt" >/dev/null
awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "peak memory:      %d kB resident over the batch (/usr/bin/time -v)\n", $2 }' \
  "$scratch/time.txt"
