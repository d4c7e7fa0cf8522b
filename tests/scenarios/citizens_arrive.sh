#!/usr/bin/env bash
# Citizens arrive one by one, 1 to 2 seconds apart, while the buildings offer more worker
# slots than the town has citizens, and the stored count follows them; a stored town brings
# its citizens back at once, at walk points, with nobody new on the way.
# Usage: citizens_arrive.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# save DIR KEY=TYPE:VALUE...: a store as a returning player would have it.
save() {
  python3 - "$@" <<'PY'
import os, sqlite3, sys
os.makedirs(sys.argv[1], exist_ok=True)
db = sqlite3.connect(os.path.join(sys.argv[1], "prefs.sqlite3"))
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
for arg in sys.argv[2:]:
    key, typed = arg.split("=", 1)
    kind, value = typed.split(":", 1)
    value = int(value) if kind == "int" else float(value) if kind == "float" else value
    db.execute("INSERT INTO preferences VALUES (?, ?, ?)", (key, kind, value))
db.commit()
PY
}

# Worker slots of the level's buildings at the stored stages and upgrade levels.
slots() {
  PYTHONPATH="$src/tools" python3 - "$src/data/scenes/Level_1.json" "$1" <<'PY'
import json, sqlite3, sys
import scene_parts
level = scene_parts.compose(sys.argv[1])
store = dict(sqlite3.connect(sys.argv[2] + "/prefs.sqlite3").execute(
    "SELECT key, value FROM preferences"))
total = 0
for o in level["objects"]:
    b = o.get("components", {}).get("Building")
    if not b:
        continue
    stage = store.get("1_%s_stage" % b["slsName"], 0)
    for j, u in enumerate(b["Stages"][stage]["Upgrades"]):
        total += u["LevelsData"][store.get("1_%s_upgrade_%d_%d" % (b["slsName"], stage, j), 0)]["AddCitizens"]
print(total)
PY
}

done_tutorial=(TutorGameDone=int:1 TimelineEnd=int:1)

# A new town with three slots: three arrivals, each 1 to 2 seconds after the one before.
for seed in 1 2 3; do
  dir="$work/new$seed"
  save "$dir" "${done_tutorial[@]}" 1_farm_stage=int:1 1_sawmill_stage=int:1 1_mine_stage=int:1
  test "$(slots "$dir")" = 3
  "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed "$seed" --seconds 10 \
    --dump-state "$dir/dump.json" 2>"$dir/log"
done
python3 - "$work" <<'PY'
import json, sqlite3, sys
frame = 1 / 60
gaps = []
for seed in (1, 2, 3):
    d = "%s/new%d" % (sys.argv[1], seed)
    c = json.load(open(d + "/dump.json"))["citizens"]
    assert (c["total"], c["all"], c["free"], c["alive"]) == (3, 3, 3, 3), c
    times = [x["spawnedAt"] for x in c["list"]]
    # The arrivals start with the level's first frame.
    steps = [times[0]] + [b - a for a, b in zip(times, times[1:])]
    assert all(1 - frame <= s <= 2 + 2 * frame for s in steps), (seed, times)
    gaps += steps
    row = sqlite3.connect(d + "/prefs.sqlite3").execute(
        "SELECT type, value FROM preferences WHERE key = 'lvl1_agents'").fetchone()
    assert row == ("int", 3), row
assert max(gaps) - min(gaps) > 0.1, gaps  # drawn, not a fixed pause
print("arrival gaps", ["%.2f" % g for g in gaps])
PY

# A stored count of four with four slots: four citizens at walk points on the first frame,
# and still four, none of them new, after a while.
for run in first later; do
  dir="$work/stored-$run"
  save "$dir" "${done_tutorial[@]}" 1_farm_stage=int:1 1_farm_upgrade_1_0=int:2 \
    1_sawmill_stage=int:1 1_sawmill_upgrade_1_0=int:1 lvl1_agents=int:4
  test "$(slots "$dir")" = 4
done
"$bin" --headless --save-dir "$work/stored-first" --utc 2026-01-01T00:00:00Z --seed 4 \
  --seconds 0.02 --dump-state "$work/stored-first/dump.json" 2>/dev/null
"$bin" --headless --save-dir "$work/stored-later" --utc 2026-01-01T00:00:00Z --seed 4 \
  --seconds 6 --dump-state "$work/stored-later/dump.json" 2>/dev/null
PYTHONPATH="$src/tools" python3 - "$work" "$src/data/scenes/Level_1.json" <<'PY'
import json, sqlite3, sys
import scene_parts
level = scene_parts.compose(sys.argv[2])
points = next(o for o in level["objects"] if o["name"] == "ActionPoints")
walk = [p["position"] for p in next(c for c in points["children"] if c["name"] == "Walk")["children"]]
first = json.load(open(sys.argv[1] + "/stored-first/dump.json"))["citizens"]
assert (first["total"], first["all"]) == (4, 4), first
for c in first["list"]:
    x, _, z = c["position"]
    near = min((x - p[0]) ** 2 + (z - p[2]) ** 2 for p in walk) ** 0.5
    assert near < 1.0, (c["name"], c["position"])  # two on one point stand apart
assert len({c["spawnedAt"] for c in first["list"]}) == 1, first["list"]
opened = first["list"][0]["spawnedAt"]
assert opened < 0.05, opened
later = json.load(open(sys.argv[1] + "/stored-later/dump.json"))["citizens"]
assert (later["total"], later["all"]) == (4, 4), later
assert all(c["spawnedAt"] == opened for c in later["list"]), later["list"]
row = sqlite3.connect(sys.argv[1] + "/stored-later/prefs.sqlite3").execute(
    "SELECT value FROM preferences WHERE key = 'lvl1_agents'").fetchone()
assert row == (4,), row
PY
echo "citizens arrived one by one and came back at once"
