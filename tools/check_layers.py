#!/usr/bin/env python3
"""Holds every #include of src/, tests/ and bench/ to the layers declared in CMakeLists.txt.

Each folder of src/ is one layer, declared once in CMakeLists.txt as
    stockade_layer(FOLDER DEPENDS LOWER_FOLDER ...)
A file may include headers of its own folder and of the folders its folder depends on,
directly or through them; nothing else. So an include that runs upward, or sideways into a
folder that was never declared, fails. Tests are held to the layer of the folder they test
(tests/economy/... is held like src/economy, tests/ui/screen/... like src/ui/screen); their
shared helpers count as part of the layer of their folder. tests/level, the small level and
its fakes, stands at the layer of the game loop.
tests/support, the engine fixture every test may use, may include any of the engine; bench/, tests/fuzz and
tests/reliability stand at the top, like the program.

The declared graph itself must be acyclic and name only folders that exist, and every
folder of src/ holding code must be declared.

Usage: check_layers.py [SOURCE_DIR]   (exit 0 when every include keeps to the layers)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LAYER = re.compile(r"(?<![(\w])stockade_layer\(\s*([A-Za-z0-9_/]+)((?:\s+[A-Za-z0-9_/.]+)*)\s*\)", re.S)
CODE = (".h", ".hpp", ".cpp", ".cc")
# Test folders that mirror no single folder of src/.
TOP = "app"
ENGINE = "the engine"  # every layer of platform/ but the desktop back ends
TEST_FOLDERS = {"support": ENGINE, "level": "gameloop", "fuzz": TOP, "reliability": TOP, "sdl": "platform/sdl"}


def read_layers(root):
    text = open(os.path.join(root, "CMakeLists.txt")).read()
    text = re.sub(r"#[^\n]*", "", text)
    layers = {}
    for m in LAYER.finditer(text):
        args, key = {"DEPENDS": [], "TARGET": [], "EXCLUDE": []}, None
        for word in m.group(2).split():
            if word in args:
                key = word
            elif key is None:
                raise SystemExit(f"CMakeLists.txt: stockade_layer({m.group(1)} ...): {word} follows no keyword")
            else:
                args[key].append(word)
        if m.group(1) in layers:
            raise SystemExit(f"CMakeLists.txt: layer {m.group(1)} declared twice")
        layers[m.group(1)] = args["DEPENDS"]
    return layers


def closures(layers, errors):
    """Every layer with all it may include, itself included; reports cycles and unknown names."""
    done, result = set(), {}

    def visit(name, path):
        if name in result:
            return result[name]
        if name in path:
            errors.append("the declared layers form a cycle: " + " -> ".join(path[path.index(name):] + [name]))
            return {name}
        reach = {name}
        for dep in layers.get(name, []):
            if dep not in layers:
                errors.append(f"layer {name} depends on {dep}, which is not a declared layer")
                continue
            reach |= visit(dep, path + [name])
        result[name] = reach
        done.add(name)
        return reach

    for name in layers:
        visit(name, [])
    return result


def layer_of(folder, layers):
    """The declared layer a folder (relative to src/) belongs to: the longest declared prefix."""
    best = None
    for name in layers:
        if folder == name or folder.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def code_files(top):
    for base, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for f in sorted(files):
            if f.endswith(CODE):
                yield os.path.join(base, f)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    src, tests = os.path.join(root, "src"), os.path.join(root, "tests")
    layers = read_layers(root)
    errors = []
    reach = closures(layers, errors)
    reach[ENGINE] = {ENGINE}.union(*(r for n, r in reach.items() if n.startswith("platform/") and n != "platform/sdl"))
    for name in layers:
        if not os.path.isdir(os.path.join(src, name)):
            errors.append(f"layer {name} names no folder of src/")

    def source_layer(path):
        return layer_of(os.path.relpath(os.path.dirname(path), src), layers)

    def test_layer(path):
        folder = os.path.relpath(os.path.dirname(path), tests)
        first = folder.split("/")[0]
        if first in TEST_FOLDERS:
            return TEST_FOLDERS[first]
        if first == "platform":
            return layer_of(folder, layers)
        return layer_of(folder, layers)

    checked = 0
    faults = {}

    def check(path, own, search):
        nonlocal checked
        rel = os.path.relpath(path, root)
        if own is None:
            errors.append(f"{rel}: in no declared layer (declare its folder with stockade_layer in CMakeLists.txt)")
            return
        for number, line in enumerate(open(path, errors="replace"), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(1)
            target = None
            for base in [os.path.dirname(path)] + search:
                candidate = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    target = candidate
                    break
            if target is None:
                continue  # a generated or system header
            if target.startswith(src + os.sep):
                theirs = source_layer(target)
            elif target.startswith(os.path.join(tests, "support") + os.sep):
                continue  # the engine fixture every test may use
            elif target.startswith(tests + os.sep):
                theirs = test_layer(target)
            else:
                continue
            checked += 1
            if theirs is None or theirs not in reach.get(own, {own}):
                faults[f"{rel} {name}"] = (f"{rel}:{number}: includes \"{name}\" of layer {theirs}, "
                                           f"which layer {own} does not depend on")

    for path in code_files(src):
        check(path, source_layer(path), [src])
    for path in code_files(tests):
        check(path, test_layer(path), [tests, src])
    bench = os.path.join(root, "bench")
    if os.path.isdir(bench):
        for path in code_files(bench):
            check(path, TOP, [tests, src])

    # Includes that still run upward and are being taken out; the list may only shrink.
    pending_path = os.path.join(root, "tools", "layers_pending.txt")
    if os.path.isfile(pending_path):
        pending = {l.strip() for l in open(pending_path) if l.strip() and not l.startswith("#")}
        seen = {e for e in faults if e in pending}
        errors.extend(f"{e}: listed in tools/layers_pending.txt but no longer there; take it off the list"
                      for e in sorted(pending - seen))
        faults = {e: v for e, v in faults.items() if e not in pending}
        if seen:
            print(f"layers: {len(seen)} upward include(s) still pending in tools/layers_pending.txt")
    errors.extend(faults.values())
    for line in errors:
        print(line)
    if errors:
        print(f"{len(errors)} fault(s) in the layers (declared in CMakeLists.txt)")
        return 1
    print(f"layers: {len(layers)} declared, {checked} includes between files checked, none out of order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
