#!/usr/bin/env python3
"""Lays out the production chain diagram of a level.

Reads the level scene, finds the object with a ProductionUI component and every building,
and writes under the view's rows root one node per building stage (stage 1 and up) and
under its lines root one connector per link: from a stage to the next stage of the same
building, and from a required stage to the stage that requires it. Nodes stand in rows by
depth from the view's first building and stage; the rows fill the view top to bottom with
anchors, so the diagram fits any screen. The view's ChainSlots list is rewritten.

  tools/layout_chain.py data/scenes/Level_1.json            # rewrite in place
  tools/layout_chain.py data/scenes/Level_1.json -o out.json
"""
import argparse
import json
import re
import sys
from collections import defaultdict

NODE_W, NODE_H = 0.12, 0.12


def load(path):
    text = open(path, encoding="utf-8").read()
    # Scene files may open with // comment lines.
    body = "\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//"))
    return json.loads(body), [l for l in text.splitlines() if l.lstrip().startswith("//")]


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


def build_graph(buildings):
    nodes, edges = [], []
    for path, b in buildings.items():
        stages = b.get("Stages", [])
        for s in range(1, len(stages)):
            nodes.append((path, s))
            if s >= 2:
                edges.append(((path, s - 1), (path, s)))
            for req in stages[s].get("Requirements", []):
                rp, rs = ref_path(req.get("building")), req.get("stage", 0)
                if rp in buildings and rs >= 1:
                    edges.append(((rp, rs), (path, s)))
    return nodes, edges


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

    return {n: depth(n) for n in nodes}


def node_object(name, building_path, stage, x, y, title):
    return {
        "name": f"{title} [{stage}]",
        "components": {
            "RectTransform": {"anchorMin": [x - NODE_W / 2, y - NODE_H / 2],
                              "anchorMax": [x + NODE_W / 2, y + NODE_H / 2],
                              "sizeDelta": [0, 0]},
            "Image": {},
            "ChainSlot": {"image": f"@{name}#Image", "lockObj": f"@{name}/Lock",
                          "Building": f"@{building_path}#Building", "Stage": stage,
                          "Lines": [], "ChildsSlots": [], "ParentSlots": []},
        },
        "children": [{"name": "Lock", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                      "Image": {"color": "#202020"}}}],
    }


def line_object(name, lines_path):
    path = f"{lines_path}/{name}"
    bar = lambda n, color: {"name": n, "components": {
        "RectTransform": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "sizeDelta": [6, 0]},
        "Image": {"color": color, "raycastTarget": False}}}
    return {"name": name,
            "components": {"RectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "pivot": [0, 1]},
                           "StraightLineUI": {"lineRect": f"@{path}/Open#RectTransform",
                                              "openObjects": [f"@{path}/Open"],
                                              "closeObjects": [f"@{path}/Closed"]}},
            "children": [bar("Open", "#e0c060"), bar("Closed", "#505050")]}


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
    depth = depths(nodes, edges, first)
    rows = defaultdict(list)
    for n in nodes:
        rows[depth[n]].append(n)
    row_count = max(rows) + 1 if rows else 1
    paths, objects = {}, []
    for d in sorted(rows):
        row = sorted(rows[d], key=lambda n: (n != first, n[0], n[1]))
        y = 1 - (d + 0.5) / row_count
        for i, (bp, s) in enumerate(row):
            x = (i + 0.5) / len(row)
            title = buildings[bp].get("titleName", "Building")
            name = f"{title} [{s}]"
            paths[(bp, s)] = f"{rows_path}/{name}"
            objects.append(node_object(paths[(bp, s)], bp, s, x, y, title))
    by_path = {o["name"]: o for o in objects}
    line_objs = []
    for k, (a, b) in enumerate(edges):
        name = f"Line {k}"
        line_objs.append(line_object(name, lines_path))
        line_ref = f"@{lines_path}/{name}#StraightLineUI"
        line_objs[-1]["components"]["StraightLineUI"].update(
            {"FromSlot": f"@{paths[a]}#ChainSlot", "ToSlot": f"@{paths[b]}#ChainSlot"})
        src = by_path[paths[a].split("/")[-1]]["components"]["ChainSlot"]
        dst = by_path[paths[b].split("/")[-1]]["components"]["ChainSlot"]
        src["Lines"].append(line_ref)
        src["ChildsSlots"].append(f"@{paths[b]}#ChainSlot")
        dst["ParentSlots"].append(f"@{paths[a]}#ChainSlot")
    rows_obj["children"] = [c for c in rows_obj.get("children", []) if "ChainSlot" not in c.get("components", {})] + objects
    lines_obj["children"] = [c for c in lines_obj.get("children", []) if not any(
        k.endswith("LineUI") for k in c.get("components", {}))] + line_objs
    pu["ChainSlots"] = [f"@{paths[n]}#ChainSlot" for n in sorted(paths, key=lambda n: (depth[n], n))]
    return len(objects), len(line_objs)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scene")
    ap.add_argument("-o", "--output")
    args = ap.parse_args()
    scene, comments = load(args.scene)
    count, links = layout(scene)
    out = "\n".join(comments + [json.dumps(scene, indent=1)]) + "\n"
    open(args.output or args.scene, "w", encoding="utf-8").write(out)
    print(f"{count} nodes, {links} connectors")


if __name__ == "__main__":
    main()
