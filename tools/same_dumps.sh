#!/usr/bin/env bash
# same_dumps.sh BIN_A BIN_B [SOURCE_DIR] : plays five scripted runs with both programs and
# fails unless every state dump and every log they write is byte for byte the same.
# The runs: the tutorial script on a new save, a zombie wave on prepared saves
# (tests/scenarios/wave_prepared_save.sh), the level panels played through
# (tests/scenarios/panels_playthrough.sh), offline income on prepared saves
# (tests/scenarios/level_prepared_save.sh) and an hour of built-in play
# (tests/reliability/long_play.py). A change that should change no behaviour (a move, a
# split, a new layer) is checked with it. Logs are compared without the memory figures the
# built-in player reports and without the runs' temporary folder names.
set -euo pipefail
a="$(realpath "$1")"
b="$(realpath "$2")"
src="$(realpath "${3:-$(dirname "$0")/..}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A stand-in for the program: runs it, and keeps a numbered copy of the dump and of the log
# of each run, so a scenario script's own runs are compared without changing the script.
wrapper() {
  local real="$1" keep="$2"
  mkdir -p "$keep"
  cat >"$keep.sh" <<WRAP
#!/usr/bin/env bash
dump=""
prev=""
for arg in "\$@"; do
  if [ "\$prev" = "--dump-state" ]; then dump="\$arg"; fi
  prev="\$arg"
done
n=\$(printf %04d "\$(ls "$keep" | grep -c log || true)")
set +e
"$real" "\$@" 2>"$keep/\$n.log"
code=\$?
set -e
cat "$keep/\$n.log" >&2
if [ -n "\$dump" ] && [ -f "\$dump" ]; then cp "\$dump" "$keep/\$n.json"; fi
exit \$code
WRAP
  chmod +x "$keep.sh"
}

play() {
  local side="$1" real="$2" out="$work/$1"
  mkdir -p "$out"
  for scenario in wave_prepared_save panels_playthrough level_prepared_save; do
    wrapper "$real" "$out/$scenario"
    if ! bash "$src/tests/scenarios/$scenario.sh" "$out/$scenario.sh" "$src" >"$out/$scenario.out" 2>&1; then
      echo "$side: $scenario failed:" >&2
      tail -n 20 "$out/$scenario.out" >&2
      return 1
    fi
  done
  wrapper "$real" "$out/tutorial"
  mkdir -p "$out/tutorial.save"
  "$out/tutorial.sh" --headless --utc 2026-01-01T00:00:00Z --save-dir "$out/tutorial.save" --seed 3 \
    --script "$src/data/scripts/tutorial.txt" --dump-state "$out/tutorial.save/dump.json" 2>/dev/null
  wrapper "$real" "$out/autoplay"
  if ! python3 "$src/tests/reliability/long_play.py" "$out/autoplay.sh" --hours 1 \
    --keep "$out/autoplay.run" >"$out/autoplay.out" 2>&1; then
    echo "$side: an hour of autoplay failed:" >&2
    tail -n 20 "$out/autoplay.out" >&2
    return 1
  fi
  rm -rf "$out"/*.out "$out"/*.sh "$out"/*.save "$out"/*.run
  for log in "$out"/*/*.log; do
    sed -i -E -e 's/resident memory [0-9]+ kB, heap in use [0-9]+ kB//' \
      -e "s#$work/$side#WORK#g" -e 's#/tmp/tmp\.[A-Za-z0-9]+#TMP#g' "$log"
  done
}

play A "$a" &
pa=$!
play B "$b" &
pb=$!
wait $pa
wait $pb

dumps=$(find "$work/A" -name '*.json' | wc -l)
logs=$(find "$work/A" -name '*.log' | wc -l)
if diff -r "$work/A" "$work/B" >"$work/diff.txt"; then
  echo "same: $dumps dumps and $logs logs, byte for byte"
else
  echo "DIFFERENT:" >&2
  head -n 40 "$work/diff.txt" >&2
  exit 1
fi
