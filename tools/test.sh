#!/usr/bin/env bash
# test.sh [release|debug|asan|checks] : builds and runs every test.
# STOCKADE_JOBS=N bounds the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
# Under CI=true the formatting is checked first, as CI does, so a landing run catches it.
if [ "${CI:-}" = true ] && command -v clang-format >/dev/null; then
  "$root/tools/check_format.sh" >/dev/null
fi
"$root/tools/build.sh" "$kind"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
run=(ctest --test-dir "$root/build/$kind" -j "${STOCKADE_JOBS:-$(nproc)}" --output-on-failure --timeout 600)
# Window tests draw under a virtual display in release builds; the sanitizer build runs
# without one (the GL driver's own allocations are not ours to check).
if [ "$kind" = release ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
"${run[@]}"
