#!/usr/bin/env python3
"""How wide a line of text is in one of the game's fonts (data/fonts), for the layout tools:
the advance widths of the font's glyphs, read from its TrueType tables (cmap format 4 and
hmtx), summed over the text. Kerning is left out, so a width is a little generous.

  font_metrics.Font(path).width("Hunters Lodge", 15)  # in the units of the font size
"""
import struct


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = offset
        head, hhea, hmtx, cmap = (tables[t] for t in ("head", "hhea", "hmtx", "cmap"))
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(metrics)]
        self.glyphs = {}
        for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
            platform, _, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + offset
            if platform == 3 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                self._read_format4(data, sub)
                break

    def _read_format4(self, data, sub):
        count = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        field = lambda at, fmt="H": struct.unpack(f">{count}{fmt}", data[at:at + 2 * count])
        ends = field(sub + 14)
        starts = field(sub + 16 + 2 * count)
        deltas = field(sub + 16 + 4 * count, "h")
        range_at = sub + 16 + 6 * count
        ranges = field(range_at)
        for k in range(count):
            for code in range(starts[k], min(ends[k], 0xFFFE) + 1):
                if ranges[k] == 0:
                    glyph = (code + deltas[k]) & 0xFFFF
                else:
                    at = range_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
                self.glyphs[code] = glyph

    def width(self, text, size):
        last = len(self.advances) - 1
        return sum(self.advances[min(self.glyphs.get(ord(c), 0), last)]
                   for c in text) * size / self.units
