#!/usr/bin/env python3
"""Plays Level_1 headless with the built-in player for a number of hours of game time.

The save is prepared so the tutorial is done, the wave countdown is short (the first wave
comes as soon as the first day has passed) and there is money to build with. The run must
end normally (in a checking build: every invariant held on every frame), log no error
line, and keep its resident memory within 10 % between the first sample of the warm
process and the last. The process is warm once the level has been opened again: while the
new level loads the old one is still there, and the allocator keeps that peak. A run too
short for a reopening is measured from its first sample.

  long_play.py BINARY --hours H [--seed S] [--keep DIR] [--tolerance 0.10] [--no-memory-check]

--no-memory-check is for sanitizer builds: AddressSanitizer keeps freed memory in its
quarantine (up to 256 MB) before reusing it, so the resident figure grows with every
allocation and says nothing of leaks; LeakSanitizer checks those at the end of the run.
"""
import argparse
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

REPORT = re.compile(r"Autoplay: ([0-9.]+) h of play, (\d+) stages and (\d+) upgrades bought, "
                    r"(\d+) workers placed, (\d+) citizens, (\d+) wall repairs, (\d+) reopenings, "
                    r"(\d+) waves, resident memory (-?\d+) kB(?:, heap in use (-?\d+) kB)?")
CREATE = ("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
          "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)")


def prepare(save_dir, first_wave, money):
    os.makedirs(save_dir, exist_ok=True)
    con = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite3"))
    con.execute(CREATE)
    rows = [("TutorGameDone", "int", 1), ("TTLW_1", "float", float(first_wave))]
    rows += [(name, "float", float(money)) for name in ("Food", "Wood", "Iron")]
    con.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
    con.commit()
    con.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--hours", type=float, required=True)
    ap.add_argument("--seed", type=int, default=5)
    ap.add_argument("--keep", default=None)
    ap.add_argument("--tolerance", type=float, default=0.10)
    ap.add_argument("--no-memory-check", action="store_true")
    ap.add_argument("--first-wave", type=float, default=240)
    ap.add_argument("--money", type=float, default=5000)
    args = ap.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="stockade-long-")
    save = os.path.join(work, "save")
    if os.path.exists(os.path.join(save, "prefs.sqlite3")):
        print(f"{save} already holds a store; give an empty --keep folder", file=sys.stderr)
        return 2
    prepare(save, args.first_wave, args.money)
    dump = os.path.join(work, "dump.json")
    cmd = [args.binary, "--headless", "--autoplay", "--save-dir", save,
           "--utc", "2026-01-01T00:00:00Z", "--seed", str(args.seed),
           "--seconds", str(args.hours * 3600), "--dump-state", dump]
    start = time.time()
    run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.time() - start
    with open(os.path.join(work, "stderr.txt"), "w") as f:
        f.write(run.stderr)
    lines = run.stderr.splitlines()
    problems = []
    if run.returncode != 0:
        problems.append(f"the run ended with exit code {run.returncode}")
    errors = [l for l in lines if " ERROR " in l or l.startswith("stockade: ")]
    problems += [f"error line: {l}" for l in errors[:10]]

    reports = [REPORT.search(l) for l in lines]
    reports = [m for m in reports if m]
    if not reports:
        problems.append("the built-in player never reported")
    warm = [m for m in reports if int(m.group(7)) > 0] or reports
    first = warm[0] if warm else None
    first_kb = int(first.group(9)) if first else -1
    last_kb = int(reports[-1].group(9)) if reports else -1
    if reports and (first_kb <= 0 or last_kb <= 0):
        problems.append("resident memory could not be read")
    elif reports and not args.no_memory_check and abs(last_kb - first_kb) > args.tolerance * first_kb:
        problems.append(f"resident memory went from {first_kb} kB to {last_kb} kB "
                        f"(more than {args.tolerance:.0%})")

    state = {}
    if os.path.exists(dump):
        with open(dump) as f:
            state = json.load(f)
    enemies = state.get("enemies", {})
    last = reports[-1] if reports else None
    if last and int(last.group(2)) == 0:
        problems.append("the built-in player bought nothing")
    waves = int(last.group(8)) if last else 0
    if args.hours * 3600 > args.first_wave + 600 and waves == 0:
        problems.append("no wave came")
    checks = next((l.split(" INFO ", 1)[1] for l in lines if "Invariants held over" in l), None)
    checking = any("Invariant checks are on" in l for l in lines)
    played = state.get("gameTime", 0) / 3600

    print(f"{played:.2f} h of game time played of {args.hours:g} h asked, in {wall:.0f} s wall; "
          f"resident memory {int(reports[0].group(9))} kB after {float(reports[0].group(1)) * 60:.0f} min, "
          f"{first_kb} kB warm after {float(first.group(1)) * 60:.0f} min, "
          f"{last_kb} kB at the end" if reports else "no reports")
    heaps = [m.group(10) for m in (first, last) if m is not None and m.group(10)]
    if len(heaps) == 2:
        print(f"heap in use {heaps[0]} kB warm, {heaps[1]} kB at the end")
    if last:
        print(f"{last.group(2)} stages and {last.group(3)} upgrades bought, "
              f"{last.group(4)} workers placed, {last.group(6)} wall repairs, "
              f"{last.group(7)} reopenings of the level, {last.group(5)} citizens at the end")
    print(f"{waves} waves; since the level last opened {enemies.get('spawnedTotal', 0)} zombies "
          f"spawned and {enemies.get('killedTotal', 0)} killed")
    if checking:
        print(checks or "an invariant broke")
    else:
        print("invariant checks are not compiled into this build")
    print(f"save, dump and log in {work}")
    if problems:
        print(*problems, sep="\n", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
