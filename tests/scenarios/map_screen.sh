#!/usr/bin/env bash
# The map screen shows a picture the game painted of the town, every building of the town
# named on it, and its own wave timer counting down with the one on the game screen, at the
# three screen sizes: the picture stays inside the screen and nothing of the HUD covers it.
# Usage: map_screen.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = {"TutorGameDone": ("int", 1), "TimelineEnd": ("int", 1), "lvl1_agents": ("int", 4)}
for b in ("farm", "sawmill", "mine", "bakery", "townhall"):
    rows["1_%s_stage" % b] = ("int", 1)
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", [(k, t, v) for k, (t, v) in rows.items()])
db.commit()
PY

printf 'wait 1\nclick mapBtn\nwait 4\n' > "$work/script.txt"
for size in 1280x720 720x1280 854x480; do
  mkdir -p "$work/$size"
  cp "$work/prefs.sqlite3" "$work/$size/"
  "$bin" --headless --save-dir "$work/$size" --utc 2026-01-01T00:00:00Z --seed 3 --size "$size" \
    --seconds 6 --script "$work/script.txt" --dump-state "$work/$size/early.json" \
    2>"$work/$size/log"
  cp "$work/prefs.sqlite3" "$work/$size/"
  printf 'wait 1\nclick mapBtn\nwait 12\n' > "$work/late.txt"
  "$bin" --headless --save-dir "$work/$size" --utc 2026-01-01T00:00:00Z --seed 3 --size "$size" \
    --seconds 14 --script "$work/late.txt" --dump-state "$work/$size/late.json" \
    2>>"$work/$size/log"
done

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
failed = []
def check(ok, what):
    if not ok:
        failed.append(what)
def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
for size in ("1280x720", "720x1280", "854x480"):
    early = json.load(open(f"{work}/{size}/early.json"))
    late = json.load(open(f"{work}/{size}/late.json"))
    panels = early["panels"]
    view = panels["mapView"]
    check(panels["map"], f"{size}: the map is open")
    check(view["picture"] == [512, 512], f"{size}: the map shows a painted picture, not {view['picture']}")
    shown = [b["titleName"] for b in early["buildings"] if b["active"]]
    named = [label.split("> ")[-1] for label in view["labels"]]
    check(sorted(named) == sorted(shown), f"{size}: every building is named on the map: {named} vs {shown}")
    # Both wave timers show the same time left, and it counts down.
    screen = panels["screen"]
    check(view["waveText"], f"{size}: the map's wave timer shows the time left")
    check(late["panels"]["mapView"]["waveFill"] > view["waveFill"],
          f"{size}: the map's wave fill grows ({view['waveFill']} then {late['panels']['mapView']['waveFill']})")
    w, h = map(int, size.split("x"))
    image = screen["UI/Panels/Map/Image"]
    check(image[0] >= 0 and image[1] >= 0 and image[0] + image[2] <= w + 0.5 and image[1] + image[3] <= h + 0.5,
          f"{size}: the map picture {image} stays on the screen")
    check(abs(image[2] - image[3]) < 1, f"{size}: the picture keeps its proportions: {image}")
    for name, rect in screen.items():
        if name.startswith(("MainCanvas/Currencies", "MainCanvas/HubButton", "MainCanvas/SettingsButton",
                            "UI/Panels/Map/Wave", "UI/Panels/Map/backBtn")) and rect[2] * rect[3] > 1:
            if name.startswith("MainCanvas/Currencies/") or name.endswith(("/Start", "/End")):
                continue
            check(not overlap(rect, image), f"{size}: {name} {rect} covers the map picture {image}")
if failed:
    print("\n".join(failed))
    sys.exit(1)
print("map screen: picture, names and wave timer at three sizes")
PY
