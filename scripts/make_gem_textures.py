#!/usr/bin/env python3
"""Makes the Gems wallpaper's backdrop: content/textures/gems/Velvet.png, a deep plum velvet with a
fine pile and soft folds, lit by a spot from above so the gems sit in a pool of light.

Usage: scripts/make_gem_textures.py [CONTENTDIR]   (default: content/ of this repository)
The output is the same on every run: the noise is seeded."""
import math
import os
import sys

from contentgen import Noise, to_rgb, write_png

WIDTH, HEIGHT = 256, 512


def velvet():
    folds = Noise(1811)
    pile = Noise(1812)
    rows = []
    for j in range(HEIGHT):
        row = []
        for i in range(WIDTH):
            u, v = i / WIDTH, j / HEIGHT
            # Long soft folds falling from the top, and the short pile that catches the light.
            fold = folds.fbm(u * 2.2, v * 0.9, 0.5, octaves=4)
            grain = pile.fbm(u * 90, v * 90, 1.5, octaves=2)
            spot = max(0.0, 1 - math.hypot((u - 0.5) * 1.25, (v - 0.42) * 0.85)) ** 1.6
            light = 0.16 + 0.84 * spot
            shade = light * (0.3 + 1.1 * fold ** 1.5) * (0.86 + 0.28 * grain)
            row.append(to_rgb((16 + 70 * shade, 6 + 26 * shade, 22 + 64 * shade)))
        rows.append(row)
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    folder = os.path.join(content, "textures", "gems")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "Velvet.png")
    write_png(path, WIDTH, HEIGHT, velvet())
    print("wrote", path)


if __name__ == "__main__":
    main()
