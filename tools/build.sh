#!/usr/bin/env bash
# build.sh [release|debug|asan|checks] : configures and builds into build/<kind>.
# STOCKADE_JOBS=N bounds the parallel jobs (default: every core).
# asan and checks builds check the game's invariants at the end of every frame.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
"$root/tools/deps.sh"
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)   args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  asan)    args=(-DCMAKE_BUILD_TYPE=Debug -DSTOCKADE_SANITIZE=ON -DSTOCKADE_DESKTOP=ON -DSTOCKADE_CHECKS=ON) ;;
  checks)  args=(-DCMAKE_BUILD_TYPE=Release -DSTOCKADE_CHECKS=ON) ;;
  *) echo "unknown build kind: $kind (release, debug, asan, checks)" >&2; exit 2 ;;
esac
if [ -n "${CI:-}" ]; then args+=(-DSTOCKADE_WERROR=ON); fi
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${args[@]}" ${STOCKADE_CMAKE_ARGS:-} >/dev/null
cmake --build "$root/build/$kind" -j "${STOCKADE_JOBS:-$(nproc)}"
