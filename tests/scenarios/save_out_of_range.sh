#!/usr/bin/env bash
# Saves holding each stored value out of its range (an edited save, another version's): the
# game names the key in one error line, plays on with the value kept to its range, with
# bounded memory and a bounded log, and ends normally.
# Usage: save_out_of_range.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
done_tutorial=(TutorGameDone=bool:1 TimelineEnd=bool:1)
max=2147483647
# name | the key named in the log | rows
cases=(
  "agents|lvl1_agents|lvl1_agents=int:$max"
  "citizens|1_farm_citizens|1_farm_citizens=int:$max"
  "citizens-slots|1_farm_citizens|1_farm_stage=int:1 1_farm_citizens=int:1000 LV_1=visit:2025-12-31T23:00:00Z"
  "stage-max|1_farm_stage|1_farm_stage=int:$max"
  "stage-negative|1_farm_stage|1_farm_stage=int:-5"
  "upgrade|1_farm_upgrade_1_0|1_farm_stage=int:1 1_farm_upgrade_1_0=int:$max"
  "level|Level|Level=int:$max"
  "levels-passed|LevelsPassed|LevelsPassed=int:$max"
  "balance-negative|Food|Food=float:-100"
  "balance-huge|Wood|Wood=float:1e30"
  "wall-health|wall_1_0_hp|1_palisade_stage=int:1 wall_1_0_hp=float:1e30"
  "countdown|TTLW_1|TTLW_1=float:1e9"
  "countdown-negative|TTLW_1|TTLW_1=float:-3"
  "construction-end|1_farm_time|1_farm_time=datetime:2099-01-01T00:00:00Z"
  "volume|MusicVolume|MusicVolume=float:1e9"
)
# A sanitized build keeps shadow memory and freed blocks in quarantine: its bound is wider,
# still far below what an unbounded stored count reaches in the run.
rss_bound=200000
if grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then rss_bound=600000; fi
for entry in "${cases[@]}"; do
  IFS='|' read -r name key rows <<<"$entry"
  dir="$work/$name"
  # shellcheck disable=SC2086
  python3 "$src/tools/prepare_save.py" "$dir" "${done_tutorial[@]}" $rows >/dev/null
  set +e
  /usr/bin/time -f "%M" -o "$dir/rss" timeout 120 "$bin" --headless --seconds 10 \
    --utc 2026-01-01T00:00:00Z --seed 5 --save-dir "$dir" --dump-state "$dir/dump.json" \
    2>"$dir/err.txt"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || { echo "$name: exit $rc"; tail -n 5 "$dir/err.txt"; exit 1; }
  grep -q "Stored value of \"$key\" is .*, outside .*; using " "$dir/err.txt" ||
    { echo "$name: no error line names $key"; grep ERROR "$dir/err.txt" | head -n 5; exit 1; }
  rss=$(tail -n 1 "$dir/rss")
  log=$(stat -c %s "$dir/stockade.log")
  [ "$rss" -lt "$rss_bound" ] || { echo "$name: resident memory $rss kB"; exit 1; }
  [ "$log" -lt 100000 ] || { echo "$name: a log of $log bytes"; exit 1; }
  echo "$name: $key named and kept to its range; $rss kB resident, a log of $log bytes"
done
# Workers beyond the farm's slots are paid no offline income: an hour away at stage 1 pays
# for at most the slots the stage has.
python3 - "$work/citizens-slots/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
farm = next(b for b in d["buildings"] if b["slsName"] == "farm")
assert farm["citizensCount"] <= farm["maxCitizens"], farm
print(f"citizens-slots: the farm keeps {farm['citizensCount']} of its {farm['maxCitizens']} slots")
PY
