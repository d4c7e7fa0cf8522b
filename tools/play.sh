#!/usr/bin/env bash
# Builds and runs the game: a window when a display exists, otherwise a short headless demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" release
bin="$root/build/release/stockade"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running a headless demo: a new player plays the tutorial."
demo_dir="$(mktemp -d)"
"$bin" --headless --seconds 240 --save-dir "$demo_dir" --script "$root/data/scripts/tutorial.txt" \
  --dump-state "$demo_dir/state.json" "$@"
python3 "$root/tools/summarize_dump.py" "$demo_dir/state.json" || cat "$demo_dir/state.json"
