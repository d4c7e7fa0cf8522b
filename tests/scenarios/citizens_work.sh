#!/usr/bin/env bash
# Stored workers walk their building's chain and every work visit pays the stage's income,
# at the rate the building panel promises; citizens get hungry after their hunger time, walk
# slower with the sick walk, and are fed and well again once the evening sends them to eat.
# Usage: citizens_work.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The level's citizens last a whole day between meals; a copy with a hunger time shorter than
# the first morning and day shows them starve, walk sick and be fed by the evening's meal.
cp -r "$src/data" "$work/data"
level="$work/data/scenes/Level_1.json"
PYTHONPATH="$src/tools" python3 - "$level" <<'PY'
import sys
import scene_parts
scene = scene_parts.load(sys.argv[1])
next(t for t in scene.data["templates"] if t["name"] == "Citizen")["components"]["Citizen"]["hungerTime"] = 90
scene.save()
PY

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

# The farm at stage 1 with its workshop at level 2 (two slots), the sawmill at stage 1 (one
# slot), each fully staffed.
town=(TutorGameDone=int:1 TimelineEnd=int:1
      1_farm_stage=int:1 1_farm_upgrade_1_0=int:2 1_farm_citizens=int:2
      1_sawmill_stage=int:1 1_sawmill_citizens=int:1 lvl1_agents=int:3)

# When the level's numbers say to look: a minute of work, just after the citizens starve,
# and after the evening's meal.
read -r minute starved fed <<<"$(PYTHONPATH="$src/tools" python3 - "$level" <<'PY'
import json, sys
import scene_parts
level = scene_parts.compose(sys.argv[1])
hunger = next(t for t in level["templates"] if t["name"] == "Citizen")["components"]["Citizen"].get("hungerTime", 90)
days = next(o for o in level["objects"] if o["name"] == "Game")["components"]["GameScript"]["dayTimes"]
evening = sum(d["Duration"] for d in days[:[d["Name"] for d in days].index("Evening")])
assert hunger + 5 < evening, (hunger, evening)
print(60, hunger + 5, evening + 30)
PY
)"

for run in minute starved fed; do
  save "$work/$run" "${town[@]}"
  "$bin" --headless --data-dir "$work/data" --save-dir "$work/$run" --utc 2026-01-01T00:00:00Z --seed 5 \
    --seconds "${!run}" --dump-state "$work/$run/dump.json" 2>"$work/$run/log"
done

PYTHONPATH="$src/tools" python3 - "$work" "$level" <<'PY'
import json, sys
import scene_parts
work = sys.argv[1]
level = scene_parts.compose(sys.argv[2])
buildings = {o["name"]: o["components"]["Building"] for o in level["objects"]
             if "Building" in o.get("components", {})}
speed = next(t for t in level["templates"] if t["name"] == "Citizen")["components"]["NavAgent"]["speed"]

def income(name, upgrade_level):
    return buildings[name]["Stages"][1]["Upgrades"][0]["LevelsData"][upgrade_level]["AddIncomeValue"]

# A minute of work: whole visits only, as many as the panel's income per minute promises
# give or take one visit per worker, and each worker somewhere on its own chain.
d = json.load(open(work + "/minute/dump.json"))
for name, currency, workers, per_visit in (("Farm", "Food", 2, income("Farm", 2)),
                                           ("Sawmill", "Wood", 1, income("Sawmill", 0))):
    earned = d["currencies"][currency]
    visits = earned / per_visit
    assert visits == int(visits), (name, earned, per_visit)
    promised = 60 / buildings[name]["incomeTime"] * workers
    assert abs(visits - promised) <= workers, (name, visits, promised)
    staff = [c for c in d["citizens"]["list"] if c["building"] == buildings[name]["slsName"]]
    assert len(staff) == workers, staff
    for c in staff:
        assert (c["actionPoint"] or "").startswith("ActionPoints/%s/" % name), c
    print("%s: %d visits of %g %s in a minute" % (name, visits, per_visit, currency))

# Starving: the counter at 0, the sick walk at the reduced speed, still at work.
d = json.load(open(work + "/starved/dump.json"))
assert d["day"]["name"] == "Day", d["day"]
c = d["citizens"]
assert c["hungry"] == 3, c
for x in c["list"]:
    assert x["hunger"] == 0 and x["moveType"] == "Sick", x
    assert abs(x["speed"] - speed * 0.5) < 1e-4, x
    assert x["building"] is not None, x

# Fed: the evening's meal reset the counter, restored the speed and the walk, and the
# workers went back to their chains.
d = json.load(open(work + "/fed/dump.json"))
assert d["day"]["name"] == "Evening", d["day"]
c = d["citizens"]
assert c["hungry"] == 0 and c["busy"] == 0, c
for x in c["list"]:
    assert x["hunger"] > 0 and x["moveType"] != "Sick", x
    assert abs(x["speed"] - speed) < 1e-4, x
    assert (x["actionPoint"] or "").split("/")[1] in ("Farm", "Sawmill"), x
PY
echo "workers earned, starved and were fed"
