#!/usr/bin/env python3
"""Figures of the real program, headless: start-up to the first frame of Level_1, an hour of
play of Level_1 with its waves, and the resident memory at the end of that hour.

Usage: program_figures.py STOCKADE SOURCE_DIR OUT.json [--quick]

Start-up is the wall time of a whole one-frame run on a fresh save folder (process start,
the application scene, Level_1, one frame, exit), the best of several runs: an upper bound
of the time to the first frame. The hour is played on a save whose tutorial and opening
cut-scene are done and whose town has the citizen pool's 25 citizens, so the waves come
every half hour as they do for a player past the tutorial. --quick plays 10 minutes and
scales the time up.
"""
import csv
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

CREATE_TABLE = ("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
                "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)")


def prepare(save, rows, floats=None):
    os.makedirs(save, exist_ok=True)
    db = sqlite3.connect(os.path.join(save, "prefs.sqlite3"))
    # The page size the game gives a store it creates (Python's default is 4 KB): every
    # committed set writes one page to the log, so the prepared save must match a real one.
    db.execute("PRAGMA page_size=1024")
    db.execute(CREATE_TABLE)
    db.executemany("INSERT INTO preferences VALUES (?, 'int', ?)", rows.items())
    db.executemany("INSERT INTO preferences VALUES (?, 'float', ?)", (floats or {}).items())
    db.commit()
    db.close()


def run(binary, save, seconds, dump=None):
    """Wall seconds, peak resident kilobytes and processor seconds (user + system) of one
    headless run."""
    args = [binary, "--headless", "--save-dir", save, "--utc", "2026-01-01T00:00:00Z",
            "--seed", "7", "--seconds", repr(seconds)]
    if dump:
        args += ["--dump-state", dump]
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError(f"{' '.join(args)} exited {code}: {err[-2000:]}")
    return wall, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def percentile(values, p):
    """Nearest rank, as the game's own frame-time summary."""
    if not values:
        return None
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[int(rank) - 1]


def window_wave(binary, tmp, seconds):
    """Frame times of a window run of Level_1 in a wave under Xvfb (default llvmpipe
    threads): the save of the hour with the wave due two seconds in."""
    if not shutil.which("xvfb-run"):
        return {}
    save = os.path.join(tmp, "window")
    prepare(save, {"TutorGameDone": 1, "TimelineEnd": 1, "lvl1_agents": 25}, {"TTLW_1": 2.0})
    csv_path = os.path.join(tmp, "frames.csv")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("LP_NUM_THREADS", None)
    args = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, "--save-dir", save,
            "--utc", "2026-01-01T00:00:00Z", "--seed", "7", "--size", "1280x720",
            "--seconds", repr(seconds), "--frame-times", csv_path]
    done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0 or not os.path.exists(csv_path):
        print(f"window run failed ({done.returncode}): {done.stderr.decode()[-1000:]}",
              file=sys.stderr)
        return {}
    with open(csv_path) as f:
        rows = list(csv.DictReader(f))
    # The first second holds the level's loading and the first frames' shader builds.
    rows = rows[60:]
    work = [float(r["work_ms"]) for r in rows]
    interval = [float(r["interval_ms"]) for r in rows]
    return {"window_frames": len(rows), "window_work_p50_ms": percentile(work, 50),
            "window_work_p99_ms": percentile(work, 99),
            "window_interval_p99_ms": percentile(interval, 99)}


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    binary, _source, out = sys.argv[1:4]
    quick = "--quick" in sys.argv[4:]
    figures = {}
    with tempfile.TemporaryDirectory(prefix="stk-program-") as tmp:
        # Start-up: a new player's first start, one frame.
        dump = os.path.join(tmp, "first.json")
        run(binary, os.path.join(tmp, "warm"), 1 / 60)  # page cache warm
        run(binary, os.path.join(tmp, "check"), 1 / 60, dump)
        with open(dump) as f:
            scenes = json.load(f).get("scenes", [])
        starts, start_cpus = [], []
        for i in range(3 if quick else 7):
            wall, _, cpu = run(binary, os.path.join(tmp, f"start{i}"), 1 / 60)
            starts.append(wall)
            start_cpus.append(cpu)
        figures["startup_ms"] = min(starts) * 1000
        figures["startup_median_ms"] = sorted(starts)[len(starts) // 2] * 1000
        # Processor time of the same runs (user + system): it moves less with the machine's
        # load than the wall time does.
        figures["startup_cpu_ms"] = min(start_cpus) * 1000
        figures["startup_cpu_median_ms"] = sorted(start_cpus)[len(start_cpus) // 2] * 1000
        figures["startup_level_loaded"] = "Level_1" in scenes

        # An hour of play with its waves.
        save = os.path.join(tmp, "hour")
        prepare(save, {"TutorGameDone": 1, "TimelineEnd": 1, "lvl1_agents": 25})
        played = 600 if quick else 3600
        dump = os.path.join(tmp, "hour.json")
        wall, rss_kb, cpu = run(binary, save, played, dump)
        with open(dump) as f:
            state = json.load(f)
        figures["hour_played_s"] = played
        figures["hour_wall_s"] = wall * 3600 / played
        # Processor time moves less than wall time when other work shares the machine.
        figures["hour_cpu_s"] = cpu * 3600 / played
        figures["hour_rss_mb"] = rss_kb / 1024
        enemies = state.get("enemies", {})
        figures["hour_zombies_spawned"] = enemies.get("spawnedTotal", 0)
        figures["hour_zombies_killed"] = enemies.get("killedTotal", 0)
        figures["hour_citizens"] = len(state.get("citizens", {}).get("list", [])) \
            if isinstance(state.get("citizens"), dict) else None
        figures.update(window_wave(binary, tmp, 10 if quick else 25))
    with open(out, "w") as f:
        json.dump(figures, f, indent=1)
    print(json.dumps(figures, indent=1), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
