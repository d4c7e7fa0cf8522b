#!/usr/bin/env bash
# The phones' API draws the same picture: one scripted session (a returning player's town
# with the farm's panel open over it) is shot once on the OpenGL 3.3 core context and once
# on an OpenGL ES 3.0 context (--gles), and the two shots agree pixel for pixel within a
# small tolerance. The ES run also proves that the renderer calls nothing outside ES 3.0:
# a missing entry point refuses the context, and any GL error fails the screenshot.
# Skipped where there is no xvfb-run or no GL at all; a display with core but no ES fails.
# Usage: window_gles_equals_core.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'wait 1\ntap-object Farm\nwait 1.5\nquit\n' >"$work/script.txt"
shot() {  # NAME [OPTIONS...]
  local name="$1"
  shift
  python3 "$src/tools/prepare_save.py" "$work/$name" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:4 1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --utc 2026-01-01T00:00:00Z --seed 5 --size 640x360 --script "$work/script.txt" \
    --save-dir "$work/$name" --screenshot "$work/$name.png" --dump-state "$work/$name.json" \
    "$@" 2>"$work/$name.err" || { cat "$work/$name.err"; exit 1; }
}

shot core
if grep -q "no window could be opened" "$work/core.err"; then
  echo "no GL window on this display: skipped"
  exit 0
fi
shot gles --gles
if ! grep -q "Drawing with OpenGL ES: OpenGL ES 3" "$work/gles.err"; then
  echo "the --gles run did not draw through OpenGL ES 3:"
  cat "$work/gles.err"
  exit 1
fi
grep -q "Drawing with OpenGL: " "$work/core.err"
python3 - "$work/core.json" "$work/gles.json" <<'PY'
import json, sys
core, gles = (json.load(open(p)) for p in sys.argv[1:3])
assert core["panels"]["building"] == "farm" == gles["panels"]["building"], core["panels"]
assert core["frame"] == gles["frame"], (core["frame"], gles["frame"])
PY
if [ -n "${STOCKADE_KEEP_SHOTS:-}" ]; then
  mkdir -p "$STOCKADE_KEEP_SHOTS"
  cp "$work/core.png" "$STOCKADE_KEEP_SHOTS/core.png"
  cp "$work/gles.png" "$STOCKADE_KEEP_SHOTS/gles.png"
fi
python3 "$src/tools/compare_shots.py" "$work/core.png" "$work/gles.png" --tolerance 8 \
  --max-share 0.002
