#!/usr/bin/env bash
# "background 600" in a script: ten minutes away between two frames. The wave countdown and
# the day clock end where a run without the trip ends them (game time stood still), the
# level's last visit is stored at the moment the game went away and again when it came back
# ten minutes later on the UTC clock, and nothing is paid for the trip. Headless, and in a
# window (where the trip goes through SDL's background events) when there is a display.
# Usage: background_pause.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'wait 3\nquit\n' >"$work/stay.txt"
printf 'wait 3\nbackground 600\nquit\n' >"$work/away.txt"
run() {  # NAME SCRIPT headless|window
  local name="$1" script="$2" prefix=(env) mode=(--headless)
  if [ "$3" = window ]; then
    prefix=(env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24")
    mode=()
  fi
  python3 "$src/tools/prepare_save.py" "$work/$name" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    lvl1_agents=int:3 1_farm_stage=int:1 1_farm_citizens=int:2 TTLW_1=float:900 \
    Food=float:5 >/dev/null
  "${prefix[@]}" "$bin" "${mode[@]}" --utc 2026-01-01T00:00:00Z --seed 5 --size 640x360 \
    --script "$work/$script.txt" --save-dir "$work/$name" --trace-writes "$work/$name.journal" \
    --dump-state "$work/$name.json" 2>"$work/$name.err" || { cat "$work/$name.err"; exit 1; }
}

run stay stay headless
run away away headless
names="stay away"
# The GL driver's own allocations are not ours to check under the sanitizers.
if grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  echo "a sanitizer build: the window run is skipped"
elif command -v xvfb-run >/dev/null; then
  run window away window
  if grep -q "no window could be opened" "$work/window.err"; then
    echo "no GL window on this display: the window run is skipped"
  else
    names="$names window"
  fi
fi

python3 - "$work" $names <<'PY'
import json, sqlite3, sys
work, names = sys.argv[1], sys.argv[2:]

def state(name):
    dump = json.load(open(f"{work}/{name}.json"))
    visits = [line.rstrip("\n").split(" ", 3)[3].replace("\\s", " ")
              for line in open(f"{work}/{name}.journal") if line.startswith("B LV_1 ")]
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    rows = dict(db.execute("SELECT key, value FROM preferences"))
    log = open(f"{work}/{name}.err").read()
    return dump, visits, rows, log

stay, _, stay_rows, _ = state("stay")
for name in names[1:]:
    dump, visits, rows, log = state(name)
    # Game time stood still: the same frames, countdown and day clock as without the trip.
    assert dump["frame"] == stay["frame"], (name, dump["frame"], stay["frame"])
    assert dump["level"]["timeToLargeWave"] == stay["level"]["timeToLargeWave"], (
        name, dump["level"]["timeToLargeWave"], stay["level"]["timeToLargeWave"])
    assert dump["level"]["timeToLargeWave"] < 900
    assert dump["day"] == stay["day"], (name, dump["day"], stay["day"])
    # The visit was stored when the game went away (3 s in) and when it came back.
    assert "01/01/2026 00:00:03" in visits and visits[-1] == "01/01/2026 00:10:03", (name, visits)
    assert rows["LV_1"] == "01/01/2026 00:10:03", (name, rows["LV_1"])
    assert "INFO The game went to the background" in log, name
    assert "INFO The game came back from the background after 600 s" in log, name
    assert "Minutes from last play" not in log, name
    assert rows["Food"] == stay_rows["Food"], (name, rows["Food"], stay_rows["Food"])
print("ten minutes in the background moved neither the wave countdown nor the day clock:",
      " ".join(names[1:]))
PY
