#!/usr/bin/env bash
# The built-in player plays the first town for an hour of game time (two waves): the run
# ends normally, logs no error, and its resident memory stays within 10 % (not in a sanitizer
# build, whose quarantine grows it). In a checking
# build (asan, checks) every invariant is checked on every frame as well. Sanitizer builds
# play a shorter stretch, which still holds a wave. tests/reliability/long_play.py --hours 24
# is the full run.
# Usage: long_play.sh STOCKADE_BINARY SOURCE_DIR [HOURS]
set -euo pipefail
bin="$1"
src="$2"
hours="${3:-}"
memory=()
if grep -q 'libasan\|libubsan' <<<"$(ldd "$bin" 2>/dev/null || true)"; then
  # The sanitizer's quarantine grows the resident memory; LeakSanitizer checks leaks instead.
  memory=(--no-memory-check)
  [ -n "$hours" ] || hours=0.15
fi
[ -n "$hours" ] || hours=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$src/tests/reliability/long_play.py" "$bin" --hours "$hours" --keep "$work/run" "${memory[@]}"
