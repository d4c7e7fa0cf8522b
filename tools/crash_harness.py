#!/usr/bin/env python3
"""Kills a headless game with SIGKILL at random moments of play and restarts it.

The game starts from a save past the tutorial with money in every currency and plays itself
(--autoplay): it raises buildings, buys upgrades and staffs slots, and the day and the wave
countdown run, so most keys change again and again under the kills. After every kill the
store must pass PRAGMA integrity_check and every key must hold the value of its last
committed write (or of the one write that was in flight when the process died), as told by
the write journal the game keeps with --trace-writes. A last clean run must start from the
stored state and end normally.

  crash_harness.py BINARY [--kills N] [--seed S] [--script FILE] [--keep DIR]
"""
import argparse
import os
import random
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time


def unescape(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            out.append({"\\": "\\", "n": "\n", "s": " "}.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


class Journal:
    """Per key: the last committed (type, value) and the in-flight (type, value), read from
    the write journal. Each read goes on from the last whole line it saw, so checking after
    every kill does not read the whole journal again.

    A process killed (or out of disk) in the middle of a line leaves it torn. Once that
    process is gone, read(sealed=True) ends the torn line, so the next run's first line
    starts on a line of its own instead of being glued to it; the torn piece itself tells
    nothing. A commit whose "before" line was lost leaves its key's value unknown until its
    next whole pair of lines.

    A write in flight when its process was killed may or may not have reached the store; the
    check after the kill tells which (settle), and from then on the value the store was found
    holding is the one that must stay. A later run killed with a write of the same key in
    flight must not make the harness forget that the earlier one landed, and a dead run's
    write that did not land is no longer accepted at later checks."""

    TYPES = ("int", "float", "string")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.committed = {}
        self.pending = {}
        self.values = {}  # key -> distinct values committed (how much the key changed)
        self.torn = 0

    def read(self, sealed=False):
        if os.path.exists(self.path):
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                tail = f.read()
            lines = tail.split(b"\n")
            for raw in lines[:-1]:
                self.offset += len(raw) + 1
                self.take(raw.decode("utf-8", errors="replace"))
            if lines[-1] and sealed:
                with open(self.path, "ab") as f:
                    f.write(b"\n")
                self.offset += len(lines[-1]) + 1
                self.torn += 1
        return self.committed, self.pending

    def take(self, line):
        parts = line.split(" ", 3)
        if parts[0] == "B" and len(parts) == 4 and parts[2] in self.TYPES:
            self.pending[unescape(parts[1])] = (parts[2], unescape(parts[3]))
        elif parts[0] in ("A", "F") and len(parts) == 2:
            key = unescape(parts[1])
            if parts[0] == "A":
                if key in self.pending:
                    self.committed[key] = self.pending[key]
                    self.values.setdefault(key, set()).add(self.pending[key])
                else:
                    self.committed.pop(key, None)
            self.pending.pop(key, None)

    def settle(self, rows):
        """After a check of the store with no process running: each write that was in flight
        counts as committed if the store holds its value, and as never made otherwise."""
        for key, value in self.pending.items():
            row = rows.get(key)
            if row is not None and same(value, row):
                self.committed[key] = value
                self.values.setdefault(key, set()).add(value)
        self.pending.clear()

    def changed_keys(self):
        return sum(1 for v in self.values.values() if len(v) > 1)


def as_float32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def same(expected, row):
    etype, evalue = expected
    rtype, rvalue = row
    if etype != rtype:
        return False
    if etype == "int":
        return int(evalue) == rvalue
    if etype == "float":
        return as_float32(evalue) == as_float32(rvalue)
    return evalue == rvalue


def check_store(save_dir, journal):
    committed, pending = journal.read(sealed=True)
    db = os.path.join(save_dir, "prefs.sqlite3")
    if not os.path.exists(db):
        # Killed before the game opened its store: nothing can have been committed.
        return [f"{key}: committed {value} but there is no store" for key, value in committed.items()]
    con = sqlite3.connect(db)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        if ok != "ok":
            return ["integrity_check: " + ok]
        has_table = con.execute("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                "AND name = 'preferences'").fetchone()[0] == 1
        # A store killed while it was being created may have no table yet; then no set
        # can have been committed either, which the loop below checks.
        rows = {k: (t, v) for k, t, v in con.execute("SELECT key, type, value FROM preferences")} \
            if has_table else {}
    finally:
        con.close()
    problems = []
    for key, value in committed.items():
        row = rows.get(key)
        if row is None:
            problems.append(f"{key}: committed {value} but missing")
        elif not same(value, row) and not (key in pending and same(pending[key], row)):
            problems.append(f"{key}: committed {value}, store holds {row}")
    if not problems:
        journal.settle(rows)
    return problems


CREATE_TABLE = ("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
                "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)")


def prepare(save_dir):
    """A town past the tutorial, money in every currency and the first wave 4 minutes off."""
    db = os.path.join(save_dir, "prefs.sqlite3")
    if os.path.exists(db):
        return
    con = sqlite3.connect(db)
    con.execute(CREATE_TABLE)
    rows = [("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1), ("TTLW_1", "float", 240.0)]
    rows += [(name, "float", 5000.0) for name in ("Food", "Wood", "Iron")]
    con.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
    con.commit()
    con.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--script", default=None)
    ap.add_argument("--keep", default=None)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    save_dir = args.keep or tempfile.mkdtemp(prefix="stockade-crash-")
    os.makedirs(save_dir, exist_ok=True)
    journal_path = os.path.join(save_dir, "journal.txt")
    journal = Journal(journal_path)
    prepare(save_dir)
    base = [args.binary, "--headless", "--autoplay", "--save-dir", save_dir,
            "--trace-writes", journal_path]
    if args.script:
        base += ["--script", args.script]
    checked_keys = set()
    start = time.time()
    for i in range(args.kills):
        p = subprocess.Popen(base + ["--seconds", "3600", "--seed", str(i + 1)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 0.8))
        if p.poll() is not None:
            print(f"run {i}: the game ended by itself with {p.returncode}", file=sys.stderr)
            return 1
        p.send_signal(signal.SIGKILL)
        p.wait()
        problems = check_store(save_dir, journal)
        if problems:
            print(f"after kill {i + 1}:", *problems[:10], sep="\n  ", file=sys.stderr)
            return 1
        checked_keys.update(journal.committed.keys())
    final = subprocess.run(base + ["--seconds", "2", "--dump-state", os.path.join(save_dir, "dump.json")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if final.returncode != 0:
        print("the clean run after the kills failed:", final.stderr[-2000:], file=sys.stderr)
        return 1
    problems = check_store(save_dir, journal)
    if problems:
        print("after the clean run:", *problems[:10], sep="\n  ", file=sys.stderr)
        return 1
    print(f"{args.kills} kills survived, {len(checked_keys)} keys checked, "
          f"{journal.changed_keys()} of them changed under the kills, {journal.torn} torn "
          f"journal lines, {time.time() - start:.1f} s, save dir {save_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
