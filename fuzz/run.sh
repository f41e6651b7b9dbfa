#!/usr/bin/env bash
# Builds the fuzz targets with clang (sanitizers on, build directory
# build-fuzz) and runs each one for the given number of seconds from its seed
# corpus. Any finding (crash, sanitizer report, leak, timeout, memory limit)
# fails the run; the input that caused it is kept in build-fuzz/findings.
#
#   fuzz/run.sh SECONDS
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS}
cd "$(dirname "$0")/.."

runtime_dir=$(clang++ -print-runtime-dir)
if [ ! -e "$runtime_dir/libclang_rt.fuzzer-x86_64.a" ]; then
  echo "fuzz: libFuzzer runtime missing in $runtime_dir (Debian: libclang-rt-14-dev)" >&2
  exit 1
fi

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMSMATCH_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target line_fields_fuzz dialogue_fuzz json_lines_fuzz touchstone_reader_fuzz

findings=build-fuzz/findings
mkdir -p "$findings"
status=0
# target | longest input | time limit per input (s)
# A full dialogue or JSON lines input (some thirty requests of the widest
# strips) takes about 0.1 s under the sanitizers: every request is a few
# dozen passes of the width search at most. A Touchstone file of a few
# hundred points is read, written and read again in milliseconds.
for row in "line_fields|512|10" "dialogue|1024|10" "json_lines|1024|10" "touchstone_reader|4096|10"; do
  IFS='|' read -r target max_len per_input <<<"$row"
  work=$(mktemp -d)
  echo "=== fuzz $target: ${seconds}s"
  if build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -max_len="$max_len" \
      -timeout="$per_input" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$work" "fuzz/corpus/$target" \
      >"$findings/$target.log" 2>&1; then
    echo "    $(grep -E '^Done [0-9]+ runs' "$findings/$target.log"), no finding"
  else
    status=1
    echo "    FINDING in $target:"
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal|timeout' "$findings/$target.log" | sed 's/^/    /'
  fi
  rm -rf "$work"
done
exit $status
