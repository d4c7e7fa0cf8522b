#!/usr/bin/env bash
# screens.sh STOCKADE_BINARY [OUT_DIR] : makes the screenshots of docs/screens from the game
# itself, in windows on a virtual display (xvfb-run). Each shot starts from a prepared save
# with the tutorial done (or a new player's empty save) and a scripted few seconds of play.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$1"
out="${2:-$root/docs/screens}"
command -v xvfb-run >/dev/null || { echo "screens.sh needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A returning player: every building at its first stage, six citizens, standing walls.
returning=(TutorGameDone=bool:1 TimelineEnd=bool:1 lvl1_agents=int:6)
for b in farm sawmill mine bakery hunters smithy palisade townhall; do
  returning+=("1_${b}_stage=int:1")
done
for i in $(seq 0 31); do returning+=("wall_1_${i}_hp=float:1200"); done

# A copy of the data whose day times last the given seconds, for waves and nights on cue.
short_days() {
  cp -r "$root/data" "$1"
  python3 "$root/tools/day_lengths.py" "$1/scenes/Level_1.json" "$2"
}
short_days "$work/nights" 1,1,1,60
short_days "$work/days" 1,1,1,1

shot() {  # NAME SIZE SECONDS DATA_DIR SCRIPT [SAVE ROWS... | NEW]
  local name="$1" size="$2" seconds="$3" data="$4" script="$5"
  shift 5
  mkdir -p "$work/$name"
  if [ "${1:-}" != NEW ]; then
    python3 "$root/tools/prepare_save.py" "$work/$name" "$@" >/dev/null
  fi
  printf "$script" >"$work/$name.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1400x1400x24" \
    "$bin" --data-dir "$data" --utc 2026-01-01T00:00:00Z --seed 5 --size "$size" \
    --seconds "$seconds" --script "$work/$name.txt" --save-dir "$work/$name" \
    --screenshot "$out/$name.png" 2>"$work/$name.err" || { cat "$work/$name.err" >&2; exit 1; }
  echo "$out/$name.png"
}

# The level's end, four seconds away: every building at its second stage, the town hall's last
# construction ending.
ending=(TutorGameDone=bool:1 TimelineEnd=bool:1 Food=float:100)
for b in farm sawmill mine bakery hunters smithy palisade; do ending+=("1_${b}_stage=int:2"); done
ending+=(1_townhall_stage=int:2 1_townhall_time=datetime:2026-01-01T00:00:04Z)
for i in $(seq 0 31); do ending+=("wall_1_${i}_hp=float:1200"); done
# Back after three days away, with a worker at the farm and one at the sawmill.
away=("${returning[@]}" 1_farm_citizens=int:1 1_sawmill_citizens=int:1 LV_1=visit:2025-12-29T00:00:00Z)

shot town-1280x720 1280x720 3 "$root/data" 'wait 3\n' "${returning[@]}"
shot tutorial-720x1280 720x1280 7 "$root/data" 'wait 7\n' NEW
shot panel-720x1280 720x1280 4 "$root/data" 'wait 1\ntap-object Farm\nwait 2.5\n' "${returning[@]}"
shot wave-1280x720 1280x720 15 "$work/days" 'wait 15\n' "${returning[@]}" TTLW_1=float:5
shot map-854x480 854x480 4 "$root/data" 'wait 1\nclick mapBtn\nwait 2.5\n' "${returning[@]}"
shot chain-1280x720 1280x720 4 "$root/data" 'wait 1\nclick productionBtn\nwait 2.5\n' "${returning[@]}"
shot chain-854x480 854x480 4 "$root/data" 'wait 1\nclick productionBtn\nwait 2.5\n' "${returning[@]}"
shot overview-854x480 854x480 4 "$root/data" 'wait 1\nclick showBtn\nwait 2.5\n' "${returning[@]}"
shot night-1280x720 1280x720 6 "$work/nights" 'wait 6\n' "${returning[@]}"
shot end-screen-854x480 854x480 8 "$root/data" 'wait 7.5\n' "${ending[@]}"
shot offline-income-720x1280 720x1280 4 "$root/data" 'wait 3\n' "${away[@]}"
shot hub-1280x720 1280x720 4 "$root/data" 'wait 1\nclick HubButton\nwait 2.5\n' "${returning[@]}"
shot tasks-720x1280 720x1280 4 "$root/data" 'wait 1\nclick ShowTasksBtn\nwait 2.5\n' "${returning[@]}"
