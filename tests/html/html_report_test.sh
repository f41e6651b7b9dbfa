#!/usr/bin/env bash
# msmatch --html end to end: the page of the examples, a quarter wave, a
# no-match, a rejection and a fault is well-formed, has one section per line
# in order and two pictures per design, loads nothing and has no date; the
# band edges it draws are the --json check's, and so are the curves on the
# board and the ring of the reported strip on the board; the grid and the clip
# once on the page, and with --html-sections a row a line after the first
# sections; every scenario and the generated sweep make well-formed pages;
# write errors and a closed output end it as they end the other front ends.
# Usage: html_report_test.sh PROGRAM TESTS_DIR
set -uo pipefail
program=$1 tests=$2
for tool in xmllint jq; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/build_and_test.sh installs it)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The page of the request file: exit status 0, nothing on standard error.
make_page() {  # requests, page
  "$program" --html <"$1" >"$2" 2>"$scratch/err"
  local status=$?
  [[ $status == 0 ]] || fail "$1: exit status $status"
  [[ -s $scratch/err ]] && fail "$1: standard error: $(head -c 200 "$scratch/err")"
}

# Well-formed: the XML parser reads the page without a word, and the HTML
# parser of libxml2 (which knows the elements of HTML 4 only) reports nothing
# but the newer elements it does not know.
well_formed() {  # page, name
  local report
  report=$(xmllint --noout "$1" 2>&1) || fail "$2: xmllint (XML): $(head -c 300 <<<"$report")"
  [[ -z $report ]] && return
  fail "$2: xmllint (XML) says: $(head -c 300 <<<"$report")"
}
html_parser_quiet() {  # page, name
  local unknown
  unknown=$(xmllint --html --noout "$1" 2>&1 | grep 'parser error' |
    grep -v -E ': HTML parser error : Tag (header|main|section|footer|figure|figcaption|svg|defs|clippath|g|use|rect|circle|line|path|text) invalid$')
  [[ -z $unknown ]] || fail "$2: xmllint --html reports more than unknown elements: $(head -c 300 <<<"$unknown")"
}

# A value of an XPath 1 expression over the page; the SVG elements are found
# by their local names.
xpath() { xmllint --xpath "$2" "$1" 2>/dev/null | tr -d '\n'; }

# The points of path data in full, "x y x y ...": a piece starts at M (or
# m) and goes on by steps after l, to a point in full after L.
path_points() {
  grep -oE '[MLml]|-?([0-9]+[.]?[0-9]*|[.][0-9]+)' <<<"$1" | awk '
    BEGIN { command = "M" }
    /^[MLml]$/ { command = $0; next }
    !have { first = $0 + 0; have = 1; next }
    { have = 0
      if (command == "l" || command == "m") { x += first; y += $0 } else { x = first; y = $0 + 0 }
      printf "%s%.2f %.2f", (out++ ? " " : ""), x, y
      if (command == "M") command = "L"
      if (command == "m") command = "l" }
    END { print "" }'
}

page=$scratch/report.html
make_page "$tests/html/report_requests.txt" "$page"
well_formed "$page" report
html_parser_quiet "$page" report

# One section per line, in order, each with its outcome; two pictures in
# each design's section and none in the others.
classes=$(for i in 1 2 3 4 5 6 7; do xpath "$page" "string(//section[$i]/@class)"; echo; done | paste -sd' ')
[[ $classes == "design-line design-line design-line design-line no-match-line rejected-line fault-line" ]] ||
  fail "sections: '$classes'"
for i in 1 2 3 4 5 6 7; do
  id=$(xpath "$page" "string(//section[$i]/@id)")
  [[ $id == "line-$i" ]] || fail "section $i has id '$id'"
  pictures=$(xpath "$page" "count(//section[$i]//*[local-name()='svg'])")
  want=0
  ((i <= 4)) && want=2
  # The no match: its single-stub network's drawing and two pictures.
  ((i == 5)) && want=3
  [[ $pictures == "$want" ]] || fail "section $i: $pictures pictures, expected $want"
done
[[ $(xpath "$page" "count(//section[1]//*[local-name()='svg'][@class='smith'])") == 1 &&
   $(xpath "$page" "count(//section[1]//*[local-name()='svg'][@class='return-loss'])") == 1 ]] ||
  fail "a design's pictures are not a Smith chart and a return-loss plot"

# A no match whose single stub is designed is headed as designed; one
# without a network (an end of Q above 1000) stays a no match.
[[ $(xpath "$page" "string(//section[5]/h2)") == "Line 5: designed: single stub" ]] ||
  fail "line 5: heading '$(xpath "$page" "string(//section[5]/h2)")'"
echo "1,50,0,0.01,50,4,2.55,.031,.0014" | "$program" --html >"$scratch/high_q.html"
[[ $(xpath "$scratch/high_q.html" "string(//section[1]/h2)") == "Line 1: no match" ]] ||
  fail "a no match without a single stub: heading '$(xpath "$scratch/high_q.html" "string(//section[1]/h2)")'"

# The failing lines: their nine values and the reason, in --json's words.
"$program" --json <"$tests/html/report_requests.txt" >"$scratch/report.json"
for i in 5 6; do
  reason=$(jq -r "select(.line == $i) | .reason" "$scratch/report.json")
  message=$(jq -r "select(.line == $i) | .message" "$scratch/report.json")
  shown=$(xpath "$page" "string(//section[$i]//p[@class='outcome'])")
  [[ $shown == *"$message $reason" ]] || fail "line $i: '$shown', not the --json message and reason"
done
shown=$(xpath "$page" "string(//section[7]//p[@class='outcome'])")
fault_message=$(jq -r "select(.line == 7) | .message" "$scratch/report.json")
[[ $shown == "Numeric fault: $fault_message; code 5 at location 2299; it ends this request only. invalid_operation" ]] ||
  fail "line 7: '$shown'"

# Every section shows its line as typed and what the reading passed over, in
# the words and columns of --json; a blank and a comment line are skipped
# sections that count in the footer; a no-match shows its figures.
printf '%s\n' '1,50,0,10,15,4GHz,2.55,.031,.0014' '' '  # a <comment> & more' 'hello world' \
  '1,50,0,10,15,4,2.55,.031,.0014 GHz' '2,200,0,100,1,4,10,.031,.0014' >"$scratch/reading.txt"
make_page "$scratch/reading.txt" "$scratch/reading.html"
well_formed "$scratch/reading.html" reading
"$program" --json <"$scratch/reading.txt" >"$scratch/reading.json"
classes=$(for i in 1 2 3 4 5 6; do xpath "$scratch/reading.html" "string(//section[$i]/@class)"; echo; done | paste -sd' ')
[[ $classes == "no-match-line skipped-line skipped-line rejected-line design-line no-match-line" ]] ||
  fail "reading: sections '$classes'"
for i in 1 2 3 4 5 6; do
  text=$(jq -r "select(.line == $i) | .text" "$scratch/reading.json")
  shown=$(xmllint --xpath "string(//section[$i]/p[@class='typed']/code)" "$scratch/reading.html" 2>/dev/null)
  [[ $shown == "$text" ]] || fail "reading: line $i shows '$shown', typed '$text'"
  read=$(jq -r "select(.line == $i) | [.read[] | .word + \" at column \" + (.column | tostring) +
    (if .field then \", field \" + (.field | tostring) else \"\" end)] | join(\"|\")" "$scratch/reading.json")
  listed=$(for ((k = 1; k <= $(xpath "$scratch/reading.html" "count(//section[$i]/ul[@class='read']/li)"); k++)); do
    xpath "$scratch/reading.html" "string(//section[$i]/ul[@class='read']/li[$k])"; echo; done | paste -sd'|')
  [[ $listed == "$read" ]] || fail "reading: line $i lists '$listed', --json reads '$read'"
done
[[ $(xpath "$scratch/reading.html" "string(//section[1]/ul[@class='read']/li[1])") == "skipped_text at column 14, field 7" ]] ||
  fail "reading: the GHz line"
[[ $(xpath "$scratch/reading.html" "string(//section[3]//p[@class='outcome'])") == *comment_line ]] ||
  fail "reading: the comment line's outcome"
figures=$(xpath "$scratch/reading.html" "string(//section[6]//table[@class='reason'])")
[[ $figures == *"Line impedance needed141.41429 Ω"* && $figures == *"Narrowest strip117.30373 Ω"* ]] ||
  fail "reading: the no-match figures '$figures'"
[[ $(xpath "$scratch/reading.html" 'string(//footer/p[1])') == "6 request lines: 1 design, 2 designed: single stub, 0 no match, 1 rejected, 0 numeric faults, 2 skipped." ]] ||
  fail "reading: footer '$(xpath "$scratch/reading.html" 'string(//footer/p[1])')'"
rows=$(xpath "$page" "count(//section[5]//table[@class='request']//tr)")
[[ $rows == 7 ]] || fail "line 5: $rows rows of the request, expected 7 (nine values)"

# The single-stub network of a no match, as --json gives it: the textbook
# FET's input and output at 4 GHz. Each section has the network's drawing,
# its Smith chart and its return-loss plot; the table shows the recommended
# solution's strips and return loss on the board; the chart's path runs from
# Zb to the stub's ring along the line and on to conj(Za), which stands
# where the mapping puts it; the plot has the recommended curve and the
# three others.
printf '%s\n' 1,50,0,4.413,-26.755,4,2.55,.031,.0014 2,50,0,12.630,-83.426,4,2.55,.031,.0014 \
  >"$scratch/stub.txt"
stub_page=$scratch/stub.html
make_page "$scratch/stub.txt" "$stub_page"
well_formed "$stub_page" single_stub
html_parser_quiet "$stub_page" single_stub
"$program" --json <"$scratch/stub.txt" >"$scratch/stub.json"
for i in 1 2; do
  svg="//section[$i]//*[local-name()='svg']"
  for class in stub-network smith return-loss; do
    [[ $(xpath "$stub_page" "count($svg[@class='$class'])") == 1 ]] ||
      fail "stub line $i: not one picture of class $class"
  done
  recommended=".single_stub.solutions[.single_stub.recommended]"
  for pair in "Board line width:.board.line_width_in:%.6g in (" \
    "Board stub length:.board.stub_length_in:%.6g in (" "Return loss:.board.check.return_loss_db:%.6g dB"; do
    IFS=: read -r label field format <<<"$pair"
    value=$(jq -r "select(.line == $i) | $recommended$field" "$scratch/stub.json")
    want=$(printf "$format" "$value")
    shown=$(xpath "$stub_page" "string(//section[$i]//table[@class='single-stub']//tr[th='$label']/td)")
    [[ $shown == "$want"* ]] || fail "stub line $i: $label '$shown', --json $want"
  done
  rows=$(xpath "$stub_page" "count(//section[$i]//table[@class='stub-solutions']/tbody/tr)")
  [[ $rows == 4 ]] || fail "stub line $i: $rows solutions in the table"
  stub_chart="$svg[@class='smith']"
  arc=$(path_points "$(xpath "$stub_page" "string($stub_chart/*[local-name()='path'][@class='arc']/@d)")")
  trace=$(path_points "$(xpath "$stub_page" "string($stub_chart/*[local-name()='path'][@class='trace']/@d)")")
  points=$(for c in zb zin conj-za; do
    xpath "$stub_page" "concat($stub_chart/*[local-name()='circle'][@class='$c']/@cx, ' ', $stub_chart/*[local-name()='circle'][@class='$c']/@cy, ' ')"
  done)
  za=$(jq -r "select(.line == $i) | .request.za_ohms | join(\" \")" "$scratch/stub.json")
  verdict=$(awk -v arc="$arc" -v trace="$trace" -v points="$points" -v za="$za" 'BEGIN {
      n = split(points, p, " "); if (n != 6) { print "markers missing: " points; exit }
      na = split(arc, a, " "); nt = split(trace, t, " ")
      # The arc from Zb to the ring, the trace from the ring to conj(Za).
      close_to = "ok"
      if ((a[1] - p[1]) ^ 2 + (a[2] - p[2]) ^ 2 > 1e-3) close_to = "the arc does not start at Zb"
      if ((a[na - 1] - p[3]) ^ 2 + (a[na] - p[4]) ^ 2 > 1e-3) close_to = "the arc does not end at the ring"
      if ((t[1] - p[3]) ^ 2 + (t[2] - p[4]) ^ 2 > 1e-3) close_to = "the trace does not start at the ring"
      if ((t[nt - 1] - p[5]) ^ 2 + (t[nt] - p[6]) ^ 2 > 1e-3) close_to = "the trace does not end at conj(Za)"
      split(za, z, " "); r = z[1] / 50; x = -z[2] / 50
      den = (r + 1) * (r + 1) + x * x
      ex = 180 + 150 * (r * r + x * x - 1) / den; ey = 180 - 150 * 2 * x / den
      if ((p[5] - ex) ^ 2 + (p[6] - ey) ^ 2 > 2e-4) close_to = "conj(Za) is not where the mapping puts it"
      print close_to }')
  [[ $verdict == ok ]] || fail "stub line $i: Smith chart: $verdict"
  plot="$svg[@class='return-loss']"
  [[ $(xpath "$stub_page" "count($plot/*[local-name()='path'][@class='curve'])") == 1 &&
     $(xpath "$stub_page" "count($plot/*[local-name()='path'][@class='other-curve'])") == 3 ]] ||
    fail "stub line $i: not the recommended curve and three others"
done

# Nothing loaded: no script, no reference out of the page, only the
# namespace names and references within it (the shared drawings').
grep -q -i '<script' "$page" && fail "the page has a script"
grep -o -E '(src|href)="[^#]' "$page" | head -n 1 | grep -q . && fail "the page refers to a file"
grep -o -E 'url\([^#]' "$page" | head -n 1 | grep -q . && fail "a style loads from a url"
grep -q '@import' "$page" && fail "the style imports a sheet"
outside=$(grep -o -E '[a-z]+://[^"]*' "$page" | grep -v -x 'http://www.w3.org/2000/svg' | sort -u)
[[ -z $outside ]] || fail "addresses in the page: $outside"

# Printing and themes are in the style sheet.
style=$(xpath "$page" 'string(//style)')
for rule in '@page{' 'break-inside:avoid' '@media (prefers-color-scheme:dark)' '@media print'; do
  [[ $style == *"$rule"* ]] || fail "the style sheet has no '$rule'"
done

# The header names the program and its version, and the page has no date:
# the same input gives the same bytes.
version=$("$program" --version)
header=$(xpath "$page" 'string(//header/p)')
[[ $header == "$version: "* ]] || fail "header '$header' does not start with '$version'"
grep -q -E '(19|20)[0-9]{2}-[01][0-9]-[0-3][0-9]' "$page" && fail "a date in the page"
make_page "$tests/html/report_requests.txt" "$scratch/again.html"
cmp -s "$page" "$scratch/again.html" || fail "two runs of the same input gave different pages"

# The band edges drawn are the check's of --json: the shaded band of the
# return-loss plot, read back through the plot's own tick labels, and the
# titles of the band's edges on the Smith chart.
for i in 1 2 3 4; do
  plot="//section[$i]//*[local-name()='svg'][@class='return-loss']"
  band_x=$(xpath "$page" "string($plot/*[local-name()='rect'][@class='band']/@x)")
  band_w=$(xpath "$page" "string($plot/*[local-name()='rect'][@class='band']/@width)")
  ticks=$(xpath "$page" "count($plot/*[local-name()='text'][@class='x-tick'])")
  first_x=$(xpath "$page" "string($plot/*[local-name()='text'][@class='x-tick'][1]/@x)")
  first_f=$(xpath "$page" "string($plot/*[local-name()='text'][@class='x-tick'][1])")
  last_x=$(xpath "$page" "string($plot/*[local-name()='text'][@class='x-tick'][$ticks]/@x)")
  last_f=$(xpath "$page" "string($plot/*[local-name()='text'][@class='x-tick'][$ticks])")
  low=$(jq -r "select(.line == $i) | .check.bandwidth.low_ghz" "$scratch/report.json")
  high=$(jq -r "select(.line == $i) | .check.bandwidth.high_ghz" "$scratch/report.json")
  verdict=$(awk -v bx="$band_x" -v bw="$band_w" -v x1="$first_x" -v f1="$first_f" -v x2="$last_x" \
    -v f2="$last_f" -v low="$low" -v high="$high" 'BEGIN {
      if (bx == "" || bw == "" || x1 == "" || x2 == "" || x1 == x2) { print "no band or ticks"; exit }
      ghz_per_unit = (f2 - f1) / (x2 - x1)
      drawn_low = f1 + (bx - x1) * ghz_per_unit
      drawn_high = f1 + (bx + bw - x1) * ghz_per_unit
      # Coordinates are written to 0.01 of a pixel.
      if (drawn_low - low > 2e-4 || low - drawn_low > 2e-4 || drawn_high - high > 2e-4 || high - drawn_high > 2e-4)
        printf "drawn %.6f to %.6f GHz, --json %.6f to %.6f", drawn_low, drawn_high, low, high
      else print "ok" }')
  [[ $verdict == ok ]] || fail "line $i: band of the return-loss plot: $verdict"
  edge="//section[$i]//*[local-name()='circle'][@class='edge']"
  edges=$(xpath "$page" "string(($edge)[1]/*[local-name()='title'])"),$(xpath "$page" "string(($edge)[2]/*[local-name()='title'])")
  expected=$(awk -v low="$low" -v high="$high" 'BEGIN { printf "%.6g GHz,%.6g GHz", low, high }')
  [[ $edges == "$expected" ]] || fail "line $i: band edges on the Smith chart '$edges', --json '$expected'"
done

# The curves on the board are those of --json: at the design frequency the
# board design's curve and the reported strip's curve on the board stand at
# their return loss under the board model (read back through the plot's own
# tick labels; a value off the scale is drawn 20 dB beyond the top, under
# the clip), and the Smith chart's "on board" ring stands where the mapping
# puts that strip's input impedance, normalised to the reported strip's Z0.
drawn_db_at() {  # page, section, curve class, x of the design frequency
  local plot="//section[$2]//*[local-name()='svg'][@class='return-loss']"
  local d ticks first_y first_db last_y last_db
  d=$(xpath "$1" "string($plot/*[local-name()='path'][@class='$3']/@d)")
  ticks=$(xpath "$1" "count($plot/*[local-name()='text'][@class='y-tick'])")
  first_y=$(xpath "$1" "string($plot/*[local-name()='text'][@class='y-tick'][1]/@y)")
  first_db=$(xpath "$1" "string($plot/*[local-name()='text'][@class='y-tick'][1])")
  last_y=$(xpath "$1" "string($plot/*[local-name()='text'][@class='y-tick'][$ticks]/@y)")
  last_db=$(xpath "$1" "string($plot/*[local-name()='text'][@class='y-tick'][$ticks])")
  # A tick's label stands 4 units below its value's line.
  path_points "$d" | awk -v x0="$4" -v t1="$first_y" -v d1="$first_db" \
    -v t2="$last_y" -v d2="$last_db" '{ y1 = t1 - 4; y2 = t2 - 4
      for (i = 1; i < NF; i += 2) if ($i == x0) { print d1 + ($(i + 1) - y1) * (d2 - d1) / (y2 - y1); exit } }'
}
for i in 1 2 3 4; do
  plot="//section[$i]//*[local-name()='svg'][@class='return-loss']"
  f0_x=$(xpath "$page" "string($plot/*[local-name()='line'][@class='design-frequency']/@x1)")
  top=$(xpath "$page" "string($plot/*[local-name()='text'][@class='y-tick'][last()])")
  for pair in "board-curve:.board.check.return_loss_db" "reported-curve:.reported_strip_on_board.return_loss_db"; do
    curve=${pair%%:*} field=${pair#*:}
    want=$(jq -r "select(.line == $i) | $field" "$scratch/report.json")
    drawn=$(drawn_db_at "$page" "$i" "$curve" "$f0_x")
    verdict=$(awk -v drawn="$drawn" -v want="$want" -v top="$top" 'BEGIN {
      if (drawn == "" || top == "") { print "no point at the design frequency"; exit }
      if (want > top + 20) want = top + 20
      # Coordinates are written to 0.01 of a pixel, about 0.003 dB.
      d = drawn - want
      if (d > 0.005 || d < -0.005) printf "drawn %.4f dB, --json %.4f dB", drawn, want
      else print "ok" }')
    [[ $verdict == ok ]] || fail "line $i: $curve at the design frequency: $verdict"
  done
  ring="//section[$i]//*[local-name()='circle'][@class='on-board']"
  cx=$(xpath "$page" "string($ring/@cx)") cy=$(xpath "$page" "string($ring/@cy)")
  zin=$(jq -r "select(.line == $i) | .reported_strip_on_board.input_impedance_ohms | join(\" \")" "$scratch/report.json")
  z0=$(jq -r "select(.line == $i) | .check.strip_impedance_ohms" "$scratch/report.json")
  verdict=$(awk -v cx="$cx" -v cy="$cy" -v zin="$zin" -v z0="$z0" 'BEGIN {
      if (cx == "" || cy == "") { print "no ring"; exit }
      split(zin, z, " "); r = z[1] / z0; x = z[2] / z0
      # G = (z - 1) / (z + 1); the rim of radius 150 about (180, 180), y down.
      den = (r + 1) * (r + 1) + x * x
      gr = (r * r + x * x - 1) / den; gi = 2 * x / den
      ex = 180 + 150 * gr; ey = 180 - 150 * gi
      if ((cx - ex) ^ 2 + (cy - ey) ^ 2 > 2e-4) printf "at %s %s, the mapping gives %.3f %.3f", cx, cy, ex, ey
      else print "ok" }')
  [[ $verdict == ok ]] || fail "line $i: the reported strip on the board on the Smith chart: $verdict"
  label=$(xpath "$page" "string(//section[$i]//*[local-name()='text'][@class='label'][.='on board']/@x)")
  [[ -n $label ]] || fail "line $i: the reported strip on the board has no label"
done

# Each design shows the board's width and length as --json gives them, and
# the warnings of --json as its words, in the same order, above the tables.
for i in $(jq -r 'select(.outcome == "design") | .line' "$scratch/report.json"); do
  board="//section[$i]//table[@class='board']"
  shown=$(xpath "$page" "string($board//tr[1]/td)")
  if [[ $(jq -r "select(.line == $i) | .board | type" "$scratch/report.json") == object ]]; then
    expected=$(jq -r "select(.line == $i) | .board.width_in" "$scratch/report.json" |
      awk '{ printf "%.6g in", $1 }')
    [[ $shown == "$expected ("* ]] || fail "line $i: board width '$shown', --json $expected"
  else
    [[ $shown == none:* ]] || fail "line $i: no board design, but the page shows '$shown'"
  fi
  words=$(jq -r "select(.line == $i) | .warnings | join(\",\")" "$scratch/report.json")
  count=$(xpath "$page" "count(//section[$i]/div[@class='warnings']//li)")
  page_words=""
  for ((w = 1; w <= count; w++)); do
    page_words+=${page_words:+,}$(xpath "$page" "string(//section[$i]/div[@class='warnings']//li[$w])")
  done
  [[ $page_words == "$words" ]] || fail "line $i: warnings '$page_words', --json '$words'"
done

# A page with no request: well-formed, every part there, no section.
: >"$scratch/empty.in"
make_page "$scratch/empty.in" "$scratch/empty.html"
well_formed "$scratch/empty.html" empty
[[ $(xpath "$scratch/empty.html" 'count(//section)') == 0 ]] || fail "empty input: sections in the page"
[[ $(xpath "$scratch/empty.html" 'string(//footer/p[1])') == "0 request lines: 0 designs, 0 designed: single stub, 0 no match, 0 rejected, 0 numeric faults, 0 skipped." ]] ||
  fail "empty input: footer '$(xpath "$scratch/empty.html" 'string(//footer/p[1])')'"

# Every scenario and the generated sweep: well-formed, a section per line,
# no coordinate that is not a number, and the pictures of each design and
# each single-stub network.
cat "$tests"/e2e/scenarios/*.in >"$scratch/many.in"
bash "$tests/json/generate_requests.sh" >>"$scratch/many.in"
"$program" --html --html-sections 1000000 <"$scratch/many.in" >"$scratch/many.html" ||
  fail "scenarios and sweep: exit status $?"
well_formed "$scratch/many.html" "scenarios and sweep"
lines=$("$program" --json <"$scratch/many.in" | wc -l)
sections=$(grep -c '<section id="line-' "$scratch/many.html")
[[ $sections == "$lines" ]] || fail "scenarios and sweep: $sections sections for $lines lines"
bad=$(grep -o -E '="[^"]*"' "$scratch/many.html" | grep -i -E 'nan|inf' | sort -u | head -n 5)
[[ -z $bad ]] || fail "scenarios and sweep: attribute values that are not numbers: $bad"
designs=$(grep -c '<section id="line-[0-9]*" class="design-line"' "$scratch/many.html")
svgs=$(grep -o '<svg ' "$scratch/many.html" | wc -l)
# Each single-stub network designed adds its drawing and its Smith chart,
# and its return-loss plot where a solution has strips on the board.
stub_pictures=$("$program" --json <"$scratch/many.in" | jq -s '[.[] | select(.outcome == "no_match") |
  .single_stub | select(.reason == null) | 2 + (if any(.solutions[]; .board != null) then 1 else 0 end)] | add // 0')
# And the page's shared drawings, once.
[[ $svgs == $((1 + 2 * designs + stub_pictures)) ]] ||
  fail "scenarios and sweep: $svgs pictures for $designs designs and $stub_pictures of stubs"

# The page for big runs: the Smith chart's grid and the plots' clip stand
# once at the top and every picture uses them; with --html-sections K the
# first K lines have their sections and every later line a row in --json's
# words, with a note that counts them; a K out of range, or without --html,
# is refused.
[[ $(xpath "$page" "count(//*[local-name()='g'][@id='smith-grid'])") == 1 &&
   $(xpath "$page" "count(//*[local-name()='clipPath'][@id='return-loss-clip'])") == 1 ]] ||
  fail "the shared drawings are not once on the page"
charts=$(xpath "$page" "count(//*[local-name()='svg'][@class='smith'])")
uses=$(xpath "$page" "count(//*[local-name()='svg'][@class='smith']/*[local-name()='use'][@href='#smith-grid'])")
[[ $charts -gt 0 && $uses == "$charts" ]] || fail "$uses of $charts Smith charts use the shared grid"
"$program" --html --html-sections 4 <"$tests/html/report_requests.txt" >"$scratch/rows.html"
well_formed "$scratch/rows.html" rows
[[ $(xpath "$scratch/rows.html" "count(//section[starts-with(@id, 'line-')])") == 4 &&
   $(xpath "$scratch/rows.html" "count(//table[@class='rows']/tbody/tr)") == 3 ]] ||
  fail "rows: not 4 sections and 3 rows"
for i in 5 6 7; do
  word=$(jq -r "select(.line == $i) | if .outcome == \"fault\" then .kind else .reason end" "$scratch/report.json")
  shown=$(xpath "$scratch/rows.html" "string(//tr[@id='line-$i']/td[1])")
  [[ $shown == *"$word"* ]] || fail "rows: line $i says '$shown', --json '$word'"
done
note=$(xpath "$scratch/rows.html" "string(//p[@class='rows-note'])")
[[ $note == "3 lines (line 5 to 7) with a row only, after the first 4 lines with full sections; --html-sections K sets how many have them." ]] ||
  fail "rows: the note '$note'"
for arguments in "--html --html-sections 1000001" "--html --html-sections x" "--json --html-sections 4"; do
  # shellcheck disable=SC2086
  "$program" $arguments </dev/null >/dev/null 2>&1
  [[ $? == 2 ]] || fail "msmatch $arguments: not refused with status 2"
done

# A full disk: status 1 and the reason, as for the other front ends.
"$program" --html <"$tests/html/report_requests.txt" >/dev/full 2>"$scratch/full.err"
status=$?
[[ $status == 1 ]] || fail "/dev/full: exit status $status"
[[ $(cat "$scratch/full.err") == "msmatch: write error: No space left on device" ]] ||
  fail "/dev/full: standard error '$(cat "$scratch/full.err")'"

# A closed standard output ends it quietly, long before the end of its input.
awk 'BEGIN { for (i = 0; i < 20000; i++) print "1,50,0,10,15,4,2.55,.031,.0014" }' >"$scratch/big.in"
"$program" --html <"$scratch/big.in" 2>"$scratch/closed.err" | head -c 100 >"$scratch/first.html"
status=${PIPESTATUS[0]}
[[ $status == 0 || $status == 141 ]] || fail "closed output: exit status $status"
[[ -s $scratch/closed.err ]] && fail "closed output: standard error: $(head -c 200 "$scratch/closed.err")"
[[ $(head -c 15 "$scratch/first.html") == '<!DOCTYPE html>' ]] || fail "closed output: the page does not begin with its doctype"

((failures == 0)) || exit 1
echo "ok: --html well-formed, its sections, pictures and band edges; scenarios and sweep; write errors"
