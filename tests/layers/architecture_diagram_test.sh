#!/usr/bin/env bash
# The architecture note's diagram of the layers against the layer table the
# build writes of its msmatch_layer() calls: every layer is drawn once, no
# name is drawn that is not a layer, and every layer stands on a row above
# each layer it is built on. A new layer is a CMake line and a name in the
# diagram.
# Usage: architecture_diagram_test.sh LAYER_TABLE ARCHITECTURE_NOTE
set -u
table=$1
note=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

declare -A on row
layers=()
while IFS='|' read -r layer built_on _ _; do
  layers+=("$layer")
  on[$layer]=$built_on
done <"$table"
((${#layers[@]} > 0)) || { echo "FAIL: no layers in $table"; exit 1; }

# The first fenced block of the section on the layers, its rows numbered
# from the top.
diagram=$(awk '/^## The layers/ { section = 1; next }
  section && /^## / { exit }
  section && /^```/ { if (inside) exit; inside = 1; next }
  inside' "$note")
[[ -n $diagram ]] || { echo "FAIL: $note has no diagram under '## The layers'"; exit 1; }
number=0
while IFS= read -r line; do
  number=$((number + 1))
  for name in $(grep -o '[a-z_][a-z_]*' <<<"$line"); do
    if [[ -z ${on[$name]+x} ]]; then
      fail "the diagram's row $number draws '$name', which is no layer of the build"
    elif [[ -n ${row[$name]:-} ]]; then
      fail "the diagram draws $name twice (rows ${row[$name]} and $number)"
    else
      row[$name]=$number
    fi
  done
done <<<"$diagram"

for layer in "${layers[@]}"; do
  if [[ -z ${row[$layer]:-} ]]; then
    fail "the diagram does not draw the layer $layer"
    continue
  fi
  for lower in ${on[$layer]}; do
    [[ -n ${row[$lower]:-} ]] || continue
    ((row[$layer] < row[$lower])) ||
      fail "the diagram draws $layer (row ${row[$layer]}) not above $lower (row ${row[$lower]}), which it is built on"
  done
done

((failures == 0)) || exit 1
echo "ok: the diagram draws all ${#layers[@]} layers, each above the layers it is built on"
