#!/usr/bin/env bash
# The hub, opened from the star button, at 1280x720, 720x1280 and 854x480 (and upright with a
# notch and a home bar): its panel, card lines and play button are on screen, inside the safe
# rectangle, clear of each other and of the currency counters and corner buttons drawn over
# it; the card says what the save holds of level 1; the play button takes the player back to
# the level. Read from the state dump, headless.
# Usage: hub_screen.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # NAME SIZE SCRIPT-TEXT [EXTRA ARGS...] : a town with two buildings up, one level ended
  local name="$1" size="$2" script="$3"
  shift 3
  local dir="$work/$name"
  python3 "$src/tools/prepare_save.py" "$dir" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    LevelsPassed=int:1 lvl1_agents=int:2 1_townhall_stage=int:2 1_farm_stage=int:1 \
    2_sawmill_stage=int:3 >/dev/null
  printf "$script" >"$dir.txt"
  "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 3 --seconds 8 \
    --size "$size" --script "$dir.txt" --dump-state "$dir.json" "$@" 2>"$dir.err" ||
    { cat "$dir.err"; exit 1; }
}

open='wait 1\nclick HubButton\nwait 2.5\nquit\n'
run wide 1280x720 "$open"
run upright 720x1280 "$open"
run small 854x480 "$open"
run notched 720x1280 "$open" --safe-area 0,90,0,60
run back 854x480 'wait 1\nclick HubButton\nwait 2.5\nclick Play\nwait 3\nquit\n'

python3 - "$work" <<'PY'
import json, sys

work = sys.argv[1]
HUD = ["MainCanvas/Currencies/Food", "MainCanvas/Currencies/Wood", "MainCanvas/Currencies/Iron",
       "MainCanvas/HubButton", "MainCanvas/SettingsButton"]
P = "HubCanvas/Panel"
# Pieces of the panel that must each be seen whole, apart from one another.
PIECES = [P + "/Title", P + "/Subtitle", P + "/Card/Emblem", P + "/Card/Name", P + "/Card/Status",
          P + "/Card/DoneIcon", P + "/Card/Hall", P + "/Card/HallIcon", P + "/Card/Built",
          P + "/Card/BuiltIcon", P + "/Play"]


def box(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])


def overlap(a, b):  # touching edges do not count
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def inside(a, b):
    return a[0] >= b[0] - 0.5 and a[1] >= b[1] - 0.5 and a[2] <= b[2] + 0.5 and a[3] <= b[3] + 0.5


failures = []
for run in ("wide", "upright", "small", "notched"):
    dump = json.load(open(f"{work}/{run}.json"))
    if dump["scenes"] != ["Main", "Hub"]:
        failures.append(f"{run}: scenes {dump['scenes']}, expected the hub beside the application")
        continue
    widgets = dump["screen"]["widgets"]
    s = dump["screen"]["safeRect"]
    safe = (s[0], s[1], s[0] + s[2], s[1] + s[3])
    missing = [p for p in HUD + PIECES + [P] if p not in widgets]
    if missing:
        failures.append(f"{run}: not shown: {missing}")
        continue
    if P + "/Card/OpenIcon" in widgets:
        failures.append(f"{run}: the not-finished clock shows beside the finished tick")
    panel = box(widgets[P])
    if not inside(panel, safe):
        failures.append(f"{run}: the panel {panel} leaves the safe rectangle {safe}")
    for hud in HUD:
        if overlap(panel, box(widgets[hud])):
            failures.append(f"{run}: the panel runs under {hud}")
    for i, a in enumerate(PIECES):
        if not inside(box(widgets[a]), panel):
            failures.append(f"{run}: {a} sticks out of the panel")
        for b in PIECES[i + 1:]:
            if overlap(box(widgets[a]), box(widgets[b])):
                failures.append(f"{run}: {a} and {b} overlap")
    # Only what the save holds: the town hall's stage, the two buildings of level 1 that
    # stand (level 2's sawmill is not counted), one level ended.
    want = {"title": "LEVEL 1", "status": "Played to the end once", "hall": "Town hall: stage 2",
            "built": "Buildings built: 2 of 8", "play": "BACK TO TOWN", "done": True}
    if dump.get("hub") != want:
        failures.append(f"{run}: the card shows {dump.get('hub')}, expected {want}")

back = json.load(open(f"{work}/back.json"))
if back["scenes"] != ["Main", "Level_1"]:
    failures.append(f"play button: scenes {back['scenes']}, expected the level back in place of the hub")
if "hub" in back:
    failures.append("play button: the hub's card is still reported after the hub was closed")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("hub screen laid out and read from the save at every size; its button goes back to the level")
PY
