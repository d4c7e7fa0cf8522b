#!/usr/bin/env python3
"""Lays out the production chain diagram of a level.

Reads the level scene, finds the object with a ProductionUI component and every building,
and writes under the view's rows root one node per building stage (stage 1 and up: the
stage's sprite, the building's title, a stage badge and a lock) and under its lines root one
elbow connector (ComplexLineUI, thin axis-aligned legs) per link: from a stage to the next
stage of the same building, and from a required stage to the stage that requires it (stage 1
also follows what the unbuilt building waits for before it is shown). Nodes stand in rows by
depth from the view's first building and stage, each row ordered by where its parents stand;
the rows fill the area below the top bar with anchors, so the diagram fits any screen, and
the lines are drawn under the nodes. The view's ChainSlots list is rewritten. Running the
tool twice gives the same files; tests/scenarios/chain_layout.sh tells when a level's
diagram is out of date.

The level is read with its parts (tools/scene_parts.py) and only the files that change are
written: the diagram has a part of its own (Level_1/production.json), so a change to the
buildings rewrites that part alone.

  tools/layout_chain.py data/scenes/Level_1.json            # writes the parts that change
  tools/layout_chain.py data/scenes/Level_1.json --check    # exit 1 if the diagram is stale
  tools/layout_chain.py data/scenes/Level_1.json -o out.json  # the laid out level, one file
"""
import argparse
import os
import re
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_parts  # noqa: E402
import font_metrics  # noqa: E402

# Looks (the palette of tools/ui_looks.py).
NODE_BG = "#26323fff"
LOCKED_TINT = "#3c4754ff"
WHITE = "#ffffff"
MUTED = "#b8c4d0"
GOLD = "#f2c14e"
OPEN_LINE = GOLD
CLOSED_LINE = "#4a5562"
THICK = 3          # connector thickness, canvas units
# The diagram takes the screen's whole width and stays below the title row (and the legend
# under it on upright screens) and above the screen's bottom.
AREA_MIN, AREA_MAX = [0.005, 0.012], [0.995, 0.83]
NODE_FILL_W = 0.94  # share of a column's width a node takes
NODE_FILL_H = 0.74  # share of a row's height a node takes; the rest is the lane for lines
# Text sizes in canvas units, chosen for the smallest screen (854x480 draws the 1280x720
# canvas at two thirds): a name fits one line of a node on a wide screen and its longest
# word fits a node on an upright one; badges and the legend read at 12 pixels there.
NAME_SIZE = 15      # the largest; a longer name gets the size that fits (name_size)
NAME_FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fonts",
                         "DejaVuSans-Bold.ttf")
# Canvas widths of a wide and an upright screen (the level's canvas scales a 1280x720
# reference by the mean of the two axes: 854x480 is drawn on the wide one, 720x1280 on the
# upright one).
WIDE_CANVAS, UPRIGHT_CANVAS = 1280, 720
BADGE, BADGE_SIZE = 28, 19
LOCK = 24
LEGEND_SIZE = 18


def walk(objects, prefix=""):
    for o in objects:
        path = prefix + o["name"]
        yield path, o
        yield from walk(o.get("children", []), path + "/")


def ref_path(ref):
    m = re.match(r"@([^#]+)", ref or "")
    return m.group(1) if m else None


def find_by_path(scene, path):
    for p, o in walk(scene["objects"]):
        if p == path:
            return o
    return None


def name_size(titles, node_w):
    """The names' font size: the largest, in half units down from NAME_SIZE, at which every
    name fits one line of a node on a wide screen and its longest word a node on an upright
    one (where a name of two words takes two lines)."""
    font = font_metrics.Font(NAME_FONT)
    area = AREA_MAX[0] - AREA_MIN[0]
    wide, upright = (node_w * area * c - 2 for c in (WIDE_CANVAS, UPRIGHT_CANVAS))
    size = NAME_SIZE
    while size > 8 and any(font.width(t, size) > wide or
                           max(font.width(w, size) for w in t.split()) > upright
                           for t in titles):
        size -= 0.5
    return size


def build_graph(buildings):
    """Nodes are stages 1 and up. A stage needs the stage before it and its requirements;
    stage 1 also needs what the unbuilt building waits for before it is shown."""
    nodes, edges = [], []
    for path, b in buildings.items():
        stages = b.get("Stages", [])
        for s in range(1, len(stages)):
            nodes.append((path, s))
            if s >= 2:
                edges.append(((path, s - 1), (path, s)))
            reqs = list(stages[s].get("Requirements", []))
            if s == 1:
                reqs += stages[0].get("Requirements", [])
            for req in reqs:
                rp, rs = ref_path(req.get("building")), req.get("stage", 0)
                rs = min(rs, len(buildings[rp].get("Stages", [])) - 1) if rp in buildings else rs
                if rp in buildings and rs >= 1 and (rp, rs) != (path, s):
                    edges.append(((rp, rs), (path, s)))
    seen, unique = set(), []
    for e in edges:
        if e not in seen:
            seen.add(e)
            unique.append(e)
    return nodes, unique


def depths(nodes, edges, first):
    parents = defaultdict(list)
    for a, b in edges:
        parents[b].append(a)
    memo = {}

    def depth(n, seen=()):
        if n in memo:
            return memo[n]
        if n in seen:  # a requirement loop: cut it here
            return 0
        d = 0 if n == first or not parents[n] else 1 + max(depth(p, seen + (n,)) for p in parents[n])
        memo[n] = d
        return d

    return {n: depth(n) for n in nodes}, parents


def rect(amin, amax, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def r4(v):
    return round(v, 4)


def badge(name, rt, stage):
    """The stage number in a dark disc."""
    return {"name": name, "components": {
        "RectTransform": rt,
        "Image": {"sprite": "Circle", "color": "#0e141bff", "raycastTarget": False}},
        "children": [{"name": "Number", "components": {
            "RectTransform": rect((0, 0), (1, 1)),
            "Text": {"text": str(stage), "fontSize": BADGE_SIZE, "bold": True, "color": GOLD,
                     "alignment": "MiddleCenter", "raycastTarget": False}}}]}


def lock(name, rt):
    return {"name": name, "components": {
        "RectTransform": rt,
        "Image": {"sprite": "Lock", "color": MUTED, "preserveAspect": True,
                  "raycastTarget": False}}}


def node_object(path, building_path, stage, box, title, sprite, size):
    x0, y0, x1, y1 = box
    icon = {"color": WHITE, "preserveAspect": True, "raycastTarget": False}
    if sprite:
        icon["sprite"] = sprite  # what ChainSlot.Set gives the node's image
    return {
        "name": path.split("/")[-1],
        "components": {
            "RectTransform": rect((r4(x0), r4(y0)), (r4(x1), r4(y1))),
            "Image": {"color": NODE_BG, "cornerRadius": 10},
            "ChainSlot": {"lockedImageColor": LOCKED_TINT, "image": f"@{path}/Icon#Image",
                          "lockObj": f"@{path}/Lock",
                          "Building": f"@{building_path}#Building", "Stage": stage,
                          "ChildsSlots": [], "ParentSlots": [], "Lines": []},
        },
        "children": [
            {"name": "Icon", "components": {"RectTransform": rect((0.08, 0.42), (0.92, 0.97)),
                                            "Image": icon}},
            {"name": "Label", "components": {
                "RectTransform": rect((0, 0.02), (1, 0.42)),
                "Text": {"text": title, "fontSize": size, "bold": True, "color": WHITE,
                         "alignment": "MiddleCenter", "raycastTarget": False}}},
            badge("StageBadge", rect((0, 1), (0, 1), (0, 1), (BADGE, BADGE), (2, -2)), stage),
            lock("Lock", rect((1, 1), (1, 1), (1, 1), (LOCK, LOCK), (-2, -2))),
        ],
    }


def top_left(x, y, w, h):
    """A rectangle hung from its parent's top-left corner, x right and y down."""
    return rect((0, 1), (0, 1), (0, 1), (w, h), (x, -y))


# The legend: what a badge, a line of either colour and a lock mean. One row beside the
# title on a wide screen, two rows under it on an upright one (each piece has both places).
LEGEND_ROW = 36
LEGEND_WIDE = top_left(384, 80, 600, LEGEND_ROW)
LEGEND_UPRIGHT = top_left(24, 128, 576, 2 * LEGEND_ROW + 6)
# (piece, its text, wide x, upright column and row), the texts' widths in canvas units.
# A line leads from a stage down to one that needs it: gold once the need is met.
LEGEND_ITEMS = [("Stage", "stage", 60, 0, 0, 0),
                ("Open", "need met", 100, 104, 0, 1),
                ("Closed", "need not met", 130, 246, 1, 1),
                ("Locked", "not built yet", 120, 424, 1, 0)]
LEGEND_COLUMN = 220


def legend_object():
    pieces = []

    def place(obj, x, y, w, h, col, row):
        obj["components"]["RectTransform"] = top_left(x, y, w, h)
        obj["components"]["PortraitRect"] = top_left(
            x - wide_x + col * LEGEND_COLUMN, y + row * (LEGEND_ROW + 6), w, h)
        pieces.append(obj)

    for name, words, width, wide_x, col, row in LEGEND_ITEMS:
        if name == "Stage":
            mark, size = badge(f"{name}Badge", None, 1), (BADGE, BADGE)
        elif name == "Locked":
            mark, size = lock(f"{name}Lock", None), (LOCK, LOCK)
        else:
            mark = {"name": f"{name}Line", "components": {"RectTransform": None, "Image": {
                "color": OPEN_LINE if name == "Open" else CLOSED_LINE, "cornerRadius": 2,
                "raycastTarget": False}}}
            size = (30, 5)
        place(mark, wide_x, (LEGEND_ROW - size[1]) / 2, *size, col, row)
        text = {"name": f"{name}Text", "components": {"RectTransform": None, "Text": {
            "text": words, "fontSize": LEGEND_SIZE, "color": MUTED, "alignment": "MiddleLeft",
            "wrap": False, "raycastTarget": False}}}
        place(text, wide_x + size[0] + 6, 0, width, LEGEND_ROW, col, row)
    return {"name": "Legend", "components": {"RectTransform": LEGEND_WIDE,
                                             "PortraitRect": LEGEND_UPRIGHT},
            "children": pieces}


def title_object():
    return {"name": "Title", "components": {
        "RectTransform": top_left(24, 76, 360, 44),
        "Text": {"text": "PRODUCTION CHAIN", "fontSize": 30, "bold": True, "color": GOLD,
                 "alignment": "MiddleLeft", "raycastTarget": False}}}


def segment(name, amin, amax, size):
    """One leg of an elbow: a bare rectangle with an open and a closed fill."""
    fill = lambda n, colour: {"name": n, "components": {
        "RectTransform": rect((0, 0), (1, 1)),
        "Image": {"color": colour, "raycastTarget": False}}}
    return {"name": name, "components": {"RectTransform": rect(amin, amax, size=size)},
            "children": [fill("Open", OPEN_LINE), fill("Closed", CLOSED_LINE)]}


def line_object(name, lines_path, height, from_ref, to_ref):
    """An elbow connector: down from the start node, across at `height`, down into the end."""
    path = f"{lines_path}/{name}"
    legs = ("From", "Middle", "To")
    return {"name": name,
            "components": {
                "RectTransform": rect((0.5, 0.5), (0.5, 0.5), (0, 1)),
                "ComplexLineUI": {
                    "openObjects": [f"@{path}/{leg}/Open" for leg in legs],
                    "closeObjects": [f"@{path}/{leg}/Closed" for leg in legs],
                    "FromSlot": from_ref, "ToSlot": to_ref,
                    "fromLine": f"@{path}/From#RectTransform",
                    "middleLine": f"@{path}/Middle#RectTransform",
                    "toLine": f"@{path}/To#RectTransform",
                    "height": r4(height)}},
            "children": [segment("From", (0, height), (0, 1), (THICK, 0)),
                         segment("Middle", (0, height), (1, height), (THICK, THICK)),
                         segment("To", (1, 0), (1, height), (THICK, 0))]}


def order_rows(rows, parents, first):
    """Each row sorted by where its parents stand (fewer crossings), ties by name."""
    place, ordered = {}, {}
    for d in sorted(rows):
        def key(n):
            ps = [place[p] for p in parents[n] if p in place]
            return (n != first, sum(ps) / len(ps) if ps else 0.5, n[0], n[1])
        row = sorted(rows[d], key=key)
        for i, n in enumerate(row):
            place[n] = (i + 0.5) / len(row)
        ordered[d] = row
    return ordered, place


def assign_columns(ordered, parents, edges, depth):
    """Puts every node in a column of a grid. A connector that skips rows runs down its start
    node's column to the lane above its end node, so that column is kept free in every row
    it passes: no connector runs through a node. Each node takes the free column nearest to
    its parents' mean column, in row order. Returns the columns (from 0) and their count."""
    col, reserved = {}, defaultdict(set)  # reserved[row] = columns a long connector passes
    children = defaultdict(list)
    for a, b in edges:
        children[a].append(b)
    for d in sorted(ordered):
        taken = set()
        for n in ordered[d]:
            ps = [col[p] for p in parents[n] if p in col]
            want = sum(ps) / len(ps) if ps else 0.0
            c = round(want)
            for step in range(0, 4 * len(col) + 8):
                options = [c + step, c - step] if want >= c else [c - step, c + step]
                free = [o for o in options if o not in taken and o not in reserved[d]]
                if free:
                    c = free[0]
                    break
            col[n] = c
            taken.add(c)
        # A row's own order follows its columns.
        ordered[d] = sorted(ordered[d], key=lambda n: col[n])
        for n in ordered[d]:
            for b in children[n]:
                for r in range(d + 1, depth[b]):
                    reserved[r].add(col[n])
    low = min(col.values(), default=0)
    return {n: c - low for n, c in col.items()}, max(col.values(), default=0) - low + 1


def layout(scene):
    found = [(p, o) for p, o in walk(scene["objects"]) if "ProductionUI" in o.get("components", {})]
    if not found:
        sys.exit("no object with a ProductionUI component")
    view_path, view = found[0]
    pu = view["components"]["ProductionUI"]
    rows_path = ref_path(pu.get("rowsRoot")) or view_path
    lines_path = ref_path(pu.get("linesRoot")) or view_path
    rows_obj, lines_obj = find_by_path(scene, rows_path), find_by_path(scene, lines_path)
    if rows_obj is None or lines_obj is None:
        sys.exit("rowsRoot or linesRoot does not name an object of the scene")
    buildings = {p: o["components"]["Building"] for p, o in walk(scene["objects"])
                 if "Building" in o.get("components", {})}
    nodes, edges = build_graph(buildings)
    first = (ref_path(pu.get("firstBuilding")), pu.get("firstStage", 1))
    depth, parents = depths(nodes, edges, first)
    rows = defaultdict(list)
    for n in nodes:
        rows[depth[n]].append(n)
    row_count = max(rows) + 1 if rows else 1
    pitch = 1 / row_count
    node_h = pitch * NODE_FILL_H
    ordered, _ = order_rows(rows, parents, first)
    columns, column_count = assign_columns(ordered, parents, edges, depth)
    node_w = min(0.16, NODE_FILL_W / column_count)
    place = {n: (c + 0.5) / column_count for n, c in columns.items()}
    size = name_size([buildings[bp].get("titleName", "Building") for bp, _ in nodes], node_w)
    paths, objects, centre = {}, {}, {}
    for d in sorted(ordered):
        y = 1 - (d + 0.5) * pitch
        for bp, s in ordered[d]:
            x = place[(bp, s)]
            b = buildings[bp]
            title = b.get("titleName", "Building")
            path = f"{rows_path}/{title} [{s}]"
            paths[(bp, s)] = path
            centre[(bp, s)] = (x, y)
            sprite = b["Stages"][s].get("Sprite")
            objects[(bp, s)] = node_object(path, bp, s, (x - node_w / 2, y - node_h / 2,
                                                         x + node_w / 2, y + node_h / 2),
                                           title, sprite, size)
    # Horizontal legs run in the lane just above the end node's row, spread over the lane
    # so that legs entering the same row do not lie on one another.
    lanes = defaultdict(list)
    for k, (a, b) in enumerate(edges):
        lanes[depth[b]].append(k)
    line_objs = []
    for k, (a, b) in enumerate(edges):
        span = max(depth[b] - depth[a], 1)
        lane = lanes[depth[b]]
        offset = (lane.index(k) + 1) / (len(lane) + 1) - 0.5  # -0.5..0.5 across the lane
        gap = pitch * (1 - NODE_FILL_H)
        above_end = pitch / 2 + gap * 0.8 * offset  # distance above the end centre, in the lane
        height = min(max(above_end / (span * pitch), 0.02), 0.98)
        name = f"Line {k}"
        src = objects[a]["components"]["ChainSlot"]
        dst = objects[b]["components"]["ChainSlot"]
        from_ref, to_ref = f"@{paths[a]}#ChainSlot", f"@{paths[b]}#ChainSlot"
        line_objs.append(line_object(name, lines_path, height, from_ref, to_ref))
        src["Lines"].append(f"@{lines_path}/{name}#ComplexLineUI")
        src["ChildsSlots"].append(to_ref)
        dst["ParentSlots"].append(from_ref)
    for obj, area in ((rows_obj, True), (lines_obj, True)):
        obj.setdefault("components", {})["RectTransform"] = rect(AREA_MIN, AREA_MAX)
    rows_obj["children"] = [c for c in rows_obj.get("children", [])
                            if "ChainSlot" not in c.get("components", {})] + \
        [objects[n] for d in sorted(ordered) for n in ordered[d]]
    lines_obj["children"] = [c for c in lines_obj.get("children", []) if not any(
        k.endswith("LineUI") for k in c.get("components", {}))] + line_objs
    # Lines are drawn under the nodes: their root comes first among the view's children.
    if rows_path != lines_path:
        kids = view.get("children", [])
        li = next((i for i, c in enumerate(kids) if f"{view_path}/{c['name']}" == lines_path), None)
        ri = next((i for i, c in enumerate(kids) if f"{view_path}/{c['name']}" == rows_path), None)
        if li is not None and ri is not None and li > ri:
            kids.insert(ri, kids.pop(li))
    # The title and the legend follow the rows and lines, so they draw over any line's end.
    kids = [c for c in view.get("children", []) if c["name"] not in ("Title", "Legend")]
    view["children"] = kids + [title_object(), legend_object()]
    pu["ChainSlots"] = [f"@{paths[n]}#ChainSlot" for d in sorted(ordered) for n in ordered[d]]
    return len(objects), len(line_objs)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scene")
    ap.add_argument("-o", "--output", help="write the laid out level as one file instead")
    ap.add_argument("--check", action="store_true",
                    help="change nothing; exit 1 when a file of the level would change")
    args = ap.parse_args()
    try:
        scene = scene_parts.load(args.scene)
    except (scene_parts.PartError, OSError) as e:
        sys.exit(str(e))
    count, links = layout(scene.data)
    if args.check:
        stale = scene.changed()
        for name in stale:
            print(f"{name}: the chain diagram is out of date", file=sys.stderr)
        sys.exit(1 if stale else 0)
    if args.output:
        scene_parts.write(args.output, scene.composed_text())
    else:
        for name in scene.save():
            print(f"{name}: written")
    print(f"{count} nodes, {links} connectors")


if __name__ == "__main__":
    main()
