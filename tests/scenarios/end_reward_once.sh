#!/usr/bin/env bash
# The level's end reward is paid once, when the player closes the end screen: a town one
# construction short of the win reaches the end, the screen shows the reward unpaid; closing
# it adds 66 Food; a restart after that pays nothing and shows no end screen. A run that
# stops with the screen still open shows it again at the next start, and closing it there
# pays the reward, once too.
# Usage: end_reward_once.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fresh() { rm -rf "${work:?}/$1"; cp -r "$work/$2" "$work/$1"; }
run() {
  local dir="$work/$1" seconds="$2" script="$3"
  printf '%b' "$script" >"$dir/script.txt"
  if ! "$bin" --headless --save-dir "$dir" --utc 2026-01-01T00:00:00Z --seed 5 \
    --seconds "$seconds" --script "$dir/script.txt" --dump-state "$dir/dump.json" \
    2>"$dir/log.txt"; then
    echo "run in $dir failed; its log ends:" >&2
    tail -n 40 "$dir/log.txt" >&2
    return 1
  fi
}
# Every building standing, the town hall's last construction ending 4 seconds after start.
rows=(TutorGameDone=bool:1 TimelineEnd=bool:1 Food=float:100 Wood=float:0 Iron=float:0)
for b in farm sawmill mine bakery hunters smithy palisade; do rows+=("1_${b}_stage=int:2"); done
rows+=(1_townhall_stage=int:2 1_townhall_time=datetime:2026-01-01T00:00:04Z)
python3 "$src/tools/prepare_save.py" "$work/near" "${rows[@]}"

fresh open near
run open 8 'wait 7\n'                        # the end is reached; nobody closes the screen
fresh closed near
run closed 9 'wait 7\nclick End/Box/closeBtn\nwait 1\n'
fresh again closed
run again 4 'wait 3\n'                       # a restart after the close
fresh reopened open
run reopened 4 'wait 2\nclick End/Box/closeBtn\nwait 1\n'  # the screen is back; close it
fresh after reopened
run after 4 'wait 3\n'

python3 - "$work" <<'PY'
import json, sqlite3, sys
work = sys.argv[1]
def state(name):
    dump = json.load(open(f"{work}/{name}/dump.json"))
    db = sqlite3.connect(f"{work}/{name}/prefs.sqlite3")
    rows = dict((k, (t, v)) for k, t, v in db.execute("SELECT key, type, value FROM preferences"))
    return dump, rows

# No worker is stored, so no income moves the Food balance: it changes by the reward only.
dump, rows = state("open")
townhall = next(b for b in dump["buildings"] if b["slsName"] == "townhall")
assert townhall["stage"] == 3, townhall
assert dump["panels"]["end"] is True, dump["panels"]
assert dump["currencies"]["Food"] == 100, dump["currencies"]
assert rows["END_1"] == ("int", 1), rows.get("END_1")

for name in ("closed", "reopened"):
    dump, rows = state(name)
    assert dump["panels"]["end"] is False, (name, dump["panels"])
    assert dump["currencies"]["Food"] == 166, (name, dump["currencies"])
    assert rows["Food"] == ("float", 166.0), (name, rows["Food"])
    assert rows["END_1"] == ("int", 3), (name, rows.get("END_1"))
    # The reward's sound, once; the "+66" itself is held to in the unit tests.
    assert dump["panels"]["sounds"].get("SuccessInteraction") == 1, (name, dump["panels"]["sounds"])

for name in ("again", "after"):
    dump, rows = state(name)
    assert dump["panels"]["end"] is False, (name, dump["panels"])
    assert dump["currencies"]["Food"] == 166, (name, dump["currencies"])
    assert rows["END_1"] == ("int", 3), (name, rows.get("END_1"))
print("end reward paid once: Food 100 -> 166, and 166 after a restart")
PY
