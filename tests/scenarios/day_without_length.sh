#!/usr/bin/env bash
# A level whose day times last no time in all: the scene check refuses it, naming the file
# and the path, and the game still runs its frames and ends when asked (it used to turn
# the day for ever inside one frame, at full CPU and deaf to SIGTERM).
# Usage: day_without_length.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$src/data" "$work/data"
PYTHONPATH="$src/tools" python3 - "$work/data/scenes/Level_1.json" <<'PY'
import sys
import scene_parts
scene = scene_parts.load(sys.argv[1])
level = scene.data
def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))
games = [o for o in walk(level["objects"]) if "GameScript" in o.get("components", {})]
assert games, "no GameScript in the level"
for day in games[0]["components"]["GameScript"]["dayTimes"]:
    day["Duration"] = 0
scene.save()
PY

if "$bin" --check-scene "$work/data/scenes/Level_1.json" >"$work/check.txt" 2>&1; then
  echo "the scene check passed a day of no length"
  exit 1
fi
# The level's hub stands in its town part: the finding names that part and the path in it.
grep -q '^Level_1/town.json: /objects/0/components/GameScript/dayTimes: the durations add up to 0 s' "$work/check.txt" || {
  cat "$work/check.txt"
  exit 1
}

mkdir -p "$work/save"
# A returning player: no opening cut-scene, so the day cycle starts in the first frame.
python3 - "$work/save/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)",
               [("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1)])
db.commit()
PY
timeout 60 "$bin" --headless --seconds 3 --data-dir "$work/data" --save-dir "$work/save" \
  --utc 2026-01-01T00:00:00Z --seed 1 --dump-state "$work/dump.json" 2>"$work/err.txt" || {
  echo "the run did not end by itself (exit $?)"
  tail -5 "$work/err.txt"
  exit 1
}
python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
assert abs(dump["realTime"] - 3) < 0.05, dump["realTime"]
PY
grep -q 'The day times last no time in all' "$work/err.txt"
