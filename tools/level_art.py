#!/usr/bin/env python3
"""Restyles the low-poly look of the level data/scenes/Level_1.json.

Only look objects change: the colours, sizes and kinds of the Shape children of building
stages, wall sections, citizens and zombies, plus extra shape-only children named "Art..."
(removed and made again on every run, so the script can be run twice). Nothing that the
game refers to is renamed or removed. The level is read with its parts
(tools/scene_parts.py) and only the parts whose looks change are written. Run it, then
`stockade --check-scene data/scenes/Level_1.json`.

What a player should see at a glance, at both zoom bounds:
  Farm     red barn with a gable roof beside striped wheat and cabbage rows
  Sawmill  open plank shed, piles of logs lying down, a big silver saw blade
  Mine     grey rock mound with a black adit, timber frame and an ore cart
  Bakery   cream walls, terracotta roof, a clay dome oven with a smoking flue
  Hunters  log lodge under a dark green roof, hides on a rack and an archery target
  Smithy   dark stone, black roof, a glowing forge and an anvil
  Palisade stacked logs and sharpened stakes, a watch tower at the last stage
  TownHall white walls, blue roofs and a red banner
Lamps stand by day with dark glass and shine at night (the night's bulbs glow whatever the
light); the evening fire glows as well.
Citizens wear clear clothes (blue, ochre, red, violet) with hair and arms at their sides;
zombies are grey-green, hunched, arms stretched forward, with red eyes.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import scene_parts  # noqa: E402

LEVEL = Path(__file__).resolve().parent.parent / "data" / "scenes" / "Level_1.json"


def look(name, kind, size, color, pos, rot=None):
    shape = {"kind": kind, "size": [round(v, 3) for v in size], "color": color}
    if rot:
        shape["rotation"] = rot
    return {"name": name, "position": [round(v, 3) for v in pos], "components": {"Shape": shape}}


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(f"{obj['name']} has no child {name}")


def restyle(obj, name, **fields):
    """Changes the Shape of a look object that the game may refer to by path."""
    shape = child(obj, name)["components"]["Shape"]
    alpha = fields.pop("alpha", None)
    if alpha is not None:
        fields["color"] = fields["color"] + f"{round(alpha * 255):02X}"
    for key, value in fields.items():
        if key == "position":
            child(obj, name)["position"] = value
        else:
            shape[key] = value


def dress(obj, looks):
    """Replaces the Art children of obj with looks."""
    kids = [c for c in obj.get("children", []) if not c["name"].startswith("Art")]
    obj["children"] = kids + looks


ROOF_PITCH = 0.7  # ridge height over half the depth


def gable(name, width, depth, top, color, x=0.0, z=0.0):
    """A gable roof over walls `width` by `depth` whose top is at `top`, its ridge along x
    so that the camera sees its slope: a box turned on its long edge and squashed, its
    lower half hidden in the walls."""
    a = (depth / 2 + 0.35) * math.sqrt(2)
    obj = look(name, "box", [width + 0.5, a, a], color, [x, top, z], [45, 0, 0])
    obj["scale"] = [1, ROOF_PITCH, 1]
    return obj


def roof(stage, name, width, depth, color, position):
    """Turns an existing roof object into a gable roof (see gable)."""
    obj = child(stage, name)
    made = gable(name, width, depth, position[1], color, position[0], position[2])
    obj["position"] = made["position"]
    obj["scale"] = made["scale"]
    obj["components"]["Shape"] = made["components"]["Shape"]


def log_pile(prefix, x, z, rows, length, color, rot_y=0):
    looks = []
    n = 0
    for r in range(rows):
        for i in range(rows - r):
            off = (i - (rows - r - 1) / 2) * 0.55
            lx, lz = (off, 0) if rot_y == 0 else (0, off)
            looks.append(look(f"{prefix}{n}", "cylinder", [0.5, length, 0.5], color,
                              [x + lx, 0.25 + r * 0.45, z + lz],
                              [90, rot_y, 0] if rot_y == 0 else [0, 0, 90]))
            n += 1
    return looks


# ---- buildings -------------------------------------------------------------------------

def farm(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    restyle(s1, "Walls", color="#b8432f", size=[2.6, 1.8, 2.4], position=[-0.9, 0.9, 0.4])
    roof(s1, "Roof", 2.55, 2.4, "#5b4636", [-0.9, 1.8, 0.4])
    rows1 = [look(f"ArtRow{i}", "box", [0.45, 0.35, 3.6],
                  "#e2c044" if i % 2 == 0 else "#6fae3e", [1.0 + i * 0.6, 0.18, 0])
             for i in range(3)]
    dress(s1, rows1 + [look("ArtDoor", "box", [1.0, 1.2, 0.1], "#f3e3c0", [-0.9, 0.6, -0.85])])

    restyle(s2, "Walls", color="#b23b2a", size=[3.0, 2.4, 3.0], position=[-0.8, 1.2, 0.3])
    roof(s2, "Roof", 2.98, 3.0, "#4f3d30", [-0.8, 2.4, 0.3])
    restyle(s2, "Chimney", color="#e8e0d0", kind="cylinder", size=[0.9, 3.2, 0.9],
            position=[1.2, 1.6, 1.6])  # a silo
    rows2 = [look(f"ArtRow{i}", "box", [0.4, 0.4, 2.4],
                  "#e6c23a" if i % 2 == 0 else "#5fa336", [1.2 + i * 0.5, 0.2, -1.0])
             for i in range(3)]
    dress(s2, rows2 + [
        look("ArtSiloCap", "cone", [1.0, 0.6, 1.0], "#8a8f96", [1.2, 3.5, 1.6]),
        look("ArtDoor", "box", [1.1, 1.4, 0.1], "#f3e3c0", [-0.8, 0.7, -1.25]),
        look("ArtHay", "cylinder", [0.8, 0.7, 0.8], "#e8c860", [-2.2, 0.35, -1.6], [0, 0, 90]),
    ])

    restyle(s3, "Walls", color="#ad3526", size=[3.6, 2.8, 3.4], position=[-0.6, 1.4, 0.4])
    roof(s3, "Roof", 3.54, 3.4, "#463428", [-0.6, 2.8, 0.4])
    restyle(s3, "Chimney", color="#ecebe4", kind="cylinder", size=[1.1, 4.2, 1.1],
            position=[1.9, 2.1, 1.7])
    rows3 = [look(f"ArtRow{i}", "box", [0.4, 0.45, 2.0],
                  "#eac53a" if i % 2 == 0 else "#59a032", [1.0 + i * 0.5, 0.22, -1.3])
             for i in range(4)]
    dress(s3, rows3 + [
        look("ArtSiloCap", "cone", [1.2, 0.7, 1.2], "#8a8f96", [1.9, 4.55, 1.7]),
        look("ArtDoor", "box", [1.3, 1.6, 0.1], "#f3e3c0", [-0.6, 0.8, -1.3]),
        look("ArtCross", "box", [1.3, 0.15, 0.12], "#b23b2a", [-0.6, 0.8, -1.36], [0, 0, 50]),
        look("ArtHay", "cylinder", [0.8, 0.7, 0.8], "#e8c860", [-2.4, 0.35, -1.8], [0, 0, 90]),
    ])


def sawmill(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    restyle(s1, "Walls", color="#d9b06a", size=[2.6, 0.3, 2.2], position=[0, 0.15, 0.5])
    restyle(s1, "Roof", kind="box", color="#c79a56", size=[3.0, 0.2, 2.6],
            position=[0, 2.0, 0.5], rotation=[0, 0, 8])
    dress(s1, [
        look("ArtPostA", "cylinder", [0.2, 2.0, 0.2], "#6b4a22", [-1.2, 1.0, -0.6]),
        look("ArtPostB", "cylinder", [0.2, 2.0, 0.2], "#6b4a22", [1.2, 1.0, -0.6]),
        look("ArtPostC", "cylinder", [0.2, 2.0, 0.2], "#6b4a22", [-1.2, 1.0, 1.6]),
        look("ArtPostD", "cylinder", [0.2, 2.0, 0.2], "#6b4a22", [1.2, 1.0, 1.6]),
        look("ArtBlade", "cylinder", [1.5, 0.08, 1.5], "#d5dade", [0, 0.9, 0.5], [0, 0, 90]),
        look("ArtBench", "box", [2.2, 0.5, 0.5], "#8b5a2b", [0, 0.4, 0.5]),
    ] + log_pile("ArtLog", 0, -1.9, 2, 2.4, "#8a5a2e", rot_y=0))

    restyle(s2, "Walls", color="#d4a75e", size=[3.4, 2.2, 0.3], position=[0, 1.1, 1.8])
    restyle(s2, "Roof", color="#b88a48", size=[3.8, 0.25, 3.2], position=[0, 2.4, 0.6],
            rotation=[0, 0, 8])
    restyle(s2, "Chimney", color="#e2c283", size=[1.6, 0.6, 1.0], position=[1.4, 0.3, -1.6])
    dress(s2, [
        look("ArtPostA", "cylinder", [0.22, 2.4, 0.22], "#6b4a22", [-1.6, 1.2, -0.8]),
        look("ArtPostB", "cylinder", [0.22, 2.4, 0.22], "#6b4a22", [1.6, 1.2, -0.8]),
        look("ArtBlade", "cylinder", [1.9, 0.08, 1.9], "#d5dade", [0, 1.05, 0.5], [0, 0, 90]),
        look("ArtBench", "box", [2.6, 0.6, 0.6], "#8b5a2b", [0, 0.45, 0.5]),
    ] + log_pile("ArtLog", -1.0, -1.9, 3, 2.0, "#8a5a2e", rot_y=0))

    restyle(s3, "Walls", color="#cf9f55", size=[4.4, 2.6, 0.3], position=[0, 1.3, 2.0])
    restyle(s3, "Roof", color="#a87a3c", size=[4.8, 0.3, 3.6], position=[0, 2.9, 0.6],
            rotation=[0, 0, 8])
    restyle(s3, "Chimney", color="#e2c283", size=[1.8, 0.9, 1.2], position=[1.6, 0.45, -1.7])
    dress(s3, [
        look("ArtPostA", "cylinder", [0.25, 2.8, 0.25], "#6b4a22", [-2.1, 1.4, -1.0]),
        look("ArtPostB", "cylinder", [0.25, 2.8, 0.25], "#6b4a22", [2.1, 1.4, -1.0]),
        look("ArtBlade", "cylinder", [2.3, 0.1, 2.3], "#dfe4e8", [-0.4, 1.25, 0.6], [0, 0, 90]),
        look("ArtBench", "box", [3.2, 0.7, 0.7], "#8b5a2b", [-0.4, 0.5, 0.6]),
        look("ArtWheel", "cylinder", [2.2, 0.3, 2.2], "#5e3b1c", [2.4, 1.2, 1.0], [0, 0, 90]),
    ] + log_pile("ArtLog", -1.3, -1.9, 3, 2.2, "#8a5a2e", rot_y=0))


def mine(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    for s, scale in ((s1, 1.0), (s2, 1.2), (s3, 1.4)):
        restyle(s, "Shaft", kind="sphere", color="#7b7c80",
                size=[3.8 * scale, 2.6 * scale, 3.4 * scale], position=[0, 0.2, 0.6])
    restyle(s1, "Frame", color="#6b4a22", size=[1.6, 0.25, 0.3], position=[0, 1.55, -0.95])
    restyle(s1, "Cart", color="#3e3e44", size=[0.9, 0.6, 1.1], position=[1.6, 0.35, -1.8])
    dress(s1, [
        look("ArtAdit", "box", [1.2, 1.4, 0.6], "#141416", [0, 0.7, -0.9]),
        look("ArtPropL", "box", [0.2, 1.5, 0.25], "#6b4a22", [-0.7, 0.75, -1.0]),
        look("ArtPropR", "box", [0.2, 1.5, 0.25], "#6b4a22", [0.7, 0.75, -1.0]),
        look("ArtOre", "sphere", [0.7, 0.45, 0.9], "#c8743a", [1.6, 0.72, -1.8]),
        look("ArtRailL", "box", [0.08, 0.06, 2.2], "#8a8a90", [1.35, 0.03, -1.3]),
        look("ArtRailR", "box", [0.08, 0.06, 2.2], "#8a8a90", [1.85, 0.03, -1.3]),
        look("ArtRock", "sphere", [0.9, 0.6, 0.8], "#909196", [-1.8, 0.3, -1.6]),
    ])
    restyle(s2, "Tower", color="#5e3b1c", size=[0.3, 3.6, 0.3], position=[1.6, 1.8, 1.4])
    restyle(s2, "Wheel", color="#38383e", size=[1.6, 0.2, 1.6], position=[1.6, 3.6, 1.4],
            rotation=[0, 0, 90])
    dress(s2, [
        look("ArtAdit", "box", [1.4, 1.6, 0.6], "#141416", [0, 0.8, -1.3]),
        look("ArtPropL", "box", [0.22, 1.7, 0.25], "#6b4a22", [-0.8, 0.85, -1.4]),
        look("ArtPropR", "box", [0.22, 1.7, 0.25], "#6b4a22", [0.8, 0.85, -1.4]),
        look("ArtLintel", "box", [1.9, 0.25, 0.3], "#6b4a22", [0, 1.75, -1.4]),
        look("ArtCart", "box", [0.9, 0.6, 1.1], "#3e3e44", [1.8, 0.35, -1.9]),
        look("ArtOre", "sphere", [0.7, 0.45, 0.9], "#c8743a", [1.8, 0.72, -1.9]),
        look("ArtTower2", "cylinder", [0.3, 3.6, 0.3], "#5e3b1c", [2.3, 1.8, 1.4]),
    ])
    restyle(s3, "Tower", color="#4a2e14", size=[0.35, 5.0, 0.35], position=[1.8, 2.5, 1.6])
    restyle(s3, "Wheel", color="#2e2e34", size=[2.2, 0.25, 2.2], position=[2.1, 5.0, 1.6],
            rotation=[0, 0, 90])
    restyle(s3, "Furnace", color="#8a3a20", size=[1.3, 2.2, 1.3], position=[-2.0, 1.1, -1.2])
    dress(s3, [
        look("ArtAdit", "box", [1.6, 1.8, 0.6], "#141416", [0, 0.9, -1.6]),
        look("ArtLintel", "box", [2.1, 0.28, 0.3], "#4a2e14", [0, 1.95, -1.7]),
        look("ArtPropL", "box", [0.24, 1.9, 0.25], "#4a2e14", [-0.9, 0.95, -1.7]),
        look("ArtPropR", "box", [0.24, 1.9, 0.25], "#4a2e14", [0.9, 0.95, -1.7]),
        look("ArtCart", "box", [0.9, 0.6, 1.1], "#3e3e44", [1.5, 0.35, -2.0]),
        look("ArtOre", "sphere", [0.7, 0.45, 0.9], "#c8743a", [1.5, 0.72, -2.0]),
        look("ArtGlow", "cylinder", [0.9, 0.1, 0.9], "#ff8a2a", [-2.0, 2.25, -1.2]),
        look("ArtTower2", "cylinder", [0.35, 5.0, 0.35], "#4a2e14", [2.5, 2.5, 1.6]),
    ])


def bakery(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    restyle(s1, "Walls", color="#f1dcb4", size=[2.8, 1.8, 2.6], position=[-0.4, 0.9, 0.4])
    restyle(s1, "Oven", color="#c4683e", size=[1.6, 1.3, 1.6], position=[1.5, 0.3, -1.2])
    dress(s1, [
        gable("ArtRoof", 2.8, 2.6, 1.8, "#d0643a", x=-0.4, z=0.4),
        look("ArtFlue", "cylinder", [0.35, 0.9, 0.35], "#8a5a40", [1.5, 1.2, -1.2]),
        look("ArtMouth", "box", [0.6, 0.45, 0.2], "#2a1a12", [1.5, 0.3, -1.95]),
        look("ArtLoaf", "capsule", [0.3, 0.6, 0.3], "#d89a48", [-1.5, 0.95, -1.4], [0, 0, 90]),
        look("ArtTable", "box", [1.2, 0.8, 0.6], "#8b5a2b", [-1.5, 0.4, -1.4]),
    ])
    restyle(s2, "Walls", color="#f4dfb8", size=[3.4, 2.6, 3.0], position=[-0.3, 1.3, 0.4])
    roof(s2, "Roof", 3.54, 3.1, "#cc5c33", [-0.3, 2.6, 0.4])
    restyle(s2, "Chimney", color="#8a5a40", size=[0.5, 1.4, 0.5], position=[0.6, 3.8, 1.2])
    dress(s2, [
        look("ArtOven", "sphere", [1.7, 1.4, 1.7], "#c4683e", [1.7, 0.3, -1.5]),
        look("ArtMouth", "box", [0.6, 0.45, 0.2], "#2a1a12", [1.7, 0.3, -2.3]),
        look("ArtTable", "box", [1.2, 0.8, 0.6], "#8b5a2b", [-1.4, 0.4, -1.7]),
        look("ArtLoaf", "capsule", [0.3, 0.6, 0.3], "#d89a48", [-1.4, 0.95, -1.7], [0, 0, 90]),
        look("ArtSign", "box", [0.9, 0.6, 0.1], "#f0c040", [-0.3, 2.0, -1.2]),
    ])
    restyle(s3, "Walls", color="#f6e3bf", size=[4.0, 3.0, 3.4], position=[-0.3, 1.5, 0.5])
    roof(s3, "Roof", 4.11, 3.5, "#c65430", [-0.3, 3.0, 0.5])
    restyle(s3, "Chimney", color="#8a5a40", size=[0.6, 1.6, 0.6], position=[0.8, 4.4, 1.3])
    dress(s3, [
        look("ArtOven", "sphere", [2.0, 1.6, 2.0], "#c4683e", [1.6, 0.35, -1.6]),
        look("ArtMouth", "box", [0.7, 0.5, 0.2], "#2a1a12", [1.6, 0.3, -2.55]),
        look("ArtFire", "box", [0.5, 0.25, 0.1], "#ffa030", [1.6, 0.25, -2.62]),
        look("ArtTable", "box", [1.4, 0.8, 0.6], "#8b5a2b", [-1.5, 0.4, -1.8]),
        look("ArtLoaf", "capsule", [0.3, 0.6, 0.3], "#d89a48", [-1.7, 0.95, -1.8], [0, 0, 90]),
        look("ArtLoaf2", "capsule", [0.3, 0.6, 0.3], "#c8843a", [-1.2, 0.95, -1.8], [0, 0, 90]),
        look("ArtSign", "box", [1.0, 0.7, 0.1], "#f0c040", [-0.3, 2.3, -1.3]),
    ])


def hunters(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    restyle(s1, "Walls", color="#6e4a2c", size=[2.6, 1.6, 2.4], position=[-0.5, 0.8, 0.6])
    roof(s1, "Roof", 2.55, 2.4, "#2f5a24", [-0.5, 1.6, 0.6])
    tgt = lambda y, z: [  # an archery target facing the camera
        look("ArtTarget", "cylinder", [1.1, 0.12, 1.1], "#f4f0e6", [1.6, y, z], [90, 0, 0]),
        look("ArtTargetRing", "cylinder", [0.7, 0.14, 0.7], "#d2362b", [1.6, y, z - 0.02], [90, 0, 0]),
        look("ArtTargetEye", "cylinder", [0.3, 0.16, 0.3], "#f4f0e6", [1.6, y, z - 0.04], [90, 0, 0]),
        look("ArtTargetLeg", "box", [0.12, y, 0.12], "#6b4a22", [1.6, y / 2, z + 0.15]),
    ]
    dress(s1, tgt(1.0, -1.8) + [
        look("ArtRack", "box", [1.4, 0.12, 0.12], "#6b4a22", [-1.4, 1.2, -1.5]),
        look("ArtHide", "box", [1.0, 0.9, 0.06], "#b07a48", [-1.4, 0.75, -1.5]),
    ])
    restyle(s2, "Walls", color="#75502f", size=[3.2, 2.2, 2.8], position=[-0.5, 1.1, 0.6])
    roof(s2, "Roof", 3.26, 2.9, "#2a5220", [-0.5, 2.2, 0.6])
    restyle(s2, "Chimney", color="#6a6a64", size=[0.45, 1.3, 0.45], position=[-1.4, 3.2, 1.4])
    dress(s2, tgt(1.1, -1.9) + [
        look("ArtRack", "box", [1.4, 0.12, 0.12], "#6b4a22", [-1.5, 1.3, -1.6]),
        look("ArtHide", "box", [1.0, 1.0, 0.06], "#b07a48", [-1.5, 0.8, -1.6]),
        look("ArtAntlerL", "box", [0.08, 0.7, 0.08], "#eadcc0", [-0.8, 2.1, -0.85], [0, 0, 30]),
        look("ArtAntlerR", "box", [0.08, 0.7, 0.08], "#eadcc0", [-0.2, 2.1, -0.85], [0, 0, -30]),
    ])
    restyle(s3, "Walls", color="#7c5632", size=[3.8, 2.6, 3.2], position=[-0.4, 1.3, 0.6])
    roof(s3, "Roof", 3.83, 3.3, "#224a1a", [-0.4, 2.6, 0.6])
    restyle(s3, "Chimney", color="#6a6a64", size=[0.5, 1.5, 0.5], position=[-1.5, 3.8, 1.5])
    dress(s3, tgt(1.2, -2.0) + [
        look("ArtRack", "box", [1.5, 0.12, 0.12], "#6b4a22", [-1.5, 1.4, -1.7]),
        look("ArtHide", "box", [1.1, 1.1, 0.06], "#b07a48", [-1.5, 0.85, -1.7]),
        look("ArtAntlerL", "box", [0.08, 0.8, 0.08], "#eadcc0", [-0.7, 2.45, -1.05], [0, 0, 30]),
        look("ArtAntlerR", "box", [0.08, 0.8, 0.08], "#eadcc0", [-0.1, 2.45, -1.05], [0, 0, -30]),
        look("ArtTent", "cone", [1.6, 1.6, 1.6], "#c9a56a", [2.0, 0.8, 1.6]),
    ])


def smithy(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    restyle(s1, "Walls", color="#55565c", size=[2.6, 1.8, 2.4], position=[-0.5, 0.9, 0.6])
    restyle(s1, "Anvil", color="#1e1e22", size=[0.8, 0.5, 0.4], position=[1.4, 0.5, -1.4])
    dress(s1, [
        gable("ArtRoof", 2.6, 2.4, 1.8, "#26262a", x=-0.5, z=0.6),
        look("ArtStump", "cylinder", [0.6, 0.3, 0.6], "#6b4a22", [1.4, 0.15, -1.4]),
        look("ArtForge", "box", [1.1, 0.8, 1.0], "#3a3a40", [-1.5, 0.4, -1.3]),
        look("ArtCoals", "box", [0.8, 0.1, 0.7], "#ff7a1a", [-1.5, 0.85, -1.3]),
    ])
    restyle(s2, "Walls", color="#5c5d63", size=[3.2, 2.4, 2.8], position=[-0.4, 1.2, 0.6])
    roof(s2, "Roof", 3.26, 2.9, "#222226", [-0.4, 2.4, 0.6])
    restyle(s2, "Chimney", color="#3a3a40", size=[0.7, 2.6, 0.7], position=[0.9, 3.0, 1.4])
    dress(s2, [
        look("ArtAnvil", "box", [0.8, 0.5, 0.4], "#1e1e22", [1.6, 0.55, -1.6]),
        look("ArtStump", "cylinder", [0.6, 0.3, 0.6], "#6b4a22", [1.6, 0.15, -1.6]),
        look("ArtForge", "box", [1.2, 0.9, 1.0], "#3a3a40", [-1.5, 0.45, -1.5]),
        look("ArtCoals", "box", [0.9, 0.1, 0.7], "#ff7a1a", [-1.5, 0.95, -1.5]),
        look("ArtSparks", "box", [0.4, 0.1, 0.3], "#ffd040", [0.9, 4.35, 1.4]),
    ])
    restyle(s3, "Walls", color="#64656b", size=[3.8, 2.8, 3.2], position=[-0.4, 1.4, 0.6])
    roof(s3, "Roof", 3.83, 3.3, "#1c1c20", [-0.4, 2.8, 0.6])
    restyle(s3, "Chimney", color="#3a3a40", size=[0.8, 3.2, 0.8], position=[1.0, 3.4, 1.5])
    dress(s3, [
        look("ArtAnvil", "box", [0.9, 0.55, 0.45], "#1e1e22", [1.6, 0.55, -1.8]),
        look("ArtStump", "cylinder", [0.6, 0.3, 0.6], "#6b4a22", [1.6, 0.15, -1.8]),
        look("ArtForge", "box", [1.4, 1.0, 1.1], "#3a3a40", [-1.5, 0.5, -1.7]),
        look("ArtCoals", "box", [1.1, 0.1, 0.8], "#ff7a1a", [-1.5, 1.05, -1.7]),
        look("ArtSparks", "box", [0.5, 0.1, 0.4], "#ffd040", [1.0, 5.05, 1.5]),
        look("ArtBellows", "box", [0.7, 0.4, 0.5], "#7a4a2a", [-2.4, 0.6, -1.0]),
    ])


def palisade(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    stakes = lambda n, x0, z, h: [
        look(f"ArtStake{i}", "cylinder", [0.35, h, 0.35], "#7a5230", [x0 + i * 0.4, h / 2, z])
        for i in range(n)] + [
        look(f"ArtTip{i}", "cone", [0.35, 0.45, 0.35], "#c9a06a", [x0 + i * 0.4, h + 0.22, z])
        for i in range(n)]
    restyle(s1, "Logs", color="#8b5a2b", size=[2.6, 0.5, 1.6], position=[0, 0.25, 0.6])
    restyle(s1, "Post", color="#6b4a22", size=[0.4, 1.8, 0.4], position=[1.6, 0.9, 1.6])
    dress(s1, stakes(5, -0.8, -1.2, 1.4) + log_pile("ArtLog", 0, 0.6, 2, 2.2, "#7a4a22"))
    restyle(s2, "Shed", color="#8b5a2b", size=[3.0, 1.8, 2.4], position=[0.2, 0.9, 1.0])
    roof(s2, "Roof", 2.98, 2.4, "#5a3a1a", [0.2, 1.8, 1.0])
    restyle(s2, "Stack", color="#a0703a", size=[2.4, 0.6, 0.8], position=[0, 0.3, -1.4])
    dress(s2, stakes(6, -1.0, -2.0, 1.6))
    restyle(s3, "Hall", color="#7a4a1b", size=[3.4, 2.4, 2.6], position=[0.5, 1.2, 1.0])
    restyle(s3, "Tower", color="#6b3a12", size=[1.3, 4.4, 1.3], position=[-1.8, 2.2, -0.4])
    restyle(s3, "TowerRoof", color="#c9a06a", size=[1.9, 1.3, 1.9], position=[-1.8, 5.05, -0.4])
    dress(s3, stakes(5, -0.3, -2.0, 1.8) + [
        gable("ArtRoof", 3.4, 2.6, 2.4, "#5a3a1a", x=0.5, z=1.0),
    ])


def townhall(b):
    s1, s2, s3 = child(b, "Stage1"), child(b, "Stage2"), child(b, "Stage3")
    banner = lambda x, y, z: [
        look("ArtPole", "cylinder", [0.1, 1.8, 0.1], "#dddddd", [x, y + 0.9, z]),
        look("ArtBanner", "box", [0.9, 0.55, 0.06], "#d8322a", [x + 0.48, y + 1.5, z]),
    ]
    restyle(s1, "Walls", color="#eee8dc", size=[3.6, 2.4, 3.4], position=[0, 1.2, 0.3])
    restyle(s1, "Roof", kind="cone", color="#2f5c9e", size=[5.0, 1.8, 5.0],
            position=[0, 3.3, 0.3])
    dress(s1, banner(0, 4.0, 0.3) + [
        look("ArtDoor", "box", [1.0, 1.5, 0.1], "#6b4a22", [0, 0.75, -1.42]),
        look("ArtSteps", "box", [1.8, 0.2, 0.6], "#b8b4aa", [0, 0.1, -1.8]),
    ])
    restyle(s2, "Walls", color="#f0eadf", size=[4.4, 3.0, 3.6], position=[0, 1.5, 0.4])
    roof(s2, "Roof", 4.39, 3.5, "#2a5596", [0, 3.0, 0.4])
    restyle(s2, "Chimney", color="#b8b4aa", size=[0.6, 1.4, 0.6], position=[1.4, 4.2, 1.2])
    dress(s2, banner(-1.5, 4.2, -0.4) + [
        look("ArtDoor", "box", [1.1, 1.7, 0.1], "#6b4a22", [0, 0.85, -1.42]),
        look("ArtSteps", "box", [2.0, 0.2, 0.6], "#b8b4aa", [0, 0.1, -1.85]),
    ])
    restyle(s3, "Walls", color="#f4eee4", size=[4.6, 3.4, 4.0], position=[-0.2, 1.7, 0.2])
    restyle(s3, "Tower", color="#f4eee4", size=[1.6, 6.0, 1.6], position=[1.8, 3.0, 1.6])
    restyle(s3, "TowerRoof", color="#1f4a8a", size=[2.2, 1.8, 2.2], position=[1.8, 6.9, 1.6])
    roof(s3, "Roof", 4.53, 3.9, "#24508f", [-0.2, 3.4, 0.2])
    dress(s3, banner(1.8, 7.8, 1.6) + [
        look("ArtDoor", "box", [1.2, 1.9, 0.1], "#6b4a22", [-0.2, 0.95, -1.82]),
        look("ArtSteps", "box", [2.2, 0.2, 0.7], "#b8b4aa", [-0.2, 0.1, -2.25]),
        look("ArtClock", "cylinder", [0.9, 0.08, 0.9], "#f0d060", [1.8, 5.0, 0.78], [90, 0, 0]),
    ])


# ---- the country round the town --------------------------------------------------------
#
# Shape-only art, no colliders: it never touches the navigation mesh. Everything stands
# outside the playing ground (60 x 60 round the centre) but for the road, which lies flat
# on it from the gate (the wall section at +z) outwards, where no zombie comes: they arrive
# on the -z half and at the sides. Trees are two shapes each and the whole country stays
# about two hundred shapes, so a frame barely notices it.

GROUND_HALF = 31.0  # the playing ground's half size, and a margin
ROAD_HALF = 1.7


def _rand(seed):
    """A small deterministic generator, so the tool writes the same country every run."""
    state = [seed & 0xFFFFFFFF]

    def next_float():
        state[0] = (1103515245 * state[0] + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF
    return next_float


def _clear_of_town(x, z, margin):
    """Outside the playing ground and off the road and the fields."""
    if abs(x) < GROUND_HALF + margin and abs(z) < GROUND_HALF + margin:
        return False
    if abs(x) < ROAD_HALF + 3 + margin and z > 0:
        return False  # the road to the gate
    for fx, fz, fw, fd in FIELDS:
        if abs(x - fx) < fw / 2 + margin and abs(z - fz) < fd / 2 + margin:
            return False
    return True


# (centre x, centre z, width, depth) of the fields beside the road.
FIELDS = [(-12, 42, 14, 12), (12, 40, 12, 14), (-13, 58, 12, 10), (13, 60, 14, 11)]
FIELD_COLOURS = [("#d8b84a", "#c9a640"), ("#7aa844", "#5f8f36"), ("#b58a4e", "#9c7440"),
                 ("#e0c35a", "#cdae48")]


def tree(name, x, z, height, broad, kind):
    trunk = look(f"{name}Trunk", "cylinder", [0.45, height * 0.45, 0.45], "#6b4a2a",
                 [x, height * 0.22, z])
    if kind == "pine":
        crown = look(f"{name}Crown", "cone", [broad, height, broad], "#2f6a35",
                     [x, height * 0.62, z])
    else:
        crown = look(f"{name}Crown", "sphere", [broad, broad * 0.9, broad], "#3f8a3a",
                     [x, height * 0.55 + broad * 0.3, z])
    return [trunk, crown]


def landscape():
    rnd = _rand(17)
    looks = []
    # The road from the gate out to the edge of the meadow, and the gate's frame over it.
    looks.append(look("ArtRoad", "box", [ROAD_HALF * 2, 0.04, 96], "#b59a68", [0, 0.02, 70.3]))
    looks.append(look("ArtRoadEdgeL", "box", [0.25, 0.05, 96], "#8c7650", [-ROAD_HALF, 0.025, 70.3]))
    looks.append(look("ArtRoadEdgeR", "box", [0.25, 0.05, 96], "#8c7650", [ROAD_HALF, 0.025, 70.3]))
    looks.append(look("ArtGatePostL", "cylinder", [0.7, 4.4, 0.7], "#5c3b1e", [-4.6, 2.2, 23.2]))
    looks.append(look("ArtGatePostR", "cylinder", [0.7, 4.4, 0.7], "#5c3b1e", [4.6, 2.2, 23.2]))
    looks.append(look("ArtGateBeam", "box", [10.2, 0.6, 0.6], "#6b4a22", [0, 4.2, 23.2]))
    # Fields in stripes of two colours.
    for f, (fx, fz, fw, fd) in enumerate(FIELDS):
        rows = 5
        for r in range(rows):
            colour = FIELD_COLOURS[f][r % 2]
            looks.append(look(f"ArtField{f}Row{r}", "box", [fw / rows - 0.3, 0.12, fd], colour,
                              [fx - fw / 2 + (r + 0.5) * fw / rows, 0.06, fz]))
    # A pond with a rim of reeds.
    looks.append(look("ArtPond", "cylinder", [11, 0.04, 7], "#4f86b8", [-44, 0.02, 12]))
    looks.append(look("ArtPondRim", "cylinder", [12.4, 0.03, 8.4], "#8a9a5a", [-44, 0.01, 12]))
    # Woods: clumps of trees round the town, then single trees between them.
    clumps = [(-42, -36, 9), (40, -38, 10), (-46, 38, 8), (44, 30, 9), (0, -46, 8),
              (-56, -6, 7), (56, 4, 7), (26, 58, 6), (-28, 66, 6)]
    n = 0
    for cx, cz, spread in clumps:
        for _ in range(6):
            for _attempt in range(8):
                a = rnd() * 2 * math.pi
                d = spread * math.sqrt(rnd())
                x, z = cx + d * math.cos(a), cz + d * math.sin(a)
                if _clear_of_town(x, z, 1.5):
                    break
            else:
                continue
            kind = "pine" if rnd() < 0.6 else "oak"
            looks += tree(f"ArtTree{n}", x, z, 4.5 + rnd() * 2.5, 2.6 + rnd() * 1.2, kind)
            n += 1
    for _ in range(16):
        for _attempt in range(12):
            a = rnd() * 2 * math.pi
            d = 36 + rnd() * 40
            x, z = d * math.cos(a), d * math.sin(a)
            if _clear_of_town(x, z, 1.5):
                break
        else:
            continue
        looks += tree(f"ArtTree{n}", x, z, 4 + rnd() * 3, 2.4 + rnd() * 1.4,
                      "pine" if rnd() < 0.5 else "oak")
        n += 1
    # Beyond the gate's wall, where no zombie comes, a few trees stand nearer the town.
    for x, z, kind in ((-9, 27, "oak"), (-16, 26.5, "pine"), (-24, 25, "pine"), (8.5, 27.5, "pine"),
                       (15, 26, "oak"), (23, 25.5, "pine"), (-28, 29, "oak"), (28, 28.5, "oak")):
        looks += tree(f"ArtTree{n}", x, z, 4.5 + rnd() * 2, 2.6 + rnd() * 1.0, kind)
        n += 1
    # Rocks, grey and squat, alone or in twos.
    for r in range(18):
        for _attempt in range(12):
            a = rnd() * 2 * math.pi
            d = 34 + rnd() * 36
            x, z = d * math.cos(a), d * math.sin(a)
            if _clear_of_town(x, z, 1.0):
                break
        else:
            continue
        size = 1.2 + rnd() * 1.8
        grey = ("#8d8f94", "#7b7d82", "#9a9a94")[r % 3]
        looks.append(look(f"ArtRock{r}", "sphere", [size * 1.3, size * 0.7, size], grey,
                          [x, size * 0.2, z]))
        if r % 2 == 0:
            looks.append(look(f"ArtRock{r}b", "sphere", [size * 0.7, size * 0.45, size * 0.6],
                              grey, [x + size * 0.9, size * 0.12, z + size * 0.4]))
    return {"name": "ArtLandscape", "children": looks}



BUILDINGS = {"Farm": farm, "Sawmill": sawmill, "Mine": mine, "Bakery": bakery,
             "Hunters": hunters, "Smithy": smithy, "Palisade": palisade, "TownHall": townhall}


# ---- people -------------------------------------------------------------------------------

def citizen(t):
    # Clothes of four clear colours, none of them a zombie's green-grey.
    for name, colour in (("Skin0", "#3b6ec8"), ("Skin1", "#e0a92a"), ("Skin2", "#c8402f"),
                         ("Skin3", "#8a4fb0")):
        restyle(t, name, color=colour, size=[0.7, 1.5, 0.6], position=[0, 0.85, 0])
    restyle(t, "Head", color="#f2cfa0", size=[0.5, 0.5, 0.5], position=[0, 1.85, 0])
    dress(t, [
        look("ArtHair", "sphere", [0.52, 0.3, 0.52], "#5a3a1e", [0, 2.0, 0.04]),
        look("ArtArmL", "capsule", [0.2, 0.8, 0.2], "#f2cfa0", [-0.42, 1.05, 0]),
        look("ArtArmR", "capsule", [0.2, 0.8, 0.2], "#f2cfa0", [0.42, 1.05, 0]),
        look("ArtLegL", "box", [0.22, 0.5, 0.25], "#3a2e28", [-0.16, 0.25, 0]),
        look("ArtLegR", "box", [0.22, 0.5, 0.25], "#3a2e28", [0.16, 0.25, 0]),
    ])


def zombie(t):
    for name, colour in (("Skin0", "#5f6e52"), ("Skin1", "#4f5a58"), ("Skin2", "#6a5c70")):
        restyle(t, name, color=colour, rotation=[18, 0, 0])
    restyle(t, "Head", color="#9cb07e", size=[0.5, 0.48, 0.5], position=[0, 1.72, 0.32])
    dress(t, [
        look("ArtArmL", "capsule", [0.22, 0.95, 0.22], "#8fa672", [-0.4, 1.35, 0.55], [90, 0, 0]),
        look("ArtArmR", "capsule", [0.22, 0.95, 0.22], "#8fa672", [0.4, 1.3, 0.6], [80, 0, 0]),
        look("ArtEyeL", "sphere", [0.11, 0.11, 0.11], "#ff2a1a", [-0.11, 1.78, 0.56]),
        look("ArtEyeR", "sphere", [0.11, 0.11, 0.11], "#ff2a1a", [0.11, 1.78, 0.56]),
        look("ArtLegL", "box", [0.24, 0.5, 0.26], "#3a3440", [-0.17, 0.25, 0]),
        look("ArtLegR", "box", [0.24, 0.5, 0.26], "#3a3440", [0.17, 0.25, 0.1]),
    ])


def weapon_racks(weapons):
    # Spears stand in their racks with bright tips; revolvers hang on a dark board.
    for rack in weapons.get("children", []):
        if rack["name"].startswith("Spears"):
            looks = []
            for i, x in enumerate((-0.55, -0.2, 0.15, 0.5)):
                looks.append(look(f"ArtSpear{i}", "cylinder", [0.08, 2.0, 0.08], "#9a7a50",
                                  [x, 1.0, 0.6], [-8, 0, 0]))
                looks.append(look(f"ArtTip{i}", "cone", [0.16, 0.3, 0.16], "#d8dde2",
                                  [x, 2.1, 0.45], [-8, 0, 0]))
        else:
            looks = [look(f"ArtGun{i}", "box", [0.28, 0.18, 0.12], "#1e2228",
                          [x, 0.9, 0.6]) for i, x in enumerate((-0.45, 0.0, 0.45))]
            looks.append(look("ArtBoard", "box", [1.7, 0.12, 0.4], "#6b4a22", [0, 1.26, 0.8]))
        dress(rack, looks)


def scenery(day_times):
    # Morning mist: low, soft and see-through, not slabs on the grass.
    morning = child(day_times, "Morning")
    restyle(morning, "MistA", kind="sphere", size=[9, 0.8, 5], color="#f2f6fa", alpha=0.16)
    restyle(morning, "MistB", kind="sphere", size=[7, 0.7, 4], color="#f2f6fa", alpha=0.16)
    # Lamps stand all day with dark glass; the night's bulbs, a little larger, sit over the
    # glass and shine whatever the light, as does the evening fire.
    night = child(day_times, "Night")
    posts = []
    for i in range(3):
        lamp = child(night, f"Lamp{i}")
        x, y, z = lamp["position"]
        restyle(night, f"Lamp{i}", kind="sphere", size=[0.55, 0.55, 0.55], color="#ffd66b",
                glow=1)
        posts += [look(f"ArtLampPost{i}", "cylinder", [0.14, y - 0.2, 0.14], "#2e2a26",
                       [x, (y - 0.2) / 2, z]),
                  look(f"ArtLampGlass{i}", "sphere", [0.45, 0.45, 0.45], "#4f4c46", [x, y, z])]
    dress(day_times, posts)
    # Round each bulb a soft halo and a warm pool of light on the ground.
    glows = []
    for i in range(3):
        x, y, z = child(night, f"Lamp{i}")["position"]
        glows += [look(f"ArtHalo{i}", "sphere", [1.6, 1.6, 1.6], "#ffd66b", [x, y, z]),
                  look(f"ArtPool{i}", "cylinder", [3.2, 0.02, 3.2], "#ffd66b", [x, 0.03, z])]
        glows[-2]["components"]["Shape"].update(color="#ffd66b40", glow=1)
        glows[-1]["components"]["Shape"].update(color="#ffc85a1c", glow=1)
    dress(night, glows)
    restyle(child(day_times, "Evening"), "Fire", color="#ff8020", glow=0.9)


def main():
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else LEVEL
    try:
        scene = scene_parts.load(str(path))
    except (scene_parts.PartError, OSError) as e:
        sys.exit(str(e))
    data = scene.data
    by_name = {o["name"]: o for o in data["objects"]}
    for name, fn in BUILDINGS.items():
        fn(by_name[name])
    templates = {o["name"]: o for o in data["templates"]}
    citizen(templates["Citizen"])
    zombie(templates["Zombie"])
    scenery(by_name["DayTimes"])
    weapon_racks(by_name["Weapons"])
    # Meadow beyond the playing ground, so the zoomed-out town never shows the world's edge,
    # and the country round the town on it.
    data["objects"] = [o for o in data["objects"] if o["name"] not in ("ArtMeadow", "ArtLandscape")]
    ground = next(i for i, o in enumerate(data["objects"]) if o["name"] == "Ground")
    data["objects"].insert(ground + 1, look("ArtMeadow", "plane", [240, 1, 240], "#6f9a4a",
                                            [0, -0.02, 0]))
    data["objects"].insert(ground + 2, landscape())
    for name in scene.save():
        print(f"{name}: written")


if __name__ == "__main__":
    main()
