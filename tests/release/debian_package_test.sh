#!/usr/bin/env bash
# Builds the Debian package into a scratch directory, unpacks it and checks
# what a maintainer checks: the same files as cmake --install --strip, a
# stripped program, the manual compressed without name or time stamp, the
# copyright file carrying LICENSE's terms, the change log of the package's
# version, and lintian with no error or warning; then the packaged program
# answers one request exactly as the program of the build tree does.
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
version=$(dpkg-deb -f "$package" Version)
echo "package: $(basename "$package")"

dpkg-deb -x "$package" "$scratch/root"
root=$scratch/root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ $(dpkg-deb -f "$package" Package) == msmatch ]] || fail "package name is not msmatch"
[[ -x $root/usr/bin/msmatch ]] || fail "usr/bin/msmatch missing or not executable"

# The package is the install tree under /usr.
cmake --install "$build_dir" --prefix "$scratch/installed" --strip >"$scratch/install.log"
packaged_files=$(cd "$root/usr" && find . -type f | sort)
installed_files=$(cd "$scratch/installed" && find . -type f | sort)
[[ $packaged_files == "$installed_files" ]] ||
  fail "package and cmake --install differ:"$'\n'"$(diff <(echo "$packaged_files") <(echo "$installed_files"))"
for file in $packaged_files; do
  cmp -s "$root/usr/$file" "$scratch/installed/$file" || fail "$file: package and install differ"
done

readelf --section-headers "$root/usr/bin/msmatch" | grep -q '\.symtab' &&
  fail "usr/bin/msmatch is not stripped (it has a symbol table)"

manual=$root/usr/share/man/man1/msmatch.1.gz
gzip -9 -n -c "$source_dir/doc/msmatch.1" | cmp -s - "$manual" ||
  fail "usr/share/man/man1/msmatch.1.gz is not doc/msmatch.1 under gzip -9n"

copyright=$root/usr/share/doc/msmatch/copyright
[[ $(head -n 1 "$copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
  fail "copyright: not in the machine-readable format"
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qxF "Copyright: $holders" "$copyright" || fail "copyright: no 'Copyright: $holders'"
# The terms after "License: Expat", with their one-blank indent and " ."
# taken off, are LICENSE's from "Permission" on.
diff <(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') \
  <(sed -n '/^Permission/,$p' "$source_dir/LICENSE") >"$scratch/terms.diff" ||
  fail "copyright: the terms are not LICENSE's:"$'\n'"$(cat "$scratch/terms.diff")"

changelog=$root/usr/share/doc/msmatch/changelog.gz
if gzip -t "$changelog" 2>/dev/null; then
  zcat "$changelog" >"$scratch/changelog"
  [[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Version) == "$version" ]] ||
    fail "changelog.gz: the newest entry is not version $version"
  [[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Source) == msmatch ]] ||
    fail "changelog.gz: not the change log of msmatch"
else
  fail "usr/share/doc/msmatch/changelog.gz missing or not gzip"
fi

# lintian under its default profile: any error or warning fails (among them
# a newest change-log entry that is not later than the one below it).
if command -v lintian >/dev/null; then
  lintian_status=0
  lintian --fail-on error,warning "$package" >"$scratch/lintian.out" 2>"$scratch/lintian.err" ||
    lintian_status=$?
  if [[ $lintian_status -ne 0 ]] || grep -q '^[EW]: ' "$scratch/lintian.out"; then
    fail "lintian (status $lintian_status):"$'\n'"$(cat "$scratch/lintian.out" "$scratch/lintian.err")"
  fi
else
  fail "no lintian (Debian's package lintian; tools/build_and_test.sh installs it)"
fi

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
[[ $(cat "$scratch/version.out") == "msmatch $version" ]] ||
  fail "--version '$(cat "$scratch/version.out")' is not the package version"

if ((failures > 0)); then
  echo "--- packaged output ---"
  cat "$scratch/packaged.out"
  exit 1
fi
echo "ok: the package is the stripped install tree with manual, copyright and change log," \
  "clean under lintian; packaged msmatch answers the request"
