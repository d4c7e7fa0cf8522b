#!/usr/bin/env bash
# A headless run loads neither SDL nor SDL_mixer (nor what they bring: codecs, X11, Wayland,
# PulseAudio): they are opened when a window or a sound card is first asked for. Checked
# through the dynamic loader's own trace of the files it opens. Skipped for a build that
# links SDL directly.
# Usage: headless_no_desktop_libraries.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
bin="$1"
if readelf -d "$bin" | grep -q 'NEEDED.*libSDL2'; then
  echo "this build links SDL at start: skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$bin" --headless --save-dir "$work/save" \
  --utc 2026-01-01T00:00:00Z --seed 7 --seconds 0.1 --dump-state "$work/dump.json" 2>"$work/err"
grep -q '"Level_1"' "$work/dump.json" || { echo "Level_1 was not loaded"; cat "$work/err"; exit 1; }
opened="$(cat "$work"/ld.* | grep -o 'file=[^ ]*' | sort -u)"
if [ -z "$opened" ]; then
  echo "the loader's trace is empty"
  exit 1
fi
if grep -E 'file=lib(SDL2|modplug|fluidsynth|pulse|X11|wayland|asound)' <<<"$opened"; then
  echo "a headless run loaded desktop libraries"
  exit 1
fi
echo "ok: $(wc -l <<<"$opened") libraries, none of the desktop ones"
