#!/usr/bin/env bash
# Sound reaches the sound card, each kind through its own switch: through SDL's disk audio
# driver, a window run with the music on and sound off is audible (the music starts and plays
# on the music group); with the music off and sound on, a run that opens a building panel is
# audible while the same run without the tap writes only silence (so what is heard is the
# panel's sound, not the music); and with both off the panel's run is silent.
# Skipped where there is no xvfb-run or no GL.
# Usage: window_audio.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'wait 0.5\ntap-object Farm\nwait 1\n' >"$work/tap.txt"
printf 'wait 1.5\n' >"$work/still.txt"

# NAME MUSIC SOUND SCRIPT: one run with the settings switches as given; prints the loudest
# sample.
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
    --script "$work/$4.txt" --save-dir "$work/$1" --dump-state "$work/$1.json" \
    2>"$work/$1.err" || { cat "$work/$1.err"; exit 1; }
  if grep -q "no window could be opened" "$work/$1.err"; then
    echo "no GL window on this display: skipped"
    exit 0
  fi
  if grep -q "No sound device" "$work/$1.err"; then
    echo "SDL has no disk audio driver here: skipped"
    exit 0
  fi
  python3 - "$work/$1.raw" "$work/$1.json" "$4" <<'PY'
import json, struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
assert len(samples) > 44100, f"only {len(samples)} samples written"  # the device ran
opened = json.load(open(sys.argv[2]))["panels"]["building"]
assert opened == ("farm" if sys.argv[3] == "tap" else None), opened  # the menu sound's cue
print(max(map(abs, samples)))
PY
}

music_only=$(run music 1 0 still)
panel_sound=$(run sound 0 1 tap)
no_panel=$(run quiet 0 1 still)
silenced=$(run silenced 0 0 tap)
echo "loudest sample: music only $music_only, panel with sound on $panel_sound," \
  "sound on without a panel $no_panel, panel with sound and music off $silenced"
test "$music_only" -gt 1000
test "$panel_sound" -gt 1000
test "$no_panel" -eq 0
test "$silenced" -eq 0
