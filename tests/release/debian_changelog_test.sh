#!/usr/bin/env bash
# The Debian change log written from a CHANGELOG.md: every release in order,
# Unreleased left out, bullets wrapped within 80 columns, the characters a
# CMake list would split kept, the weekday of each date right, releases of
# one day at increasing times; a project version that is not the newest
# release, dates that rise going down, or a line the converter cannot place,
# is refused.
# Usage: debian_changelog_test.sh CMAKE SCRIPT
set -uo pipefail
cmake_command=$1 script=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

convert() {  # version, then the markdown on standard input
  cat >"$scratch/CHANGELOG.md"
  rm -f "$scratch/changelog"
  "$cmake_command" -DCHANGELOG="$scratch/CHANGELOG.md" -DOUTPUT="$scratch/changelog" \
    -DPACKAGE=msmatch -DVERSION="$1" '-DMAINTAINER=A Maintainer <a@example.org>' \
    -P "$script" >"$scratch/log" 2>&1
}

# The first bullet's first line is exactly 80 columns with "-" and the
# second is one word too long for them.
read -r -d '' two_releases <<'EOF'
# Changelog

Intro with a [link](https://example.org); not part of any release.

## Unreleased

### Added

- Not yet released; left out.

## 1.1.0 - 2024-02-29

### Fixed

- Twelve chars Twelve chars Twelve chars Twelve chars Twelve chars 123456789
  ab; [bracketed] text
  continued.
- A second bullet.

### Changed

- Something changed, with `code`.

## 1.0.0 - 2000-01-01

### Added

- The first release.
EOF
read -r -d '' expected <<'EOF'
msmatch (1.1.0) unstable; urgency=medium

  * Fixed:
    - Twelve chars Twelve chars Twelve chars Twelve chars Twelve chars 123456789
      ab; [bracketed] text continued.
    - A second bullet.
  * Changed:
    - Something changed, with `code`.

 -- A Maintainer <a@example.org>  Thu, 29 Feb 2024 00:00:00 +0000

msmatch (1.0.0) unstable; urgency=medium

  * Added:
    - The first release.

 -- A Maintainer <a@example.org>  Sat, 01 Jan 2000 00:00:00 +0000
EOF

if convert 1.1.0 <<<"$two_releases"; then
  diff <(echo "$expected") "$scratch/changelog" >"$scratch/diff" ||
    fail "two releases: the change log differs from the expected one:"$'\n'"$(cat "$scratch/diff")"
  dpkg-parsechangelog -l "$scratch/changelog" --all >/dev/null 2>"$scratch/parse" ||
    fail "two releases: dpkg-parsechangelog refuses the output: $(cat "$scratch/parse")"
else
  fail "two releases: refused: $(cat "$scratch/log")"
fi

if convert 1.2.0 <<<"$two_releases"; then
  fail "project version 1.2.0 without a section: accepted"
else
  grep -q 'newest release is 1.1.0, the project version is 1.2.0' "$scratch/log" ||
    fail "project version 1.2.0: refused without naming both versions: $(cat "$scratch/log")"
fi
[[ ! -e $scratch/changelog ]] || fail "project version 1.2.0: a change log was written"

# Right after a release, Unreleased is empty and the release follows it.
if convert 1.0.0 <<'EOF'
## Unreleased

## 1.0.0 - 2026-12-20

### Added

- The first release.
EOF
then
  [[ $(head -n 1 "$scratch/changelog") == 'msmatch (1.0.0) unstable; urgency=medium' ]] ||
    fail "an empty Unreleased: the change log starts '$(head -n 1 "$scratch/changelog")'"
else
  fail "an empty Unreleased above the newest release: refused: $(cat "$scratch/log")"
fi

# Three releases on one day and two on the day before: every entry is later
# than the one below it, as Debian's tools want (lintian refuses a newest
# entry without a newer date), the first of a day at midnight.
if convert 1.3.0 <<'EOF'
## 1.3.0 - 2026-12-20

### Fixed

- Third of the day.

## 1.2.0 - 2026-12-20

### Fixed

- Second of the day.

## 1.1.0 - 2026-12-20

### Added

- First of the day.

## 1.0.0 - 2026-12-19

### Added

- Second of the day before.

## 0.9.0 - 2026-12-19

### Added

- First of the day before.
EOF
then
  trailers=$(sed -n 's/^ -- A Maintainer <a@example.org>  //p' "$scratch/changelog")
  expected_trailers='Sun, 20 Dec 2026 00:00:02 +0000
Sun, 20 Dec 2026 00:00:01 +0000
Sun, 20 Dec 2026 00:00:00 +0000
Sat, 19 Dec 2026 00:00:01 +0000
Sat, 19 Dec 2026 00:00:00 +0000'
  [[ $trailers == "$expected_trailers" ]] ||
    fail "releases of one day: the trailers are"$'\n'"$trailers"
  stamps=$(dpkg-parsechangelog -l "$scratch/changelog" --all --format rfc822 |
    sed -n 's/^Timestamp: //p' | tr '\n' ' ')
  [[ $stamps == '1797724802 1797724801 1797724800 1797638401 1797638400 ' ]] ||
    fail "releases of one day: dpkg-parsechangelog reads the times $stamps"
else
  fail "releases of one day: refused: $(cat "$scratch/log")"
fi

# A release below another but dated later: its entries could not be in order.
convert 1.1.0 <<'EOF'
## 1.1.0 - 2026-12-19

### Fixed

- Dated before the release it follows.

## 1.0.0 - 2026-12-20

### Added

- The first release.
EOF
status=$?
[[ $status -ne 0 ]] || fail "dates that rise going down: accepted"
# (CMake wraps the message over lines.)
tr -s '\n ' '  ' <"$scratch/log" |
  grep -qF 'release 1.0.0 (2026-12-20) stands below release 1.1.0 (2026-12-19) but is dated later' ||
  fail "dates that rise going down: not named: $(cat "$scratch/log")"

convert 1.0.0 <<'EOF'
## 1.0.0 - 2026-12-20

### Added

* A bullet of another kind.
EOF
status=$?
[[ $status -ne 0 ]] || fail "a line of unknown form: accepted"
grep -qF "cannot place '* A bullet of another kind.'" "$scratch/log" ||
  fail "a line of unknown form: not named: $(cat "$scratch/log")"

convert 1.0.0 <<'EOF'
## 1.0.0 (2026-12-20)
EOF
[[ $? -ne 0 ]] || fail "a release heading without ' - <date>': accepted"

((failures == 0)) || exit 1
echo "ok: releases in order, Unreleased left out, wrapped within 80 columns, one day's releases at" \
  "increasing times; disagreements refused"
