#!/usr/bin/env bash
# fuzz.sh [SECONDS] : builds the scene-file fuzzer with clang and runs it from a seed corpus
# of the real scenes for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/tools/deps.sh"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTOCKADE_FUZZ=ON -DSTOCKADE_SANITIZE=ON -DSTOCKADE_DESKTOP=OFF -DSTOCKADE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j "$(nproc)" --target scene_fuzz
corpus="$build/corpus"
mkdir -p "$corpus"
find "$root/data/scenes" -name "*.json" -exec cp --backup=numbered {} "$corpus"/ \;
cp "$root"/tests/fuzz/regressions/* "$corpus"/
"$build/tests/fuzz/scene_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 25
