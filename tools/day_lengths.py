#!/usr/bin/env python3
"""Set the length of the day times of a level's game loop, for test runs and screenshots.

Usage:
  day_lengths.py SCENE SECONDS[,SECONDS...]

One number sets every day time to it; a list sets the day times in their order (morning,
day, evening, night), and day times past the list's end keep their length. The scene is a
level file (data/scenes/Level_1.json); its part files are written back as the level keeps
them. Short days bring the first wave, the evening meal or the night within seconds.
"""
import sys

import scene_parts


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        lengths = [int(s) for s in argv[2].split(",")]
    except ValueError:
        print(f"day_lengths: not whole seconds: {argv[2]}", file=sys.stderr)
        return 2
    if any(n < 0 for n in lengths):
        print(f"day_lengths: a day time cannot be shorter than 0 s: {argv[2]}", file=sys.stderr)
        return 2
    scene = scene_parts.load(argv[1])
    game = next((o for o in scene.data["objects"] if o.get("name") == "Game"), None)
    if game is None or "GameScript" not in game.get("components", {}):
        print(f"day_lengths: {argv[1]} has no Game object with a GameScript", file=sys.stderr)
        return 1
    days = game["components"]["GameScript"]["dayTimes"]
    if len(lengths) == 1:
        lengths = lengths * len(days)
    for day, seconds in zip(days, lengths):
        day["Duration"] = seconds
    scene.save()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
