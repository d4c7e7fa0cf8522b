#!/usr/bin/env bash
# The balance sample: a line every S seconds of play with the town's figures, waves counted as
# they come, and a wave lost when zombies kill a citizen; then the balance runner turns a short
# run into its CSVs (the exact columns), plots and summary.
# Usage: balance_sample.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One-second day times, so that the first wave does not wait for a whole day.
cp -r "$src/data" "$work/data"
python3 "$src/tools/day_lengths.py" "$work/data/scenes/Level_1.json" 1
# A town past the tutorial whose walls are all broken, with a wave due in 20 s.
walls=()
for i in $(seq 0 31); do walls+=("wall_1_${i}_hp=float:0"); done
python3 "$src/tools/prepare_save.py" "$work/save" TutorGameDone=bool:1 TimelineEnd=bool:1 \
  TTLW_1=float:20 1_farm_stage=int:1 1_palisade_stage=int:1 lvl1_agents=int:3 "${walls[@]}" >/dev/null
"$bin" --headless --data-dir "$work/data" --save-dir "$work/save" --utc 2026-01-01T00:00:00Z \
  --seed 4 --seconds 240 --autoplay --no-repairs --sample "$work/sample.jsonl" \
  --sample-every 10 --dump-state "$work/dump.json" 2>/dev/null
python3 - "$work/sample.jsonl" "$work/dump.json" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
dump = json.load(open(sys.argv[2]))
assert 23 <= len(rows) <= 25, len(rows)
assert [r["minute"] for r in rows[:3]] == [0, 0.167, 0.333], rows[:3]
keys = {"Food", "Wood", "Iron", "citizens", "free", "hungry", "sleepy", "needy", "dead",
        "wallHealth", "wave", "wavesLost", "buildings"}
assert keys <= set(rows[0]), set(rows[0]) ^ keys
assert rows[0]["wave"] == 0 and rows[0]["wallHealth"] == 0, rows[0]
last = rows[-1]
assert last["wave"] >= 1, last
# Through broken walls the zombies reach the citizens: the wave is lost, its dead counted once.
assert last["dead"] >= 1 and last["wavesLost"] >= 1, last
assert all(a["dead"] <= b["dead"] for a, b in zip(rows, rows[1:])), [r["dead"] for r in rows]
assert last["buildings"]["farm"]["stage"] == 1, last["buildings"]
assert {b["slsName"] for b in dump["buildings"]} == set(last["buildings"]), last["buildings"]
# The living count is the town's, the free ones a part of it.
assert all(0 <= r["free"] <= r["citizens"] and r["needy"] <= r["citizens"] for r in rows)
PY

# The runner, on a short run: its CSV has the columns a designer reads, and its plots exist.
if ! /usr/bin/python3 -c "import matplotlib" 2>/dev/null && ! python3 -c "import matplotlib" 2>/dev/null; then
  echo "sample checked; matplotlib missing: runner skipped"
  exit 0
fi
python3 "$src/tools/balance.py" --binary "$bin" --seeds 2 --hours 0.1 --jobs 2 \
  --no-repairs-seeds 1 --out "$work/out" >"$work/runner.txt" 2>"$work/runner.err" \
  || { cat "$work/runner.err"; exit 1; }
python3 - "$work/out" <<'PY'
import csv, os, sys
out = sys.argv[1]
rows = list(csv.reader(open(os.path.join(out, "seed-1.csv"))))
base = ["minute", "Food", "Wood", "Iron", "citizens", "free", "hungry", "sleepy", "dead",
        "wallHealth", "wave", "wavesLost"]
assert rows[0][:12] == base, rows[0]
assert "stage:townhall" in rows[0] and "workers:farm" in rows[0], rows[0]
assert [r[0] for r in rows[1:4]] == ["0", "1", "2"], [r[0] for r in rows[1:4]]
assert 6 <= len(rows) - 1 <= 8, len(rows)
for name in ("seed-2.csv", "no-repairs-seed-1.csv", "idle.csv", "currencies.png",
             "population.png", "walls.png", "stages.png", "summary.md"):
    assert os.path.getsize(os.path.join(out, name)) > 0, name
summary = open(os.path.join(out, "summary.md")).read()
for text in ("## Targets", "hungry or exhausted", "Waves survivable", "Town Hall", "farm | 1 |"):
    assert text in summary, text
PY
echo "sample and balance runner checked"
