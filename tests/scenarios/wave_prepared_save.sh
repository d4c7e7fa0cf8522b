#!/usr/bin/env bash
# A zombie wave on prepared saves of the first level. With citizens at work and the wave
# countdown stored just above one day, the wave comes once the run's first day has ended:
# the zombies leave the spawners outside the walls and attack the nearest sections; meanwhile
# the day clock stands still and the store holds the full interval. Behind standing walls the
# armed citizens shoot them from inside and nobody is lost. The same town with the sections
# facing the spawners left broken lets the zombies through the breaches, and loses citizens.
# Every broken section of a built wall carries one alert, and wall health survives a
# restart. A countdown that runs out during the first day brings nobody and starts again.
# A town whose palisade was never built loses citizens.
# Usage: wave_prepared_save.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prepare() { python3 "$src/tools/prepare_save.py" "$work/$1" "${@:2}"; }
fresh() { rm -rf "${work:?}/$1"; cp -r "$work/$2" "$work/$1"; }
run() {
  local dir="$work/$1" seed="$2"
  shift 2
  if ! "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed "$seed" \
    --dump-state "$dir/dump.json" "$@" 2>"$dir/log.txt"; then
    echo "run in $dir failed; its log ends:" >&2
    tail -n 40 "$dir/log.txt" >&2
    return 1
  fi
}
done_tutorial=(TutorGameDone=bool:1 TimelineEnd=bool:1)

# The well-built town: nine citizens at five buildings, the palisade at its second stage and
# every section at that stage's full health. One day of the level lasts 200 seconds.
stage2_hp="$(PYTHONPATH="$src/tools" python3 -c '
import sys, scene_parts
scene = scene_parts.compose(sys.argv[1])
walls = next(o for o in scene["objects"] if "WallsManager" in o.get("components", {}))
print(walls["components"]["WallsManager"]["healthOnStages"][2])' "$src/data/scenes/Level_1.json")"
town=("${done_tutorial[@]}" TTLW_1=float:205 lvl1_agents=int:9
  1_farm_stage=int:1 1_farm_upgrade_1_0=int:2 1_farm_citizens=int:2
  1_sawmill_stage=int:1 1_sawmill_upgrade_1_0=int:2 1_sawmill_citizens=int:2
  1_mine_stage=int:1 1_mine_upgrade_1_0=int:2 1_mine_citizens=int:2
  1_bakery_stage=int:1 1_bakery_upgrade_1_0=int:2 1_bakery_citizens=int:2
  1_palisade_stage=int:2 1_palisade_citizens=int:1)
sections=()
for i in $(seq 0 15); do sections+=("wall_1_${i}_hp=float:$stage2_hp"); done
prepare town "${town[@]}" "${sections[@]}"
# The same town after waves nobody repaired: the sections facing the five spawners (east,
# west, north, north-east, north-west) are broken.
for i in 0 7 9 11 13; do sections[i]="wall_1_${i}_hp=float:0"; done
prepare breached "${town[@]}" "${sections[@]}"
# Several runs from the same save show the wave at several moments.
for t in 206 212 218 330; do
  fresh "town$t" town
  run "town$t" 5 --seconds "$t"
done
fresh restart town330
run restart 5 --seconds 0.1
fresh midquit town212  # quit in the middle of the wave, then play again
run midquit 5 --seconds 0.1
for t in 235 330; do
  fresh "breached$t" breached
  run "breached$t" 5 --seconds "$t"
done

# A countdown that runs out 20 seconds into the first day.
prepare early "${done_tutorial[@]}" TTLW_1=float:20 lvl1_agents=int:2 \
  1_farm_stage=int:1 1_farm_upgrade_1_0=int:2 1_farm_citizens=int:2
run early 5 --seconds 30
! grep -q "ZombieAttack" "$work/early/log.txt"

# The neglected town: two citizens and a palisade never built.
prepare neglected "${done_tutorial[@]}" TTLW_1=float:205 lvl1_agents=int:2 \
  1_farm_stage=int:1 1_farm_upgrade_1_0=int:1 1_farm_citizens=int:1 \
  1_sawmill_stage=int:1 1_sawmill_citizens=int:1
run neglected 6 --seconds 330

PYTHONPATH="$src/tools" python3 - "$work" "$src/data/scenes/Level_1.json" <<'PY'
import json, math, re, sqlite3, sys
import scene_parts
work, scene_path = sys.argv[1], sys.argv[2]
scene = scene_parts.compose(scene_path)

def by_path(path):
    objs, pos = scene["objects"], [0.0, 0.0, 0.0]
    for name in path.split("/"):
        o = next(o for o in objs if o["name"] == name)
        pos = [a + b for a, b in zip(pos, o.get("position", [0, 0, 0]))]
        objs = o.get("children", [])
    return o, pos

game = next(o for o in scene["objects"] if "GameScript" in o.get("components", {}))
game = game["components"]["GameScript"]
wave_size = game.get("largeWaveCount", 10)
interval = game.get("timeToLargeWave", 1800)
zombie = next(o for o in scene["templates"] if "Enemy" in o.get("components", {}))
z_health = zombie["components"]["Enemy"].get("spawnHealth", 100)
palisade = next(o for o in scene["objects"] if "WallsManager" in o.get("components", {}))
stage2_hp = palisade["components"]["WallsManager"]["healthOnStages"][2]
day_length = sum(d.get("Duration", 60) for d in game["dayTimes"])
manager = next(o for o in scene["objects"] if "EnemiesManager" in o.get("components", {}))
spawners = [by_path(ref[1:].split("#")[0])[1] for ref in manager["components"]["EnemiesManager"]["spawners"]]

def load(name):
    dump = json.load(open(f"{work}/{name}/dump.json"))
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    rows = dict((k, v) for k, _, v in db.execute("SELECT key, type, value FROM preferences"))
    return dump, rows

def flat(p):
    return math.hypot(p[0] - centre[0], p[2] - centre[2])

def dist(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])

spawn, rows = load("town206")
walls = spawn["walls"]
assert len(walls) >= 12, len(walls)
centre = [sum(w["position"][k] for w in walls) / len(walls) for k in range(3)]
ring = sum(flat(w["position"]) for w in walls) / len(walls)

# The wave is out: all of it, outside the ring, where the spawners stand.
e = spawn["enemies"]
assert e["active"] == e["alive"] == e["spawnedTotal"] == wave_size, e
for z in e["list"]:
    assert flat(z["position"]) > ring, z
    assert min(dist(z["position"], s) for s in spawners) < 6, z
assert spawn["day"]["days"] == 1, spawn["day"]
frozen = spawn["day"]["dayTime"]
log = open(f"{work}/town206/log.txt").read()
first = re.search(r"T(\d\d):(\d\d):(\d\d)\.\d+Z INFO \S.* ZombieAttack\(", log)
assert first, "nobody was called to arms"
h, m, s = map(int, first.groups())
assert h * 3600 + m * 60 + s >= day_length, first.group(0)

# During the wave the day clock and the countdown stand still, and the store holds the
# full interval, so that quitting now brings the next wave a whole interval later.
mids = [load(f"town{t}") for t in (206, 212, 218)]
for dump, rows in mids:
    assert dump["day"]["dayTime"] == frozen and dump["day"]["days"] == 1, dump["day"]
    assert dump["level"]["timeToLargeWave"] == interval, dump["level"]
    assert rows["TTLW_1"] == interval, rows["TTLW_1"]

def attacks_its_nearest(z, walls):
    """A zombie at a wall stands by it, and it is the nearest section or a breach."""
    w = next(w for w in walls if w["path"].endswith("/" + z["wall"]))
    nearest = min(walls, key=lambda s: dist(s["position"], z["position"]))
    return dist(w["position"], z["position"]) < 7 and (w is nearest or w["broken"])

# Behind the standing walls the zombies are fought from inside: each one outside the ring
# stands by its nearest section, none comes in, and armed citizens have them as targets.
at_walls = shot = armed = 0
for dump, _ in mids:
    walls_now = dump["walls"]
    assert not any(w["broken"] for w in walls_now), "a well-built wall fell"
    for z in dump["enemies"]["list"]:
        assert flat(z["position"]) > ring - 1, ("inside a standing wall", z)
        if z["wall"]:
            assert attacks_its_nearest(z, walls_now), z
            at_walls += 1
        shot += z["health"] < z_health
    citizens = dump["citizens"]["list"]
    armed += sum(c["weapon"] in ("Spear", "Revolver") and c["target"] is not None for c in citizens)
assert at_walls and shot and armed, (at_walls, shot, armed)

# The wave is over: nobody active, every zombie killed; the well-built town lost nobody and
# its walls stand (a section may give way as the last zombies fall); the clocks run again.
end, rows = load("town330")
e = end["enemies"]
assert e["active"] == 0 and e["list"] == [] and e["spawnedTotal"] == wave_size, e
assert e["killedTotal"] == wave_size, e
c = end["citizens"]
assert c["alive"] == c["total"] == 9, {k: c[k] for k in ("total", "alive")}
assert interval - (330 - 206) < end["level"]["timeToLargeWave"] < interval, end["level"]
assert end["day"]["dayTime"] > frozen, end["day"]
assert any(w["health"] < stage2_hp for w in end["walls"]), "the wave hit no section"
assert sum(w["broken"] for w in end["walls"]) <= 1, "the well-built wall fell"
for w in end["walls"]:
    assert w["alerts"] == (1 if w["broken"] else 0), w
    assert rows[f"wall_1_{w['index']}_hp"] == w["health"], (w, rows[f"wall_1_{w['index']}_hp"])

# Through the breaches the zombies come in and kill; each broken section carries one alert
# and the store keeps every section's health.
mid, _ = load("breached235")
assert any(flat(z["position"]) < ring - 2 for z in mid["enemies"]["list"]), "nobody came in"
breached, rows = load("breached330")
e, c = breached["enemies"], breached["citizens"]
assert e["active"] == 0 and e["spawnedTotal"] == wave_size, e
assert c["total"] < 9, {k: c[k] for k in ("total", "alive")}
broken = [w["index"] for w in breached["walls"] if w["broken"]]
assert {0, 7, 9, 11, 13} <= set(broken), broken
for w in breached["walls"]:
    assert w["alerts"] == (1 if w["broken"] else 0), w
    assert rows[f"wall_1_{w['index']}_hp"] == w["health"], (w, rows[f"wall_1_{w['index']}_hp"])

# Started again, the sections keep their health and each broken one its single alert; a
# game quit in the middle of the wave comes back with the full interval to the next one.
for name, before in (("restart", end), ("midquit", mids[1][0])):
    again, _ = load(name)
    assert [w["health"] for w in again["walls"]] == [w["health"] for w in before["walls"]], name
    for w in again["walls"]:
        assert w["alerts"] == (1 if w["broken"] else 0), (name, w)
    assert again["enemies"]["active"] == 0, again["enemies"]
again, _ = load("midquit")
assert any(0 < w["health"] < stage2_hp for w in again["walls"]), "no half-broken section"
assert abs(again["level"]["timeToLargeWave"] - interval) < 0.2, again["level"]

# The countdown ran out during the first day: nobody came, and it started again at once.
early, rows = load("early")
assert early["enemies"]["spawnedTotal"] == 0, early["enemies"]
assert abs(rows["TTLW_1"] - (interval - (early["gameTime"] - 1 / 60 - 20))) < 0.05, rows["TTLW_1"]

# The neglected town lost citizens; with nobody left, the rest of the wave walked back out.
neglected, _ = load("neglected")
e, c = neglected["enemies"], neglected["citizens"]
assert e["active"] == 0 and e["spawnedTotal"] == wave_size, e
assert c["alive"] < 2, c
if c["alive"] == 0:
    assert e["killedTotal"] < wave_size, e
assert all(w["broken"] and w["alerts"] == 0 for w in neglected["walls"]), "an unbuilt wall has no alerts"
hit = sum(w["health"] < stage2_hp for w in end["walls"])
print(f"well-built town: {hit} of {len(end['walls'])} sections hit, "
      f"{sum(w['broken'] for w in end['walls'])} broken, 0 of 9 "
      f"citizens lost; breached town: {9 - breached['citizens']['total']} of 9 lost; "
      f"neglected town: {2 - c['alive']} of 2 lost, {wave_size - e['killedTotal']} zombies walked out")
PY
