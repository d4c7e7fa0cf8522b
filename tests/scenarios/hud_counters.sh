#!/usr/bin/env bash
# The currency counters hold any balance: with 2,147,483,647 of each currency added, every
# number's glyphs stay inside its pill, the pills stay on screen and clear of each other,
# of the wave timer, the corner buttons and the TASKS button, at 1280x720, 720x1280 and
# 854x480 (and so with a balance of 0). The debug panel is not shown to players: absent
# from the screen without --cheats, while a script's "cheat add-currencies" still works,
# and shown with --cheats. Read from the screen rectangles of the state dump, headless.
# Usage: hud_counters.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # SIZE NAME AMOUNT [OPTIONS...]: a returning player's town, dump at the end
  local size="$1" name="$2" amount="$3"
  shift 3
  local dir="$work/$size-$name"
  python3 "$src/tools/prepare_save.py" "$dir" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:4 1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  printf 'wait 1\ncheat add-currencies %s\nwait 0.5\nquit\n' "$amount" >"$dir.txt"
  "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 3 --seconds 5 \
    --size "$size" --script "$dir.txt" --dump-state "$dir.json" "$@" 2>"$dir.err" ||
    { cat "$dir.err"; exit 1; }
}

for size in 1280x720 720x1280 854x480; do
  run "$size" rich 2147483647
  run "$size" poor 0
  run "$size" cheats 0 --cheats
done

python3 - "$work" <<'PY'
import json, sys

work = sys.argv[1]
PILLS = [f"MainCanvas/Currencies/{c}" for c in ("Food", "Wood", "Iron")]
CLEAR = ["GameCanvas/Wave", "MainCanvas/HubButton", "MainCanvas/SettingsButton",
         "UI/ShowTasksBtn"]


def edges(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])


def inside(a, b):  # a within b, half a pixel of slack
    return a[0] >= b[0] - 0.5 and a[1] >= b[1] - 0.5 and a[2] <= b[2] + 0.5 and a[3] <= b[3] + 0.5


def overlap(a, b):  # touching edges do not count
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


failures = []
for size in ("1280x720", "720x1280", "854x480"):
    w, h = map(int, size.split("x"))
    for name in ("rich", "poor"):
        dump = json.load(open(f"{work}/{size}-{name}.json"))
        rects = dump["panels"]["screen"]
        want = 2147483647 if name == "rich" else 0
        assert all(abs(v - want) <= 1 for v in dump["currencies"].values()), dump["currencies"]
        pills = {p: edges(rects[p]) for p in PILLS}
        for p, pill in pills.items():
            glyphs = edges(rects[p + "/Text"])
            if glyphs[2] - glyphs[0] < 20:
                failures.append(f"{size} {name}: {p} shows no number: {glyphs}")
            if not inside(glyphs, pill):
                failures.append(f"{size} {name}: {p}'s number {glyphs} leaves its pill {pill}")
            if not inside(pill, (0, 0, w, h)):
                failures.append(f"{size} {name}: {p} {pill} leaves the screen")
            for other in CLEAR:
                if other in rects and overlap(pill, edges(rects[other])):
                    failures.append(f"{size} {name}: {p} {pill} runs into {other}")
        for i, a in enumerate(PILLS):
            for b in PILLS[i + 1:]:
                if overlap(pills[a], pills[b]):
                    failures.append(f"{size} {name}: {a} overlaps {b}")
        # Players never see the debug panel; the script's cheat reached the game anyway.
        if any(p.startswith("UI/Panels/Cheats") for p in rects):
            failures.append(f"{size} {name}: the debug panel shows without --cheats")
    cheats = json.load(open(f"{work}/{size}-cheats.json"))["panels"]["screen"]
    if "UI/Panels/Cheats/cheatBtn" not in cheats:
        failures.append(f"{size}: --cheats does not show the debug panel")

assert not failures, "\n".join(failures)
print("counters hold 2,147,483,647 at 1280x720, 720x1280 and 854x480; DBG only with --cheats")
PY
