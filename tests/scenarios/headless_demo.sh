#!/usr/bin/env bash
# The unattended demo runs to its end headless, and its dump reads back through the summary.
# Usage: headless_demo.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$bin" --headless --seconds 30 --utc 2026-01-01T00:00:00Z --seed 7 \
  --script "$src/data/scripts/demo.txt" --save-dir "$work/save" --dump-state "$work/dump.json"

test -s "$work/save/prefs.sqlite3"
test -f "$work/save/stockade.log"
summary="$(python3 "$src/tools/summarize_dump.py" "$work/dump.json")"
echo "$summary"
grep -q '^scenes: .*Main' <<<"$summary"
