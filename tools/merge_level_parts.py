#!/usr/bin/env python3
"""Merges the level panels block into Level_1.json: one level screen root (GameUI) with the
wave banner and zombie alert of the level canvas, the panels' menu, map, end and away screens,
and the camera rig's CameraMover. Run once; the result is checked with --check-scene."""
import json
import sys

LEVEL = "data/scenes/Level_1.json"
PANELS = "data/scenes/parts/panels.json"


def load(path):
    text = open(path).read()
    header = [l for l in text.split("\n") if l.lstrip().startswith("//")]
    body = "\n".join(l for l in text.split("\n") if not l.lstrip().startswith("//"))
    return header, json.loads(body)


def find(objects, name):
    return next(o for o in objects if o["name"] == name)


def main():
    header, level = load(LEVEL)
    _, panels = load(PANELS)
    objs = level["objects"]
    if any(o["name"] == "UI" for o in objs):
        print("already merged")
        return 0
    canvas = find(objs, "GameCanvas")
    canvas["components"].pop("GameUI", None)
    canvas["children"] = [c for c in canvas["children"] if c["name"] in ("Wave", "Zombies")]
    ui = find(panels["objects"], "UI")
    ui["components"]["GameUI"]["WaveUI"] = "@GameCanvas/Wave#WaveUI"
    ui["components"]["GameUI"]["ZombieAllert"] = "@GameCanvas/Zombies"
    objs.extend(panels["objects"])
    find(objs, "Game")["components"]["GameScript"]["GameUI"] = "@UI#GameUI"
    rig = find(objs, "CameraRig")
    rig.setdefault("components", {})["CameraMover"] = {"realCamera": "@CameraRig/Main Camera#Camera"}
    with open(LEVEL, "w") as f:
        f.write("\n".join(header) + "\n" + json.dumps(level, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
