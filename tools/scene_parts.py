#!/usr/bin/env python3
"""Scene files made of parts, for the tools that edit levels.

A scene file may stand for some of its objects by part entries: wherever it lists objects
("objects", "templates" or an object's "children"), an entry {"part": "Level_1/town.json"}
stands for the objects of that part file, in its place. A part file is {"objects": [...]}
(comment lines on top allowed) and may hold part entries itself. Part names are relative
to the folder of the scene file they belong to (data/scenes); a name that is absolute or
climbs out with ".." is refused, and no part is taken twice. The game composes a scene the
same way (src/platform/reflect/SceneFile.cpp), so a composed scene written out as one file
means exactly what its parts mean.

A tool loads the scene, edits the composed objects as if they stood in one file and saves:
only the files whose content changed are written (each through a temporary file), each
object back into the file it came from. An object the tool adds goes into the file of the
object before it in its list (or after it, when it comes first).

  scene_parts.py compose data/scenes/Level_1.json [-o ONE_FILE.json]
      the scene as one file (to stdout without -o)
  scene_parts.py split ONE_FILE.json data/scenes/Level_1.json
      takes the objects of a one-file copy of the scene (an edit made before the scene was
      split, say) into the scene's files, each object into the file that holds it now
"""
import argparse
import json
import os
import sys

WIDTH = 100  # a list or object that fits on a line of this width is written on one line
MAX_DEPTH = 8  # parts inside parts, at most


class PartError(Exception):
    pass


def check_part_name(name):
    """A part name stays inside the scene folder: relative, no '..', '.' or empty steps."""
    if not isinstance(name, str) or not name.endswith(".json") or len(name) <= 5:
        return "a part is named by a relative .json file name"
    if name.startswith("/") or "\\" in name or "\0" in name:
        return f"\"{name}\" must be relative to the scene folder"
    if any(step in ("", ".", "..") for step in name.split("/")):
        return f"\"{name}\" must stay inside the scene folder (no '..', '.' or empty steps)"
    return None


def read(path):
    """(comment lines on top, data) of a scene or part file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("{")
    if start < 0:
        raise PartError(f"{path}: holds no JSON object")
    try:
        return text[:start], json.loads(text[start:])
    except json.JSONDecodeError as e:
        raise PartError(f"{path}: not valid JSON for the tools: {e}") from None


def _one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _format(value, indent, lead):
    """value at `indent` spaces, `lead` characters already on its line."""
    if not isinstance(value, (dict, list)) or not value:
        return _one_line(value)
    line = _one_line(value)
    if lead + len(line) <= WIDTH:
        return line
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = _one_line(k) + ": "
            items.append(pad + key + _format(v, indent + 1, indent + 1 + len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _format(v, indent + 1, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def dump(header, data):
    """The text of a scene or part file: its comment lines, then the JSON, short lists and
    objects on one line."""
    return header + _format(data, 0, 0) + "\n"


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def _is_part(entry):
    return isinstance(entry, dict) and "part" in entry


class Scene:
    """A scene file and its parts, composed. `data` is the scene as one file would hold it."""

    def __init__(self, path):
        self.path = path
        self.folder = os.path.dirname(os.path.abspath(path))
        self.top = os.path.basename(path)
        self.files = {}     # file name -> (header, data as read, without its objects' lists)
        self.before = {}    # file name -> text of its content as read
        self.origin = {}    # id(object) -> file name
        self.origin_at = {}  # object path -> file name (objects a tool rebuilt keep their file)
        self.parts_in = {}  # list key -> part names whose entries stood in that list
        header, data = read(path)
        self.before[self.top] = dump(header, data)
        self.files[self.top] = (header, data)
        for key in ("objects", "templates"):
            if isinstance(data.get(key), list):
                data[key] = self._expand(data[key], self.top, key + ":", [self.top])
        self.data = data

    # -- composing ---------------------------------------------------------------------

    def _expand(self, items, file, where, chain):
        out = []
        for entry in items:
            if _is_part(entry):
                name = entry["part"]
                problem = check_part_name(name)
                if problem:
                    raise PartError(f"{file}: {problem}")
                if name in self.files:
                    raise PartError(f"{file}: \"{name}\" is already part of the scene")
                if len(chain) > MAX_DEPTH:
                    raise PartError(f"{file}: \"{name}\": parts nest more than {MAX_DEPTH} deep")
                header, data = read(os.path.join(self.folder, name))
                if not isinstance(data.get("objects"), list):
                    raise PartError(f"{name}: a part file holds {{\"objects\": [...]}}")
                self.before[name] = dump(header, data)
                self.files[name] = (header, data)
                self.parts_in.setdefault(where, []).append(name)
                out.extend(self._expand(data["objects"], name, where, chain + [name]))
                continue
            if isinstance(entry, dict):
                at = where + "/" + str(entry.get("name"))
                self.origin[id(entry)] = file
                self.origin_at.setdefault(at, file)
                if isinstance(entry.get("children"), list):
                    entry["children"] = self._expand(entry["children"], file, at, chain)
            out.append(entry)
        return out

    # -- splitting back ----------------------------------------------------------------

    def _collapse(self, items, owner, where, lists):
        allowed = set(self.parts_in.get(where, []))
        files = []
        for entry in items:
            f = None
            if isinstance(entry, dict):
                f = self.origin.get(id(entry)) or self.origin_at.get(where + "/" + str(entry.get("name")))
            files.append(f if f == owner or f in allowed else None)
        # A new object joins its neighbour's file: the one before it, else the one after.
        for i in range(len(files)):
            if files[i] is None and i > 0:
                files[i] = files[i - 1]
        for i in reversed(range(len(files))):
            if files[i] is None:
                files[i] = files[i + 1] if i + 1 < len(files) else owner
        out, placed = [], set()
        for entry, f in zip(items, files):
            entry = self._collapse_object(entry, f, where, lists)
            if f == owner:
                out.append(entry)
                continue
            if f not in placed:
                placed.add(f)
                out.append({"part": f})
            lists.setdefault(f, []).append(entry)
        for f in self.parts_in.get(where, []):
            if f not in placed:  # every object of the part went: the part stays, empty
                out.append({"part": f})
                lists.setdefault(f, [])
        return out

    def _collapse_object(self, entry, file, where, lists):
        if not isinstance(entry, dict) or not isinstance(entry.get("children"), list):
            return entry
        copy = dict(entry)
        at = where + "/" + str(entry.get("name"))
        copy["children"] = self._collapse(entry["children"], file, at, lists)
        return copy

    def contents(self):
        """file name -> text of each file as the composed data now stands."""
        lists = {}
        top = dict(self.data)
        for key in ("objects", "templates"):
            if isinstance(top.get(key), list):
                top[key] = self._collapse(top[key], self.top, key + ":", lists)
        texts = {self.top: dump(self.files[self.top][0], top)}
        for name, (header, data) in self.files.items():
            if name == self.top:
                continue
            part = dict(data)
            part["objects"] = lists.get(name, [])
            texts[name] = dump(header, part)
        return texts

    def changed(self):
        """Names of the files a save would write."""
        return [n for n, t in self.contents().items() if t != self.before.get(n)]

    def save(self):
        """Writes the files whose content changed; returns their names."""
        written = []
        for name, text in self.contents().items():
            if text != self.before.get(name):
                path = self.path if name == self.top else os.path.join(self.folder, name)
                write(path, text)
                self.before[name] = text
                written.append(name)
        return written

    def composed_text(self):
        """The whole scene as one file (same meaning as its parts)."""
        return dump(self.files[self.top][0], self.data)


def load(path):
    return Scene(path)


def compose(path):
    """The scene's data as one file would hold it."""
    return Scene(path).data


def split(one_file, path):
    """Takes the objects of a one-file copy of the scene into the scene's own files."""
    scene = Scene(path)
    _, data = read(one_file)
    for key in ("objects", "templates"):
        if key in data:
            scene.data[key] = data[key]
    return scene.save()


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="command", required=True)
    c = sub.add_parser("compose", help="the scene as one file")
    c.add_argument("scene")
    c.add_argument("-o", "--output")
    s = sub.add_parser("split", help="a one-file copy of the scene back into its files")
    s.add_argument("one_file")
    s.add_argument("scene")
    args = ap.parse_args(argv)
    try:
        if args.command == "compose":
            text = Scene(args.scene).composed_text()
            if args.output:
                write(args.output, text)
            else:
                sys.stdout.write(text)
        else:
            for name in split(args.one_file, args.scene):
                print(f"{name}: written")
    except (PartError, OSError) as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
