#!/usr/bin/env bash
# The layer check on copies of the tree: it passes on the tree as it is, and fails, naming
# the file, on an include that runs upward from a test or from the rules into a view, on an
# include into a folder no layer declares, on a cycle in the declared layers, and on a
# pending upward include that is gone but still listed.
# Usage: layer_check.sh STOCKADE_BINARY SOURCE_DIR
set -euo pipefail
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools"
  cp -r "$src/src" "$src/tests" "$src/CMakeLists.txt" "$work/tree/"
  [ -d "$src/bench" ] && cp -r "$src/bench" "$work/tree/"
  cp "$src/tools/check_layers.py" "$work/tree/tools/"
  [ -f "$src/tools/layers_pending.txt" ] && cp "$src/tools/layers_pending.txt" "$work/tree/tools/"
  return 0
}
check() { python3 "$work/tree/tools/check_layers.py" "$work/tree" >"$work/out.txt" 2>&1; }
fails_with() {
  if check; then
    echo "the layer check passed but should have failed on: $1" >&2
    exit 1
  fi
  if ! grep -qF -- "$1" "$work/out.txt"; then
    echo "the layer check failed without naming \"$1\":" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
}

fresh
check || { cat "$work/out.txt" >&2; exit 1; }

# A test of the money rules that reaches up into a screen panel.
fresh
sed -i '1i #include "ui/screen/GameUI.h"' "$work/tree/tests/economy/PriceTest.cpp"
fails_with 'tests/economy/PriceTest.cpp:1: includes "ui/screen/GameUI.h"'

# The rules reaching into a view.
fresh
sed -i '1i #include "ui/world/HealthUI.h"' "$work/tree/src/economy/Economic.cpp"
fails_with 'src/economy/Economic.cpp:1: includes "ui/world/HealthUI.h"'

# The engine reaching into the game.
fresh
sed -i '1i #include "core/MainScript.h"' "$work/tree/src/platform/core/Time.cpp"
fails_with 'src/platform/core/Time.cpp:1: includes "core/MainScript.h"'

# A folder of code that no layer declares.
fresh
mkdir -p "$work/tree/src/stray"
echo '#include "core/MainScript.h"' >"$work/tree/src/stray/Stray.cpp"
fails_with 'src/stray/Stray.cpp: in no declared layer'

# A cycle in the declared order.
fresh
sed -i 's|^stockade_layer(core DEPENDS |stockade_layer(core DEPENDS economy |' "$work/tree/CMakeLists.txt"
fails_with 'the declared layers form a cycle'

# A pending upward include that was taken out but is still listed.
fresh
if [ -f "$work/tree/tools/layers_pending.txt" ] && grep -q '^src/' "$work/tree/tools/layers_pending.txt"; then
  read -r file include < <(grep '^src/' "$work/tree/tools/layers_pending.txt" | head -n 1)
  sed -i "\|#include \"$include\"|d" "$work/tree/$file"
  fails_with "$file $include: listed in tools/layers_pending.txt but no longer there"
fi
echo "layer check: passes on the tree, fails on each planted fault"
