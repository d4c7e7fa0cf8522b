#!/usr/bin/env python3
"""Prints one table of the benchmark results in a folder (Google Benchmark JSON files and
program.json from program_figures.py): each figure beside its bar, pass or miss.

Usage: table.py RESULTS_DIR
"""
import json
import os
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(folder):
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json") or name == "program.json":
            continue
        try:
            with open(os.path.join(folder, name)) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            runs[b["name"]] = b
    program = {}
    path = os.path.join(folder, "program.json")
    if os.path.exists(path):
        with open(path) as f:
            program = json.load(f)
    return runs, program


def find(runs, prefix):
    """The run whose name is prefix, or prefix followed by '/' and options."""
    for name, b in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return b
    return None


def ms(b):
    return b["real_time"] * UNIT_MS[b.get("time_unit", "ns")] if b else None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    runs, program = load(sys.argv[1])
    rows = []  # (what, figure text, bar text, verdict)

    def row(what, value, bar, fmt, ok=None, note=""):
        if value is None:
            rows.append((what, "not measured", bar, "-", note))
            return
        verdict = "-" if ok is None else ("pass" if ok(value) else "MISS")
        rows.append((what, fmt.format(value), bar, verdict, note))

    wave = find(runs, "BM_FrameLevel1Wave")
    note = ""
    if wave:
        note = f"{wave.get('citizens', 0):.0f} citizens, {wave.get('zombies', 0):.0f} zombies out"
    row("Frame step, Level_1 in a wave (own scale)", ms(wave), "<= 0.25 ms", "{:.3f} ms",
        lambda v: v <= 0.25, note)
    row("Frame step, Level_1 between waves", ms(find(runs, "BM_FrameLevel1Peace")), "-",
        "{:.3f} ms")
    crowd = {n: find(runs, f"BM_FrameCrowdWave/{n}") for n in (100, 1000, 10000)}
    prev = None
    for n in (100, 1000, 10000):
        b = crowd[n]
        growth = ""
        if b and prev:
            growth = f"x{ms(b) / ms(prev):.1f} for x10 agents"
        if b:
            growth = (growth + "; " if growth else "") + \
                f"{b.get('zombies', 0):.0f} zombies out"
        bar = "<= 8 ms" if n == 1000 else "-"
        ok = (lambda v: v <= 8.0) if n == 1000 else None
        row(f"Frame step, {n:,} citizens + {n:,} zombies in a wave", ms(b), bar, "{:.2f} ms",
            ok, growth)
        prev = b or prev

    resume = find(runs, "BM_ResumeRoutines/100000")
    calls = find(runs, "BM_VirtualCalls/100000")
    ratio = ms(resume) / ms(calls) if resume and calls else None
    row("Resume 100,000 routines waiting a frame", ratio, "<= 3x 100,000 virtual calls",
        "{:.2f}x", lambda v: v <= 3.0,
        f"{ms(resume):.3f} ms vs {ms(calls):.3f} ms" if ratio else "")
    start = find(runs, "BM_StartStopRoutine")
    row("Start and stop a routine: heap allocations", start.get("allocs_per_start") if start else None,
        "<= 1", "{:.2f}", lambda v: v <= 1.0,
        f"{start['real_time']:.0f} {start['time_unit']} a pair" if start else "")

    rebuild = find(runs, "BM_Level1NavRebuild")
    row("Navigation: rebuild Level_1's mesh after a stage-up", ms(rebuild), "<= 8 ms",
        "{:.2f} ms", lambda v: v <= 8.0)
    row("Navigation: 1,000 path requests in a frame (Level_1)",
        ms(find(runs, "BM_Level1PathRequests1000")), "<= 8 ms (frame bar)", "{:.2f} ms",
        lambda v: v <= 8.0)

    store = find(runs, "BM_SqliteStoreSetFloat")
    rate = store.get("items_per_second") if store else None
    row("Preference store: committed writes a second", rate, ">= 100,000/s", "{:,.0f}/s",
        lambda v: v >= 100000)
    pattern = find(runs, "BM_GameWritePattern")
    row("Preference store: the game's writes in a frame", ms(pattern),
        "<= 0.167 ms (1 % of 16.7 ms)", "{:.4f} ms", lambda v: v <= 0.167,
        f"{pattern.get('writes_per_frame', 0):.2f} writes a frame" if pattern else "")

    startup = program.get("startup_ms")
    row("Start-up to the first frame of Level_1, headless", startup, "<= 100 ms", "{:.0f} ms",
        lambda v: v <= 100,
        "" if startup is None or program.get("startup_level_loaded") else "Level_1 NOT loaded")
    row("Resident memory after an hour of play, headless", program.get("hour_rss_mb"),
        "<= 64 MB", "{:.1f} MB", lambda v: v <= 64)
    hour_note = ""
    if program:
        hour_note = f"{program.get('hour_zombies_spawned', 0)} zombies came"
        if program.get("hour_played_s", 3600) != 3600:
            hour_note += f"; scaled from {program['hour_played_s']} s"
    row("One hour of play of Level_1 with its waves, headless", program.get("hour_wall_s"),
        "<= 5 s", "{:.2f} s", lambda v: v <= 5.0, hour_note)

    row("Render Level_1 in a wave, 1280x720, llvmpipe", ms(find(runs, "BM_Level1WaveFrame")),
        "<= 16.7 ms (60 fps)", "{:.2f} ms", lambda v: v <= 16.7)
    row("Render 2,000 shapes + 300 UI items, 1280x720, llvmpipe",
        ms(find(runs, "BM_RenderTownFrame/2000/300")), "<= 16.7 ms (60 fps)", "{:.2f} ms",
        lambda v: v <= 16.7)

    try:
        avg = os.getloadavg()
        load_text = f"load average {avg[0]:.1f} {avg[1]:.1f} {avg[2]:.1f}"
    except OSError:
        load_text = ""
    widths = [max(len(r[i]) for r in rows + [("What", "Figure", "Bar", "", "Note")])
              for i in range(5)]
    head = ("What", "Figure", "Bar", "", "Note")
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    misses = sum(1 for r in rows if r[3] == "MISS")
    print(f"\n{misses} bar(s) missed; {os.cpu_count()} cores, {load_text}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
