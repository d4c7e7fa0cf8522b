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

# A renamed object (in the level's panels part) is reported and every file is left as it was.
sed -i 's/"name": "buyBtn"/"name": "buyButton"/' "$work/copy/data/scenes/Level_1/panels.json"
cp -r "$work/copy/data" "$work/before"
if python3 "$src/tools/ui_looks.py" "$work/copy" 2>"$work/err.txt"; then
  echo "a missing object went unreported" >&2
  exit 1
fi
grep -q "missing UI/Panels/BuildingUI/Buy/buyBtn" "$work/err.txt"
diff -r "$work/before" "$work/copy/data"

# A look undone by hand in the tasks part: the script puts it back there and writes no other
# file.
mkdir -p "$work/again"
cp -r "$src/data" "$work/again/data"
sed -i '0,/"fontSize": 30,/s//"fontSize": 12,/' "$work/again/data/scenes/Level_1/tasks.json"
cp -r "$work/again/data" "$work/undone"
python3 "$src/tools/ui_looks.py" "$work/again" >"$work/out.txt"
[ "$(cat "$work/out.txt")" = "Level_1/tasks.json: looks applied" ] || { cat "$work/out.txt" >&2; exit 1; }
diff -r "$src/data" "$work/again/data"

echo "looks apply cleanly"
