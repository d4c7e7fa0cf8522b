#!/usr/bin/env bash
# A scripted cheat reaches the game: the balances in the dump and in the store agree.
# Usage: script_cheat.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'wait 1\ncheat add-currencies 100\nwait 0.1\nquit\n' >"$work/cheat.txt"
"$bin" --headless --script "$work/cheat.txt" --save-dir "$work/save" --dump-state "$work/dump.json"

python3 - "$work/dump.json" "$work/save/prefs.sqlite3" <<'PY'
import json, sqlite3, sys
dump = json.load(open(sys.argv[1]))
currencies = dump["currencies"]
assert currencies and all(v == 100 for v in currencies.values()), currencies
db = sqlite3.connect(sys.argv[2])
for name in currencies:
    row = db.execute("SELECT type, value FROM preferences WHERE key = ?", (name,)).fetchone()
    assert row is not None and float(row[1]) == 100, (name, row)
print("cheat reached", ", ".join(currencies))
PY

# A cheat the game does not have stops the run with exit 3.
printf 'cheat no-such-cheat\n' >"$work/bad.txt"
set +e
"$bin" --headless --script "$work/bad.txt" --save-dir "$work/save" 2>"$work/err.txt"
code=$?
set -e
test "$code" -eq 3
grep -q "script line 1 (cheat no-such-cheat)" "$work/err.txt"
