#!/usr/bin/env bash
# A new player plays the tutorial through the real pointer path and finishes it; a player who
# quits after the first purchase comes back to the step after it.
# Usage: tutorial_playthrough.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/full" "$work/resume" "$work/prompt"

# Game time stands still while the first prompt waits for a press.
"$bin" --headless --save-dir "$work/prompt" --utc 2026-01-01T00:00:00Z --seconds 30 \
  --dump-state "$work/prompt/dump.json"
python3 - "$work/prompt/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["tutorial"]["step"] == "ClickOnFirstBuilding", d["tutorial"]
assert d["tutorial"]["timeScale"] == 0.0 and d["timeScale"] == 0.0, d["tutorial"]
assert d["realTime"] > 29 and d["gameTime"] < 6, (d["realTime"], d["gameTime"])
assert d["panels"]["menuButtons"] is False, d["panels"]
PY

# The whole tutorial; then the player drags the town about.
cp "$src/data/scripts/tutorial.txt" "$work/full.txt"
printf 'wait 3\ndrag 900 420 500 300 0.5\nwait 1\n' >> "$work/full.txt"
"$bin" --headless --save-dir "$work/full" --utc 2026-01-01T00:00:00Z --seed 7 \
  --script "$work/full.txt" --dump-state "$work/full/dump.json"
python3 - "$work/full" <<'PY'
import json, sqlite3, sys
d = json.load(open(sys.argv[1] + "/dump.json"))
assert d["tutorial"]["step"] == "End", d["tutorial"]
assert d["tutorial"]["timeScale"] == 1.0, d["tutorial"]
# Every building the tutorial has the player buy ends it with a worker: the town earns at once.
built = {b["slsName"]: (b["stage"], b["citizensCount"]) for b in d["buildings"] if b["stage"] > 0}
assert set(built) == {"farm", "sawmill"}, built
assert all(workers >= 1 for _, workers in built.values()), built
row = sqlite3.connect(sys.argv[1] + "/prefs.sqlite3").execute(
    "SELECT type, value FROM preferences WHERE key = 'TutorGameDone'").fetchone()
assert row == ("int", 1), row
assert d["panels"]["menuButtons"] is True, d["panels"]
assert not d["camera"]["isLocked"], d["camera"]
assert d["camera"]["offset"] != [0.0, 0.0], d["camera"]  # the drag panned the camera
PY

printf 'wait 6\ntap-object Farm\nwait 1\nclick buyBtn\nwait 1\nquit\n' > "$work/first.txt"
"$bin" --headless --save-dir "$work/resume" --utc 2026-01-01T00:00:00Z \
  --script "$work/first.txt"
"$bin" --headless --save-dir "$work/resume" --utc 2026-01-01T00:05:00Z --seconds 3 \
  --dump-state "$work/resume/dump.json"
python3 - "$work/resume/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["tutorial"]["active"], d["tutorial"]
assert d["tutorial"]["step"] not in ("ClickOnFirstBuilding", "BuyFirstBuilding"), d["tutorial"]
PY
echo "tutorial finished and resumed"
