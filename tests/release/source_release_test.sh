#!/usr/bin/env bash
# The source release as a newcomer meets it: cpack makes
# msmatch-<version>.tar.gz with every file of the repository and nothing
# else; unpacked into a scratch folder, the README's two set-up commands run
# there as written, the first (build and start) then the second (build and
# test) on the same build tree, and every test of the release passes without
# leaving a file in the source tree, where a release would pack it. There,
# the README's source-release command, run twice, leaves the source tree as it
# was and makes the same tarball both times; so does a run without -B, which
# puts its output in the source tree.
# Usage: source_release_test.sh CPACK CTEST BUILD_DIR VERSION
set -uo pipefail
cpack_command=$1 ctest_command=$2 build_dir=$(cd "$3" && pwd) version=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release=msmatch-$version

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stop() { echo "FAIL: $*"; exit 1; }

in_git=false
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
$in_git && git -C "$source_dir" status --porcelain --ignored >"$scratch/status.before"
if ! "$cpack_command" --config "$build_dir/CPackSourceConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  stop "cpack --config CPackSourceConfig.cmake made no release"
fi
if $in_git; then
  git -C "$source_dir" status --porcelain --ignored >"$scratch/status.after"
  diff "$scratch/status.before" "$scratch/status.after" >"$scratch/status.diff" ||
    fail "cpack -B changed the source tree:"$'\n'"$(cat "$scratch/status.diff")"
fi
made=$(cd "$scratch/out" && ls -- *.tar.gz 2>/dev/null)
[[ $made == "$release.tar.gz" ]] || stop "expected $release.tar.gz, cpack made: ${made:-nothing}"
tarball=$scratch/out/$release.tar.gz

tar -tzf "$tarball" >"$scratch/entries" || stop "$release.tar.gz is not a gzip tar"
outside=$(grep -v "^$release/" "$scratch/entries")
[[ -z $outside ]] || fail "entries outside $release/: $outside"
sed -n "s|^$release/||p" "$scratch/entries" | grep -v -e '/$' -e '^$' | sort >"$scratch/files"
for needed in LICENSE README.md CHANGELOG.md CMakeLists.txt doc/msmatch.1 \
    src/app/main.cpp tests/CMakeLists.txt; do
  grep -qxF "$needed" "$scratch/files" || fail "$needed is not in the release"
done
leftovers=$(grep -E '^build[^/]*/|(^|/)\.git(/|$)|(^|/)CMakeCache\.txt$|(^|/)CMakeFiles/' "$scratch/files")
[[ -z $leftovers ]] || fail "repository data or build trees in the release: $leftovers"
# From a clone, the release is exactly the files git tracks.
if $in_git; then
  git -C "$source_dir" ls-files | sort >"$scratch/tracked"
  if ! diff "$scratch/tracked" "$scratch/files" >"$scratch/files.diff"; then
    fail "the release and git ls-files differ ('<' tracked but left out, '>' shipped but" \
      "untracked):"$'\n'"$(cat "$scratch/files.diff")"
  fi
fi
((failures == 0)) || exit 1

mkdir "$scratch/unpacked"
tar -xzf "$tarball" -C "$scratch/unpacked" || stop "$release.tar.gz does not unpack"
tree=$scratch/unpacked/$release

# The two commands of the README's set-up section, as written there.
mapfile -t commands < <(sed -n '/^## Set-up on a fresh machine$/,/^## /s/^    //p' "$tree/README.md")
((${#commands[@]} == 2)) ||
  stop "the README's set-up section has ${#commands[@]} commands, not 2: ${commands[*]}"
echo "set-up commands:"
printf '  %s\n' "${commands[@]}"

# The release's own copy of this test would unpack a release of the release,
# and so on: its build leaves the test out.
export MSMATCH_IN_SOURCE_RELEASE_TEST=1
cd "$tree" || stop "no $tree"
# The source tree without its build trees, as a list of files and folders.
tree_listing() { find . -path './build*' -prune -o -print | sort; }
tree_listing >"$scratch/tree.unpacked"

# Build and start: the program's output on an empty input (the banner and one
# prompt) ends what the command prints after the build's own lines.
bash -c "${commands[0]}" </dev/null >"$scratch/start.log" 2>&1
status=$?
expected=$tree/tests/e2e/scenarios/empty_input.out
if [[ $status -ne 0 ]]; then
  tail -n 30 "$scratch/start.log"
  fail "'${commands[0]}': status $status"
elif ! tail -c "$(wc -c <"$expected")" "$scratch/start.log" | cmp -s - "$expected"; then
  tail -n 5 "$scratch/start.log"
  fail "'${commands[0]}': msmatch did not answer an empty input with the banner and a prompt"
fi

# Build and test, on the build tree the first command left.
bash -c "${commands[1]}" </dev/null >"$scratch/test.log" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  grep -E -e 'Failed|\*\*\*|tests passed|Error' "$scratch/test.log" | tail -n 40
  fail "'${commands[1]}': status $status"
fi
grep -q '^ninja: no work to do\.$' "$scratch/test.log" ||
  fail "'${commands[1]}' built again instead of reusing the first command's build"
tree_listing >"$scratch/tree.tested"
diff "$scratch/tree.unpacked" "$scratch/tree.tested" >"$scratch/tested.diff" ||
  fail "the build and its tests wrote into the source tree:"$'\n'"$(cat "$scratch/tested.diff")"
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$scratch/test.log")
echo "release: $summary"
# Every test of this build but this one ran in the release.
total=$("$ctest_command" --test-dir "$build_dir" -N | sed -n 's/^Total Tests: //p')
[[ $summary == "100% tests passed, 0 tests failed out of $((total - 1))" ]] ||
  fail "the release ran '$summary', not all $((total - 1)) tests of this build but this one"

# The README's source-release command, on the build tree the set-up left.
mapfile -t release_commands < <(sed -n 's|^    \(cpack --config build/CPackSourceConfig\.cmake.*\)$|\1|p' \
  "$tree/README.md")
((${#release_commands[@]} == 1)) ||
  stop "the README has ${#release_commands[@]} source-release commands, not 1"
release_command=${release_commands[0]}
echo "source-release command: $release_command"
# The entries of the tarball the last cpack run made, in its log's words.
made_entries() {
  local made
  made=$(sed -n 's|^CPack: - package: \(.*\) generated\.$|\1|p' "$scratch/cpack.log")
  [[ -f $made ]] || stop "'$1' made no tarball:"$'\n'"$(cat "$scratch/cpack.log")"
  tar -tzf "$made" | sort
}
tree_listing >"$scratch/tree.before"
for run in 1 2; do
  bash -c "$release_command" </dev/null >"$scratch/cpack.log" 2>&1 ||
    stop "'$release_command' (run $run): $(cat "$scratch/cpack.log")"
  made_entries "$release_command" >"$scratch/readme_run$run"
done
tree_listing >"$scratch/tree.after"
diff "$scratch/tree.before" "$scratch/tree.after" >"$scratch/tree.diff" ||
  fail "'$release_command' wrote into the source tree:"$'\n'"$(cat "$scratch/tree.diff")"
cmp -s "$scratch/readme_run1" "$scratch/readme_run2" ||
  fail "'$release_command' packed other files the second time:"$'\n'"$(diff \
    "$scratch/readme_run1" "$scratch/readme_run2")"
packed_output=$(grep -E '\.tar\.gz$|\.deb$|(^|/)_CPack_Packages(/|$)' "$scratch/readme_run2")
[[ -z $packed_output ]] || fail "'$release_command' packed cpack's own output: $packed_output"

# Without -B, cpack writes into the source tree; with an older release's
# tarball lying there too, the next run still packs neither them nor its own
# staging folder.
: >"msmatch-0.9.0.tar.gz"
no_out_of_tree=${release_command%% -B *}
for run in 1 2; do
  bash -c "$no_out_of_tree" </dev/null >"$scratch/cpack.log" 2>&1 ||
    stop "'$no_out_of_tree' (run $run): $(cat "$scratch/cpack.log")"
  made_entries "$no_out_of_tree" >"$scratch/in_tree_run$run"
done
[[ -d _CPack_Packages && -f $release.tar.gz ]] ||
  fail "'$no_out_of_tree' did not write into the source tree, so the check below proves nothing"
cmp -s "$scratch/readme_run1" "$scratch/in_tree_run2" ||
  fail "a second run of '$no_out_of_tree' packed its own output:"$'\n'"$(diff \
    "$scratch/readme_run1" "$scratch/in_tree_run2")"

((failures == 0)) || exit 1
echo "ok: $release.tar.gz holds the repository's files; unpacked, it builds, starts and passes" \
  "its tests, and its source-release command leaves the tree as it was"
