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
  --screenshot "$work/shot.png" --dump-state "$work/dump.json"

test "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
python3 - "$work/dump.json" "$work/shot.png" <<'PY'
import json, sys
png = open(sys.argv[2], "rb").read()
size = (int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big"))
assert size == (640, 360), size
dump = json.load(open(sys.argv[1]))
assert dump["frame"] > 0, dump
assert "Main" in dump["scenes"], dump
PY
echo "window run ok"
