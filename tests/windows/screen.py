#!/usr/bin/env python3
"""Reads the screen of an Xvfb started with -fbdir (its XWD file) and answers questions about it.

  screen.py png FBFILE OUT.png [X Y W H]   writes the screen, or a part of it, as a PNG
  screen.py colours FBFILE X Y W H         prints the share of each colour in a rectangle, most first
"""
import struct
import sys
import zlib


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"screen.py: {bits_per_pixel} bits per pixel, expected 32")
    offset = header_size + ncolors * 12
    return width, height, bytes_per_line, data[offset:]


def pixel(screen, x, y):
    width, height, stride, pixels = screen
    i = y * stride + x * 4
    b, g, r = pixels[i], pixels[i + 1], pixels[i + 2]
    return r, g, b


def rect(screen, args):
    if args:
        return [int(a) for a in args]
    return [0, 0, screen[0], screen[1]]


def png(screen, out, box):
    x0, y0, w, h = box
    rows = b"".join(b"\0" + bytes(c for x in range(x0, x0 + w) for c in pixel(screen, x, y))
                    for y in range(y0, y0 + h))
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body
                                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def colours(screen, box):
    x0, y0, w, h = box
    counts = {}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            c = pixel(screen, x, y)
            counts[c] = counts.get(c, 0) + 1
    total = w * h
    for c, n in sorted(counts.items(), key=lambda kv: -kv[1])[:8]:
        print("#%02x%02x%02x %.3f" % (*c, n / total))


if __name__ == "__main__":
    command, path = sys.argv[1], sys.argv[2]
    screen = read(path)
    if command == "png":
        png(screen, sys.argv[3], rect(screen, sys.argv[4:]))
    elif command == "colours":
        colours(screen, rect(screen, sys.argv[3:]))
    else:
        raise SystemExit(__doc__)
