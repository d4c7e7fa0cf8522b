#!/usr/bin/env bash
# The level screen lays out on a wide and on upright screens (1280x720, 720x1280 and a 20:9
# phone, 1080x2400): the fixed pieces (currency counters, corner buttons, wave timer, menu,
# TASKS button, and the debug chip that --cheats shows) stay on screen and clear of each
# other; each full panel (building, overview, chain, map, settings, tasks) stays on screen,
# draws over the TASKS button and the wave timer where it meets them, and keeps its own
# buttons clear of anything drawn over it; the stage-up popup keeps the wave timer in sight.
# Read from the screen rectangles of the state dump, headless.
# Usage: screen_layout.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # SIZE NAME SCRIPT-TEXT: a returning player's town, one run, dump at the end
  local dir="$work/$1/$2"
  mkdir -p "$work/$1"
  python3 "$src/tools/prepare_save.py" "$dir" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:4 1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  printf "$3" >"$dir.txt"
  "$bin" --headless --cheats --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 3 --seconds 5 \
    --size "$1" --script "$dir.txt" --dump-state "$dir.json" 2>"$dir.err" ||
    { cat "$dir.err"; exit 1; }
}

for size in 1280x720 720x1280 1080x2400; do
  run "$size" idle 'wait 1.5\nquit\n'
  run "$size" building 'wait 1\ntap-object Farm\nwait 1.5\nquit\n'
  run "$size" overview 'wait 1\nclick showBtn\nwait 0.5\nquit\n'
  run "$size" chain 'wait 1\nclick productionBtn\nwait 0.5\nquit\n'
  run "$size" map 'wait 1\nclick mapBtn\nwait 0.5\nquit\n'
  run "$size" settings 'wait 1\nclick SettingsButton\nwait 0.5\nquit\n'
  run "$size" tasks 'wait 1\nclick ShowTasksBtn\nwait 0.5\nquit\n'
done
# The stage-up popup over the building panel, also on the small wide window and on a 20:9
# phone held sideways (the least height a wide screen gives).
for size in 1280x720 854x480 2400x1080 720x1280 1080x2400; do
  run "$size" stageup 'wait 1\ntap-object Farm\nwait 1\nclick openStageUpPanelBtn\nwait 0.5\nquit\n'
done

python3 - "$work" <<'PY'
import json, re, sys

work = sys.argv[1]
HUD = ["MainCanvas/Currencies/Food", "MainCanvas/Currencies/Wood", "MainCanvas/Currencies/Iron",
       "MainCanvas/HubButton", "MainCanvas/SettingsButton", "GameCanvas/Wave",
       "UI/MenuButtons/showBtn", "UI/MenuButtons/productionBtn", "UI/MenuButtons/mapBtn",
       "UI/ShowTasksBtn", "UI/Panels/Cheats"]
# Pieces a full panel must cover where it meets them.
UNDER = ["UI/ShowTasksBtn", "GameCanvas/Wave"]
PANELS = {  # run: (dump flag, value when open, panel object)
    "building": ("building", "farm", "UI/Panels/BuildingUI"),
    "overview": ("allBuildings", True, "UI/Panels/AllBuildings/Panel"),
    "chain": ("production", True, "UI/Panels/Production"),
    "map": ("map", True, "UI/Panels/Map"),
    "settings": ("settings", True, "MainCanvas/Settings/Panel"),
    "tasks": ("tasks", True, "TasksCanvas/Tasks/Panel"),
}
BUTTON = re.compile(r"(Btn|Button|Close)$")


def box(rects, path):
    """The piece and everything shown under it, as (x0, y0, x1, y1)."""
    parts = [r for p, r in rects.items() if p == path or p.startswith(path + "/")]
    return (min(r[0] for r in parts), min(r[1] for r in parts),
            max(r[0] + r[2] for r in parts), max(r[1] + r[3] for r in parts))


def overlap(a, b):  # touching edges do not count
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def on_screen(b, w, h):
    return b[0] >= -0.5 and b[1] >= -0.5 and b[2] <= w + 0.5 and b[3] <= h + 0.5


failures = []
for size in ("1280x720", "720x1280", "1080x2400"):
    w, h = map(int, size.split("x"))
    load = lambda name: json.load(open(f"{work}/{size}/{name}.json"))
    idle = load("idle")
    rects = idle["panels"]["screen"]
    missing = [p for p in HUD if p not in rects]
    assert not missing, f"{size}: not shown: {missing}"
    boxes = {p: box(rects, p) for p in HUD}
    for p, b in boxes.items():
        if not on_screen(b, w, h):
            failures.append(f"{size}: {p} leaves the screen: {b}")
    for i, a in enumerate(HUD):
        for b in HUD[i + 1:]:
            if overlap(boxes[a], boxes[b]):
                failures.append(f"{size}: {a} {boxes[a]} overlaps {b} {boxes[b]}")

    for run, (flag, value, panel) in PANELS.items():
        dump = load(run)
        assert dump["panels"][flag] == value, (size, run, dump["panels"][flag])
        rects = dump["panels"]["screen"]
        order = {p: (r[4], i) for i, (p, r) in enumerate(rects.items())}  # drawing order
        own = {p: r for p, r in rects.items() if p == panel or p.startswith(panel + "/")}
        pb = box(rects, panel)
        if not on_screen(pb, w, h):
            failures.append(f"{size} {run}: the panel leaves the screen: {pb}")
        for piece in UNDER:
            if piece in rects and overlap(box(rects, piece), pb) and order[piece] > order[panel]:
                failures.append(f"{size} {run}: {piece} draws over the open panel")
        for button, r in own.items():
            if not BUTTON.search(button):
                continue
            bb = (r[0], r[1], r[0] + r[2], r[1] + r[3])
            if not on_screen(bb, w, h):
                failures.append(f"{size} {run}: {button} leaves the screen: {bb}")
            for piece in HUD:
                if piece in rects and order[piece] > order[button] and overlap(box(rects, piece), bb):
                    failures.append(f"{size} {run}: {piece} covers {button}")

# The stage-up popup keeps the wave timer in sight (it stands above the building panel, not
# over the timer under the corner buttons), stays clear of the panel's close button, and its
# pieces (level, cost lines by the glyphs they cover, build time, captions, button) stay
# inside it and clear of each other.
POPUP = "UI/Panels/BuildingUI/Up/StageUp"
PIECES = ["Level", "CostLabel", "Price", "TimeLabel", "Time", "stageUpBtn"]
for size in ("1280x720", "854x480", "2400x1080", "720x1280", "1080x2400"):
    w, h = map(int, size.split("x"))
    rects = json.load(open(f"{work}/{size}/stageup.json"))["panels"]["screen"]
    if POPUP not in rects:
        failures.append(f"{size}: the stage-up popup did not open")
        continue
    edges = lambda r: (r[0], r[1], r[0] + r[2], r[1] + r[3])
    pb = edges(rects[POPUP])
    if not on_screen(pb, w, h):
        failures.append(f"{size} stage-up: the popup leaves the screen: {pb}")
    for piece in ("GameCanvas/Wave", "UI/Panels/BuildingUI/closeBtn"):
        if piece not in rects:
            failures.append(f"{size} stage-up: {piece} not shown")
        elif overlap(pb, box(rects, piece)):
            failures.append(f"{size} stage-up: the popup {pb} covers {piece} {box(rects, piece)}")
    pieces = {}
    for name in PIECES:
        r = rects.get(f"{POPUP}/{name}")
        if r is None:
            failures.append(f"{size} stage-up: {name} not shown")
            continue
        pieces[name] = edges(r)
        if not (pieces[name][0] >= pb[0] - 0.5 and pieces[name][1] >= pb[1] - 0.5
                and pieces[name][2] <= pb[2] + 0.5 and pieces[name][3] <= pb[3] + 0.5):
            failures.append(f"{size} stage-up: {name} {pieces[name]} leaves the popup {pb}")
    names = list(pieces)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if overlap(pieces[a], pieces[b]):
                failures.append(f"{size} stage-up: {a} {pieces[a]} overlaps {b} {pieces[b]}")

assert not failures, "\n".join(failures)
print("level screen laid out at 1280x720, 720x1280 and 1080x2400 with every panel open")
PY
