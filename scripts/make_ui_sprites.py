#!/usr/bin/env python3
"""Makes the UI's nine-slice sprites in content/sprites/: white shapes with anti-aliased edges that
elements tint with their colour, and the sprite file naming each one's texture and borders.

  Card.png          rounded rectangle, corner radius 36: cards, dialogs, list rows
  Pill.png          fully rounded ends, radius 64: buttons, progress tracks, chips
  Shadow.png        soft blurred rounded rectangle: the elevation under a card
  Corners.png       white outside a rounded rectangle, clear inside: laid over a picture in the
                    card's colour it rounds the picture's corners
  Circle.png        a disc: page dots, slider handles, avatars
  Backdrop.png      a tall vertical gradient, deep indigo to near black: screen backgrounds

Usage: scripts/make_ui_sprites.py [OUTDIR]   (default: content/sprites of this script's repository)
The output is the same on every run.
"""
import json
import math
import os
import sys

from contentgen import write_png


def rounded_distance(px, py, w, h, r):
    """Signed distance from (px, py) to a w x h rounded rectangle of corner radius r (negative inside)."""
    qx = abs(px - w / 2) - (w / 2 - r)
    qy = abs(py - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def coverage(px, py, w, h, r, samples=4):
    """Area of the pixel at (px, py) inside the shape, by supersampling."""
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            x = px + (sx + 0.5) / samples
            y = py + (sy + 0.5) / samples
            if rounded_distance(x, y, w, h, r) <= 0:
                inside += 1
    return inside / (samples * samples)


def shape(size, radius, invert=False):
    pixels = []
    for y in range(size):
        for x in range(size):
            c = coverage(x, y, size, size, radius)
            a = 1 - c if invert else c
            pixels.append((255, 255, 255, round(a * 255)))
    return pixels


def shadow(size, radius, blur):
    """A rounded rectangle inset by blur, its edge softened over blur pixels (smoothstep falloff)."""
    pixels = []
    inner = size - 2 * blur
    for y in range(size):
        for x in range(size):
            d = rounded_distance(x + 0.5 - blur, y + 0.5 - blur, inner, inner, radius)
            t = min(max((d + blur * 0.35) / blur, 0.0), 1.0)
            a = (1 - t) ** 2 * 0.55
            pixels.append((0, 0, 0, round(a * 255)))
    return pixels


def backdrop(width, height):
    top, bottom = (38, 24, 86), (9, 10, 20)
    pixels = []
    for y in range(height):
        t = y / (height - 1)
        t = t * t * (3 - 2 * t)
        c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        for _ in range(width):
            pixels.append(c + (255,))
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    sprites = {
        # name: (pixels, width, height, border l b r t)
        "Card": (shape(96, 36), 96, 96, 40),
        "Pill": (shape(132, 64), 132, 132, 65),
        "Shadow": (shadow(160, 40, 36), 160, 160, 78),
        "Corners": (shape(96, 36, invert=True), 96, 96, 40),
        "Circle": (shape(128, 64), 128, 128, 0),
        "Backdrop": (backdrop(4, 256), 4, 256, 0),
    }
    for name, (pixels, w, h, border) in sprites.items():
        write_png(os.path.join(out, name + ".png"), w, h, [pixels[y * w:(y + 1) * w] for y in range(h)])
        meta = {"texture": "sprites/%s.png" % name}
        if border:
            meta["border"] = [border] * 4
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(meta, f)
            f.write("\n")


if __name__ == "__main__":
    main()
