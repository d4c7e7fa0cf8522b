#!/usr/bin/env bash
# A player past the tutorial plays the level's panels through the real pointer path: buys a
# building, raises it through its upgrades and a stage, staffs buildings from their panel and
# from the overview, and repairs walls from their alerts. Every refused action gives the
# warning pattern and the failure sound and changes nothing; buttons that cannot work are off.
# Each phase is one run on the same save folder, checked against the dump of the run before.
# Usage: panels_playthrough.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one phase: play SAVE NAME EXPECTED_EXIT, script on stdin. The simulated clock goes on
# from where the last run on that save stopped, so constructions end on time and no time
# passes away from the game (no offline income between phases).
play() {
  local save="$1" name="$2" expected="$3"
  cat >"$work/$name.txt"
  local clock="$work/$save.clock"
  [ -f "$clock" ] || echo 0 >"$clock"
  local utc
  utc="$(date -u -d "@$((1767225600 + $(cat "$clock")))" +%Y-%m-%dT%H:%M:%SZ)"
  set +e
  "$bin" --headless --save-dir "$work/$save" --utc "$utc" --seed 7 \
    --script "$work/$name.txt" --dump-state "$work/$name.json" 2>"$work/$name.err"
  local code=$?
  set -e
  if [ "$code" -ne "$expected" ]; then
    echo "phase $name exited $code, expected $expected" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
  python3 -c 'import json, math, sys; d = json.load(open(sys.argv[1])); print(int(sys.argv[2]) + math.ceil(d["realTime"]))' \
    "$work/$name.json" "$(cat "$clock")" >"$clock.new"
  mv "$clock.new" "$clock"
}

# Checks one phase's dump (and the run before, if named) with the Python on stdin.
check() {
  python3 "$work/check.py" "$work" "$@"
}

cat >"$work/check.py" <<'PY'
import json, sys

work, phase, previous = sys.argv[1], sys.argv[2], (sys.argv[3] if len(sys.argv) > 3 else None)
d = json.load(open(f"{work}/{phase}.json"))
p = json.load(open(f"{work}/{previous}.json")) if previous else None
panels = d["panels"]
buttons = panels["buttons"]
b = {x["slsName"]: x for x in d["buildings"]}
warnings = d["haptics"]["warnings"]
sounds = panels["sounds"]
fails = sounds.get("FailInteraction", 0)


KEPT = ("stage", "isUpgrading", "workers", "citizensCount", "maxCitizens", "addIncomeTotal")


def town(dump):
    return {x["slsName"]: {k: x[k] for k in KEPT} for x in dump["buildings"]}


def same_town(why):
    """Balances, stages, constructions, upgrades and workers are as the run before left them."""
    assert d["currencies"] == p["currencies"], (why, p["currencies"], d["currencies"])
    assert town(d) == town(p), (why, town(p), town(d))
    assert d["citizens"]["free"] == p["citizens"]["free"], (why, p["citizens"], d["citizens"])
    assert [w["health"] for w in d["walls"]] == [w["health"] for w in p["walls"]], why


def refused(times, warnings_each=1, why=""):
    assert fails == times, (why, "failure sounds", sounds)
    assert warnings == times * warnings_each, (why, "warnings", d["haptics"])


def accepted_only(why=""):
    assert fails == 0 and warnings == 0, (why, sounds, d["haptics"])


exec(sys.stdin.read())
print("phase", phase, "checked")
PY

prepare() {
  python3 "$src/tools/prepare_save.py" "$work/$1" TutorGameDone=bool:1 TimelineEnd=bool:1 "${@:2}"
}

# ---------------------------------------------------------------------------------------
# The town: buy the farm, let it build, open it again and buy its free upgrade level.
prepare town

play town buy 0 <<'S'
wait 1
tap-object Farm
wait 1
click buyBtn
wait 0.5
quit
S
check buy <<'PY'
assert panels["building"] is None, "buying closes the panel"
assert b["farm"]["isUpgrading"] and b["farm"]["stage"] == 0, b["farm"]
assert d["currencies"] == {"Food": 0, "Wood": 0, "Iron": 0}, d["currencies"]
assert sounds.get("ButtonClick") == 1, sounds
accepted_only()
PY

play town built 0 <<'S'
wait 6
tap-object Farm
wait 1
click upgradeBtn
wait 1
click closeBtn
wait 2
tap-object Sawmill
wait 1
click buyBtn
wait 10
quit
S
check built <<'PY'
assert b["farm"]["stage"] == 1 and not b["farm"]["isUpgrading"], b["farm"]
assert b["farm"]["maxCitizens"] == 1 and b["farm"]["addIncomeTotal"] == 1.5, b["farm"]
assert b["sawmill"]["stage"] == 1, b["sawmill"]
assert panels["building"] is None
assert sounds.get("SuccessInteraction") == 1, sounds
accepted_only()
PY

# No money yet: the palisade (30 Wood) and the farm's last upgrade level (30 Food) are
# offered, since the buttons do not test the price, and both are refused. The farm's
# stage-up waits for that level.
play town broke 0 <<'S'
wait 1
tap-object Palisade
wait 1
click buyBtn
wait 1
click closeBtn
wait 2
tap-object Farm
wait 1
click upgradeBtn
wait 1.5
quit
S
check broke built <<'PY'
same_town("refused purchases")
refused(2, warnings_each=2, why="the price check warns and so does the panel")
assert panels["building"] == "farm", "a refused purchase keeps the panel open"
assert buttons["upgradeBtn"] == [True] and not buttons["stageUpBtn"], buttons
assert buttons["openStageUpPanelBtn"], buttons
PY

# With money the last farm upgrade level is bought and the stage-up opens.
play town upgraded 0 <<'S'
wait 1
cheat add-currencies 1000
tap-object Farm
wait 1
click upgradeBtn
wait 1.5
quit
S
check upgraded <<'PY'
assert d["currencies"] == {"Food": 970, "Wood": 1000, "Iron": 1000}, d["currencies"]
assert b["farm"]["maxCitizens"] == 2, b["farm"]
assert buttons["upgradeBtn"] == [False], buttons
assert buttons["stageUpBtn"] and buttons["openStageUpPanelBtn"], buttons
assert sounds.get("SuccessInteraction") == 1, sounds
accepted_only()
PY

# The stage-up from its sub-panel: paid, and every stage button and the add-worker button off
# while it builds.
play town staging 0 <<'S'
wait 1
tap-object Farm
wait 1
click openStageUpPanelBtn
wait 0.5
click stageUpBtn
wait 1.5
quit
S
check staging <<'PY'
assert d["currencies"] == {"Food": 910, "Wood": 960, "Iron": 1000}, d["currencies"]
assert b["farm"]["isUpgrading"] and b["farm"]["stage"] == 1, b["farm"]
assert panels["building"] == "farm", "only the purchase closes the panel"
for name in ("buyBtn", "stageUpBtn", "openStageUpPanelBtn", "AddCitizenBtn"):
    assert not buttons[name], (name, buttons)
accepted_only()
PY

# While the farm builds, the overview still offers it a worker; the building refuses.
play town busy 0 <<'S'
wait 1
click showBtn
wait 1
click Farm/addCitizenBtn
wait 1
quit
S
check busy staging <<'PY'
same_town("a worker for a building under construction")
refused(1)
assert panels["allBuildings"], panels
assert panels["lines"]["farm"]["shown"] and panels["lines"]["farm"]["addCitizenBtn"], panels["lines"]
assert d["citizens"]["free"] >= 1, "a free citizen was there to take"
PY

# Stage 2 stands. Workers are assigned and withdrawn from the farm's panel and from the
# overview, until the farm (two slots) and the sawmill (one) are full.
play town workers 0 <<'S'
wait 45
tap-object Farm
wait 1
click AddCitizenBtn
wait 0.5
click AddCitizenBtn
wait 0.5
click RemoveCitizenBtn
wait 0.5
click closeBtn
wait 2
click showBtn
wait 1
click Sawmill/addCitizenBtn
wait 0.5
click Farm/addCitizenBtn
wait 0.5
click Sawmill/removeCitizenBtn
wait 0.5
click Sawmill/addCitizenBtn
wait 1
quit
S
check workers <<'PY'
assert b["farm"]["stage"] == 2 and not b["farm"]["isUpgrading"], b["farm"]
assert (b["farm"]["workers"], b["farm"]["citizensCount"], b["farm"]["maxCitizens"]) == (2, 2, 2), b["farm"]
assert (b["sawmill"]["workers"], b["sawmill"]["citizensCount"]) == (1, 1), b["sawmill"]
lines = panels["lines"]
assert lines["farm"]["count"] == "2/2" and not lines["farm"]["addCitizenBtn"], lines["farm"]
assert lines["farm"]["removeCitizenBtn"], lines["farm"]
assert lines["sawmill"]["count"] == "1/1" and not lines["sawmill"]["addCitizenBtn"], lines["sawmill"]
assert not lines["mine"]["shown"], "a building without slots has no line"
assert d["citizens"]["free"] == d["citizens"]["total"] - 3, d["citizens"]
accepted_only()
PY

# A full building's add button is off: the press is not taken and nothing changes.
play town full 3 <<'S'
wait 1
click showBtn
wait 1
click Farm/addCitizenBtn
S
grep -q "Farm/addCitizenBtn is not interactable" "$work/full.err"
check full workers <<'PY'
same_town("a full building")
accepted_only()
PY

# With no worker left, the sawmill's withdraw button is off.
play town empty 3 <<'S'
wait 1
tap-object Sawmill
wait 1
click RemoveCitizenBtn
wait 1.5
click RemoveCitizenBtn
S
grep -q "RemoveCitizenBtn is not interactable" "$work/empty.err"
check empty <<'PY'
assert (b["sawmill"]["workers"], b["sawmill"]["citizensCount"]) == (0, 0), b["sawmill"]
assert not buttons["RemoveCitizenBtn"] and buttons["AddCitizenBtn"], buttons
accepted_only()
PY

# Every citizen works; a new farm slot waits for its citizen to arrive, and the overview's
# offer of it is refused meanwhile.
play town nofree 0 <<'S'
wait 1
tap-object Sawmill
wait 1
click AddCitizenBtn
wait 0.5
click closeBtn
wait 2
tap-object Farm
wait 1
click upgradeBtn
click closeBtn
click showBtn
click Farm/addCitizenBtn
wait 0.1
quit
S
check nofree <<'PY'
assert d["currencies"]["Food"] == 830, d["currencies"]
assert (b["farm"]["workers"], b["farm"]["maxCitizens"]) == (2, 3), b["farm"]
assert b["sawmill"]["workers"] == 1 and d["citizens"]["free"] == 0, d["citizens"]
assert panels["lines"]["farm"]["count"] == "2/3" and panels["lines"]["farm"]["addCitizenBtn"]
refused(1)
PY

# ---------------------------------------------------------------------------------------
# The walls: the palisade stands at stage 1 (its sections' health at that stage, and 0.5 more
# with its first upgrade level), section 3 is broken and section 5 is 60.5 short; 50 Wood
# pays for neither repair.
read -r sections base <<<"$(PYTHONPATH="$src/tools" python3 - "$src/data/scenes/Level_1.json" <<'PY'
import json, re, sys
import scene_parts
def objects(items):
    for o in items:
        yield o
        yield from objects(o.get("children", []))
scene = scene_parts.compose(sys.argv[1])
walls = next(o for o in scene["objects"] if "WallsManager" in o.get("components", {}))
print(sum("Wall" in o.get("components", {}) for o in objects(scene["objects"])),
      int(walls["components"]["WallsManager"]["healthOnStages"][1]))
PY
)"
walls=()
for i in $(seq 0 $((sections - 1))); do walls+=("wall_1_${i}_hp=float:$base"); done
prepare walls 1_farm_stage=int:1 1_sawmill_stage=int:1 1_palisade_stage=int:1 lvl1_agents=int:3 \
  "${walls[@]}" \
  wall_1_3_hp=float:0 "wall_1_5_hp=float:$((base - 60))" Wood=float:50

play walls look 0 <<'S'
wait 1
quit
S
check look <<PY
alerts = panels["wallAlerts"]
assert [a["wall"] for a in alerts] == [3], ("one alert, on the broken section only", alerts)
assert d["walls"][3]["broken"] and d["walls"][3]["maxHealth"] == $base.5, d["walls"][3]
open(f"{work}/alert.txt", "w").write(alerts[0]["path"])
PY
alert="$(cat "$work/alert.txt")"

# Tapping the alert opens the palisade's panel with the wall panel on section 3; the repair
# costs the section's full health in Wood and is refused.
play walls unpaid 0 <<S
wait 1
tap-object "$alert"
wait 1
click WallUI/button
wait 1
quit
S
check unpaid look <<'PY'
assert (panels["building"], panels["wall"]) == ("palisade", 3), panels
same_town("an unpaid repair")
refused(1)
PY

# Paid: section 3 stands again at full health and its alert goes back to the pool. Section 5
# then costs 60.5 with 49.5 left, is refused, and is repaired once the money is there.
play walls repaired 0 <<S
wait 1
cheat add-currencies $base
tap-object "$alert"
wait 1
click WallUI/button
wait 1
click closeBtn
wait 2
tap-object Palisade/Walls/Section5
wait 1
click WallUI/button
wait 0.5
cheat add-currencies 100
click WallUI/button
wait 1
quit
S
check repaired <<PY
w = d["walls"]
assert (w[3]["health"], w[3]["broken"]) == ($base.5, False), w[3]
assert w[5]["health"] == $base.5, w[5]
assert d["currencies"]["Wood"] == 89, d["currencies"]
assert panels["wallAlerts"] == [], panels["wallAlerts"]
assert (panels["building"], panels["wall"]) == ("palisade", 5), panels
refused(1, why="section 5 before the second cheat")
assert sounds.get("ButtonClick") == 2, sounds
PY

# What the dumps showed is what the saves hold.
python3 - "$work" "$base.5" <<'PY'
import sqlite3, sys
def value(save, key):
    row = sqlite3.connect(f"{sys.argv[1]}/{save}/prefs.sqlite3").execute(
        "SELECT value FROM preferences WHERE key = ?", (key,)).fetchone()
    return row and row[0]
assert value("town", "1_farm_stage") == 2 and value("town", "1_farm_citizens") == 2
assert value("town", "1_farm_upgrade_2_0") == 1, value("town", "1_farm_upgrade_2_0")
full = float(sys.argv[2])
assert value("walls", "wall_1_3_hp") == full and value("walls", "wall_1_5_hp") == full
assert value("walls", "Wood") == 89
PY
echo "panels played through: purchases, upgrades, a stage, workers, walls and every refusal"
