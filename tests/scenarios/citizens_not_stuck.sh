#!/usr/bin/env bash
# Two hours of play in a well-built, fully staffed town, through days, meals, nights and
# zombie waves: no citizen ever stands still on its way to a point for more than a minute.
# The town's work goes on meanwhile.
# Usage: citizens_not_stuck.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
level="$src/data/scenes/Level_1.json"
seconds=7200  # two hours of game time
# A sanitized build runs some fifteen times slower: there the run covers the first wave and
# the return to work after it, and stays within the suite's time.
if grep -q libasan <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  seconds=2400
fi

# Every building raised and upgraded part of the way, each slot taken by a stored worker.
PYTHONPATH="$src/tools" python3 - "$level" "$work/save" <<'PY'
import json, os, sqlite3, sys
import scene_parts
level = scene_parts.compose(sys.argv[1])
# stage, then the level of each of its upgrades
town = {"farm": (2, [1, 1]), "sawmill": (2, [1]), "mine": (2, [0]), "bakery": (2, [0]),
        "hunters": (1, [1]), "smithy": (1, [1]), "palisade": (2, [0]), "townhall": (1, [1])}
os.makedirs(sys.argv[2])
db = sqlite3.connect(sys.argv[2] + "/prefs.sqlite3")
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = [("TutorGameDone", 1), ("TimelineEnd", 1)]
total = 0
for o in level["objects"]:
    b = o.get("components", {}).get("Building")
    if not b:
        continue
    name = b["slsName"]
    stage, levels = town[name]
    ups = b["Stages"][stage]["Upgrades"]
    assert len(ups) == len(levels), name
    slots = sum(u["LevelsData"][l]["AddCitizens"] for u, l in zip(ups, levels))
    rows += [("1_%s_stage" % name, stage), ("1_%s_citizens" % name, slots)]
    rows += [("1_%s_upgrade_%d_%d" % (name, stage, j), l) for j, l in enumerate(levels)]
    total += slots
rows.append(("lvl1_agents", total))
# The palisade's sections stand at its stage's full health, as a well-built town keeps them.
walls = next(o for o in level["objects"] if "WallsManager" in o.get("components", {}))
hp = walls["components"]["WallsManager"]["healthOnStages"][town["palisade"][0]]
sections = next(c for c in walls["children"] if c["name"] == "Walls")["children"]
db_floats = [("wall_1_%d_hp" % i, float(hp)) for i in range(len(sections))]
db.executemany("INSERT INTO preferences VALUES (?, 'int', ?)", rows)
db.executemany("INSERT INTO preferences VALUES (?, 'float', ?)", db_floats)
db.commit()
print("town of", total, "workers")
PY

"$bin" --headless --save-dir "$work/save" --utc 2026-01-01T00:00:00Z --seed 11 \
  --seconds "$seconds" --dump-state "$work/dump.json" 2>"$work/log" || {
  status=$?
  tail -n 20 "$work/log" >&2
  exit "$status"
}

python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
c = d["citizens"]
assert c["all"] >= 10, c  # the town lived on
worst = max(c["list"], key=lambda x: x["longestStuck"])
print("longest stand on the way: %.1f s (%s at %s)" % (worst["longestStuck"], worst["name"],
                                                      worst["actionPoint"]))
stuck = [x for x in c["list"] if x["longestStuck"] > 60]
assert not stuck, json.dumps(stuck, indent=1)
assert c["longestStuck"] == worst["longestStuck"], c["longestStuck"]
assert all(v > 0 for v in d["currencies"].values()), d["currencies"]  # work went on
print("waves killed %d zombies; %d citizens alive" % (d["enemies"]["killedTotal"], c["alive"]))
PY
echo "no citizen stood stuck"
