#!/usr/bin/env bash
# The crash harness's journal reader after a kill in the middle of a journal line: the torn
# line is ended before the next run writes, so that run's lines are read as its own, and a
# commit whose "before" line was lost leaves its key unchecked instead of failing it.
# Usage: crash_journal_torn.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$src/tools" "$work/journal.txt" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from crash_harness import Journal
path = sys.argv[2]
with open(path, "wb") as f:  # the first run dies while writing "A Wood"
    f.write(b"B Food float 5\nA Food\nB Wood int 7\nA Wo")
j = Journal(path)
committed, pending = j.read(sealed=True)
assert committed == {"Food": ("float", "5")}, committed
assert pending == {"Wood": ("int", "7")}, pending
with open(path, "ab") as f:  # the next run appends; its first lines must stay whole
    f.write(b"B Iron float 3\nA Iron\nB Wood int 8\nA Wood\nA Food\n")
committed, pending = j.read(sealed=True)
assert committed == {"Iron": ("float", "3"), "Wood": ("int", "8")}, committed
assert pending == {}, pending
assert j.torn == 1
print("torn journal line: read past, the next run's lines kept whole")
PY
