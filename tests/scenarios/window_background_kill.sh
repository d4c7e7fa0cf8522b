#!/usr/bin/env bash
# A phone ends apps in the background without a word. A game in a window is minimised for
# real (the window's state says hidden, as a window manager would set it, and SDL reports
# the minimise): the wave countdown stops in the store, and comes back to life when the
# window is restored. Minimised again, the game is killed with SIGKILL. The next start, ten
# minutes after the stored last visit, pays ten minutes of offline income to the currencies,
# as much as the formula gives for the stored workers. Skipped without xvfb-run, xprop and
# xwininfo, or without GL.
# Usage: window_background_kill.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
src="$2"
for tool in xvfb-run xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found: skipped"
    exit 0
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
save="$work/save"
python3 "$src/tools/prepare_save.py" "$save" TutorGameDone=bool:1 TimelineEnd=bool:1 \
  lvl1_agents=int:4 1_farm_stage=int:1 1_farm_citizens=int:2 1_sawmill_stage=int:1 \
  1_sawmill_citizens=int:2 TTLW_1=float:900 >/dev/null

cat >"$work/session.sh" <<'SH'
set -euo pipefail
bin="$1" save="$2" work="$3"
SDL_AUDIODRIVER=dummy "$bin" --utc 2026-01-01T00:00:00Z --seed 5 --size 640x360 \
  --save-dir "$save" --trace-writes "$work/writes.txt" 2>"$work/window.err" &
game=$!
# The running game holds its store (others are refused), so while it runs its writes are
# read from its journal of writes; the store is read once the game is dead.
stored() { sqlite3 "$save/prefs.sqlite3" "SELECT value FROM preferences WHERE key='$1'"; }
written() { { grep "^B $1 " "$work/writes.txt" || true; } | tail -n 1; }  # the last value set
until_seen() {  # TEXT [COUNT]: waits up to 60 s for COUNT (default 1) such log lines
  for _ in $(seq 600); do
    [ "$(grep -c "$1" "$work/window.err" 2>/dev/null)" -ge "${2:-1}" ] && return 0
    kill -0 "$game" 2>/dev/null || { echo "the game ended early"; cat "$work/window.err"; exit 1; }
    sleep 0.1
  done
  echo "never saw: $1"; cat "$work/window.err"; kill -9 "$game"; exit 1
}
until_seen "Drawing with\|no window could be opened"
if grep -q "no window could be opened" "$work/window.err"; then echo skipped >"$work/skipped"; kill "$game"; exit 0; fi
until_seen "INFO Start: 1"
sleep 2
wid=$(xwininfo -root -tree | awk '/"Stockade"/ {print $1; exit}')
[ -n "$wid" ] || { echo "no Stockade window"; kill -9 "$game"; exit 1; }
hide() { xprop -id "$wid" -f _NET_WM_STATE 32a -set _NET_WM_STATE "$1"; }
# Minimised: the countdown, stored every frame while it runs, stands still.
hide _NET_WM_STATE_HIDDEN
until_seen "The game went to the background"
before=$(written TTLW_1)
sleep 1.5
[ "$(written TTLW_1)" = "$before" ] || { echo "the countdown ran in the background"; kill -9 "$game"; exit 1; }
# Restored: it runs again.
hide _NET_WM_STATE_FOCUSED
until_seen "came back from the background"
sleep 1.5
[ "$(written TTLW_1)" != "$before" ] || { echo "the countdown did not resume"; kill -9 "$game"; exit 1; }
# Minimised again and killed there.
hide _NET_WM_STATE_HIDDEN
until_seen "The game went to the background" 2
sleep 0.5
kill -9 "$game"
wait "$game" 2>/dev/null || true
stored LV_1 >"$work/visit"
stored TTLW_1 >"$work/countdown"
SH
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/session.sh" "$bin" "$save" "$work"
if [ -e "$work/skipped" ]; then
  echo "no GL window on this display: skipped"
  exit 0
fi

# The next start, ten minutes after the stored visit.
restart=$(python3 - "$(cat "$work/visit")" <<'PY'
import datetime, sys
visit = datetime.datetime.strptime(sys.argv[1], "%m/%d/%Y %H:%M:%S")
print((visit + datetime.timedelta(minutes=10)).strftime("%Y-%m-%dT%H:%M:%SZ"))
PY
)
python3 - "$save/prefs.sqlite3" >"$work/before.json" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(json.dumps(dict(db.execute("SELECT key, value FROM preferences"))))
PY
"$bin" --headless --utc "$restart" --seed 5 --seconds 0.05 --save-dir "$save" \
  --dump-state "$work/next.json" 2>"$work/next.err" || { cat "$work/next.err"; exit 1; }
grep -q "INFO Minutes from last play: 10$" "$work/next.err" || { cat "$work/next.err"; exit 1; }
python3 - "$work/before.json" "$work/next.json" "$(cat "$work/countdown")" <<'PY'
import json, struct, sys
before, dump = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
# What ten minutes pay: half of 60 / incomeTime visits a minute at the stage's income, per
# worker, summed per currency in single precision and then cut to whole units.
sums = {}
for b in dump["buildings"]:
    amount = f32(60.0 / b["incomeTime"])
    for factor in (10.0, b["addIncomeTotal"], float(b["citizensCount"]), 0.5):
        amount = f32(amount * f32(factor))
    sums[b["incomeCurrency"]] = f32(sums.get(b["incomeCurrency"], 0.0) + amount)
paid = {c: int(s) for c, s in sums.items() if s >= 1}
assert paid, f"the stored workers earn nothing: {sums}"
for currency, whole in paid.items():
    got = dump["currencies"][currency]
    had = float(before.get(currency, 0))
    assert abs(got - (had + whole)) < 1e-3, (currency, had, whole, got)
# The countdown starts where the killed game left it.
assert abs(dump["level"]["timeToLargeWave"] - float(sys.argv[3])) < 0.1, dump["level"]
print("the kill in the background lost nothing; the next start paid", paid)
PY
