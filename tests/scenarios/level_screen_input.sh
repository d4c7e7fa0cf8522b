#!/usr/bin/env bash
# On the level screen: a finger drag over the open tasks list leaves the camera alone while
# the same drag over the town pans it; the debug chip (shown with --cheats) opens its buttons
# before they can be pressed.
# Usage: level_screen_input.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # NAME SCRIPT-TEXT [OPTIONS...]: fresh prepared save, one run, dump at the end
  rm -rf "$work/$1"
  python3 "$src/tools/prepare_save.py" "$work/$1" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    1_farm_stage=int:2 >/dev/null
  printf "$2" >"$work/$1.txt"
  "$bin" --headless --save-dir "$work/$1" --utc 2026-01-01T00:00:00Z --seed 1 --seconds 4 \
    --script "$work/$1.txt" --dump-state "$work/$1.json" "${@:3}" 2>"$work/$1.err"
}

# The panel ends under its last line: the drag stays over its header and first line.
run list 'wait 1\nclick ShowTasksBtn\nwait 0.5\ndrag 640 600 640 490 0.5\nwait 0.5\n'
run town 'wait 1\nclick ShowTasksBtn\nwait 0.5\ndrag 1150 300 1150 500 0.5\nwait 0.5\n'
run cheat 'wait 1\nclick cheatBtn\nwait 0.2\nclick addCurrenciesBtn\nwait 0.2\nclick cheatBtn\nwait 0.2\n' \
  --cheats

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
load = lambda name: json.load(open(f"{work}/{name}.json"))
over_list, over_town = load("list"), load("town")
assert over_list["panels"]["tasks"] is True, over_list["panels"]
assert over_list["camera"]["offset"] == [0.0, 0.0], over_list["camera"]
assert over_town["camera"]["offset"] != [0.0, 0.0], over_town["camera"]
cheat = load("cheat")
assert all(v == 1000 for v in cheat["currencies"].values()), cheat["currencies"]
print("drag over the list kept the camera; debug buttons open from the chip")
PY

# Closed, the debug buttons cannot be pressed.
set +e
run closed 'wait 1\nclick addCurrenciesBtn\n'
code=$?
set -e
test "$code" -eq 3
