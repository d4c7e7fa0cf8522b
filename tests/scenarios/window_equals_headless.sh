#!/usr/bin/env bash
# A scripted session in a window ends in the same state as the same script run headless:
# a replay steps the game by 1/60 s a displayed frame whatever the display manages, with the
# same seed and the same simulated UTC clock. Skipped where there is no xvfb-run or no GL.
# Usage: window_equals_headless.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player with the tutorial and the opening behind them, a farm and two
# citizens, standing walls, short day times and a wave due soon: the short run buys,
# builds, walks citizens, turns the day and brings zombies to the walls.
prepare() {
  mkdir -p "$1"
  python3 - "$1/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = [("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1), ("TTLW_1", "float", 5.0),
        ("1_farm_stage", "int", 1), ("1_palisade_stage", "int", 1), ("lvl1_agents", "int", 2)]
rows += [(f"wall_1_{i}_hp", "float", 300.0) for i in range(32)]
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
db.commit()
PY
}

# The first wave comes only after a whole day: a copy of the data with one-second day times.
cp -r "$2/data" "$work/data"
python3 "$2/tools/day_lengths.py" "$work/data/scenes/Level_1.json" 1

cat >"$work/script.txt" <<'TXT'
wait 1
cheat add-currencies 500
tap-object Sawmill
wait 1
click buyBtn
wait 9
quit
TXT

common=(--data-dir "$work/data" --utc 2026-01-01T00:00:00Z --seed 11 --size 640x360 --script "$work/script.txt")
prepare "$work/headless"
"$bin" --headless "${common[@]}" --save-dir "$work/headless" --dump-state "$work/headless.json"
prepare "$work/window"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" "${common[@]}" --save-dir "$work/window" --dump-state "$work/window.json" \
  2>"$work/window.err" || { cat "$work/window.err"; exit 1; }
if grep -q "no window could be opened" "$work/window.err"; then
  echo "no GL window on this display: skipped"
  exit 0
fi

python3 - "$work/headless.json" "$work/window.json" <<'PY'
import json, sys
headless, window = (json.load(open(p)) for p in sys.argv[1:3])

def differences(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                yield f"{path}/{key}: only in {'window' if key in b else 'headless'}"
            else:
                yield from differences(a[key], b[key], f"{path}/{key}")
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            yield f"{path}: {len(a)} entries headless, {len(b)} in the window"
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f"{path}/{i}")
    elif a != b:
        yield f"{path}: {a!r} headless, {b!r} in the window"

found = list(differences(headless, window))
assert not found, "the window run ended elsewhere:\n  " + "\n  ".join(found[:40])
assert headless["frame"] > 500, headless["frame"]
assert headless["enemies"]["spawnedTotal"] > 0, headless["enemies"]
print(f"window and headless agree after {headless['frame']} frames")
PY
