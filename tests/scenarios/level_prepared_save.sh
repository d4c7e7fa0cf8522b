#!/usr/bin/env bash
# The first level opened on prepared saves: constructions whose end passed while the game was
# closed are finished in the first frame, a running one goes on from its stored end; time
# away pays the offline income of the stored workers (none under a minute, at most a day,
# nothing for an unreadable last visit); the day cycle walks its day times and counts days;
# the wave countdown runs on game time and goes on across runs.
# Usage: level_prepared_save.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prepare() { python3 "$src/tools/prepare_save.py" "$work/$1" "${@:2}"; }
# A copy of a prepared save, so that every run starts from the same rows.
fresh() { rm -rf "${work:?}/$1"; cp -r "$work/$2" "$work/$1"; }
run() {
  local dir="$work/$1"
  shift
  if ! "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 5 \
    --dump-state "$dir/dump.json" "$@" 2>"$dir/log.txt"; then
    echo "run in $dir failed; its log ends:" >&2
    tail -n 40 "$dir/log.txt" >&2
    return 1
  fi
}
done_tutorial=(TutorGameDone=bool:1 TimelineEnd=bool:1)

# ---- constructions across a closed game ----
# The farm's first stage ended a minute ago, the sawmill's second five seconds ago; the
# mine's first ends 20 seconds from now.
prepare build "${done_tutorial[@]}" \
  1_farm_stage=int:0 1_farm_time=datetime:2025-12-31T23:59:00Z \
  1_sawmill_stage=int:1 1_sawmill_upgrade_1_0=int:2 1_sawmill_time=datetime:2025-12-31T23:59:55Z \
  1_mine_stage=int:0 1_mine_time=datetime:2026-01-01T00:00:20Z
fresh build_frame build
run build_frame --seconds 0.016
fresh build_wait build
run build_wait --seconds 21
python3 - "$work" <<'PY'
import json, sqlite3, sys
work = sys.argv[1]
def state(name):
    dump = json.load(open(f"{work}/{name}/dump.json"))
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    rows = dict((k, (t, v)) for k, t, v in db.execute("SELECT key, type, value FROM preferences"))
    return dump, {b["slsName"]: b for b in dump["buildings"]}, rows
MIN = ("string", "01/01/0001-00:00:00")

dump, b, rows = state("build_frame")
assert dump["frame"] == 1, dump["frame"]
assert (b["farm"]["stage"], b["farm"]["isUpgrading"]) == (1, False), b["farm"]
assert (b["sawmill"]["stage"], b["sawmill"]["isUpgrading"]) == (2, False), b["sawmill"]
assert rows["1_farm_stage"] == ("int", 1) and rows["1_farm_time"] == MIN, rows["1_farm_time"]
assert rows["1_sawmill_stage"] == ("int", 2) and rows["1_sawmill_time"] == MIN
# The mine was shown by the sawmill's stage and is still being built, its end kept.
assert b["mine"]["active"] and b["mine"]["isUpgrading"] and b["mine"]["stage"] == 0, b["mine"]
assert rows["1_mine_time"] == ("string", "01/01/2026-00:00:20"), rows["1_mine_time"]

dump, b, rows = state("build_wait")
assert (b["mine"]["stage"], b["mine"]["isUpgrading"]) == (1, False), b["mine"]
assert rows["1_mine_stage"] == ("int", 1) and rows["1_mine_time"] == MIN, rows["1_mine_time"]
print("constructions finish across a closed game")
PY

# ---- offline income ----
# Eight stored workers over five buildings, some on two upgrades at once.
workers=(lvl1_agents=int:8
  1_farm_stage=int:2 1_farm_upgrade_2_0=int:1 1_farm_upgrade_2_1=int:1 1_farm_citizens=int:3
  1_sawmill_stage=int:1 1_sawmill_upgrade_1_0=int:2 1_sawmill_citizens=int:2
  1_mine_stage=int:1 1_mine_upgrade_1_0=int:1 1_mine_citizens=int:1
  1_bakery_stage=int:1 1_bakery_citizens=int:1
  1_palisade_stage=int:1 1_palisade_citizens=int:1
  Food=float:10.25 Wood=float:0.5 Iron=float:3)
prepare away30 "${done_tutorial[@]}" "${workers[@]}" LV_1=visit:2025-12-31T23:30:00Z
prepare away59s "${done_tutorial[@]}" "${workers[@]}" LV_1=visit:2025-12-31T23:59:01Z
prepare away3d "${done_tutorial[@]}" "${workers[@]}" LV_1=visit:2025-12-29T00:00:00Z
prepare unreadable "${done_tutorial[@]}" "${workers[@]}" "LV_1=string:yesterday at noon"
for name in away30 away59s away3d unreadable; do run "$name" --seconds 0.1; done
grep -q "INFO Minutes from last play: 30$" "$work/away30/log.txt"
grep -q "INFO Minutes from last play: 4320$" "$work/away3d/log.txt"
! grep -q "Minutes from last play" "$work/away59s/log.txt"
! grep -q "Minutes from last play" "$work/unreadable/log.txt"
grep -q 'ERROR Last visit "yesterday at noon" of level 1 cannot be read' "$work/unreadable/log.txt"
PYTHONPATH="$src/tools" python3 - "$work" "$src/data/scenes/Level_1.json" <<'PY'
import json, sqlite3, struct, sys
import scene_parts
work, scene_path = sys.argv[1], sys.argv[2]

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]

def load_scene(path):
    return scene_parts.compose(path)

def objects(objs):
    for o in objs:
        yield o
        yield from objects(o.get("children", []))

scene = load_scene(scene_path)
game = next(o["components"]["GameScript"] for o in objects(scene["objects"])
            if "GameScript" in o.get("components", {}))
mult = f32(game.get("passiveIncomeMult", 0.5))
buildings = [o["components"]["Building"] for o in objects(scene["objects"])
             if "Building" in o.get("components", {})]

def expected_payout(rows, minutes, currencies):
    """What the game pays: per building in single precision, in the order of the formula."""
    sums = [0.0] * len(currencies)
    for b in buildings:
        name = b["slsName"]
        stage = rows.get(f"1_{name}_stage", ("int", 0))[1]
        workers = rows.get(f"1_{name}_citizens", ("int", 0))[1]
        total = 0.0
        for j, up in enumerate(b["Stages"][stage].get("Upgrades", [])):
            level = rows.get(f"1_{name}_upgrade_{stage}_{j}", ("int", 0))[1]
            total = f32(total + f32(up["LevelsData"][level].get("AddIncomeValue", 0.1)))
        amount = f32(60.0 / f32(b.get("incomeTime", 1)))
        amount = f32(amount * f32(minutes))
        amount = f32(amount * total)
        amount = f32(amount * f32(workers))
        amount = f32(mult * amount)
        k = currencies.index(b.get("incomeCurrencyType", "Food"))
        sums[k] = f32(sums[k] + amount)
    return [min(int(s), 2**31 - 1) if s >= 1 else 0 for s in sums]

def check(name, minutes):
    dump = json.load(open(f"{work}/{name}/dump.json"))
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    rows = dict((k, (t, v)) for k, t, v in db.execute("SELECT key, type, value FROM preferences"))
    before = {"Food": 10.25, "Wood": 0.5, "Iron": 3.0}
    currencies = list(dump["currencies"])
    pay = expected_payout(rows, minutes, currencies)
    for c, p in zip(currencies, pay):
        after = f32(before[c] + p)
        assert dump["currencies"][c] == after, (name, c, dump["currencies"][c], p)
        assert rows[c] == ("float", after), (name, c, rows[c])
    assert dump["panels"]["passiveIncome"] == any(pay), (name, dump["panels"])
    # Every stored worker is back at work, none counted twice.
    for b in dump["buildings"]:
        assert b["workers"] == b["citizensCount"] == rows.get(f"1_{b['slsName']}_citizens",
                                                           ("int", 0))[1], b
    return pay, rows

pay, _ = check("away30", 30)
assert pay == [1170, 405, 135], pay  # the same figures worked by hand from the level's data
check("away3d", 1440)
check("away59s", 0)
_, rows = check("unreadable", 0)
assert rows["LV_1"] == ("string", "01/01/2026 00:00:00"), rows["LV_1"]
print("offline income paid:", pay)
PY

# ---- day cycle and wave countdown ----
prepare days "${done_tutorial[@]}" TTLW_1=float:1500
for t in 20 60 135 175 215; do
  fresh "day$t" days
  run "day$t" --seconds "$t"
done
fresh again day60
run again --seconds 20  # the save that run left: the countdown goes on from where it stopped
PYTHONPATH="$src/tools" python3 - "$work" "$src/data/scenes/Level_1.json" <<'PY'
import json, sqlite3, sys
import scene_parts
work, scene_path = sys.argv[1], sys.argv[2]
scene = scene_parts.compose(scene_path)
game = next(o["components"]["GameScript"] for o in scene["objects"]
            if "GameScript" in o.get("components", {}))
names = [d["Name"] for d in game["dayTimes"]]
durations = [d.get("Duration", 60) for d in game["dayTimes"]]
assert len(names) >= 4, names

def stored_countdown(name):
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    return db.execute("SELECT type, value FROM preferences WHERE key = 'TTLW_1'").fetchone()

seen = set()
for t in (20, 60, 135, 175, 215):
    d = json.load(open(f"{work}/day{t}/dump.json"))
    day = d["day"]
    # The day clock starts with play, in the first frame.
    clock = d["gameTime"] - 1 / 60
    days, into = divmod(clock, sum(durations))
    index = 0
    while into >= durations[index]:
        into -= durations[index]
        index += 1
    assert day["durations"] == durations, day
    assert (day["index"], day["name"], day["days"]) == (index, names[index], days), (t, day)
    assert abs(day["dayTime"] - (clock - days * sum(durations))) < 0.1, (t, day)
    seen.add(day["name"])
    row = stored_countdown(f"day{t}")
    assert row[0] == "float" and abs(row[1] - (1500 - clock)) < 0.02, (t, row)
    assert abs(d["level"]["timeToLargeWave"] - row[1]) < 1e-3, (t, d["level"], row)
assert seen == set(names), seen
row = stored_countdown("again")
assert abs(row[1] - (1500 - 60 - 20)) < 0.1, row
print("day times walked:", " -> ".join(names), "| countdown", row[1])
PY
