#!/usr/bin/env bash
# Builds msmatch and runs every test, on a fresh machine too. First it checks
# the tools and libraries that the build and the tests need; what is missing
# it installs from Debian's packages when run as root, or else it prints the
# one command that installs them and stops with status 1. Then it builds as
# the README's first command does (the same build tree, so nothing is built
# twice) and runs ctest with one test per core; the terminal tests take turns
# through their resource lock.
#
# Usage: tools/build_and_test.sh
#   CTEST_PARALLEL_LEVEL        tests run at once (default: the cores, nproc)
#   CMAKE_BUILD_PARALLEL_LEVEL  compile jobs (default: ninja's)
#   MSMATCH_NO_INSTALL=1        never install; name what is missing and stop
#   MSMATCH_CHROMIUM            the browser of the report page's test, if not
#                               chromium on PATH
set -euo pipefail
cd "$(dirname "$0")/.."
me=tools/build_and_test.sh

has() { command -v "$1"; }
preprocesses() { printf '#include <%s>\n' "$1" | "${CXX:-c++}" -std=c++20 -x c++ -E -; }
chromium_found() {
  if [[ -n ${MSMATCH_CHROMIUM:-} ]]; then [[ -x $MSMATCH_CHROMIUM ]]; else has chromium; fi
}
# The tests that compare with scikit-rf run Debian's python3, which CMake
# finds first.
scikit_rf_found() { /usr/bin/python3 -c 'import skrf'; }

# Each need: the Debian package that brings it, and the check that finds it.
# Tools that every Debian system has (bash, gzip, dpkg-deb, awk) are taken as
# there.
missing=()
check_needs() {
  missing=()
  local need package check
  local needs=(
    "cmake|has cmake"
    "ninja-build|has ninja"
    "g++|has ${CXX:-c++}"
    "libgtest-dev|preprocesses gtest/gtest.h"
    "jq|has jq"
    "libxml2-utils|has xmllint"
    "chromium|chromium_found"
    "man-db|has man"
    "tmux|has tmux"
    "lintian|has lintian"
    "dpkg-dev|has dpkg-parsechangelog"
    "binutils|has readelf"
    "python3-scikit-rf|scikit_rf_found"
  )
  for need in "${needs[@]}"; do
    package=${need%%|*} check=${need#*|}
    # The check splits into one of the functions above and its argument.
    $check >/dev/null 2>&1 || missing+=("$package")
  done
}

check_needs
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 && -z ${MSMATCH_NO_INSTALL:-} ]] && has apt-get >/dev/null; then
    echo "$me: installing ${missing[*]}"
    # Chromium brings many packages; none may stop to ask. The package
    # lists are fetched only when the first try fails.
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y "${missing[@]}" </dev/null ||
      { apt-get update </dev/null && apt-get install -y "${missing[@]}" </dev/null; }
    check_needs
    if ((${#missing[@]} > 0)); then
      echo "$me: still missing after apt-get: ${missing[*]}" >&2
      exit 1
    fi
  else
    sudo=sudo
    [[ $(id -u) -eq 0 ]] && sudo=
    echo "$me: the build and the tests need ${missing[*]}; install them, then run $me again:" >&2
    echo "    ${sudo:+$sudo }apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"
