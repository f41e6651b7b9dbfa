#!/usr/bin/env bash
# Each layer's library builds with the headers of its own layer and the layers
# below, and refuses a header of a layer above it (or beside it).
# Arguments: the compiler, then one "layer=include:dirs" pair per layer.
set -u
compiler=$1
shift
declare -A roots
layers=()
for pair in "$@"; do
  layers+=("${pair%%=*}")
  roots[${pair%%=*}]=${pair#*=}
done

# The header each layer is known by.
declare -A header=(
  [numeric]=numeric/fault.h
  [console]=console/console_output.h
  [synthesis]=synthesis/width_search.h
  [check]=check/match_check.h
  [batch]=batch/request_service.h
  [dialogue]=dialogue/request_loop.h
  [json]=json/json_lines.h
  [html]=html/html_report.h
)
# What each layer may include: itself and what lies below it.
declare -A allowed=(
  [numeric]="numeric"
  [console]="console numeric"
  [synthesis]="synthesis numeric"
  [check]="check numeric"
  [batch]="batch console synthesis check numeric"
  [dialogue]="dialogue console synthesis numeric"
  [json]="json batch console synthesis check numeric"
  [html]="html batch console synthesis check numeric"
)

failures=0
compiles() {  # layer, header: true when a file of the layer can include it
  local flags=() dir
  IFS=':' read -ra dirs <<<"${roots[$1]}"
  for dir in "${dirs[@]}"; do flags+=(-I "$dir"); done
  printf '#include "%s"\n' "$2" | "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>/dev/null
}

for layer in "${layers[@]}"; do
  for other in "${layers[@]}"; do
    expected=refused
    [[ " ${allowed[$layer]} " == *" $other "* ]] && expected=builds
    if compiles "$layer" "${header[$other]}"; then actual=builds; else actual=refused; fi
    if [ "$actual" != "$expected" ]; then
      echo "FAIL: $layer including ${header[$other]}: $actual, expected $expected"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" = 0 ] && echo "every layer sees exactly the layers below it"
exit $((failures > 0))
