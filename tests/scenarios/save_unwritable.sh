#!/usr/bin/env bash
# A save folder that cannot be written: the game plays on, says on screen that progress is
# not being saved, and its dump tells the same. Root ignores permission bits, so the folder
# is made unwritable in ways that hold for everyone: a store path that is a folder, and a
# disk that fills up mid-run (a file-size limit on the process); permission bits are tried
# as well when the test does not run as root.
# Usage: save_unwritable.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT

prepare() {  # prepare DIR: a store with the tutorial done
  mkdir -p "$1"
  python3 - "$1/prefs.sqlite3" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
            "CHECK (type IN ('int','float','string')), value)")
con.executemany("INSERT INTO preferences VALUES (?, ?, ?)",
                [("TutorGameDone", "int", 1), ("Food", "float", 500.0)])
con.commit()
PY
}

run() {  # run NAME SAVE_DIR: plays 20 s and leaves NAME.dump, NAME.err
  "$bin" --headless --autoplay --seconds 20 --utc 2026-01-01T00:00:00Z --seed 2 \
    --save-dir "$2" --dump-state "$work/$1.dump" 2> >(cat > "$work/$1.err")
}

expect_warning() {  # expect_warning NAME
  local name="$1"
  python3 - "$work/$name.dump" "$name" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
saving = d.get("saving")
# A disk that filled up may have room again by the end: a write that fails for it folds the
# store's log back and tries again, and saving goes on by itself. The notice in the log below
# shows the warning was given while it failed.
if sys.argv[2] != "full" or saving["writesFailing"]:
    assert saving == {"writesFailing": True, "warningShown": True}, (sys.argv[2], saving)
assert d["frame"] >= 1200, (sys.argv[2], "the game stopped early", d["frame"])
assert "Level_1" in json.dumps(d["scenes"]), (sys.argv[2], "the level did not load", d["scenes"])
PY
  grep -q "Progress is not being saved" "$work/$name.err" || { echo "$name: no notice in the log"; exit 1; }
  echo "$name: played on and warned that progress is not being saved"
}

# 1. The store's path is a folder: nothing can be opened there, nothing is moved or lost.
mkdir -p "$work/folder/prefs.sqlite3"
echo keep > "$work/folder/prefs.sqlite3/keep"
run folder "$work/folder"
expect_warning folder
test "$(cat "$work/folder/prefs.sqlite3/keep")" = keep
! ls "$work/folder" | grep -q broken

# 2. The disk fills up after the store exists: writes fail part of the way into the run.
# SIGXFSZ is ignored so a write past the limit fails instead of killing the process.
prepare "$work/full"
(trap '' XFSZ; ulimit -f 256; run full "$work/full")
expect_warning full
grep -q "ERROR" "$work/full.err"  # the store names the failure once
python3 - "$work/full/prefs.sqlite3" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
assert con.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
assert con.execute("SELECT value FROM preferences WHERE key='TutorGameDone'").fetchone()[0] == 1
PY
echo "full: the store is intact after the run"

# 3. Permission bits, where they count.
if [ "$(id -u)" -ne 0 ]; then
  prepare "$work/readonly"
  chmod a-w "$work/readonly" "$work/readonly"/*
  run readonly "$work/readonly"
  expect_warning readonly
fi

# A writable folder shows no warning.
prepare "$work/fine"
run fine "$work/fine"
python3 - "$work/fine.dump" <<'PY'
import json, sys
assert json.load(open(sys.argv[1]))["saving"] == {"writesFailing": False, "warningShown": False}
PY
echo "fine: no warning"
