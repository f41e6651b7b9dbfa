#!/usr/bin/env bash
# msmatch --csv end to end, read back by Python's csv module: on the report's
# requests with faults, rejections, skipped lines, lines the reader passed
# over in parts and a no-match whose message holds a comma, the header is the
# manual's list of columns, there is one row per request line, every row ends
# in CR LF, and every cell is the text --json writes for the same line (empty
# where it writes null or has no member; the read list word:column:field).
# Usage: csv_rows_test.sh PROGRAM MANUAL REQUESTS
set -uo pipefail
program=$1
manual=$2
requests=$3
python=/usr/bin/python3
[ -x "$python" ] || { echo "FAIL: $python is missing"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

{
  cat "$requests"
  printf '%s\n' 1E39 "1,50,0,10,15,4,.01,.031,.0014" "2,1E20,1E20,1E-20,1E20,4,2.55,.031,.0014" \
    "1,10,0,10000,0,4,2.55,.031,.0014" "0,50,0,10,15,4,2.55,.031,.0014" "" \
    "3,50,-20,75,30,10,9.8,.025,.0007 GHz" '  # a comment, "quoted"' '1,50,0,10,15,4GHz,2.55,.031,.0014' \
    '2,200,0,100,1,4,10,.031,.0014' '2,50,0,25,-30,4,9.8,.05,.01' '1,50,,30' "1.2.3"
  printf '1,50,0,10,15,4,2.55,.031,.0014'  # no last line end
} >"$scratch/requests.txt"
lines=$(($(wc -l <"$scratch/requests.txt") + 1))

for front_end in csv json; do
  "$program" --$front_end <"$scratch/requests.txt" >"$scratch/out.$front_end" 2>"$scratch/err.$front_end"
  status=$?
  [ "$status" = 0 ] || fail "--$front_end: exit status $status"
  [ -s "$scratch/err.$front_end" ] && fail "--$front_end: standard error: $(head -c 200 "$scratch/err.$front_end")"
done

# The column names as the manual's CSV section lists them, in order.
sed -n '/^\.SH CSV$/,/^\.SH /p' "$manual" | sed -n '/^\.SS Columns$/,/^\.S[SH] /p' |
  awk '(previous == ".TP" || previous == ".TQ") && $1 == ".B" { print $2 } { previous = $0 }' >"$scratch/columns"
[ -s "$scratch/columns" ] || fail "no columns found in the manual's CSV section"

"$python" - "$scratch/out.csv" "$scratch/out.json" "$scratch/columns" "$lines" <<'PYTHON' || fail "the rows and --json disagree"
import csv
import json
import sys

csv_path, json_path, columns_path, lines = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
documented = open(columns_path).read().split()
failures = []

raw = open(csv_path, "rb").read()
rows_raw = raw.split(b"\r\n")
if rows_raw[-1] != b"" or any(b"\n" in row or b"\r" in row for row in rows_raw):
    failures.append("a row that does not end in CR LF")
with open(csv_path, newline="") as f:
    rows = list(csv.reader(f, strict=True))
header, rows = rows[0], rows[1:]
if header != documented:
    failures.append(f"header {header} is not the documented {documented}")
if len(rows) != lines:
    failures.append(f"{len(rows)} rows for {lines} request lines")

# Numbers kept as the text --json wrote, so that a cell is compared with
# that text and not with a value read back.
objects = [json.loads(line, parse_float=str, parse_int=str)
           for line in open(json_path)]
if len(objects) != lines:
    failures.append(f"{len(objects)} JSON lines for {lines} request lines")

def member(obj, *path):
    for step in path:
        if obj is None:
            return None
        if isinstance(step, int):
            obj = obj[step] if isinstance(obj, list) else None
        else:
            obj = obj.get(step)
    return obj

request = ("request",)
paths = {
    "line": ("line",),
    "network_type": request + ("network_type",),
    "za_real_ohms": request + ("za_ohms", 0),
    "za_imag_ohms": request + ("za_ohms", 1),
    "zb_real_ohms": request + ("zb_ohms", 0),
    "zb_imag_ohms": request + ("zb_ohms", 1),
    "frequency_ghz": request + ("frequency_ghz",),
    "dielectric_constant": request + ("dielectric_constant",),
    "substrate_thickness_in": request + ("substrate_thickness_in",),
    "conductor_thickness_in": request + ("conductor_thickness_in",),
    "return_loss_db": ("check", "return_loss_db"),
    "vswr": ("check", "vswr"),
    "board_width_in": ("board", "width_in"),
    "board_length_in": ("board", "length_in"),
    "fault_code": ("code",),
    "fault_kind": ("kind",),
    "fault_location": ("location",),
}
for name in documented:
    paths.setdefault(name, (name,))

def read_cell(entries):
    return " ".join(e["word"] + ":" + e["column"] + (":" + e["field"] if "field" in e else "")
                    for e in entries)

outcomes = set()
for number, (row, obj) in enumerate(zip(rows, objects), start=1):
    if len(row) != len(header):
        failures.append(f"row {number}: {len(row)} cells for {len(header)} columns")
        continue
    outcomes.add(obj["outcome"])
    for name, cell in zip(header, row):
        value = member(obj, *paths[name])
        if name == "read":
            value = read_cell(value)
        elif name == "warnings" and value is not None:
            value = " ".join(value)
        expected = "" if value is None else value
        if cell != expected:
            failures.append(f"row {number}, {name}: {cell!r}, --json has {expected!r}")

# The file holds every outcome and a cell that needs its quotes.
if outcomes != {"design", "no_match", "rejected", "fault", "skipped"}:
    failures.append(f"outcomes {sorted(outcomes)}, not all five")
if b'"  # a comment, ""quoted"""' not in raw:
    failures.append("the text with a comma and quotes is not quoted")
if not any(row[header.index("read")] == "skipped_text:14:7" for row in rows):
    failures.append("no read cell skipped_text:14:7 for the GHz line")
if not any(row[header.index("warnings")] for row in rows):
    failures.append("no design with a warnings cell")
if b'"the line impedance is above that of the narrowest strip, or' not in raw:
    failures.append("the message with a comma is not quoted")

for failure in failures[:20]:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
PYTHON

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "--csv: the documented header, one row per line, every cell the value of --json"
