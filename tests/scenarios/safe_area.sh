#!/usr/bin/env bash
# With --safe-area (a phone's notch and home bar) every widget of the screen stays inside
# the safe rectangle, upright (720x1280, notch at the top, home bar at the bottom) and
# sideways (1280x720, notch on the left, home bar at the bottom), idle and with each full
# panel open; the HUD pieces still keep clear of each other. Read from the state dump's
# screen section, headless.
# Usage: safe_area.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # SIZE INSETS NAME SCRIPT-TEXT
  local dir="$work/$1/$3"
  mkdir -p "$work/$1"
  python3 "$src/tools/prepare_save.py" "$dir" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:4 1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  printf "$4" >"$dir.txt"
  "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 3 --seconds 5 \
    --size "$1" --safe-area "$2" --script "$dir.txt" --dump-state "$dir.json" 2>"$dir.err" ||
    { cat "$dir.err"; exit 1; }
}

declare -A insets=([720x1280]="0,88,0,68" [1280x720]="88,0,0,42")
for size in 720x1280 1280x720; do
  run "$size" "${insets[$size]}" idle 'wait 1.5\nquit\n'
  run "$size" "${insets[$size]}" building 'wait 1\ntap-object Farm\nwait 1.5\nquit\n'
  run "$size" "${insets[$size]}" overview 'wait 1\nclick showBtn\nwait 0.5\nquit\n'
  run "$size" "${insets[$size]}" chain 'wait 1\nclick productionBtn\nwait 0.5\nquit\n'
  run "$size" "${insets[$size]}" map 'wait 1\nclick mapBtn\nwait 0.5\nquit\n'
  run "$size" "${insets[$size]}" settings 'wait 1\nclick SettingsButton\nwait 0.5\nquit\n'
  run "$size" "${insets[$size]}" tasks 'wait 1\nclick ShowTasksBtn\nwait 0.5\nquit\n'
done

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
INSETS = {"720x1280": (0, 88, 0, 68), "1280x720": (88, 0, 0, 42)}
PANELS = {"building": ("building", "farm"), "overview": ("allBuildings", True),
          "chain": ("production", True), "map": ("map", True), "settings": ("settings", True),
          "tasks": ("tasks", True)}
HUD = ["MainCanvas/Currencies/Food", "MainCanvas/Currencies/Wood", "MainCanvas/Currencies/Iron",
       "MainCanvas/HubButton", "MainCanvas/SettingsButton", "GameCanvas/Wave",
       "UI/MenuButtons/showBtn", "UI/MenuButtons/productionBtn", "UI/MenuButtons/mapBtn",
       "UI/ShowTasksBtn"]

def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5

failures, counted = [], 0
for size, (left, top, right, bottom) in INSETS.items():
    w, h = map(int, size.split("x"))
    safe = (left, bottom, w - right, h - top)
    for run in ["idle"] + list(PANELS):
        dump = json.load(open(f"{work}/{size}/{run}.json"))
        screen = dump["screen"]
        got = tuple(screen["safeRect"])
        assert got == (left, bottom, w - left - right, h - top - bottom), (size, got)
        if run in PANELS:
            flag, value = PANELS[run]
            assert dump["panels"][flag] == value, (size, run, dump["panels"][flag])
        for path, (x, y, rw, rh, order, drawn) in screen["widgets"].items():
            if rw <= 0 or rh <= 0:
                continue  # takes no room on screen
            counted += 1
            if x < safe[0] - 0.5 or y < safe[1] - 0.5 or x + rw > safe[2] + 0.5 or y + rh > safe[3] + 0.5:
                failures.append(f"{size} {run}: {path} [{x:.1f}, {y:.1f}, {rw:.1f}, {rh:.1f}] "
                                f"leaves the safe rectangle {safe}")
        if run == "idle":
            rects = dump["panels"]["screen"]
            boxes = {}
            for p in HUD:
                parts = [r for q, r in rects.items() if q == p or q.startswith(p + "/")]
                assert parts, (size, p, "not shown")
                boxes[p] = (min(r[0] for r in parts), min(r[1] for r in parts),
                            max(r[0] + r[2] for r in parts), max(r[1] + r[3] for r in parts))
            for i, a in enumerate(HUD):
                for b in HUD[i + 1:]:
                    if overlap(boxes[a], boxes[b]):
                        failures.append(f"{size}: {a} {boxes[a]} overlaps {b} {boxes[b]}")
assert not failures, "\n".join(failures[:60])
print(f"{counted} widget rectangles inside the safe rectangle at 720x1280 and 1280x720")
PY
