#!/usr/bin/env python3
"""Prints a short human summary of a state dump written by `stockade --dump-state FILE`."""
import json
import sys


def fmt_number(value):
    if isinstance(value, float):
        return f"{value:.2f}".rstrip("0").rstrip(".")
    return str(value)


def summarize_named(title, section):
    """Currencies and similar sections: an object of name -> value, or a list of records."""
    if isinstance(section, dict):
        parts = []
        for name, value in section.items():
            if isinstance(value, dict):
                value = value.get("value", value.get("amount", value))
            parts.append(f"{name} {fmt_number(value) if not isinstance(value, dict) else '?'}")
        return f"{title}: " + ", ".join(parts)
    if isinstance(section, list):
        parts = []
        for item in section:
            if isinstance(item, dict):
                name = item.get("slsName") or item.get("name") or item.get("type") or "?"
                detail = item.get("stage", item.get("value", item.get("amount")))
                text = name if detail is None else f"{name} {fmt_number(detail)}"
                if "stagesCount" in item:
                    text += f"/{item['stagesCount']}"
                if item.get("isUpgrading"):
                    text += " (upgrading)"
                if item.get("active") is False:
                    text += " (hidden)"
                parts.append(text)
            else:
                parts.append(str(item))
        return f"{title} ({len(section)}): " + ", ".join(parts)
    return f"{title}: {section}"


def summarize(dump):
    lines = []
    scenes = dump.get("scenes", [])
    lines.append("scenes: " + (", ".join(scenes) if scenes else "(none)"))
    lines.append(
        "time: frame {} real {}s game {}s scale {}".format(
            dump.get("frame", "?"),
            fmt_number(dump.get("realTime", 0)),
            fmt_number(dump.get("gameTime", 0)),
            fmt_number(dump.get("timeScale", 1)),
        )
    )
    level = dump.get("level")
    if isinstance(level, dict) and level:
        lines.append(
            "level: {} {}, large wave in {}s".format(
                level.get("currentLevel", "?"),
                "playing" if level.get("isPlaying") else "not playing",
                fmt_number(level.get("timeToLargeWave", 0)),
            )
        )
    day = dump.get("day")
    if isinstance(day, dict) and day:
        lines.append(f"day: {day.get('days', '?')} ({day.get('name') or '?'})")
    for key in ("currencies", "buildings"):
        if key in dump and dump[key] is not None:
            lines.append(summarize_named(key, dump[key]))
    citizens = dump.get("citizens")
    if isinstance(citizens, list):
        lines.append(f"citizens: {len(citizens)}")
    elif isinstance(citizens, dict):
        counts = [f"{k} {citizens[k]}" for k in ("total", "alive", "busy", "free", "hungry",
                                                   "sleepy") if k in citizens]
        lines.append("citizens: " + ", ".join(counts) if counts else "citizens: ?")
    haptics = dump.get("haptics")
    if isinstance(haptics, dict):
        lines.append(
            "haptics: {} taps, {} warnings".format(
                haptics.get("lightTaps", 0), haptics.get("warnings", 0)
            )
        )
    known = {"frame", "realTime", "gameTime", "timeScale", "scenes", "engine", "haptics",
             "currencies", "buildings", "citizens", "level", "day"}
    others = [k for k in dump if k not in known]
    if others:
        lines.append("other sections: " + ", ".join(others))
    return "\n".join(lines)


def main(argv):
    if len(argv) != 2:
        print("usage: summarize_dump.py DUMP.json", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            dump = json.load(f)
    except (OSError, ValueError) as e:
        print(f"summarize_dump.py: cannot read {argv[1]}: {e}", file=sys.stderr)
        return 2
    if not isinstance(dump, dict):
        print(f"summarize_dump.py: {argv[1]} is not a state dump (expected an object)",
              file=sys.stderr)
        return 2
    print(summarize(dump))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
