#!/usr/bin/env bash
# A machine without GoogleTest: the source tree configures with GoogleTest
# out of CMake's sight, says so in one line, registers no test, and builds a
# program that answers as the program of this build does.
# Usage: without_googletest_test.sh CMAKE CTEST SOURCE_DIR BUILT_PROGRAM
set -uo pipefail
cmake_command=$1 ctest_command=$2 source_dir=$3 built_program=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stop() { echo "FAIL: $*"; exit 1; }

build=$scratch/build
"$cmake_command" -S "$source_dir" -B "$build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  >"$scratch/configure.log" 2>&1 ||
  stop "the configuration without GoogleTest failed:"$'\n'"$(tail -n 30 "$scratch/configure.log")"
mentions=$(grep -i -e googletest -e gtest "$scratch/configure.log")
[[ $mentions == '-- GoogleTest not found: the tests are off (Debian: apt-get install libgtest-dev)' ]] ||
  fail "the configuration does not say in one line that the tests are off:"$'\n'"${mentions:-(nothing)}"
[[ $("$ctest_command" --test-dir "$build" -N | sed -n 's/^Total Tests: //p') == 0 ]] ||
  fail "tests registered without GoogleTest"

"$cmake_command" --build "$build" --target msmatch -j 2 >"$scratch/build.log" 2>&1 ||
  stop "msmatch does not build without GoogleTest:"$'\n'"$(tail -n 30 "$scratch/build.log")"
request='1,50,0,10,15,4,2.55,.031,.0014'
printf '%s\n' "$request" | "$build/msmatch" >"$scratch/answer" 2>&1 || fail "msmatch: status $?"
printf '%s\n' "$request" | "$built_program" >"$scratch/expected" 2>&1
cmp -s "$scratch/answer" "$scratch/expected" ||
  fail "the program built without GoogleTest answers otherwise:"$'\n'"$(diff "$scratch/expected" "$scratch/answer")"
[[ $("$build/msmatch" --version) == $("$built_program" --version) ]] ||
  fail "--version: '$("$build/msmatch" --version)'"

((failures == 0)) || exit 1
echo "ok: without GoogleTest the tests are off with one line saying so, and msmatch builds and answers"
