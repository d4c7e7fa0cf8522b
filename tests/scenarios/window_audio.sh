#!/usr/bin/env bash
# Sound reaches the sound card: through SDL's disk audio driver a window run that opens a
# building panel writes audible samples (music off, so what is heard is the panel's sound),
# and the same run with sound switched off in the settings as well writes only silence. Skipped where there is no xvfb-run or no GL.
# Usage: window_audio.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'wait 0.5\ntap-object Farm\nwait 1\n' >"$work/script.txt"

# NAME MUSIC SOUND: one run with the settings switches as given; prints the loudest sample.
run() {
  mkdir -p "$work/$1"
  python3 - "$work/$1/prefs.sqlite3" "$2" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int','float','string')), value)")
db.executemany("INSERT INTO preferences VALUES (?, ?, ?)", [
    ("TutorGameDone", "int", 1), ("TimelineEnd", "int", 1), ("1_farm_stage", "int", 1),
    ("MusicActive", "int", int(sys.argv[2])), ("SoundActive", "int", int(sys.argv[3]))])
db.commit()
PY
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --utc 2026-01-01T00:00:00Z --seed 3 --size 640x360 --seconds 2 \
    --script "$work/script.txt" --save-dir "$work/$1" --dump-state "$work/$1.json" \
    2>"$work/$1.err" || { cat "$work/$1.err"; exit 1; }
  if grep -q "no window could be opened" "$work/$1.err"; then
    echo "no GL window on this display: skipped"
    exit 0
  fi
  if grep -q "No sound device" "$work/$1.err"; then
    echo "SDL has no disk audio driver here: skipped"
    exit 0
  fi
  python3 - "$work/$1.raw" "$work/$1.json" <<'PY'
import json, struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
assert len(samples) > 44100, f"only {len(samples)} samples written"  # the device ran
assert json.load(open(sys.argv[2]))["panels"]["building"] == "farm"  # the menu sound's cue
print(max(map(abs, samples)))
PY
}

sound_only=$(run sound 0 1)
silenced=$(run silenced 0 0)
echo "loudest sample: sound on $sound_only, sound and music off $silenced"
test "$sound_only" -gt 1000
test "$silenced" -eq 0
