#!/usr/bin/env bash
# At level start every building in sight stands on the screen, clear of every widget, at
# 1280x720, 720x1280 and 854x480: for a returning player, and for a new player once the
# opening flight has landed. For the returning player each one is also tapped through the
# real pointer path (a press and release at its screen point) and its panel opens.
# Usage: buildings_tappable.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player: tutorial and opening done, every building at its first stage.
returning() {
  mkdir -p "$1"
  python3 - "$1/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = {"TutorGameDone": ("int", 1), "TimelineEnd": ("int", 1), "lvl1_agents": ("int", 4)}
for b in ("farm", "sawmill", "mine", "bakery", "hunters", "smithy", "palisade", "townhall"):
    rows[f"1_{b}_stage"] = ("int", 1)
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", [(k, t, v) for k, (t, v) in rows.items()])
db.commit()
PY
}

run() {  # DIR SIZE SECONDS SCRIPT_TEXT
  printf "$4" > "$1.script"
  "$bin" --headless --save-dir "$1" --utc 2026-01-01T00:00:00Z --seed 4 --size "$2" \
    --seconds "$3" --script "$1.script" --dump-state "$1.json" 2>"$1.log" ||
    { echo "run $1 failed:"; tail -5 "$1.log"; exit 1; }
}

sizes=(1280x720 720x1280 854x480)
for size in "${sizes[@]}"; do
  returning "$work/start-$size"
  run "$work/start-$size" "$size" 2 'wait 1\n'
  mkdir -p "$work/new-$size"
  run "$work/new-$size" "$size" 7 'wait 6\n'
done

# Where the buildings stand and what covers them.
python3 - "$work" "${sizes[@]}" <<'PY'
import json, sys
work, sizes = sys.argv[1], sys.argv[2:]
failed = []
for size in sizes:
    w, h = map(int, size.split("x"))
    for who in ("start", "new"):
        d = json.load(open(f"{work}/{who}-{size}.json"))
        points = d["camera"]["buildings"]
        shown = [b for b in d["buildings"] if b["active"]]
        if not shown:
            failed.append(f"{who} {size}: no building in sight")
        # Widgets that a tap would hit: drawn, not whole-screen layers (the play surface, the
        # canvases, a closed panel's frame), not the tutorial's overlay.
        widgets = {name: r for name, r in d["screen"]["widgets"].items()
                   if r[5] and r[2] * r[3] < 0.5 * w * h and not name.startswith("TutorCanvas")}
        for b in shown:
            x, y = points[b["slsName"]]
            margin = 0.04 * min(w, h)
            if not (margin <= x <= w - margin and margin <= y <= h - margin):
                failed.append(f"{who} {size}: {b['titleName']} stands off the screen at ({x:.0f}, {y:.0f})")
                continue
            for name, r in widgets.items():
                if r[0] <= x <= r[0] + r[2] and r[1] <= y <= r[1] + r[3]:
                    failed.append(f"{who} {size}: {b['titleName']} at ({x:.0f}, {y:.0f}) is under {name} {r[:4]}")
        if who == "start":
            open(f"{work}/tap-{size}.list", "w").write(
                "\n".join(f"{b['path']} {b['slsName']}" for b in shown) + "\n")
if failed:
    print("\n".join(failed))
    sys.exit(1)
PY

# A tap on each building opens its panel.
for size in "${sizes[@]}"; do
  while read -r path sls; do
    returning "$work/tap-$size-$sls"
    run "$work/tap-$size-$sls" "$size" 3 "wait 1\ntap-object $path\nwait 1\n"
    python3 - "$work/tap-$size-$sls.json" "$sls" "$size" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
opened = d["panels"]["building"]
if opened != sys.argv[2]:
    sys.exit(f"{sys.argv[3]}: a tap on {sys.argv[2]} opened {opened!r}")
PY
  done < "$work/tap-$size.list"
done
echo "buildings tappable: every building in sight at three sizes, returning and new player"
