#!/usr/bin/env python3
"""Draws the demo store's product pictures (flat perfume bottles on a soft ground) as PNG files.

Run from this folder; it needs nothing beyond the standard library. The pictures are committed, so the
build never runs it.
"""
import struct
import zlib

SIZE = 160


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def bottle(ground, glass, cap, shape):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            colour = mix(ground, (255, 255, 255), y / SIZE * 0.5)
            cx = x - SIZE / 2
            if shape == "round":
                body = (cx / 46) ** 2 + ((y - 102) / 42) ** 2 <= 1
            elif shape == "tall":
                body = abs(cx) <= 30 and 52 <= y <= 140
            else:
                body = abs(cx) <= 44 and 70 <= y <= 138
            neck = abs(cx) <= 10 and 40 <= y <= 62
            top = abs(cx) <= 17 and 20 <= y < 40
            if body or neck:
                colour = mix(glass, (255, 255, 255), 0.45 if cx < -8 and body else 0.0)
            if top:
                colour = cap
            row.extend(colour)
        rows.append(row)
    return rows


png("oud-royale.png", bottle((236, 222, 204), (120, 62, 28), (196, 160, 80), "tall"))
png("amber-musk.png", bottle((242, 232, 214), (206, 128, 32), (60, 44, 36), "round"))
png("rose-attar.png", bottle((246, 226, 230), (196, 70, 104), (212, 180, 96), "round"))
png("gift-set.png", bottle((226, 232, 240), (52, 86, 140), (198, 170, 92), "box"))
