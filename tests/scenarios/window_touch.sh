#!/usr/bin/env bash
# The touch screen's fingers, sent through SDL's finger events in a window: two fingers
# spreading zoom the camera in, one finger dragging pans it (against the finger), and a
# finger's tap on the map button opens the map. The same script run headless, where the
# fingers take the same mapping without SDL, moves the camera exactly as far. Skipped where
# there is no xvfb-run or no GL.
# Usage: window_touch.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # NAME SCRIPT-TEXT [OPTIONS...]
  local name="$1"
  printf "$2" >"$work/$name.txt"
  shift 2
  python3 "$src/tools/prepare_save.py" "$work/$name" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:4 1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  local window=(env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24")
  [ "${1:-}" = --headless ] && window=()
  "${window[@]}" "$bin" --utc 2026-01-01T00:00:00Z --seed 5 --size 640x360 \
    --script "$work/$name.txt" --save-dir "$work/$name" --dump-state "$work/$name.json" "$@" \
    2>"$work/$name.err" || { cat "$work/$name.err"; exit 1; }
  if grep -q "no window could be opened" "$work/$name.err"; then
    echo "no GL window on this display: skipped"
    exit 0
  fi
}

gestures='wait 1\ntouch-pinch 320 200 60 120 0.5\nwait 0.2\ntouch-drag 200 200 400 260 0.5\nwait 0.2\nquit\n'
run probe 'wait 1\nquit\n'
run gestures "$gestures"
run gestures_headless "$gestures" --headless
map=$(python3 - "$work/probe.json" <<'PY'
import json, sys
rects = json.load(open(sys.argv[1]))["panels"]["screen"]
x, y, w, h, _ = rects["UI/MenuButtons/mapBtn"]
# The gestures above must start on the play surface, not on a widget.
for px, py in ((300, 200), (340, 200), (200, 200)):
    for path, (rx, ry, rw, rh, _) in rects.items():
        if "/" in path and rx <= px <= rx + rw and ry <= py <= ry + rh and rw * rh < 640 * 360 * 0.5:
            sys.exit(f"({px}, {py}) lies on {path}: move the gestures")
print(f"{x + w / 2:.0f} {y + h / 2:.0f}")
PY
)
run tap "wait 1\ntouch-tap $map\nwait 0.5\nquit\n"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
load = lambda name: json.load(open(f"{work}/{name}.json"))
probe, moved, headless, tap = (load(n) for n in ("probe", "gestures", "gestures_headless", "tap"))
start, cam = probe["camera"], moved["camera"]
assert start["offset"] == [0.0, 0.0], start
# Fingers apart bring the view closer (a smaller zoom); a drag right and up pans left and down.
assert cam["zoom"] < start["zoom"] - 0.5, (start["zoom"], cam["zoom"])
assert cam["offset"][0] < -0.5 and cam["offset"][1] < -0.1, cam["offset"]
for key in ("zoom", "offset"):
    a, b = cam[key], headless["camera"][key]
    a, b = (a, b) if isinstance(a, list) else ([a], [b])
    assert all(abs(x - y) < 1e-4 for x, y in zip(a, b)), (key, a, b)
assert tap["panels"]["map"] is True, tap["panels"]
assert probe["panels"]["map"] is False
print(f"fingers zoomed {start['zoom']:.2f} -> {cam['zoom']:.2f}, panned to {cam['offset']} "
      "and opened the map")
PY
