#!/usr/bin/env bash
# A session recorded in a window replays headless, and in a window, to the very state dump the
# recorded session wrote at its end; a replay checks itself against the recorded end state,
# never writes into a save that holds data, and refuses a damaged recording.
# Without xvfb-run or GL the session is recorded headless instead.
# Usage: session_replay.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player past the tutorial with a farm, two citizens and money to spend.
mkdir -p "$work/save"
python3 - "$work/save/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
rows = [("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1), ("1_farm_stage", "int", 1),
        ("1_palisade_stage", "int", 1), ("lvl1_agents", "int", 2), ("Wood", "float", 400.0),
        ("Food", "float", 250.5)]
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", rows)
db.commit()
PY
# Buys the sawmill, staffs it, pans the town and closes a panel with the back key's path.
cat >"$work/play.txt" <<'TXT'
wait 1
tap-object Sawmill
wait 1
click buyBtn
wait 16
tap-object Sawmill
wait 1
click AddCitizenBtn
wait 1
click closeBtn
wait 1
drag 900 420 500 300 0.5
wait 2
quit
TXT

record=(--utc 2026-01-01T00:00:00Z --size 640x360 --script "$work/play.txt"
        --save-dir "$work/save" --record "$work/session.jsonl" --dump-state "$work/recorded.json")
where="a window"
# The GL driver's own allocations are not ours to check under the sanitizers: headless there.
if command -v xvfb-run >/dev/null && ! grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "${record[@]}" \
    2>"$work/record.err" || { cat "$work/record.err"; exit 1; }
  if grep -q "no window could be opened" "$work/record.err"; then where="headless"; fi
else
  where="headless"
fi
if [ "$where" = headless ]; then
  rm -f "$work/session.jsonl"
  "$bin" --headless "${record[@]}" 2>"$work/record.err" || { cat "$work/record.err"; exit 1; }
fi

python3 - "$work/session.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
head, end = lines[0], lines[-1]
assert head["recording"] == "stockade session" and head["size"] == [640, 360], head
assert isinstance(head["seed"], int), head  # a window run picks its own seed: kept here
save = {k: (t, v) for k, t, v in head["save"]}
assert save["Food"] == ("float", 250.5) and save["TutorGameDone"] == ("int", 1), save
pointers = [l for l in lines if "pointer" in l]
assert len(pointers) >= 8, len(pointers)  # three taps, three clicks and a drag
assert end["end"] > 1300 and end["dump"]["buildings"], end["end"]
PY

# Headless, into a fresh folder of its own: the dump is the recorded one, byte for byte.
"$bin" --headless --replay "$work/session.jsonl" --dump-state "$work/replayed.json"
cmp "$work/recorded.json" "$work/replayed.json"
python3 - "$work/replayed.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
stages = {b["slsName"]: (b["stage"], b["citizensCount"]) for b in d["buildings"]}
assert stages["sawmill"] == (1, 1), stages
PY

# In a window, too.
if [ "$where" = "a window" ]; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --replay "$work/session.jsonl" --dump-state "$work/window-replayed.json" 2>/dev/null
  cmp "$work/recorded.json" "$work/window-replayed.json"
fi

# A recording whose end state the replay does not reach says where, with exit code 5.
python3 - "$work/session.jsonl" "$work/tampered.jsonl" <<'PY'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
end = json.loads(lines[-1], object_pairs_hook=dict)
end["dump"]["buildings"][0]["stage"] += 7
lines[-1] = json.dumps(end)
open(sys.argv[2], "w").write("\n".join(lines) + "\n")
PY
set +e
"$bin" --headless --replay "$work/tampered.jsonl" 2>"$work/tampered.err"
status=$?
set -e
[ "$status" -eq 5 ] || { echo "tampered replay: exit $status"; cat "$work/tampered.err"; exit 1; }
grep -q "/buildings/0/stage: " "$work/tampered.err"

# A save folder that holds a store is left alone.
before="$(sqlite3 "$work/save/prefs.sqlite3" "SELECT count(*), total(value) FROM preferences")"
set +e
"$bin" --headless --replay "$work/session.jsonl" --save-dir "$work/save" 2>"$work/busy.err"
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "already holds data" "$work/busy.err"
[ "$before" = "$(sqlite3 "$work/save/prefs.sqlite3" "SELECT count(*), total(value) FROM preferences")" ]

# A damaged recording is refused before anything runs, naming its line.
head -1 "$work/session.jsonl" >"$work/bad.jsonl"
echo '{"frame":3,"pointer":[0,1,"x","down"]}' >>"$work/bad.jsonl"
set +e
"$bin" --headless --replay "$work/bad.jsonl" 2>"$work/bad.err"
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "bad.jsonl: line 2: pointer:" "$work/bad.err"
echo "recorded in $where, replayed to the same end state"
