#!/usr/bin/env bash
# A window run on a virtual display ends by itself after --seconds and leaves a PNG of its
# last frame. Skipped where there is no xvfb-run.
# Usage: window_screenshot.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --seconds 1 --size 640x360 --save-dir "$work/save" \
  --screenshot "$work/shot.png" --dump-state "$work/dump.json" --frame-times "$work/frames.csv"

test "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
python3 - "$work/dump.json" "$work/shot.png" "$work/frames.csv" <<'PY'
import csv, json, sys
png = open(sys.argv[2], "rb").read()
size = (int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big"))
assert size == (640, 360), size
dump = json.load(open(sys.argv[1]))
assert dump["frame"] > 0, dump
assert "Main" in dump["scenes"], dump
# One line a displayed frame, each with its work and the interval from the frame before.
rows = list(csv.DictReader(open(sys.argv[3])))
assert len(rows) == dump["frame"], (len(rows), dump["frame"])
assert [int(r["frame"]) for r in rows] == list(range(len(rows)))
assert all(float(r["work_ms"]) > 0 for r in rows)
# A frame starts after the one before it was presented.
assert all(float(b["interval_ms"]) >= float(a["work_ms"]) for a, b in zip(rows, rows[1:]))
PY
echo "window run ok"
