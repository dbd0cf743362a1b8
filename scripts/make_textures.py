#!/usr/bin/env python3
"""Makes the wallpaper textures in content/textures/ that are generated rather than drawn.

  Stars.png     the far backdrop of the planets scene: seeded stars of a few sizes and tints on a
                deep blue-black, with a faint band of haze.

Usage: scripts/make_textures.py [OUTDIR]   (default: content/textures of this script's repository)
The output is the same on every run: the random parts are seeded.
"""
import math
import os
import random
import sys

from contentgen import write_png


def clamp8(v):
    return max(0, min(255, int(round(v))))


def stars(size=512, count=900, seed=11):
    rng = random.Random(seed)
    img = [[[6.0, 8.0, 20.0] for _ in range(size)] for _ in range(size)]
    # a faint diagonal band of haze, periodic so that the tiles meet without a seam
    for y in range(size):
        for x in range(size):
            haze = (0.5 + 0.5 * math.cos(2.0 * math.pi * (x - y) / size)) ** 4 * 22.0
            img[y][x][0] += haze * 0.6
            img[y][x][1] += haze * 0.5
            img[y][x][2] += haze * 1.0
    tints = [(1.0, 1.0, 1.0), (0.8, 0.88, 1.0), (1.0, 0.92, 0.78), (1.0, 0.8, 0.75)]
    for _ in range(count):
        cx, cy = rng.uniform(0, size), rng.uniform(0, size)
        bright = rng.random() ** 3
        radius = 0.6 + bright * 1.8
        tint = rng.choice(tints)
        level = 90 + bright * 165
        r = int(math.ceil(radius * 2))
        for y in range(int(cy) - r, int(cy) + r + 1):
            for x in range(int(cx) - r, int(cx) + r + 1):
                dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                a = math.exp(-(dist / radius) ** 2 * 2.0)
                px = img[y % size][x % size]  # wraps, so the texture tiles
                for i in range(3):
                    px[i] += level * tint[i] * a
    return [[tuple(clamp8(c) for c in px) for px in row] for row in img]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "textures")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "Stars.png"), 512, 512, stars())


if __name__ == "__main__":
    main()
