#!/usr/bin/env bash
# --stub and the DC words end to end, read by jq: on the textbook FET's two
# no-match lines (and an interstage pair of its ends) --stub open gives
# open-stub networks only, each at least 40 dB on the board; every network
# whose elements ground a transistor's end carries dc_path_to_ground and
# every one with a series capacitor dc_blocked, worked out here from the
# JSON elements, and no other does; --board and --html say so too; without
# the options there is no DC word.
# Usage: stub_choice_test.sh PROGRAM
set -uo pipefail
program=$1
command -v jq >/dev/null || { echo "FAIL: jq is missing (tools/build_and_test.sh installs it)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '%s\n' '1,50,0,4.413,-26.755,4,2.55,.031,.0014' '2,50,0,12.630,-83.426,4,2.55,.031,.0014' \
  '3,12.630,83.426,4.413,-26.755,4,2.55,.031,.0014' >"$scratch/fet.txt"

run() {
  local name=$1
  shift
  "$program" "$@" <"$scratch/fet.txt" >"$scratch/$name" 2>"$scratch/$name.err"
  local status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status: $(head -c 200 "$scratch/$name.err")"
}
holds() {
  local name=$1 expression=$2
  jq -e -s "$expression" "$scratch/$name" >/dev/null 2>&1 || fail "$name: not so: $expression"
}

# From the first element given inward, until a series capacitor: a shunt
# short or inductor on the way.
dc='def grounds: reduce .[] as $e ({open: true, g: false};
      if .open | not then .
      elif $e.element == "series_capacitor" then .open = false
      elif $e.element == "shunt_inductor" or ($e.element == "shunt_stub" and $e.end == "short")
      then {open: false, g: true} else . end) | .g;
    def dcpath($interstage): (.elements | grounds) or ($interstage and (.elements | reverse | grounds));
    def blocked: any(.elements[]; .element == "series_capacitor");
    def words($interstage): .warnings as $w |
      (($w | index("dc_path_to_ground")) != null) == dcpath($interstage) and
      (($w | index("dc_blocked")) != null) == blocked;'

run open_all --json --stub open --networks all
holds open_all 'length == 3 and all(.[]; .outcome != "rejected")'
holds open_all '[.[].networks[] | .elements[] | select(.element == "shunt_stub") | .end] |
  length > 0 and all(. == "open")'
holds open_all '[.[].networks[] | select(.reason == null and (.elements | any(.element == "shunt_stub")))] |
  length >= 6 and all(.board_check.return_loss_db >= 40)'
holds open_all "$dc"' all(.[]; (.request.network_type == 3) as $i | all(.networks[]; words($i)))'
holds open_all '[.[].networks[].warnings[]] | index("dc_blocked") != null'
holds open_all '[.[] | .single_stub // empty | .solutions[].stub] | length == 4 and all(. == "open")'

run short_all --json --stub short --networks single_stub,double_stub
holds short_all '[.[].networks[] | .elements[] | select(.element == "shunt_stub") | .end] |
  length > 0 and all(. == "short")'
holds short_all 'all(.[].networks[]; .warnings | index("dc_path_to_ground") != null)'

# --stub alone: the line's own single stub, open only, with the words.
run open_own --json --stub open
holds open_own '[.[0, 1] | .networks[] | .elements[] | select(.element == "shunt_stub") | .end] |
  length == 4 and all(. == "open")'
holds open_own '[.[0, 1] | .networks[] | .warnings[]] | index("dc_path_to_ground") == null'

run any_all --json --stub any --networks all
holds any_all "$dc"' all(.[]; (.request.network_type == 3) as $i | all(.networks[]; words($i)))'
holds any_all '[.[].networks[].warnings[]] | index("dc_path_to_ground") != null'

# A 20 ohm Zb against 50 ohm at an eighth of a wave: forbidden (0.05 S
# above 0.04 S), named with its figures, then the remedy's networks, each
# with its series line, matching on the board.
echo '1,50,0,20,0,4,2.55,.031,.0014' | "$program" --json --networks double_stub >"$scratch/forbidden"
holds forbidden '.[0].networks[0] | .reason == "forbidden_region" and .elements == [] and
  (.forbidden_region.largest_conductance_siemens - 0.04 | fabs) < 1e-12 and
  (.forbidden_region.load_conductance_siemens - 0.05 | fabs) < 1e-12'
holds forbidden '.[0].networks[1:] | length == 8 and
  all(.elements[0].length_wavelengths > 0 and .board_check.return_loss_db >= 40)'
holds forbidden '.[0].recommended_network >= 1'

run plain --json
holds plain '[.[].networks[].warnings[]] | all(startswith("dc_") | not)'

run board --board --stub any --networks single_stub,lumped
grep -q 'WARNING: DC PATH TO GROUND\.' "$scratch/board" || fail "--board: no DC path line"
grep -q 'WARNING: DC BLOCKED\.' "$scratch/board" || fail "--board: no DC blocked line"
grep -qE 'NH$' "$scratch/board" || fail "--board: no part in nH"
run page --html --stub any --networks lumped
grep -q 'DC path to ground' "$scratch/page" || fail "--html: no note of a DC path"
grep -q ' pF' "$scratch/page" || fail "--html: no part in pF"

((failures == 0)) || exit 1
echo "ok: --stub keeps its ends, and the DC words follow the elements"
