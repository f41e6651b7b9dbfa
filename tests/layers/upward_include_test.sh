#!/usr/bin/env bash
# The layers as the build holds them, for every folder under src/:
# - a file of each layer includes the header of every layer: its own and
#   those below it build, one above it (or beside it) is refused;
# - the real files: each source file builds with its layer's include roots
#   alone, and none includes a header by a path;
# - a real file of each layer with an include planted: one that runs up a
#   layer is refused by the compiler, one by a path ("../", "./") by the
#   build's check of the includes, which names the file and the line.
# Arguments: the compiler, cmake, the source tree, and the layer table the
# build writes of its msmatch_layer() calls (cmake/Layers.cmake): one layer a
# line, "layer|built on|every layer below|include roots".
set -u
compiler=$1
cmake=$2
source=$3
table=$4
declare -A roots header allowed
layers=()
while IFS='|' read -r layer _ below dirs; do
  layers+=("$layer")
  roots[$layer]=$dirs
  # What the layer may include: itself and every layer below it.
  allowed[$layer]="$layer $below"
  # The header the layer is known by here: its first, whichever it is.
  first=$(find "$source/src/$layer" -maxdepth 1 -name '*.h' | sort | head -n 1)
  [[ -n $first ]] && header[$layer]=$layer/$(basename "$first")
done <"$table"
((${#layers[@]} > 0)) || { echo "FAIL: no layers in $table"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/failures"
fail() { echo "FAIL: $*" >>"$scratch/failures"; }

# The checks compile in parallel; each one writes only its own failure line.
parallel=4
start() {
  "$@" &
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
}

# Compiles a file (or standard input, "-") as a file of the layer.
compiles() {  # layer, file
  local flags=() dir
  IFS=':' read -ra dirs <<<"${roots[$1]}"
  for dir in "${dirs[@]}"; do flags+=(-I "$dir"); done
  "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ "$2"
}

may_include() { [[ " ${allowed[$1]} " == *" $2 "* ]]; }

# Every folder under src/ is a layer of this test.
for dir in "$source"/src/*/; do
  folder=$(basename "$dir")
  [[ -n ${roots[$folder]:-} && -n ${header[$folder]:-} && -n ${allowed[$folder]:-} ]] ||
    fail "src/$folder/ is not a layer of the build's table, or has no header"
done

# The table both ways, one header of each layer.
check_header() {  # layer, other layer
  local expected=refused actual=refused
  may_include "$1" "$2" && expected=builds
  printf '#include "%s"\n' "${header[$2]}" | compiles "$1" - 2>/dev/null && actual=builds
  [[ $actual == "$expected" ]] || fail "$1 including ${header[$2]}: $actual, expected $expected"
}
for layer in "${layers[@]}"; do
  for other in "${layers[@]}"; do start check_header "$layer" "$other"; done
done

# Every real source file builds as a file of its layer.
check_real() {  # layer, file
  compiles "$1" "$2" >"$scratch/$1.$(basename "$2").log" 2>&1 ||
    fail "$2 does not build with the include roots of $1:"$'\n'"$(cat "$scratch/$1.$(basename "$2").log")"
}
for layer in "${layers[@]}"; do
  for file in "$source/src/$layer"/*.cpp; do start check_real "$layer" "$file"; done
done

# A copy of the source tree, so that a planted file stands where its
# layer's files stand.
cp -R "$source/src" "$scratch/src"

# The first layer that the layer may not include, if any.
first_refused() {
  local other
  for other in "${layers[@]}"; do
    may_include "$1" "$other" || { echo "$other"; return; }
  done
}

# A copy of a real file with one more include at its end, beside the file;
# prints its path.
plant() {  # layer, real file, include name, what the plant is
  local planted
  planted=$scratch/src/$1/planted_$4_$(basename "$2")
  cp "$2" "$planted"
  [[ -z $(tail -c 1 "$2") ]] || echo >>"$planted"  # the plant on a line of its own
  printf '#include "%s"\n' "$3" >>"$planted"
  echo "$planted"
}

check_upward_plant() {  # layer, real file, refused layer
  local planted
  planted=$(plant "$1" "$2" "${header[$3]}" upward)
  if compiles "$1" "$planted" 2>"$planted.log"; then
    fail "$1: ${header[$3]} planted in $(basename "$2") builds"
  elif ! grep -qF "${header[$3]}" "$planted.log"; then
    fail "$1: ${header[$3]} planted in $(basename "$2") is refused, but not for it:"$'\n'"$(cat "$planted.log")"
  fi
}

# The build's check of the includes, run as the configuration runs it.
includes_check() { "$cmake" -D "files=$1" -P "$source/cmake/Layers.cmake" 2>&1; }

check_path_plant() {  # layer, real file, include name, what the plant is
  local planted output
  planted=$(plant "$1" "$2" "$3" "$4")
  if output=$(includes_check "$planted"); then
    fail "$1: #include \"$3\" planted in $(basename "$2") passes the check of the includes"
  elif [[ $output != *"$planted:$(wc -l <"$planted"): #include \"$3\""* ]]; then
    fail "$1: #include \"$3\" planted in $(basename "$2") is refused without its file and line:"$'\n'"$output"
  fi
}

for layer in "${layers[@]}"; do
  sources=("$source/src/$layer"/*.cpp)
  real=${sources[0]}
  refused=$(first_refused "$layer")
  if [[ -n $refused ]]; then
    start check_upward_plant "$layer" "$real" "$refused"
    start check_path_plant "$layer" "$real" "../${header[$refused]}" up_by_path
  fi
  start check_path_plant "$layer" "$real" "./$(basename "${header[$layer]}")" here_by_path
done

# None of the real files, headers included, names a header by a path: the
# check ran at the configuration, and files may have changed since.
all_files=$(find "$source/src" -name '*.cpp' -o -name '*.h' | sort | paste -sd ';')
if ! output=$(includes_check "$all_files"); then
  fail "the real files include by a path:"$'\n'"$output"
fi

wait
if [[ -s $scratch/failures ]]; then
  cat "$scratch/failures"
  exit 1
fi
echo "every layer sees exactly the layers below it, and no include goes by a path"
