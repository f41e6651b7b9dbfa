#!/usr/bin/env bash
# Batch speed of build/msmatch, run on demand (not part of the tests):
#   - requests per second for 100,000 piped requests (the type 1 example),
#     beside the in-process figure of the same request from the benchmark
#     target, when it is built;
#   - the same requests through --json, and its time over the dialogue's;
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

# The batch: all requests through one process, output thrown away.
start=$(now)
"$program" <"$scratch/requests.txt" >"$scratch/batch.out"
finish=$(now)
seconds=$(elapsed "$start" "$finish")
answered=$(grep -c '^    WIDTH           =' "$scratch/batch.out" || true)
if [[ $answered -ne $requests ]]; then
  echo "the batch answered $answered of $requests requests" >&2
  exit 1
fi
per_second=$(awk -v n="$requests" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')
per_request_us=$(awk -v n="$requests" -v s="$seconds" 'BEGIN { printf "%.2f", s / n * 1e6 }')
echo "batch:            $requests requests in $seconds s: $per_second requests/s ($per_request_us us each)"

# The same requests through --json, output thrown away as well.
start=$(now)
"$program" --json <"$scratch/requests.txt" >"$scratch/json.out"
finish=$(now)
json_seconds=$(elapsed "$start" "$finish")
answered=$(grep -c '"outcome":"design"' "$scratch/json.out" || true)
if [[ $answered -ne $requests ]]; then
  echo "--json answered $answered of $requests requests" >&2
  exit 1
fi
awk -v n="$requests" -v s="$json_seconds" -v d="$seconds" 'BEGIN {
  printf "batch --json:     %d requests in %.3f s: %.0f requests/s (%.2f us each)\n", n, s, n / s, s / n * 1e6
  printf "--json / dialogue = %.2f (target at most 1)\n", s / d }'

if [[ -x $bench ]]; then
  # wholeRequest runs the same requests through the dialogue in-process (line
  # read and echoed, design, report formatted); wholeDesign is the design
  # alone; jsonLinesRequest the JSON lines (line read, design, check, JSON).
  figures=$("$bench" --benchmark_filter='^(whole(Request|Design)|jsonLinesRequest)$' 2>/dev/null)
  in_process_us=$(awk '$1 == "wholeRequest"' <<<"$figures" | sed -n 's/.*timePerRequest=\([0-9.]*\)us.*/\1/p')
  json_us=$(awk '$1 == "jsonLinesRequest"' <<<"$figures" | sed -n 's/.*timePerRequest=\([0-9.]*\)us.*/\1/p')
  design_ns=$(awk '$1 == "wholeDesign" { print $2 }' <<<"$figures")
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
