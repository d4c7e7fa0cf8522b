#!/usr/bin/env bash
# The interface look script still finds every object it styles, leaves scenes the game
# accepts, and changes nothing when run a second time.
# Usage: ui_looks_apply.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/copy"
cp -r "$src/data" "$work/copy/data"

python3 "$src/tools/ui_looks.py" "$work/copy" >/dev/null
for scene in Level_1 Main; do
  "$bin" --check-scene "$work/copy/data/scenes/$scene.json"
done
python3 "$src/tools/ui_looks.py" --check "$work/copy"

# A renamed object is reported and the file is left as it was.
sed -i 's/"name": "buyBtn"/"name": "buyButton"/' "$work/copy/data/scenes/Level_1.json"
cp "$work/copy/data/scenes/Level_1.json" "$work/before.json"
if python3 "$src/tools/ui_looks.py" "$work/copy" 2>"$work/err.txt"; then
  echo "a missing object went unreported" >&2
  exit 1
fi
grep -q "missing UI/Panels/BuildingUI/Buy/buyBtn" "$work/err.txt"
cmp "$work/before.json" "$work/copy/data/scenes/Level_1.json"

echo "looks apply cleanly"
