#!/usr/bin/env bash
# A level kept in parts is the level its one-file composition is: the game plays both alike.
# The tools' reader writes each object back into the file it came from and only the files
# that changed, takes a one-file copy back into the parts, and refuses part names that leave
# the scene folder.
# Usage: scene_parts.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
parts="$src/tools/scene_parts.py"

# The shipped level as one file: same dump after a few seconds of play as from its parts.
cp -r "$src/data" "$work/one"
python3 "$parts" compose "$src/data/scenes/Level_1.json" -o "$work/one/scenes/Level_1.json"
rm -r "$work/one/scenes/Level_1"
"$bin" --check-scene "$work/one/scenes/Level_1.json"
for data in "$src/data" "$work/one"; do
  name="$(basename "$data")"
  mkdir -p "$work/save-$name"
  "$bin" --headless --data-dir "$data" --save-dir "$work/save-$name" --utc 2026-01-01T00:00:00Z \
    --seed 3 --seconds 20 --script "$src/data/scripts/tutorial.txt" --dump-state "$work/$name.json" \
    2>/dev/null
done
cmp "$work/data.json" "$work/one.json"

# A small scene: a top file, a part, a part inside that part's object.
mkdir -p "$work/s/T"
cat >"$work/s/T.json" <<'EOF'
// top
{"scene": "T", "objects": [{"name": "A"}, {"part": "T/p.json"}, {"name": "D"}]}
EOF
cat >"$work/s/T/p.json" <<'EOF'
// part p
{"objects": [{"name": "B", "children": [{"name": "B1"}, {"part": "T/q.json"}]}, {"name": "C"}]}
EOF
cat >"$work/s/T/q.json" <<'EOF'
{"objects": [{"name": "Q", "position": [1, 2, 3]}]}
EOF
"$bin" --check-scene "$work/s/T.json"
cp -r "$work/s" "$work/s0"
PYTHONPATH="$src/tools" python3 - "$work/s/T.json" "$work" <<'PY'
import copy, json, os, sys
import scene_parts
top, work = sys.argv[1], sys.argv[2]

def text(name):
    return open(os.path.join(work, "s", name)).read()

scene = scene_parts.load(top)
names = [o["name"] for o in scene.data["objects"]]
assert names == ["A", "B", "C", "D"], names
assert [c["name"] for c in scene.data["objects"][1]["children"]] == ["B1", "Q"]
assert scene.changed() == [], scene.changed()

# A change inside the nested part writes that part alone.
scene.data["objects"][1]["children"][1]["position"] = [4, 5, 6]
assert scene.save() == ["T/q.json"]
assert "[4, 5, 6]" in text("T/q.json") and "part p" in text("T/p.json")

# New objects join the file of the one before them (or after, when first); a tool that
# rebuilds every object (a deep copy) still writes each back where it came from.
scene = scene_parts.load(top)
scene.data = copy.deepcopy(scene.data)
objs = scene.data["objects"]
objs.insert(2, {"name": "B2"})   # after B: the part
objs.insert(0, {"name": "Z"})    # first: the top file
assert sorted(scene.save()) == ["T.json", "T/p.json"]
again = scene_parts.load(top)
assert [o["name"] for o in again.data["objects"]] == ["Z", "A", "B", "B2", "C", "D"]
assert '"B2"' in text("T/p.json") and '"B2"' not in text("T.json")
assert text("T.json").startswith("// top\n")

# Every object of a part removed: the part stays, empty, and is still listed.
again.data["objects"][2]["children"] = [again.data["objects"][2]["children"][0]]
assert again.save() == ["T/q.json"]
assert json.loads(text("T/q.json")) == {"objects": []}
assert '{"part": "T/q.json"}' in text("T/p.json")

# A one-file copy edited elsewhere goes back into the parts.
one = os.path.join(work, "one-T.json")
scene_parts.write(one, scene_parts.load(top).composed_text())
data = json.loads(open(one).read()[open(one).read().index("{"):])
data["objects"][4]["name"] = "C"  # unchanged
data["objects"][4]["position"] = [9, 9, 9]
open(one, "w").write(json.dumps(data))
assert scene_parts.split(one, top) == ["T/p.json"]
assert "[9, 9, 9]" in text("T/p.json")

# Names that leave the scene folder are refused before anything is read.
for bad in ("../up.json", "/etc/x.json", "T/../../x.json", "T//p.json", "T/p.txt"):
    open(os.path.join(work, "bad.json"), "w").write(json.dumps({"objects": [{"part": bad}]}))
    try:
        scene_parts.load(os.path.join(work, "bad.json"))
        raise AssertionError(f"{bad} was taken")
    except scene_parts.PartError as e:
        assert "scene folder" in str(e) or "relative" in str(e), e
PY
"$bin" --check-scene "$work/s/T.json"
echo "scene parts compose and split back"
