#!/usr/bin/env python3
"""Write rows into a save directory's prefs.sqlite3 before a run, as the game stores them.

Usage:
  prepare_save.py SAVE_DIR [KEY=TYPE:VALUE ...] [--json FILE]

Types, and the entry each one becomes in the table preferences(key, type, value):
  int:N          'int'    INTEGER, 32-bit signed
  float:X        'float'  REAL, finite
  string:TEXT    'string' TEXT, as given
  bool:B         'int'    1 or 0 (B is true/false/1/0/yes/no), the way flags are kept
  datetime:T     'string' "MM/dd/yyyy-HH:mm:ss", the form of stored dates (construction ends)
  visit:T        'string' "MM/dd/yyyy HH:mm:ss", the form of a level's last visit ("LV_1")
For datetime and visit, T is ISO 8601 UTC ("2026-01-01T00:29:30Z") or already in the
target form. Time zones other than UTC are refused: every stored time is UTC.

The JSON file is one object whose keys are preference keys and whose values are either
"TYPE:VALUE" texts, {"type": TYPE, "value": VALUE} objects, or plain JSON values (a whole
number becomes int, a fraction float, true/false bool, text string). Pairs on the command
line are applied after the file, so they win.

Example:
  prepare_save.py save TutorGameDone=bool:1 1_farm_stage=int:1 1_farm_citizens=int:2 \\
      lvl1_agents=int:2 LV_1=visit:2025-12-31T23:30:00Z

Every row is checked before anything is written; one bad pair exits with status 2, names
the pair, and leaves the store as it was. All rows are written in one transaction, each
replacing an entry of the same key.
"""
import datetime
import json
import math
import os
import re
import sqlite3
import sys

CREATE_TABLE = ("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
                "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)")
STORED_DATE = "%m/%d/%Y-%H:%M:%S"
VISIT_DATE = "%m/%d/%Y %H:%M:%S"
INT_MIN, INT_MAX = -2**31, 2**31 - 1
FLOAT_MAX = 3.4028234663852886e38


class BadRow(Exception):
    pass


def parse_time(text):
    """A UTC time from ISO 8601 or from either of the game's own text forms."""
    for form in (STORED_DATE, VISIT_DATE):
        try:
            return datetime.datetime.strptime(text, form)
        except ValueError:
            pass
    iso = text.strip()
    if iso.endswith("Z") or iso.endswith("z"):
        iso = iso[:-1] + "+00:00"
    try:
        t = datetime.datetime.fromisoformat(iso)
    except ValueError:
        raise BadRow(f'"{text}" is not a time (ISO 8601 UTC, "{STORED_DATE}" or "{VISIT_DATE}")')
    if t.tzinfo is not None:
        if t.utcoffset() != datetime.timedelta(0):
            raise BadRow(f'"{text}" is not UTC')
        t = t.replace(tzinfo=None)
    return t


def parse_bool(text):
    low = str(text).strip().lower()
    if low in ("1", "true", "yes"):
        return 1
    if low in ("0", "false", "no"):
        return 0
    raise BadRow(f'"{text}" is not a truth value (true/false/1/0/yes/no)')


def parse_int(text):
    if isinstance(text, bool) or not re.fullmatch(r"\s*[+-]?\d+\s*", str(text)):
        raise BadRow(f'"{text}" is not a whole number')
    v = int(str(text))
    if not INT_MIN <= v <= INT_MAX:
        raise BadRow(f"{v} does not fit in 32 bits")
    return v


def parse_float(text):
    try:
        v = float(text)
    except (TypeError, ValueError):
        raise BadRow(f'"{text}" is not a number')
    if not math.isfinite(v) or abs(v) > FLOAT_MAX:
        raise BadRow(f'"{text}" is not a finite single-precision number')
    return v


def typed_row(key, kind, value):
    """(key, stored type, stored value) for one pair."""
    if not key:
        raise BadRow("empty key")
    kind = kind.strip().lower()
    if kind == "int":
        return key, "int", parse_int(value)
    if kind == "float":
        return key, "float", parse_float(value)
    if kind == "string":
        return key, "string", str(value)
    if kind == "bool":
        return key, "int", parse_bool(value)
    if kind == "datetime":
        return key, "string", parse_time(str(value)).strftime(STORED_DATE)
    if kind == "visit":
        return key, "string", parse_time(str(value)).strftime(VISIT_DATE)
    raise BadRow(f'"{kind}" is not a type (int, float, string, bool, datetime, visit)')


def row_from_pair(pair):
    key, sep, rest = pair.partition("=")
    kind, sep2, value = rest.partition(":")
    if not sep or not sep2:
        raise BadRow("expected KEY=TYPE:VALUE")
    return typed_row(key, kind, value)


def rows_from_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise BadRow(f"{path}: {e}")
    if not isinstance(data, dict):
        raise BadRow(f"{path}: expected one object of key: value pairs")
    rows = []
    for key, v in data.items():
        try:
            if isinstance(v, dict):
                if set(v) != {"type", "value"}:
                    raise BadRow('expected {"type": ..., "value": ...}')
                rows.append(typed_row(key, str(v["type"]), v["value"]))
            elif isinstance(v, bool):
                rows.append(typed_row(key, "bool", v))
            elif isinstance(v, int):
                rows.append(typed_row(key, "int", v))
            elif isinstance(v, float):
                rows.append(typed_row(key, "float", v))
            elif isinstance(v, str) and ":" in v:
                kind, _, value = v.partition(":")
                if kind.strip().lower() in ("int", "float", "string", "bool", "datetime", "visit"):
                    rows.append(typed_row(key, kind, value))
                else:
                    rows.append(typed_row(key, "string", v))
            elif isinstance(v, str):
                rows.append(typed_row(key, "string", v))
            else:
                raise BadRow(f"{json.dumps(v)} is not a value the store keeps")
        except BadRow as e:
            raise BadRow(f"{path}: key {json.dumps(key)}: {e}")
    return rows


def write_rows(save_dir, rows):
    os.makedirs(save_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite3"))
    try:
        exists = db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                            "AND name = 'preferences'").fetchone()
        with db:
            if not exists:
                db.execute(CREATE_TABLE)
            db.executemany("INSERT INTO preferences (key, type, value) VALUES (?, ?, ?) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value", rows)
    finally:
        db.close()


def main(argv):
    args = argv[1:]
    if not args or args[0] in ("-h", "--help"):
        print(__doc__)
        return 0 if args else 2
    save_dir, rest = args[0], args[1:]
    json_files, pairs = [], []
    i = 0
    while i < len(rest):
        if rest[i] == "--json":
            if i + 1 >= len(rest):
                print("prepare_save: --json needs a file", file=sys.stderr)
                return 2
            json_files.append(rest[i + 1])
            i += 2
        else:
            pairs.append(rest[i])
            i += 1
    rows = []
    try:
        for path in json_files:
            rows.extend(rows_from_json(path))
        for pair in pairs:
            try:
                rows.append(row_from_pair(pair))
            except BadRow as e:
                raise BadRow(f"{pair}: {e}")
    except BadRow as e:
        print(f"prepare_save: {e}; nothing written", file=sys.stderr)
        return 2
    try:
        write_rows(save_dir, rows)
    except sqlite3.Error as e:
        print(f"prepare_save: {save_dir}/prefs.sqlite3: {e}; nothing written", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
