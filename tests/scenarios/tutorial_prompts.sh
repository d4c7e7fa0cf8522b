#!/usr/bin/env bash
# A new player walks the tutorial (data/scripts/tutorial.txt) at 1280x720, 720x1280 and
# 854x480, and once upright with a notch and a home bar: sampled every second, each
# prompt's text box and the pointing hand stay inside the screen's safe rectangle and off
# the HUD drawn above them (counters, corner buttons, wave timer, zombie alarm); sampled
# every tenth of a second at its end (854x480), "TUTORIAL COMPLETED" stays up for its 2
# seconds, and a window run under a virtual display still shows it 1.5 seconds in. Read
# from the state dump's screen rectangles, one run cut at each moment.
# Usage: tutorial_prompts.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The walk cut at second T: the script's lines while their waits fit, then the rest.
cut() {  # T OUT
  python3 - "$src/data/scripts/tutorial.txt" "$1" >"$2" <<'PY'
import sys
left = float(sys.argv[2])
for line in open(sys.argv[1]):
    line = line.strip()
    if not line or line.startswith("#"):
        continue
    if line.startswith("wait "):
        step = float(line.split()[1])
        if step >= left:
            print(f"wait {left:.3f}")
            break
        left -= step
    print(line)
print("quit")
PY
}

moments=$(python3 -c 'print(" ".join(f"{t:.1f}" for t in range(1, 58)))')
closing=$(python3 -c 'print(" ".join(f"{t / 10:.1f}" for t in range(528, 558)))')

# The window run plays in real time: it goes on beside the headless walks.
# The GL driver's and D-Bus's own allocations are not ours to check under the sanitizers:
# no window run there.
window=no
if command -v xvfb-run >/dev/null && ! grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  window=yes
  mkdir -p "$work/window"
  # The closing text comes up a moment after the last press (at 53 s).
  cut 54.6 "$work/window/54.6.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --size 854x480 \
    --save-dir "$work/window/save" --utc 2026-01-01T00:00:00Z --seed 5 \
    --script "$work/window/54.6.txt" --seconds 70 --dump-state "$work/window/54.6.json" \
    2>"$work/window/54.6.err" &
  shown=$!
fi

walk() {  # SIZE[/safe|/end]: one headless run cut at each moment
  local size="$1" at=$moments t
  local extra=()
  [ "${size#*/}" = safe ] && extra=(--safe-area 0,88,0,68)
  [ "${size#*/}" = end ] && at=$closing
  mkdir -p "$work/$size"
  for t in $at; do
    cut "$t" "$work/$size/$t.txt"
    "$bin" --headless --save-dir "$work/$size/save-$t" --utc 2026-01-01T00:00:00Z --seed 5 \
      --size "${size%/*}" "${extra[@]}" --script "$work/$size/$t.txt" \
      --dump-state "$work/$size/$t.json" 2>"$work/$size/$t.err" ||
      { cat "$work/$size/$t.err"; return 1; }
  done
}
walks=()
for size in 1280x720 720x1280 854x480 720x1280/safe 854x480/end; do
  walk "$size" &
  walks+=($!)
done
for p in "${walks[@]}"; do wait "$p"; done
if [ "$window" = yes ]; then
  wait "$shown" || { cat "$work/window/54.6.err"; exit 1; }
fi

python3 - "$work" "$moments" "$closing" "$window" <<'PY'
import json, sys

work, window = sys.argv[1], sys.argv[4]
moments, closing = ([float(t) for t in a.split()] for a in sys.argv[2:4])
HUD = ["MainCanvas/Currencies", "MainCanvas/HubButton", "MainCanvas/SettingsButton",
       "GameCanvas/Wave", "GameCanvas/Zombies"]
OVERLAYS = ["TutorCanvas/Text", "TutorCanvas/Hand/Pic"]
DONE = "TUTORIAL\nCOMPLETED"


def box(rects, path):
    parts = [r for p, r in rects.items() if p == path or p.startswith(path + "/")]
    return (min(r[0] for r in parts), min(r[1] for r in parts),
            max(r[0] + r[2] for r in parts), max(r[1] + r[3] for r in parts))


def edges(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def inside(a, b):
    return a[0] >= b[0] - 0.5 and a[1] >= b[1] - 0.5 and a[2] <= b[2] + 0.5 and a[3] <= b[3] + 0.5


failures = []
for size in ("1280x720", "720x1280", "854x480", "720x1280/safe"):
    seen = {"TutorCanvas/Text": 0, "TutorCanvas/Hand/Pic": 0}
    for t in moments:
        dump = json.load(open(f"{work}/{size}/{t:.1f}.json"))
        safe = edges(dump["screen"]["safeRect"])
        rects = dump["panels"]["screen"]
        for o in OVERLAYS:
            if o not in rects:
                continue
            seen[o] += 1
            r = edges(rects[o])
            if not inside(r, safe):
                failures.append(f"{size} at {t}s: {o} {r} leaves the safe rectangle {safe}")
            for piece in HUD:
                if piece in rects and overlap(r, box(rects, piece)):
                    failures.append(f"{size} at {t}s: {o} {r} is drawn under {piece}")
    if min(seen.values()) < 10:
        failures.append(f"{size}: the overlays were shown too rarely to judge: {seen}")
# Up without a break for its 2 seconds: samples a tenth of a second apart span 1.8 of them at
# least (the first and last tenth may fall just outside).
up = [t for t in closing
      if json.load(open(f"{work}/854x480/end/{t:.1f}.json"))["panels"]["tutorText"] == DONE]
if not up or up[-1] - up[0] < 1.75 or len(up) != len([t for t in closing if up[0] <= t <= up[-1]]):
    failures.append(f"the closing text was up at {up}, not for 2 seconds")
if window == "yes":
    for t in ("54.6",):
        text = json.load(open(f"{work}/window/{t}.json"))["panels"]["tutorText"]
        if text != DONE:
            failures.append(f"window at {t}s: the tutorial shows {text!r}, not the closing text")

assert not failures, "\n".join(failures[:40])
print("tutorial prompts inside the safe rectangle and off the HUD at every size"
      + (", closing text up for 2 s in a window too" if window == "yes" else ""))
PY
