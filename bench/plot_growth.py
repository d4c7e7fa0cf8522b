#!/usr/bin/env python3
"""Plots frame cost against agents from a bench/run results folder: the game's crowd step and
dtCrowd's on the same meshes (crowdversusdetourbench.json), and the game's whole frame in a
wave (framebench.json, N citizens + N zombies).

Usage: plot_growth.py RESULTS_DIR OUT.png
"""
import json
import os
import re
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def benchmarks(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [b for b in json.load(f).get("benchmarks", [])
                if b.get("run_type") != "aggregate" and not b.get("error_occurred")]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    folder, out = sys.argv[1:]
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    series = {}  # label -> [(agents, ms)]
    for b in benchmarks(folder, "crowdversusdetourbench.json"):
        m = re.match(r"BM_Crowd(\w+)/detour:(\d)/agents:(\d+)", b["name"])
        if not m:
            continue
        mesh = "Level_1 mesh" if m.group(1) == "Level1" else "synthetic town"
        who = "dtCrowd" if m.group(2) == "1" else "our crowd"
        series.setdefault(f"{who}, step, {mesh}", []).append((int(m.group(3)), b["step_ms"]))
    for b in benchmarks(folder, "framebench.json"):
        m = re.match(r"BM_FrameCrowdWave/(\d+)", b["name"])
        if m:
            ms = b["real_time"] * UNIT_MS[b.get("time_unit", "ns")]
            series.setdefault("our whole game frame, Level_1 in a wave", []).append(
                (2 * int(m.group(1)), ms))
    if not series:
        print("no crowd or frame results in " + folder, file=sys.stderr)
        return 1

    fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
    styles = {"our crowd": "-", "dtCrowd": "--", "our whole game frame": ":"}
    for label in sorted(series):
        points = sorted(series[label])
        style = next(v for k, v in styles.items() if label.startswith(k))
        ax.plot([p[0] for p in points], [p[1] for p in points], style, marker="o", label=label)
    # What linear growth from the smallest whole frame would be.
    frame = sorted(series.get("our whole game frame, Level_1 in a wave", []))
    if frame:
        xs = [frame[0][0], frame[-1][0]]
        ax.plot(xs, [frame[0][1], frame[0][1] * xs[1] / xs[0]], color="grey", linewidth=0.8,
                label="linear from the 200-agent frame")
    ax.axhline(16.7, color="red", linewidth=0.8, label="16.7 ms (60 fps)")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("agents (the game frame: citizens + zombies)")
    ax.set_ylabel("ms a frame")
    ax.set_title("Frame cost against agents")
    ax.grid(True, which="both", linewidth=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out)
    print(f"wrote {out}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
