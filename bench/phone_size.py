#!/usr/bin/env python3
"""The game's size on a phone, measured on this machine's build.

Usage: phone_size.py STOCKADE SOURCE_DIR [OUT.json]

- data: the shipped data folder (scenes, fonts, scripts), in bytes as files and as an app
  package would hold it (each file deflated at level 9, as in an APK or IPA);
- program: the game's own code, the stripped executable (on a phone the same code is the
  app's native library; the toolchain differs, the size is of the same order);
- libraries: the shared libraries the window build loads that a phone build ships as well
  (SDL2, SDL2_mixer) or links in (SQLite, fmt, Recast/Detour), as Debian builds them for
  x86-64, stripped sizes as installed, deflated too; the C++ runtime is counted apart;
- memory: the peak resident memory of a headless run in the middle of a wave with 1,000
  citizens against 1,000 zombies (a copy of the data with one-second day times and a wave of
  1,000, a save with 1,000 citizens), and of the same run of the town as shipped (25).

Prints a table and writes the figures as JSON when OUT.json is given.
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import zlib

LIBRARIES = {  # what the phone build ships or links, by the soname the desktop loads
    "SDL2": "libSDL2-2.0.so.0",
    "SDL2_mixer": "libSDL2_mixer-2.0.so.0",
    "SQLite": "libsqlite3.so.0",
    "fmt": "libfmt.so.9",
    "Recast": "libRecast.so.1",
    "Detour": "libDetour.so.1",
    "DetourCrowd": "libDetourCrowd.so.1",
}
RUNTIME = {"libstdc++": "libstdc++.so.6"}


def deflated(path):
    with open(path, "rb") as f:
        return len(zlib.compress(f.read(), 9))


def folder_bytes(folder):
    raw = packed = files = 0
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            raw += os.path.getsize(path)
            packed += deflated(path)
            files += 1
    return raw, packed, files


def find_library(soname):
    out = subprocess.run(["/sbin/ldconfig", "-p"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.strip().startswith(soname + " ") and "x86-64" in line:
            return os.path.realpath(line.split("=>")[-1].strip())
    return None


def stripped_size(binary, work):
    copy = os.path.join(work, "stockade.stripped")
    shutil.copy(binary, copy)
    subprocess.run(["strip", "--strip-all", copy], check=True)
    return os.path.getsize(copy), deflated(copy)


def crowd_data(src, work, zombies):
    """A copy of the data whose day times last a second and whose wave brings `zombies`."""
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(src, "data"), data)
    sys.path.insert(0, os.path.join(src, "tools"))
    import scene_parts  # the level is kept in parts; only the part with the hub changes
    scene = scene_parts.load(os.path.join(data, "scenes", "Level_1.json"))
    level = scene.data
    game = next(o for o in level["objects"] if o["name"] == "Game")["components"]["GameScript"]
    for day in game["dayTimes"]:
        day["Duration"] = 1
    game["largeWaveCount"] = zombies
    scene.save()
    return data


def peak_memory(binary, data, work, citizens, seconds):
    save = os.path.join(work, f"save{citizens}")
    os.makedirs(save)
    db = sqlite3.connect(os.path.join(save, "prefs.sqlite3"))
    db.execute("PRAGMA page_size=1024")
    db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
               " CHECK (type IN ('int','float','string')), value)")
    rows = [("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1), ("TTLW_1", "float", 6.0),
            ("lvl1_agents", "int", citizens)]
    db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()
    dump = os.path.join(work, f"dump{citizens}.json")
    args = [binary, "--headless", "--data-dir", data, "--save-dir", save, "--utc",
            "2026-01-01T00:00:00Z", "--seed", "7", "--seconds", str(seconds), "--dump-state", dump]
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(args)} failed")
    state = json.load(open(dump))
    return usage.ru_maxrss, state["citizens"]["alive"], state["enemies"]["alive"]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, src = sys.argv[1], sys.argv[2]
    out = {}
    with tempfile.TemporaryDirectory() as work:
        out["data"] = dict(zip(("bytes", "deflated", "files"), folder_bytes(os.path.join(src, "data"))))
        out["program"] = dict(zip(("bytes", "deflated"), stripped_size(binary, work)))
        libs = {}
        for name, soname in {**LIBRARIES, **RUNTIME}.items():
            path = find_library(soname)
            if path:
                libs[name] = {"file": path, "bytes": os.path.getsize(path), "deflated": deflated(path)}
        out["libraries"] = libs
        shipped = [libs[n] for n in LIBRARIES if n in libs]
        out["total"] = {
            "bytes": out["data"]["bytes"] + out["program"]["bytes"] + sum(l["bytes"] for l in shipped),
            "deflated": out["data"]["deflated"] + out["program"]["deflated"] +
                        sum(l["deflated"] for l in shipped)}
        data = crowd_data(src, work, 1000)
        rss, citizens, zombies = peak_memory(binary, data, work, 1000, 20)
        out["memory_1000_1000"] = {"peak_kb": rss, "citizens": citizens, "zombies_alive": zombies}
        rss, citizens, zombies = peak_memory(binary, os.path.join(src, "data"), work, 25, 20)
        out["memory_town"] = {"peak_kb": rss, "citizens": citizens, "zombies_alive": zombies}

    mb = lambda b: f"{b / 1e6:.2f} MB"
    print(f"{'what':44} {'bytes':>12} {'in a package':>14}")
    print(f"{'data (' + str(out['data']['files']) + ' files)':44} {mb(out['data']['bytes']):>12} "
          f"{mb(out['data']['deflated']):>14}")
    print(f"{'program (stripped)':44} {mb(out['program']['bytes']):>12} {mb(out['program']['deflated']):>14}")
    for name, l in out["libraries"].items():
        label = name + (" (runtime, counted apart)" if name in RUNTIME else "")
        print(f"{label:44} {mb(l['bytes']):>12} {mb(l['deflated']):>14}")
    print(f"{'total shipped (data, program, libraries)':44} {mb(out['total']['bytes']):>12} "
          f"{mb(out['total']['deflated']):>14}")
    m = out["memory_1000_1000"]
    print(f"peak resident memory, headless, {m['citizens']} citizens + {m['zombies_alive']} zombies: "
          f"{m['peak_kb'] / 1024:.1f} MB")
    m = out["memory_town"]
    print(f"peak resident memory, headless, the town as shipped ({m['citizens']} citizens): "
          f"{m['peak_kb'] / 1024:.1f} MB")
    if len(sys.argv) > 3:
        json.dump(out, open(sys.argv[3], "w"), indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
