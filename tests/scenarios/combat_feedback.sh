#!/usr/bin/env bash
# A wave is heard from both sides: in a town without walls whose six citizens fight the
# zombies, the citizens' blows or shots, the zombies' blows, growls and deaths, and each
# fallen citizen's cry reach a sound source (counted by who played them in the state dump).
# With the sound switched off the fight goes the same: it does not hang on what is heard,
# since the picks of the clips have their own random stream.
# Usage: combat_feedback.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One-second day times, so that the wave does not wait for a whole day.
cp -r "$src/data" "$work/data"
python3 "$src/tools/day_lengths.py" "$work/data/scenes/Level_1.json" 1
# Six citizens, two of them at work, in a town without walls, a wave due in 5 s.
run() {  # NAME SOUND
  python3 "$src/tools/prepare_save.py" "$work/$1" TutorGameDone=bool:1 TimelineEnd=bool:1 \
    TTLW_1=float:5 lvl1_agents=int:6 "SoundActive=int:$2" 1_farm_stage=int:1 \
    1_farm_citizens=int:1 1_sawmill_stage=int:1 1_sawmill_citizens=int:1
  "$bin" --headless --data-dir "$work/data" --save-dir "$work/$1" --utc 2026-01-01T00:00:00Z \
    --seed 6 --seconds 120 --dump-state "$work/$1.json" \
    --sample "$work/$1.jsonl" --sample-every 1 2>"$work/$1.log" ||
    { tail -n 30 "$work/$1.log"; exit 1; }
}
run heard 1
run silent 0
python3 - "$work/heard.json" "$work/silent.json" "$work/heard.jsonl" <<'PY'
import json, sys
heard, silent = (json.load(open(p)) for p in sys.argv[1:3])
dead = [json.loads(line) for line in open(sys.argv[3])][-1]["dead"]
sounds = heard.get("combatSounds", {})
citizen, zombie = sounds.get("citizen", {}), sounds.get("zombie", {})
assert citizen.get("MeleeHit", 0) + citizen.get("Shoot", 0) >= 3, sounds
for name in ("MeleeHit", "ZombieArrr", "ZombieDie"):
    assert zombie.get(name, 0) >= 1, (name, sounds)
assert heard["enemies"]["killedTotal"] >= 1, heard["enemies"]
assert citizen.get("CitizenDie", 0) == dead, (dead, sounds)
assert dead >= 1, "nobody fell: the cry of a fallen citizen was not tried"
# Switching the sound off changes what is heard, not how the fight goes.
for key in ("killedTotal", "spawnedTotal"):
    assert heard["enemies"][key] == silent["enemies"][key], (key, heard["enemies"], silent["enemies"])
assert heard["citizens"]["alive"] == silent["citizens"]["alive"]
print(f"citizens: {citizen}; zombies: {zombie}; {dead} citizens fell")
PY
