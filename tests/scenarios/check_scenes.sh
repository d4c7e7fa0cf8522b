#!/usr/bin/env bash
# Every scene file the game ships passes the level checks, by its top file and by each of its
# parts; a fault in a part is reported with the part's name and the JSON path inside it.
# Usage: check_scenes.sh STOCKADE_BINARY SOURCE_DIR
set -uo pipefail
bin="$1"
src="$2"
status=0
while IFS= read -r scene; do
  if ! "$bin" --check-scene "$scene"; then
    echo "FAILED: $scene" >&2
    status=1
  fi
done < <(find "$src/data/scenes" -name '*.json' | sort)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$src/data" "$work/data"
# A price in the sawmill's part in a currency that does not exist.
python3 - "$work/data/scenes/Level_1/buildings/sawmill.json" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
text = text.replace('{"CurrencyType": "Food", "Cost": 20}', '{"CurrencyType": "Gold", "Cost": 20}', 1)
open(path, "w").write(text)
PY
for given in Level_1.json Level_1/buildings/sawmill.json; do
  if "$bin" --check-scene "$work/data/scenes/$given" >"$work/out.txt"; then
    echo "a broken part passed the check (given $given)" >&2
    status=1
  fi
  grep -qx 'Level_1/buildings/sawmill.json: /objects/0/components/Building/Stages/1/Upgrades/0/LevelsData/1/Price/Data/0/CurrencyType: "Gold" is not one of Food, Wood, Iron' "$work/out.txt" || {
    echo "the fault was not reported by part and path (given $given):" >&2
    cat "$work/out.txt" >&2
    status=1
  }
done

# A citizen bubble without its ring, in the citizen template's part: refused, by part and path.
rm -rf "$work/data"
cp -r "$src/data" "$work/data"
python3 - "$work/data/scenes/Level_1/citizen.json" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
cut = re.sub(r',\s*"fillImage": "@Citizen/BubbleHolder/Bubble/Ring#Image"', "", text, count=1)
assert cut != text, "the bubble's ring reference was not found"
open(path, "w").write(cut)
PY
for given in Level_1.json Level_1/citizen.json; do
  if "$bin" --check-scene "$work/data/scenes/$given" >"$work/out.txt"; then
    echo "a bubble without its ring passed the check (given $given)" >&2
    status=1
  fi
  grep -qx 'Level_1/citizen.json: /objects/0/children/[0-9]*/children/0/components/CitizenUI/fillImage: names no image; the bubble could not show a stay filling up' "$work/out.txt" || {
    echo "the bubble without its ring was not reported by part and path (given $given):" >&2
    cat "$work/out.txt" >&2
    status=1
  }
done
exit $status
