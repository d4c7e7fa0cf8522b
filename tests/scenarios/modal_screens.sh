#!/usr/bin/env bash
# What the player reads and can press over the town, at 1280x720, 720x1280 and 854x480:
# - the end screen and the offline-income screen cover the application's hub and settings
#   buttons: a tap on them does nothing while the screen is up (and, as a control, opens the
#   settings without it), and the task panel left open closes when the end screen opens;
#   so does the tutorial's frame while it asks a new player to press something;
# - the task panel ends under its last line, holding every line it shows;
# - the moon shows at night only, on screen and clear of the HUD;
# - the zombie alarm says "at the walls" while no zombie is inside the ring of walls, and
#   "in town" once one is.
# Read from the state dump (panels.screen rectangles, panels.zombieAlarm, enemies.inTown),
# headless.
# Usage: modal_screens.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The level with its day times shortened: DIR then the four durations.
short_days() {
  cp -r "$src/data" "$1"
  python3 "$src/tools/day_lengths.py" "$1/scenes/Level_1.json" "$2" >/dev/null
}
short_days "$work/days" 1,1,1,1
short_days "$work/nights" 1,1,1,60

ret=(TutorGameDone=bool:1 TimelineEnd=bool:1 lvl1_agents=int:6)
for b in farm sawmill mine bakery hunters smithy palisade townhall; do ret+=("1_${b}_stage=int:1"); done
end=(TutorGameDone=bool:1 TimelineEnd=bool:1 Food=float:100)
for b in farm sawmill mine bakery hunters smithy palisade; do end+=("1_${b}_stage=int:2"); done
end+=(1_townhall_stage=int:2 1_townhall_time=datetime:2026-01-01T00:00:04Z)
off=("${ret[@]}" 1_farm_citizens=int:1 LV_1=visit:2025-12-29T00:00:00Z)

run() {  # SIZE NAME DATA SECONDS SCRIPT-TEXT ROWS...
  local size="$1" name="$2" data="$3" seconds="$4" script="$5"
  shift 5
  local dir="$work/$size/$name"
  mkdir -p "$work/$size"
  python3 "$src/tools/prepare_save.py" "$dir" "$@" >/dev/null
  printf "$script" >"$dir.txt"
  "$bin" --headless --data-dir "$data" --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 5 \
    --seconds "$seconds" --size "$size" --script "$dir.txt" --dump-state "$dir.json" \
    2>"$dir.err" || { tail -n 30 "$dir.err"; exit 1; }
}

centre() {  # SIZE PATH: "x y" of the widget's middle in the idle run's dump
  python3 - "$work/$1/idle.json" "$2" <<'PY'
import json, sys
x, y, w, h = json.load(open(sys.argv[1]))["panels"]["screen"][sys.argv[2]][:4]
print(f"{x + w / 2:.1f} {y + h / 2:.1f}")
PY
}

for size in 1280x720 720x1280 854x480; do
  run "$size" idle "$src/data" 2 'wait 1.5\nquit\n' "${ret[@]}"
  hub="$(centre "$size" MainCanvas/HubButton)"
  gear="$(centre "$size" MainCanvas/SettingsButton)"
  run "$size" gear "$src/data" 2 "wait 1\ntap $gear\nwait 0.5\nquit\n" "${ret[@]}"
  run "$size" end "$src/data" 9 \
    "wait 1\nclick ShowTasksBtn\nwait 6\ntap $gear\nwait 0.5\ntap $hub\nwait 1\nquit\n" "${end[@]}"
  run "$size" offline "$src/data" 3 "wait 1\ntap $gear\nwait 0.5\ntap $hub\nwait 1\nquit\n" \
    "${off[@]}"
  run "$size" collected "$src/data" 3 \
    "wait 1\nclick PassiveIncome/Box/closeBtn\nwait 0.5\ntap $gear\nwait 0.5\nquit\n" "${off[@]}"
  # A new player (no saved rows) at the tutorial's first framed prompt.
  run "$size" tutorial "$src/data" 9 "wait 7\ntap $hub\nwait 1\nquit\n"
  run "$size" tasks "$src/data" 2 'wait 1\nclick ShowTasksBtn\nwait 0.5\nquit\n' "${ret[@]}"
  run "$size" night "$work/nights" 7 'wait 6\nquit\n' "${ret[@]}"
done
walls() { for i in $(seq 0 15); do echo "wall_1_${i}_hp=float:$1"; done; }
# A wave five seconds after the start: three seconds on, the zombies are still at the standing
# walls; with every section down they are inside by fourteen.
mapfile -t standing < <(walls 300)
mapfile -t fallen < <(walls 0)
run 1280x720 at-walls "$work/days" 8 'wait 7.5\nquit\n' "${ret[@]}" TTLW_1=float:5 "${standing[@]}"
run 1280x720 in-town "$work/days" 15 'wait 14\nquit\n' "${ret[@]}" TTLW_1=float:5 "${fallen[@]}"

python3 - "$work" <<'PY'
import json, sys

work = sys.argv[1]
failures = []
HUD = ["MainCanvas/Currencies/Food", "MainCanvas/Currencies/Wood", "MainCanvas/Currencies/Iron",
       "MainCanvas/HubButton", "MainCanvas/SettingsButton", "GameCanvas/Wave",
       "UI/ShowTasksBtn", "UI/MenuButtons/showBtn", "UI/MenuButtons/productionBtn",
       "UI/MenuButtons/mapBtn"]


def box(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])


def overlap(a, b):  # touching edges do not count
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


for size in ("1280x720", "720x1280", "854x480"):
    w, h = map(int, size.split("x"))
    load = lambda name: json.load(open(f"{work}/{size}/{name}.json"))
    level = lambda dump: dump.get("panels") is not None  # the hub has no level panels

    # The control: without a screen over the town, the tap opens the settings.
    gear = load("gear")
    if not gear["panels"]["settings"]:
        failures.append(f"{size}: a tap on the settings button opens nothing without a screen")

    end = load("end")
    if not level(end) or not end["panels"]["end"]:
        failures.append(f"{size}: the end screen is not up after taps on the corner buttons")
    else:
        p = end["panels"]
        if p["tasks"]:
            failures.append(f"{size}: the task panel stays open over the end screen")
        if p["settings"]:
            failures.append(f"{size}: the settings open over the end screen")
        if any(k.startswith("TasksCanvas/Tasks/Panel") for k in p["screen"]):
            failures.append(f"{size}: the task panel is drawn with the end screen")

    tutorial = load("tutorial")
    if tutorial.get("hub") or not level(tutorial):
        failures.append(f"{size}: the hub button leaves the tutorial's prompt for the hub")
    elif "TutorCanvas/Fade/Frame" not in tutorial["panels"]["screen"]:
        failures.append(f"{size}: the tutorial's frame is not up at 7 s; the run is meant to tap under it")

    offline = load("offline")
    if not level(offline) or not offline["panels"]["passiveIncome"]:
        failures.append(f"{size}: the offline-income screen is not up after taps on the corner buttons")
    elif offline["panels"]["settings"]:
        failures.append(f"{size}: the settings open over the offline-income screen")
    collected = load("collected")
    if not collected["panels"]["settings"] or collected["panels"]["passiveIncome"]:
        failures.append(f"{size}: the settings button does not work again once the income is collected")

    # The task panel holds its lines and ends under the last one (its padding, 9 units).
    tasks = load("tasks")
    rects = tasks["panels"]["screen"]
    scale = (w / 1280) ** 0.5 * (h / 720) ** 0.5  # the canvases match width and height alike
    panel = box(rects["TasksCanvas/Tasks/Panel"])
    lines = [box(r) for k, r in rects.items()
             if k.startswith("TasksCanvas/Tasks/Panel/Lines/") and k.count("/") == 4]
    if not lines:
        failures.append(f"{size}: the task panel shows no line")
    else:
        lowest = min(b[1] for b in lines)
        if any(b[0] < panel[0] or b[2] > panel[2] or b[1] < panel[1] or b[3] > panel[3]
               for b in lines):
            failures.append(f"{size}: a task line runs out of its panel")
        gap = (lowest - panel[1]) / scale
        if gap > 16:
            failures.append(f"{size}: the task panel runs {gap:.0f} units past its last line")

    # The moon: at night only, on screen, clear of the HUD.
    if "SkyCanvas/Moon" in load("idle")["panels"]["screen"]:
        failures.append(f"{size}: the moon shows by day")
    night = load("night")["panels"]["screen"]
    if "SkyCanvas/Moon" not in night:
        failures.append(f"{size}: no moon at night")
    else:
        moon = box(night["SkyCanvas/Moon"])
        if moon[0] < 0 or moon[1] < 0 or moon[2] > w or moon[3] > h:
            failures.append(f"{size}: the moon leaves the screen: {moon}")
        for piece in HUD:
            if piece in night and overlap(moon, box(night[piece])):
                failures.append(f"{size}: the moon meets {piece}")

at_walls = json.load(open(f"{work}/1280x720/at-walls.json"))
in_town = json.load(open(f"{work}/1280x720/in-town.json"))
for name, dump, text, inside in (("at-walls", at_walls, "ZOMBIES AT THE WALLS!", False),
                                 ("in-town", in_town, "ZOMBIES IN TOWN!", True)):
    enemies = dump["enemies"]
    if enemies["active"] == 0:
        failures.append(f"{name}: no wave on")
        continue
    if (enemies["inTown"] > 0) != inside:
        failures.append(f"{name}: {enemies['inTown']} zombies in town")
    if dump["panels"]["zombieAlarm"] != text:
        failures.append(f"{name}: the alarm reads {dump['panels']['zombieAlarm']!r}, not {text!r}")
if any(w["broken"] for w in at_walls["walls"]):
    failures.append("at-walls: a section is already broken; the run is meant to end before")

assert not failures, "\n".join(failures)
print("modal screens cover the corner buttons and the task panel, the task panel fits its "
      "lines, the moon stays on screen, and the alarm tells where the zombies are")
PY
