#!/usr/bin/env bash
# The crash harness's check after kills that each leave a write of the same key in flight.
# A write killed in flight that reached the store is, from that check on, the value the key
# must keep: the next run killed with its own write of that key in flight (one that did not
# land) leaves the store rightly holding the earlier one. A dead run's write that did not
# land is not accepted at any later check.
# Usage: crash_journal_in_flight.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$src/tools" "$work" <<'PY'
import os
import sqlite3
import sys
sys.path.insert(0, sys.argv[1])
from crash_harness import CREATE_TABLE, Journal, check_store
save = sys.argv[2]
path = os.path.join(save, "journal.txt")
db = os.path.join(save, "prefs.sqlite3")
con = sqlite3.connect(db)
con.execute(CREATE_TABLE)
con.commit()
con.close()

def store_holds(value):
    con = sqlite3.connect(db)
    con.execute("INSERT OR REPLACE INTO preferences VALUES ('TTLW_1', 'float', ?)", (value,))
    con.commit()
    con.close()

def run(lines):
    with open(path, "ab") as f:
        f.write(lines)

j = Journal(path)
# Killed after 10 was committed, with 9 in flight; 9 reached the store.
run(b"B TTLW_1 float 10\nA TTLW_1\nB TTLW_1 float 9\n")
store_holds(9.0)
assert check_store(save, j) == [], "a write in flight that landed"

# The next run is killed during its start, its first write of 8 in flight; 8 did not land.
run(b"B Food float 5\nA Food\nB TTLW_1 float 8\n")
con = sqlite3.connect(db)
con.execute("INSERT OR REPLACE INTO preferences VALUES ('Food', 'float', 5.0)")
con.commit()
con.close()
assert check_store(save, j) == [], "the earlier landed write is the one the store must hold"

# The check stays as strict: the value before the landed write, or the dead run's write that
# never landed, is a lost write at any later kill.
run(b"B Food float 6\nA Food\n")
con = sqlite3.connect(db)
con.execute("INSERT OR REPLACE INTO preferences VALUES ('Food', 'float', 6.0)")
con.commit()
con.close()
for stale in (10.0, 8.0):
    store_holds(stale)
    problems = check_store(save, j)
    assert len(problems) == 1 and problems[0].startswith("TTLW_1: committed ('float', '9')"), problems
print("writes in flight at kills: the landed one kept, the lost ones refused later")
PY
