#!/usr/bin/env python3
"""Makes the generated textures of the fireflies wallpaper (content/textures/fireflies/).

  Walls.png     the room behind the window: deep blue-violet plaster with soft mottling and a faint
                tile seam, darker towards the edges, so the five walls read as a dim room at night
  Marble*.png   the skins of the glossy marbles that rest on the floor: swirled veins of two colours
                (Coral, Jade, Indigo, Amber), made to wrap round a sphere (u around, v pole to pole)
  Tile.png      the glazed tiles of the cubes: four squares with grout and a glaze that catches light
  Spark.png     the sprite of a touch spark: a hot white core fading to nothing, with alpha

Usage: scripts/make_firefly_assets.py [CONTENTDIR]   (default: content/ of this repository)
The output is the same on every run: everything random is seeded.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentgen import Noise, ramp, to_rgb, write_png  # noqa: E402


def walls(size=256):
    n = Noise(11)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            m = n.fbm(u * 6, v * 6, 0.5, octaves=5)
            # tile seams every quarter, barely there
            du = min(u * 4 % 1, 1 - u * 4 % 1)
            dv = min(v * 4 % 1, 1 - v * 4 % 1)
            seam = 1.0 - 0.18 * math.exp(-min(du, dv) * 90)
            edge = 1.0 - 0.25 * (abs(u - 0.5) + abs(v - 0.5))
            base = ramp([(0.0, (18, 16, 44)), (0.5, (38, 30, 78)), (1.0, (64, 44, 104))], m)
            row.append(to_rgb(c * seam * edge for c in base))
        rows.append(row)
    return rows


def marble(seed, dark, light, vein, size=256):
    n = Noise(seed)
    rows = []
    for y in range(size // 2):
        row = []
        for x in range(size):
            # around the sphere: sample a cylinder so the seam at u = 0 = 1 matches
            a = 2 * math.pi * x / size
            px, pz, py = math.cos(a) * 1.6, math.sin(a) * 1.6, y / (size // 2) * 3.2
            w = n.fbm(px, py, pz, octaves=5)
            s = math.sin((py * 2.2 + w * 7.0) * math.pi)
            t = (s + 1) * 0.5
            c = ramp([(0.0, dark), (0.55, light), (0.92, light), (1.0, vein)], t ** 1.4)
            grain = 0.92 + 0.08 * n.value(px * 9, py * 9, pz * 9)
            row.append(to_rgb(k * grain for k in c))
        rows.append(row)
    return rows


def tile(size=128):
    n = Noise(5)
    rows = []
    cells = 2
    step = size // cells
    for y in range(size):
        row = []
        for x in range(size):
            dx = min(x % step, step - 1 - x % step)
            dy = min(y % step, step - 1 - y % step)
            d = min(dx, dy)
            if d < 3:
                row.append((36, 30, 40))
                continue
            k = min(1.0, d / 14.0)
            glaze = 0.8 + 0.2 * k + 0.06 * (n.fbm(x / 20, y / 20, 1.0) - 0.5)
            base = (236, 226, 206)
            row.append(to_rgb(c * glaze for c in base))
        rows.append(row)
    return rows


def spark(size=64):
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = []
        for x in range(size):
            r = math.hypot(x - c, y - c) / c
            core = math.exp(-r * r * 14)
            halo = math.exp(-r * r * 3.5) * 0.55
            a = min(1.0, core + halo) * max(0.0, 1 - r)
            w = 255 * min(1.0, 0.7 + core)
            row.append((to_rgb((w, w * 0.95, w * 0.85 + 30 * core)) + (to_rgb((255 * a,))[0],)))
        rows.append(row)
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    out = os.path.join(root, "textures", "fireflies")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "Walls.png"), 256, 256, walls())
    palettes = {
        "Coral": (21, (140, 34, 40), (250, 128, 96), (255, 226, 200)),
        "Jade": (22, (10, 70, 60), (60, 190, 150), (220, 255, 236)),
        "Indigo": (23, (24, 22, 90), (96, 110, 230), (230, 230, 255)),
        "Amber": (24, (120, 60, 8), (248, 176, 48), (255, 240, 200)),
    }
    for name, (seed, dark, light, vein) in palettes.items():
        write_png(os.path.join(out, "Marble" + name + ".png"), 256, 128, marble(seed, dark, light, vein))
    write_png(os.path.join(out, "Tile.png"), 128, 128, tile())
    write_png(os.path.join(out, "Spark.png"), 64, 64, spark())


if __name__ == "__main__":
    main()
