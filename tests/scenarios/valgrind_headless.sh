#!/usr/bin/env bash
# A short headless game under valgrind memcheck: the built-in player buys and staffs the
# first buildings and a wave comes (the prepared save's countdown is short; the first wave
# waits for the first day of play to end). Any invalid access, use of an uninitialised
# value or leak fails the run. Sanitizer builds cannot run under valgrind and are skipped.
# Usage: valgrind_headless.sh STOCKADE_BINARY SOURCE_DIR [GAME_SECONDS]
set -euo pipefail
bin="$1"
src="$2"
seconds="${3:-220}"
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (tools/deps.sh installs it): skipped"
  exit 0
fi
if grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  echo "a sanitizer build cannot run under valgrind: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/save"
python3 - "$work/save/prefs.sqlite3" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
            "CHECK (type IN ('int','float','string')), value)")
rows = [("TutorGameDone", "int", 1), ("TTLW_1", "float", 202.0)]
rows += [(name, "float", 3000.0) for name in ("Food", "Wood", "Iron")]
con.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
con.commit()
PY
start=$SECONDS
valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible \
  --suppressions="$src/tests/reliability/valgrind.supp" --log-file="$work/valgrind.txt" \
  "$bin" --headless --autoplay --seconds "$seconds" --utc 2026-01-01T00:00:00Z --seed 4 \
  --save-dir "$work/save" --dump-state "$work/dump.json" 2> "$work/stderr.txt" || {
  echo "valgrind or the game failed (add --track-origins=yes to see where an uninitialised value came from):"
  cat "$work/valgrind.txt"
  tail -20 "$work/stderr.txt"
  exit 1
}
if [ -s "$work/valgrind.txt" ]; then
  echo "valgrind reported:"
  cat "$work/valgrind.txt"
  exit 1
fi
python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
print("game seconds played:", round(d["realTime"]), "zombies spawned:", d["enemies"]["spawnedTotal"],
      "citizens:", d["citizens"]["total"])
PY
echo "clean under valgrind memcheck in $((SECONDS - start)) s"
