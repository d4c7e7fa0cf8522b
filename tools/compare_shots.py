#!/usr/bin/env python3
"""Compares two screenshots of the game pixel by pixel.

  compare_shots.py A.png B.png [--tolerance T] [--max-share S]

Prints the largest difference of one colour channel, the mean difference and the share of
pixels whose largest channel difference exceeds T (default 8, of 255). Exits 1 when the
sizes differ or that share exceeds S (default 0.002, two pixels in a thousand), 0 when the
two pictures are the same within the tolerance. Reads the 8-bit RGB and RGBA PNGs that the
game writes, without anything beyond Python itself.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    """Rows of (r, g, b) tuples, top row first."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlace")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        f, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def compare(a, b, tolerance):
    """(largest channel difference, mean channel difference, share of pixels over tolerance)."""
    largest, total, over, count = 0, 0, 0, 0
    for row_a, row_b in zip(a, b):
        for pa, pb in zip(row_a, row_b):
            d = max(abs(x - y) for x, y in zip(pa, pb))
            largest = max(largest, d)
            total += sum(abs(x - y) for x, y in zip(pa, pb))
            over += d > tolerance
            count += 1
    return largest, total / (3 * count), over / count


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--tolerance", type=int, default=8)
    parser.add_argument("--max-share", type=float, default=0.002)
    args = parser.parse_args()
    try:
        a, b = read_png(args.a), read_png(args.b)
    except (OSError, ValueError, zlib.error) as e:
        print(f"compare_shots: {e}", file=sys.stderr)
        return 2
    if (len(a[0]), len(a)) != (len(b[0]), len(b)):
        print(f"sizes differ: {len(a[0])}x{len(a)} and {len(b[0])}x{len(b)}")
        return 1
    largest, mean, share = compare(a, b, args.tolerance)
    print(f"{len(a[0])}x{len(a)}: largest channel difference {largest}, mean {mean:.4f}, "
          f"{share * 100:.3f}% of pixels differ by more than {args.tolerance}")
    return 0 if share <= args.max_share else 1


if __name__ == "__main__":
    sys.exit(main())
