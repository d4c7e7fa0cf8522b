#!/usr/bin/env bash
# Screenshots of the town show what they should: the town after start, the building panel
# over it, zombies at the walls during a wave, and a darker town at night whose lamps shine
# (dark glass by day), also on an upright 540x960 screen (laid out as 720x1280). Each shot
# comes from a prepared save and is checked for simple image facts. Skipped where there is
# no xvfb-run or no GL. Set STOCKADE_KEEP_SHOTS=DIR to keep the PNGs for a look.
# Usage: window_looks.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player: tutorial and opening done, every building at its first stage,
# citizens, standing walls. Extra "KEY=TYPE:VALUE" rows follow.
prepare() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  python3 - "$dir/prefs.sqlite3" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = {"TutorGameDone": ("int", 1), "TimelineEnd": ("int", 1), "lvl1_agents": ("int", 6)}
for b in ("farm", "sawmill", "mine", "bakery", "hunters", "smithy", "palisade", "townhall"):
    rows[f"1_{b}_stage"] = ("int", 1)
for i in range(32):
    rows[f"wall_1_{i}_hp"] = ("float", 300.0)
for pair in sys.argv[2:]:
    key, typed = pair.split("=")
    kind, value = typed.split(":")
    rows[key] = (kind, int(value) if kind == "int" else float(value))
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)",
               [(k, t, v) for k, (t, v) in rows.items()])
db.commit()
PY
}

# A copy of the data whose day times last the given whole seconds: the first wave waits
# for a whole day, and night comes after three day times.
short_days() {
  cp -r "$src/data" "$1"
  python3 "$src/tools/day_lengths.py" "$1/scenes/Level_1.json" "$2"
}

shot() {  # NAME DATA_DIR SECONDS [SCRIPT] (window size: $size)
  local name="$1" data="$2" seconds="$3" script="${4:-}"
  local extra=()
  if [ -n "$script" ]; then
    printf "$script" >"$work/$name.txt"
    extra=(--script "$work/$name.txt")
  fi
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x960x24" \
    "$bin" --data-dir "$data" --utc 2026-01-01T00:00:00Z --seed 5 --size "$size" \
    --seconds "$seconds" "${extra[@]}" --save-dir "$work/$name" \
    --screenshot "$work/$name.png" --dump-state "$work/$name.json" 2>"$work/$name.err" ||
    { cat "$work/$name.err"; exit 1; }
  if grep -q "no window could be opened" "$work/$name.err"; then
    echo "no GL window on this display: skipped"
    exit 0
  fi
}

short_days "$work/days" 1,1,1,1
short_days "$work/nights" 1,1,1,60

size=960x540
prepare "$work/start"
shot start "$src/data" 2
prepare "$work/panel"
shot panel "$src/data" 2.5 'wait 1\ntap-object Farm\nwait 1.5\n'
prepare "$work/wave" TTLW_1=float:5
shot wave "$work/days" 12
prepare "$work/night"
shot night "$work/nights" 6
size=540x960
prepare "$work/night_tall"
shot night_tall "$work/nights" 6

if [ -n "${STOCKADE_KEEP_SHOTS:-}" ]; then
  mkdir -p "$STOCKADE_KEEP_SHOTS"
  cp "$work"/*.png "$STOCKADE_KEEP_SHOTS"/
fi

PYTHONPATH="$src/tools" python3 - "$work" "$src/data/scenes/Level_1.json" <<'PY'
import json, math, struct, sys, zlib
import scene_parts
from collections import Counter

work = sys.argv[1]

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows

def brightness(rows, x0=0, y0=0, x1=None, y1=None):
    x1, y1 = x1 or len(rows[0]), y1 or len(rows)
    total = sum(sum(p) for row in rows[y0:y1] for p in row[x0:x1])
    return total / (3 * (x1 - x0) * (y1 - y0))

shots = {n: read_png(f"{work}/{n}.png") for n in ("start", "panel", "wave", "night", "night_tall")}
dumps = {n: json.load(open(f"{work}/{n}.json")) for n in shots}
H, W = len(shots["start"]), len(shots["start"][0])
assert (W, H) == (960, 540), (W, H)

# The town: many colours, not a blank ground, and the ground itself green.
start = shots["start"]
colours = Counter((r // 32, g // 32, b // 32) for row in start[60:480:3] for (r, g, b) in row[::3])
assert len(colours) >= 25, f"the town shows only {len(colours)} colour groups"
(gr, gg, gb), _ = Counter(p for row in start[60:480:4] for p in row[::4]).most_common(1)[0]
assert gg > gr and gg > gb, f"the ground is not green: {(gr, gg, gb)}"

# The panel: the dump has the Farm's panel open, and a block of the screen the size of a
# panel has changed from the town without it.
assert dumps["panel"]["panels"]["building"] == "farm", dumps["panel"]["panels"]
panel = shots["panel"]
changed = sum(1 for y in range(0, H, 4) for x in range(0, W, 4)
              if sum(abs(a - b) for a, b in zip(panel[y][x], start[y][x])) > 60)
assert changed > 0.15 * (H // 4) * (W // 4), f"only {changed} samples changed with the panel"

# The wave: zombies stand at the walls (alive, each with a wall to break) and are drawn
# where the camera puts them, standing out from the ground around them.
wave, enemies = shots["wave"], dumps["wave"]["enemies"]
assert enemies["alive"] >= 5, enemies
at_walls = [z for z in enemies["list"] if z.get("wall")]
assert len(at_walls) >= 5, enemies["list"]
def project(dump, point, w, h):
    """Screen pixel (x right, y down) of a world point in the level camera of a dump."""
    cam = dump["camera"]
    eye = [cam["position"][0], cam["position"][1] + 26.0, cam["position"][2] - 24.0]
    s = math.sqrt(0.5)
    right, up = (-1.0, 0.0, 0.0), (0.0, s, s)
    d = [point[i] - eye[i] for i in range(3)]
    return (w / 2 + sum(a * b for a, b in zip(d, right)) * (h / 2) / cam["zoom"],
            h / 2 - sum(a * b for a, b in zip(d, up)) * (h / 2) / cam["zoom"])

(wr, wg, wb), _ = Counter(p for row in wave[60:480:4] for p in row[::4]).most_common(1)[0]
seen = 0
for z in at_walls:
    sx, sy = project(dumps["wave"], [z["position"][0], z["position"][1] + 1.0, z["position"][2]], W, H)
    if not (4 <= sx < W - 4 and 4 <= sy < H - 4):
        continue
    box = [wave[int(sy) + dy][int(sx) + dx] for dy in range(-4, 5) for dx in range(-4, 5)]
    if any(abs(r - wr) + abs(g - wg) + abs(b - wb) > 90 for r, g, b in box):
        seen += 1
assert seen >= 3, f"only {seen} of {len(at_walls)} zombies at the walls stand out on screen"

# The night: the dump says night, and the town is clearly darker than after start.
assert dumps["night"]["day"]["name"] == "Night", dumps["night"]["day"]
day_light, night_light = brightness(start, 0, 60, W, 480), brightness(shots["night"], 0, 60, W, 480)
assert night_light < 0.75 * day_light, (day_light, night_light)
# The lamps: bright and warm at night on both screens, dark glass by day, though the night
# around them is darker. A walker may stand in front of one, so two of three must show it.
level = scene_parts.compose(sys.argv[2])
day_times = next(o for o in level["objects"] if o["name"] == "DayTimes")
night_group = next(o for o in day_times["children"] if o["name"] == "Night")
lamps = [o["position"] for o in night_group["children"] if o["name"].startswith("Lamp")]
assert len(lamps) == 3, lamps

def lamp_light(name):
    rows, dump = shots[name], dumps[name]
    h, w = len(rows), len(rows[0])
    out = []
    for lamp in lamps:
        x, y = project(dump, lamp, w, h)
        box = [rows[int(y) + dy][int(x) + dx] for dy in range(-2, 3) for dx in range(-2, 3)
               if 0 <= int(y) + dy < h and 0 <= int(x) + dx < w]
        out.append(max(box, key=sum) if box else (0, 0, 0))
    return out

warm = lambda p: sum(p) / 3 > 170 and p[0] >= p[1] >= p[2] and p[0] > 220
for name in ("night", "night_tall"):
    assert dumps[name]["day"]["name"] == "Night", dumps[name]["day"]
    lit = lamp_light(name)
    assert sum(map(warm, lit)) >= 2, f"{name}: lamps do not shine: {lit}"
day_glass = lamp_light("start")
assert sum(sum(p) / 3 < 130 for p in day_glass) >= 2, f"lamps shine by day: {day_glass}"
assert (len(shots["night_tall"][0]), len(shots["night_tall"])) == (540, 960)
print(f"shots ok: {len(colours)} colour groups, panel changed {changed} samples, "
      f"{seen} zombies seen at the walls, night {night_light:.0f} vs day {day_light:.0f}, "
      f"lamps at night {lamp_light('night')}, by day {day_glass}")
PY
