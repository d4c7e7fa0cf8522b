#!/usr/bin/env bash
# The chain diagram in the level is the one the layout tool gives for the level's buildings
# and requirements: after a change to them, rerun tools/layout_chain.py on the level. The
# diagram is a part of its own, the only file the tool writes when the buildings change.
# Usage: chain_layout.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
level="$src/data/scenes/Level_1.json"

if ! python3 "$src/tools/layout_chain.py" "$level" --check; then
  echo "data/scenes/Level_1 holds an outdated chain diagram:" \
       "run python3 tools/layout_chain.py data/scenes/Level_1.json" >&2
  exit 1
fi
# Laid out as one file, the level is a scene the game accepts, and a second run on that
# file changes nothing.
python3 "$src/tools/layout_chain.py" "$level" -o "$work/laid.json" >/dev/null
python3 "$src/tools/layout_chain.py" "$work/laid.json" --check
"$bin" --check-scene "$work/laid.json"

# Every node stands for a stage of a building, and every connector joins two nodes.
python3 - "$work/laid.json" <<'PY'
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
scene = json.loads(text[text.index("{"):])
def walk(objs, p=""):
    for o in objs:
        yield p + o["name"], o
        yield from walk(o.get("children", []), p + o["name"] + "/")
objs = dict(walk(scene["objects"]))
view = next(o for o in objs.values() if "ProductionUI" in o.get("components", {}))
slots = view["components"]["ProductionUI"]["ChainSlots"]
assert slots, "the chain view has no nodes"
for ref in slots:
    node = objs[ref[1:].split("#")[0]]
    cs = node["components"]["ChainSlot"]
    assert cs["Stage"] >= 1, ref
    assert cs["Building"][1:].split("#")[0] in objs, ref
    for line in cs["Lines"]:
        lc = objs[line[1:].split("#")[0]]["components"]["ComplexLineUI"]
        assert lc["FromSlot"] == ref and lc["ToSlot"] in slots, line

# Connectors run between nodes: no leg of an elbow crosses a node other than its own two
# (in the rows area's fractions, where nodes and legs are laid out).
def box(ref):
    r = objs[ref[1:].split("#")[0]]["components"]["RectTransform"]
    return (*r["anchorMin"], *r["anchorMax"])
def centre(b):
    return ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)
boxes = {ref: box(ref) for ref in slots}
for ref in slots:
    for line in objs[ref[1:].split("#")[0]]["components"]["ChainSlot"]["Lines"]:
        lc = objs[line[1:].split("#")[0]]["components"]["ComplexLineUI"]
        (fx, fy), (tx, ty) = centre(boxes[lc["FromSlot"]]), centre(boxes[lc["ToSlot"]])
        ey = ty + lc["height"] * (fy - ty)
        legs = [(fx, ey, fx, fy), (min(fx, tx), ey, max(fx, tx), ey), (tx, ty, tx, ey)]
        for other, b in boxes.items():
            if other in (lc["FromSlot"], lc["ToSlot"]):
                continue
            for x0, y0, x1, y1 in legs:
                assert x1 < b[0] or x0 > b[2] or y1 < b[1] or y0 > b[3], \
                    f"{line} runs through {other}"
PY

# On the screen, at 1280x720, upright at 720x1280 and at 854x480: every node, the title and
# each piece of the legend stand on screen and clear of one another, of the close button and
# of the counters and corner buttons drawn over the panel; no legend text runs out of its
# place into the next (the dump gives a text the rectangle its glyphs cover).
for size in 1280x720 720x1280 854x480; do
  dir="$work/screen-$size"
  python3 "$src/tools/prepare_save.py" "$dir" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    1_farm_stage=int:1 1_sawmill_stage=int:1 >/dev/null
  printf 'wait 1\nclick productionBtn\nwait 0.5\nquit\n' >"$dir.txt"
  "$bin" --headless --data-dir "$src/data" --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 3 --seconds 3 \
    --size "$size" --script "$dir.txt" --dump-state "$dir.json" 2>"$dir.err" ||
    { cat "$dir.err"; exit 1; }
done
python3 - "$work" <<'PY'
import json, sys
text = open(f"{sys.argv[1]}/laid.json", encoding="utf-8").read()
scene = json.loads(text[text.index("{"):])
def walk(objs):
    for o in objs:
        yield o
        yield from walk(o.get("children", []))
slots = next(o for o in walk(scene["objects"]) if "ProductionUI" in o.get("components", {}))
slots = slots["components"]["ProductionUI"]["ChainSlots"]
view = "UI/Panels/Production"
HUD = ["MainCanvas/Currencies/Food", "MainCanvas/Currencies/Wood", "MainCanvas/Currencies/Iron",
       "MainCanvas/HubButton", "MainCanvas/SettingsButton"]
def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
for size in ("1280x720", "720x1280", "854x480"):
    w, h = map(int, size.split("x"))
    dump = json.load(open(f"{sys.argv[1]}/screen-{size}.json"))
    assert dump["panels"]["production"] is True, size
    rects = dump["panels"]["screen"]
    nodes = {p: r for p, r in rects.items() if p.startswith(f"{view}/Rows/") and p.count("/") == 4}
    legend = {p: r for p, r in rects.items()
              if p.startswith(f"{view}/Legend/") and p.count("/") == 4}  # the key's own pieces
    assert len(nodes) == len(slots), (size, len(nodes), len(slots))
    assert len(legend) == 8, (size, sorted(legend))
    pieces = {**nodes, **legend, f"{view}/Title": rects[f"{view}/Title"]}
    fixed = {p: rects[p] for p in HUD + [f"{view}/backBtn"]}
    for p, r in pieces.items():
        assert r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= w and r[1] + r[3] <= h, \
            f"{size}: {p} {r} leaves the screen"
        for q, s in list(pieces.items()) + list(fixed.items()):
            # A legend's badge holds its number, which is one of its children.
            if q != p and not q.startswith(p + "/") and not p.startswith(q + "/"):
                assert not overlap(r, s), f"{size}: {p} {r} meets {q} {s}"
PY

# A building renamed in its own part: the tool rewrites the diagram's part and nothing else.
cp -r "$src/data" "$work/data"
sed -i 's/"titleName": "Smithy"/"titleName": "Forge"/' "$work/data/scenes/Level_1/buildings/smithy.json"
cp -r "$work/data" "$work/before"
python3 "$src/tools/layout_chain.py" "$work/data/scenes/Level_1.json" >"$work/out.txt"
grep -q "^Level_1/production.json: written$" "$work/out.txt"
changed="$(diff -rq "$work/before" "$work/data" | sed "s#.*and $work/data/##; s# differ##" || true)"
[ "$changed" = "scenes/Level_1/production.json" ] || { echo "rewrote: $changed" >&2; exit 1; }
grep -q 'Rows/Forge \[1\]#ChainSlot' "$work/data/scenes/Level_1/production.json"
"$bin" --check-scene "$work/data/scenes/Level_1.json"
echo "chain diagram up to date"
