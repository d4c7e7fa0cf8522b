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


def load_one_thread(folder):
    """The renderer's benchmarks run again on one llvmpipe thread (LP_NUM_THREADS=0)."""
    sub = os.path.join(folder, "onethread")
    return load(sub)[0] if os.path.isdir(sub) else {}


def crowd_run(runs, mesh, detour, agents):
    return find(runs, f"BM_Crowd{mesh}/detour:{detour}/agents:{agents}")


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
    for n in (100, 1000, 10000):
        b = crowd[n]
        note = f"{b.get('zombies', 0):.0f} zombies out" if b else ""
        bar = {1000: "<= 8 ms", 10000: "<= 35 ms"}.get(n, "-")
        ok = {1000: lambda v: v <= 8.0, 10000: lambda v: v <= 35.0}.get(n)
        row(f"Frame step, {n:,} citizens + {n:,} zombies in a wave", ms(b), bar, "{:.2f} ms",
            ok, note)
    for lo, hi in ((100, 1000), (1000, 10000)):
        a, b = crowd[lo], crowd[hi]
        growth = ms(b) / ms(a) if a and b else None
        row(f"Frame growth, {lo:,} + {lo:,} to {hi:,} + {hi:,} (x10 agents)", growth, "<= x11",
            "x{:.1f}", lambda v: v <= 11.0,
            f"{ms(a):.2f} ms to {ms(b):.2f} ms" if growth else "")

    # The game's crowd beside dtCrowd, the same agents, targets and parameters.
    for mesh, label in (("Level1", "Level_1 mesh"), ("Town", "synthetic town")):
        for n in (25, 1000, 2000):
            ours, dt = crowd_run(runs, mesh, 0, n), crowd_run(runs, mesh, 1, n)
            ratio = ours["step_ms"] / dt["step_ms"] if ours and dt and dt["step_ms"] > 0 else None
            row(f"Crowd step vs dtCrowd, {label}, {n:,} agents", ratio, "<= 0.7x dtCrowd",
                "{:.2f}x", lambda v: v <= 0.7,
                f"{ours['step_ms']:.3f} ms vs {dt['step_ms']:.3f} ms" if ratio else "")
            if not (ours and dt):
                row(f"Crowd quality vs dtCrowd, {label}, {n:,} agents", None,
                    "no worse than dtCrowd", "")
                continue
            worse = []
            if ours["stuck"] > dt["stuck"]:
                worse.append("stuck")
            if ours["overlap_mm"] > dt["overlap_mm"]:
                worse.append("overlap")
            if ours["arrived_share"] < dt["arrived_share"]:
                worse.append("arrived")
            note = (f"stuck >5 s {ours['stuck']:.0f} vs {dt['stuck']:.0f}; overlap "
                    f"{ours['overlap_mm']:.1f} vs {dt['overlap_mm']:.1f} mm; arrived in "
                    f"{ours.get('run_s', 30):.0f} s {ours['arrived_share']:.0%} vs "
                    f"{dt['arrived_share']:.0%}; nearest left out of the neighbours "
                    f"{ours.get('nearest_missed', 0):.1%} vs {dt.get('nearest_missed', 0):.1%}")
            row(f"Crowd quality vs dtCrowd, {label}, {n:,} agents", len(worse),
                "no worse than dtCrowd", "{:.0f} worse", lambda v: v == 0,
                note + (f" (worse: {', '.join(worse)})" if worse else ""))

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
    plain = find(runs, "BM_PlainSqliteInsertOrReplace")
    plain_rate = plain.get("items_per_second") if plain else None
    row("Preference store vs a plain INSERT OR REPLACE loop", rate / plain_rate
        if rate and plain_rate else None, ">= 1.5x", "{:.2f}x", lambda v: v >= 1.5,
        f"{rate:,.0f}/s vs {plain_rate:,.0f}/s (same schema and pragmas)"
        if rate and plain_rate else "")
    pattern = find(runs, "BM_GameWritePattern")
    row("Preference store: the game's writes in a frame", ms(pattern),
        "<= 0.167 ms (1 % of 16.7 ms)", "{:.4f} ms", lambda v: v <= 0.167,
        f"{pattern.get('writes_per_frame', 0):.2f} writes a frame" if pattern else "")

    startup = program.get("startup_ms")
    row("Start-up to the first frame of Level_1, headless", startup, "<= 40 ms", "{:.0f} ms",
        lambda v: v <= 40,
        "" if startup is None or program.get("startup_level_loaded") else "Level_1 NOT loaded")
    row("Resident memory after an hour of play, headless", program.get("hour_rss_mb"),
        "<= 64 MB", "{:.1f} MB", lambda v: v <= 64)
    hour_note = ""
    if program:
        hour_note = f"{program.get('hour_zombies_spawned', 0)} zombies came"
        if program.get("hour_played_s", 3600) != 3600:
            hour_note += f"; scaled from {program['hour_played_s']} s"
        if program.get("hour_wall_s") is not None:
            hour_note += f"; {program['hour_wall_s']:.2f} s wall"
    row("One hour of play of Level_1 with its waves, headless (processor)",
        program.get("hour_cpu_s"), "<= 2.5 s", "{:.2f} s", lambda v: v <= 2.5, hour_note)

    row("Render Level_1 in a wave, 1280x720, llvmpipe", ms(find(runs, "BM_Level1WaveFrame")),
        "<= 16.7 ms (60 fps)", "{:.2f} ms", lambda v: v <= 16.7)
    one = load_one_thread(sys.argv[1])
    row("The same on one llvmpipe thread (LP_NUM_THREADS=0)",
        ms(find(one, "BM_Level1WaveFrame")), "<= 8 ms", "{:.2f} ms", lambda v: v <= 8.0)
    p99 = program.get("window_work_p99_ms")
    row("Window run of a wave under Xvfb: 99th percentile frame time", p99, "<= 16.7 ms",
        "{:.2f} ms", lambda v: v <= 16.7,
        f"median {program['window_work_p50_ms']:.2f} ms, {program['window_frames']} frames; "
        f"interval p99 {program['window_interval_p99_ms']:.2f} ms" if p99 else "")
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
