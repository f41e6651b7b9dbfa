#!/usr/bin/env bash
# Builds the fuzz targets with clang (sanitizers on, build directory
# build-fuzz) and runs each one for the given number of seconds of wall
# time, from its seed corpus and the corpus earlier runs grew. Any finding
# (crash, sanitizer report, leak, timeout, memory limit) fails the run; the
# input that caused it is kept in build-fuzz/findings, with the target's log.
#
#   fuzz/run.sh SECONDS [WORKERS]
#
# WORKERS (1 by default) fuzzing processes run each target at once, in
# libFuzzer's fork mode: SECONDS of wall time is WORKERS x SECONDS CPU
# seconds, and what every worker finds is merged into one corpus
# (build-fuzz/corpus/TARGET). The build runs WORKERS jobs, or one a core
# when WORKERS is not given. The last statistics line of each target is
# printed.
set -euo pipefail
usage="usage: fuzz/run.sh SECONDS [WORKERS]"
seconds=${1:?$usage}
workers=${2:-1}
[[ $seconds =~ ^[1-9][0-9]*$ && $workers =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
build_jobs=${2:-$(nproc)}
cd "$(dirname "$0")/.."

runtime_dir=$(clang++ -print-runtime-dir)
if [ ! -e "$runtime_dir/libclang_rt.fuzzer-x86_64.a" ]; then
  echo "fuzz: libFuzzer runtime missing in $runtime_dir (Debian: libclang-rt-14-dev)" >&2
  exit 1
fi

# target | longest input | time limit per input (s)
# A full dialogue or JSON lines input (some thirty requests of the widest
# strips) takes about 0.1 s under the sanitizers: every request is a few
# dozen passes of the width search at most. A Touchstone file of a few
# hundred points is read, written and read again in milliseconds; a stage
# designs and writes its networks from two such files in some ten.
rows=("line_fields|512|10" "dialogue|1024|10" "json_lines|1024|10" "touchstone_reader|4096|10"
  "stage|4096|10")
targets=()
for row in "${rows[@]}"; do targets+=("${row%%|*}_fuzz"); done

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMSMATCH_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j "$build_jobs" --target "${targets[@]}"

findings=build-fuzz/findings
mkdir -p "$findings"
status=0
for row in "${rows[@]}"; do
  IFS='|' read -r target max_len per_input <<<"$row"
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  log=$findings/$target.log
  extra=()
  ((workers > 1)) && extra=(-fork="$workers")
  # A target's words, when it has them, for whole-word mutations.
  [[ -e fuzz/$target.dict ]] && extra+=(-dict="fuzz/$target.dict")
  echo "=== fuzz $target: ${seconds}s, $workers worker(s)"
  before=$(find "$findings" -name "$target-*" -type f | sort)
  if build-fuzz/fuzz/${target}_fuzz "${extra[@]}" -max_total_time="$seconds" \
      -max_len="$max_len" -timeout="$per_input" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$corpus" "fuzz/corpus/$target" \
      >"$log" 2>&1; then
    echo "    $(grep -E '^#[0-9]+' "$log" | tail -1)"
    grep -E '^Done [0-9]+ runs' "$log" | sed 's/^/    /' || true
    echo "    no finding"
  else
    status=1
    echo "    FINDING in $target (log $log):"
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal|timeout|stage_fuzz:' "$log" | sed 's/^/    /' || true
  fi
  kept=$(comm -13 <(echo "$before") <(find "$findings" -name "$target-*" -type f | sort))
  if [[ -n $kept ]]; then
    status=1
    echo "$kept" | sed 's/^/    kept: /'
  fi
done
exit $status
