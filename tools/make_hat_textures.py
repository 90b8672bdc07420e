#!/usr/bin/env python3
"""Draws the hero's hat textures (a red cap with pale spots, and its glowing super-mode look).

Run from the repository root: python3 tools/make_hat_textures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_sprites import write_png  # noqa: E402

SIZE = 64
OUT = "content/resources/Textures"
# Spot centres in texture space (u across, v up the cap), radius in texels.
SPOTS = [(0.15, 0.55), (0.4, 0.75), (0.65, 0.5), (0.9, 0.72), (0.28, 0.3), (0.78, 0.25), (0.52, 0.92)]
SPOT_RADIUS = 0.09


def spot_cover(u, v):
    best = 0.0
    for su, sv in SPOTS:
        du = min(abs(u - su), 1 - abs(u - su))  # wraps around the cap
        d = math.hypot(du, v - sv)
        best = max(best, min(1.0, max(0.0, (SPOT_RADIUS - d) * SIZE * 0.5 + 0.5)))
    return best


def draw(name, cap, spot, glow):
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            u = (px + 0.5) / SIZE
            v = 1 - (py + 0.5) / SIZE
            s = spot_cover(u, v)
            shade = 1.0 + glow * 0.25 * math.sin(v * math.pi)
            rgb = [min(255, int((c * (1 - s) + p * s) * shade)) for c, p in zip(cap, spot)]
            pixels += rgb + [255]
    write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw("HatNormal", cap=(200, 52, 48), spot=(246, 236, 220), glow=0.0)
    draw("HatSuper", cap=(255, 170, 40), spot=(255, 250, 200), glow=1.0)


if __name__ == "__main__":
    main()
