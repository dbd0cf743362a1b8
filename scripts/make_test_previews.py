#!/usr/bin/env python3
"""Makes the placeholder catalog previews of the screen and UI tests in tests/support/previews/: one flat
colour per wallpaper (its own hue, so a test can tell the cards apart), a tenth of a preview's size with
its shape, so the goldens that show the catalog do not change when a wallpaper does.
Usage: scripts/make_test_previews.py   The output is the same on every run."""
import colorsys
import os

from contentgen import write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = ["Aquarium", "BrickWall", "Fireflies", "FloatingRoom", "Galaxy", "Gems", "Knives", "Neon", "Planets"]
WIDTH, HEIGHT = 36, 78


def colour(i):
    r, g, b = colorsys.hsv_to_rgb(i / len(SCENES), 0.7, 0.85)
    return (round(r * 255), round(g * 255), round(b * 255))


def main():
    out = os.path.join(ROOT, "tests", "support", "previews")
    os.makedirs(out, exist_ok=True)
    for i, scene in enumerate(SCENES):
        write_png(os.path.join(out, scene + ".png"), WIDTH, HEIGHT, [[colour(i)] * WIDTH] * HEIGHT)
        print(scene, "#%02X%02X%02X" % colour(i))


if __name__ == "__main__":
    main()
