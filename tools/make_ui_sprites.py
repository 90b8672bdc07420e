#!/usr/bin/env python3
"""Draws the interface's simple sprites (circles, ring, arrow, HUD and ability glyphs) as PNG files.

Run from the repository root: python3 tools/make_ui_sprites.py
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = "content/resources/UI/Sprites"


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw(name, coverage, color=(255, 255, 255), size=SIZE):
    """coverage(x, y) -> 0..1 with x, y in -1..1 (y up)."""
    pixels = []
    for py in range(size):
        for px in range(size):
            total = 0.0
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    x = (px + sx) / size * 2 - 1
                    y = 1 - (py + sy) / size * 2
                    total += coverage(x, y)
            pixels += [color[0], color[1], color[2], int(255 * total / 4)]
    write_png(os.path.join(OUT, name + ".png"), size, size, pixels)


def disc(r):
    return lambda x, y: 1.0 if x * x + y * y <= r * r else 0.0


def ring(outer, inner):
    return lambda x, y: 1.0 if inner * inner <= x * x + y * y <= outer * outer else 0.0


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return 1.0 if hit else 0.0
    return inside


def union(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: min(shape(x, y), 1.0 - hole(x, y))


def rounded_rect(w, h, r):
    def inside(x, y):
        dx = max(abs(x) - (w - r), 0.0)
        dy = max(abs(y) - (h - r), 0.0)
        return 1.0 if abs(x) <= w and abs(y) <= h and dx * dx + dy * dy <= r * r else 0.0
    return inside


def star(points, outer, inner):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    return polygon(pts)


def heart():
    return lambda x, y: 1.0 if (x * x + (y * 1.2 - math.sqrt(abs(x)) * 0.7 + 0.1) ** 2) <= 0.55 else 0.0


def arrow_up():
    return polygon([(0, 0.9), (0.55, 0.2), (0.2, 0.2), (0.2, -0.8), (-0.2, -0.8), (-0.2, 0.2), (-0.55, 0.2)])


def shifted(shape, dx, dy, scale=1.0):
    return lambda x, y: shape((x - dx) / scale, (y - dy) / scale)


def turned(shape, angle):
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(x * c + y * s, -x * s + y * c)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw("Circle", disc(0.98))
    draw("Ring", ring(0.98, 0.86))
    draw("Arrow", polygon([(0, 0.98), (0.3, 0.62), (-0.3, 0.62)]))
    bar = rounded_rect(0.13, 0.55, 0.06)
    draw("Pause", union(shifted(bar, -0.25, 0), shifted(bar, 0.25, 0)))
    # While the game is paused: the bars held inside a ring, as if pressed in.
    held_bar = rounded_rect(0.1, 0.4, 0.05)
    draw("Pause Pressed", union(shifted(held_bar, -0.19, 0), shifted(held_bar, 0.19, 0), ring(0.9, 0.74)))
    # HUD glyphs: small, they are shown small.
    draw("Coin", minus(disc(0.96), ring(0.74, 0.62)), size=64)
    draw("Lightning", polygon([(0.25, 0.95), (-0.55, -0.1), (-0.05, -0.1), (-0.3, -0.95),
                               (0.55, 0.15), (0.05, 0.15)]), size=64)
    # Ability glyphs.
    chevron = polygon([(-0.4, 0.7), (0.4, 0.0), (-0.4, -0.7), (-0.1, 0.0)])
    draw("Ability Speed", union(shifted(chevron, -0.3, 0), shifted(chevron, 0.35, 0)))
    draw("Ability Damage", star(5, 0.95, 0.42))
    draw("Ability Heal", union(rounded_rect(0.22, 0.75, 0.08), rounded_rect(0.75, 0.22, 0.08)))
    draw("Ability Health", heart())
    small = lambda dx: shifted(arrow_up(), dx, 0, 0.5)
    draw("Ability Arrows", union(small(-0.55), small(0.0), small(0.55)))
    draw("Ability Spread", union(turned(arrow_up(), -0.6), arrow_up(), turned(arrow_up(), 0.6)))
    draw("Ability Target", union(ring(0.95, 0.78), ring(0.5, 0.34), disc(0.14)))
    draw("Ability Through", union(rounded_rect(0.1, 0.9, 0.04), turned(arrow_up(), -math.pi / 2)))
    draw("Ability Ricochet", polygon([(-0.9, 0.8), (0.0, -0.6), (0.9, 0.8), (0.6, 0.8), (0.0, -0.1), (-0.6, 0.8)]))
    draw("Ability Critical", union(star(4, 0.95, 0.25), disc(0.2)))
    draw("Ability Headshot", union(disc(0.45), ring(0.95, 0.8)))
    draw("Ability Bloodthirst", polygon([(0, 0.95), (0.55, 0.0), (0.4, -0.55), (0, -0.8), (-0.4, -0.55), (-0.55, 0.0)]))
    draw("Ability Multishot", union(disc(0.3), shifted(disc(0.25), 0.6, 0.4), shifted(disc(0.25), -0.6, 0.4)))


if __name__ == "__main__":
    main()
