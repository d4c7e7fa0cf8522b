#!/usr/bin/env bash
# The game killed with SIGKILL at random moments loses no committed write and starts again
# from what it stored (a bounded run; tools/crash_harness.py --kills 200 is the full one).
# Usage: crash_kills.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$src/tools/crash_harness.py" "$bin" --kills 30 --seed 3 --keep "$work/save"
