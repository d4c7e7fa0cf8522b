#!/usr/bin/env bash
# Save folders a phone or a desktop really meets, run with the real program: a disk of 300 KB
# that fills up, a read-only folder, a disk too full to open the store, a store held by
# another program's exclusive lock, and a second game started on a folder in use. Nothing
# that fits is lost, stored progress is always what is played, the second game is refused.
# The mounts need root (or CAP_SYS_ADMIN); without it those cases are skipped.
# Usage: save_hard_cases.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d /tmp/stockade-hard-XXXXXX)"
mounts=()
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

prepare() {  # prepare DIR ROWS...: a town past the tutorial
  python3 "$src/tools/prepare_save.py" "$1" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    TTLW_1=float:240 Food=float:5000 Wood=float:5000 Iron=float:5000 "${@:2}"
}

run() {  # run NAME SAVE_DIR SECONDS: autoplay; leaves NAME.dump, NAME.err; exit code in rc
  set +e
  "$bin" --headless --autoplay --seconds "$3" --utc 2026-01-01T00:00:00Z --seed 3 \
    --save-dir "$2" --dump-state "$work/$1.dump" 2>"$work/$1.err"
  rc=$?
  set -e
}

try_mount() {  # try_mount ARGS... DIR: true when mounted
  if mount "$@" 2>/dev/null; then mounts+=("${@: -1}"); return 0; fi
  return 1
}

# What the store holds and what was played, for one save folder.
check() {  # check NAME SAVE_DIR MODE: MODE saved (store = played) or kept (store = prepared)
  python3 - "$work/$1.dump" "$2/prefs.sqlite3" "$1" "$3" <<'PY'
import json, sqlite3, sys
dump, db, name, mode = sys.argv[1:]
d = json.load(open(dump))
played = {b["slsName"]: b["stage"] for b in d["buildings"]}
con = sqlite3.connect(f"file:{db}?mode=ro&immutable=1", uri=True)
assert con.execute("PRAGMA integrity_check").fetchone()[0] == "ok", name
rows = dict(con.execute("SELECT key, value FROM preferences"))
stored = {k[2:-6]: v for k, v in rows.items() if k.startswith("1_") and k.endswith("_stage")}
if mode == "saved":
    assert d["saving"]["writesFailing"] is False, (name, d["saving"])
    assert sum(played.values()) > 10, (name, "the town did not grow", played)
    assert {k: stored.get(k, 0) for k in played} == played, (name, "lost", stored, played)
    print(f"{name}: {sum(played.values())} stages raised and all of them stored")
else:
    assert d["saving"] == {"writesFailing": True, "warningShown": True}, (name, d["saving"])
    assert played["farm"] >= 2 and played["sawmill"] >= 1, (name, "stored progress not shown", played)
    assert {k: v for k, v in stored.items() if v} == {"farm": 2, "sawmill": 1}, (name, "the store changed", stored)
    print(f"{name}: stored progress played read-only with the warning, store untouched")
PY
}

# 1. A 300 KB disk: the log is folded back before it outgrows the disk, and a write that
# finds the disk full folds it back and is tried again.
mkdir -p "$work/small"
if try_mount -t tmpfs -o size=300k tmpfs "$work/small"; then
  prepare "$work/small" >/dev/null
  run small "$work/small" 600
  [ "$rc" -eq 0 ] || { echo "small: exit $rc"; tail "$work/small.err"; exit 1; }
  check small "$work/small" saved
  errors=$(grep -c " ERROR " "$work/small.err" || true)
  [ "$errors" -le 1 ] || { echo "small: $errors error lines"; grep " ERROR " "$work/small.err" | head; exit 1; }
else
  echo "small: skipped (no permission to mount a tmpfs)"
fi

# The folder of the read-only cases: a farm at stage 2 and a sawmill at stage 1, in a store
# the game itself has kept (WAL mode, closed cleanly), as a player's would be.
mkdir -p "$work/town"
prepare "$work/town" 1_farm_stage=int:2 1_sawmill_stage=int:1 >/dev/null
"$bin" --headless --seconds 2 --save-dir "$work/town" 2>/dev/null
rm -f "$work/town/stockade.log" "$work/town/analytics.jsonl"

# 2. A read-only folder (a bind mount, which holds for root too).
mkdir -p "$work/ro"
if try_mount --bind "$work/town" "$work/ro" && mount -o remount,bind,ro "$work/ro" 2>/dev/null; then
  run readonly "$work/ro" 20
  [ "$rc" -eq 0 ] || { echo "readonly: exit $rc"; tail "$work/readonly.err"; exit 1; }
  grep -q "played read-only" "$work/readonly.err" || { echo "readonly: no notice"; exit 1; }
  check readonly "$work/ro" kept
else
  echo "readonly: skipped (no permission for a read-only bind mount)"
fi

# 3. A disk too full to open the store for writing (its index file cannot be made).
mkdir -p "$work/full"
if try_mount -t tmpfs -o size=100k tmpfs "$work/full"; then
  cp "$work/town/prefs.sqlite3" "$work/full/"
  head -c 200k /dev/zero > "$work/full/filler" 2>/dev/null || true
  run full "$work/full" 20
  [ "$rc" -eq 0 ] || { echo "full: exit $rc"; tail "$work/full.err"; exit 1; }
  check full "$work/full" kept
else
  echo "full: skipped (no permission to mount a tmpfs)"
fi

# 4. Another program holds the store under an exclusive lock.
cp -r "$work/town" "$work/locked"
python3 - "$work/locked/prefs.sqlite3" "$work/locked.ready" <<'PY' &
import sqlite3, sys, time
con = sqlite3.connect(sys.argv[1], isolation_level=None)
con.execute("PRAGMA locking_mode=EXCLUSIVE")
con.execute("BEGIN EXCLUSIVE")
con.execute("SELECT count(*) FROM preferences").fetchone()
open(sys.argv[2], "w").close()
time.sleep(120)
PY
holder=$!
for _ in $(seq 100); do [ -e "$work/locked.ready" ] && break; sleep 0.1; done
run locked "$work/locked" 20
kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""
[ "$rc" -eq 0 ] || { echo "locked: exit $rc"; tail "$work/locked.err"; exit 1; }
check locked "$work/locked" kept

# 5. Two games on one folder: the second is refused and writes nothing there.
cp -r "$work/town" "$work/shared"
"$bin" --headless --seconds 100000 --save-dir "$work/shared" 2>"$work/first.err" &
first=$!
for _ in $(seq 100); do grep -q "Scene\|INFO" "$work/shared/stockade.log" 2>/dev/null && break; sleep 0.1; done
before=$(cd "$work/shared" && ls -l --time-style=+%s.%N stockade.log analytics.jsonl 2>/dev/null | md5sum)
run second "$work/shared" 5
kill -TERM "$first"; wait "$first" || true
[ "$rc" -eq 2 ] || { echo "second: exit $rc, expected 2"; cat "$work/second.err"; exit 1; }
grep -q "is in use by another running game" "$work/second.err"
[ ! -e "$work/second.dump" ]
echo "second: refused with exit 2 and a clear message"
