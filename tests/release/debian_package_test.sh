#!/usr/bin/env bash
# Builds the Debian package into a scratch directory, unpacks it and runs the
# packaged program on one request: it must install the same two files and
# answer exactly as the program of the build tree does.
# Usage: debian_package_test.sh CPACK BUILD_DIR BUILT_PROGRAM
set -euo pipefail
cpack_command=$1 build_dir=$2 built_program=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! "$cpack_command" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB did not build the package"
  exit 1
fi
packages=("$scratch"/out/*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
  echo "FAIL: expected one .deb, found: ${packages[*]}"
  exit 1
fi
package=${packages[0]}
echo "package: $(basename "$package")"

dpkg-deb -x "$package" "$scratch/root"
root=$scratch/root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ $(dpkg-deb -f "$package" Package) == msmatch ]] || fail "package name is not msmatch"
[[ -x $root/usr/bin/msmatch ]] || fail "usr/bin/msmatch missing or not executable"
cmp -s "$root/usr/share/man/man1/msmatch.1" "$source_dir/doc/msmatch.1" ||
  fail "usr/share/man/man1/msmatch.1 missing or not the manual of the source tree"
unexpected=$(cd "$root" && find . -type f ! -path ./usr/bin/msmatch ! -path ./usr/share/man/man1/msmatch.1)
[[ -z $unexpected ]] || fail "files beyond the program and its manual: $unexpected"

# The type 1 example request, then the end of input.
request='1,50,0,10,15,4,2.55,.031,.0014'
status=0
printf '%s\n' "$request" | "$root/usr/bin/msmatch" >"$scratch/packaged.out" 2>"$scratch/packaged.err" ||
  status=$?
[[ $status -eq 0 ]] || fail "packaged msmatch ended with status $status"
[[ ! -s $scratch/packaged.err ]] || fail "packaged msmatch wrote to standard error: $(cat "$scratch/packaged.err")"
for label in '    IMPEDANCE       =' '    LENGTH          =' '    WIDTH           ='; do
  grep -q -- "^$label" "$scratch/packaged.out" || fail "no result line '$label'"
done
printf '%s\n' "$request" | "$built_program" >"$scratch/built.out" 2>/dev/null || true
cmp -s "$scratch/packaged.out" "$scratch/built.out" ||
  fail "packaged and built program answer differently"

"$root/usr/bin/msmatch" --version >"$scratch/version.out"
[[ $(cat "$scratch/version.out") == "msmatch $(dpkg-deb -f "$package" Version)" ]] ||
  fail "--version '$(cat "$scratch/version.out")' is not the package version"

if ((failures > 0)); then
  echo "--- packaged output ---"
  cat "$scratch/packaged.out"
  exit 1
fi
echo "ok: packaged msmatch installs both files and answers the request"
