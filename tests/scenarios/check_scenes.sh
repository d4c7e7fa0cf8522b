#!/usr/bin/env bash
# Every scene file the game ships passes the level checks.
# Usage: check_scenes.sh STOCKADE_BINARY SOURCE_DIR
set -uo pipefail
bin="$1"
src="$2"
status=0
for scene in "$src"/data/scenes/*.json; do
  if ! "$bin" --check-scene "$scene"; then
    echo "FAILED: $scene" >&2
    status=1
  fi
done
exit $status
