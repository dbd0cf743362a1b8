#!/usr/bin/env python3
"""The showcase scenes' generated textures (content/textures/showcase/): butterfly wing sheets (two
frames side by side, wings spread and wings raised, for the particles' sheet animation) for three
kinds of butterfly, and a flower meadow for their ground. Needs PIL: run with /usr/bin/python3. The
output is the same on every run."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

from contentgen import Noise

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "showcase")
KINDS = {
    # name: (wing colour, vein and rim colour, spot colour)
    "Monarch": ((255, 140, 20), (30, 12, 6), (255, 250, 235)),
    "Morpho": ((40, 150, 255), (8, 20, 60), (170, 235, 255)),
    "Glasswing": ((255, 215, 235), (70, 30, 50), (255, 255, 255)),
}


def wing_frame(draw, ox, size, colours, spread):
    """One frame: a body down the middle and four wings; spread 1 is flat open, 0.35 raised (foreshortened)."""
    wing, vein, spot = colours
    cx, cy = ox + size / 2, size / 2
    for side in (-1, 1):
        fw = size * 0.44 * spread
        # Fore wing: up and out; hind wing: down and out, rounder.
        fore = [(cx, cy - size * 0.02), (cx + side * fw * 0.55, cy - size * 0.40), (cx + side * fw, cy - size * 0.30),
                (cx + side * fw * 0.9, cy - size * 0.05), (cx, cy + size * 0.04)]
        hind = [(cx, cy + size * 0.02), (cx + side * fw * 0.85, cy + size * 0.08), (cx + side * fw * 0.7, cy + size * 0.32),
                (cx + side * fw * 0.25, cy + size * 0.36), (cx, cy + size * 0.12)]
        for poly in (fore, hind):
            draw.polygon(poly, fill=wing + (255,), outline=vein + (255,))
            for k in range(1, len(poly) - 1):
                draw.line([poly[0], poly[k]], fill=vein + (255,), width=max(1, size // 64))
        for k in range(3):
            r = size * 0.022
            x, y = cx + side * fw * (0.55 + 0.13 * k), cy - size * (0.30 - 0.05 * k)
            draw.ellipse((x - r, y - r, x + r, y + r), fill=spot + (255,))
    draw.ellipse((cx - size * 0.025, cy - size * 0.2, cx + size * 0.025, cy + size * 0.25), fill=vein + (255,))
    for side in (-1, 1):
        draw.line([(cx, cy - size * 0.2), (cx + side * size * 0.08, cy - size * 0.34)], fill=vein + (255,), width=max(1, size // 96))


def sheets():
    size = 128
    for name, colours in KINDS.items():
        img = Image.new("RGBA", (2 * size, size), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        wing_frame(d, 0, size, colours, 1.0)
        wing_frame(d, size, size, colours, 0.35)
        img = img.filter(ImageFilter.SMOOTH)
        img.save(os.path.join(ROOT, name + ".png"), optimize=True)


def meadow():
    """Grass with scattered flowers, seen from above."""
    n, rng = Noise(31), random.Random(31)
    size = 256
    img = Image.new("RGB", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            f = n.fbm(x / 30, y / 30, 0.7, octaves=4)
            blade = 0.85 + 0.15 * math.sin(x * 1.7 + y * 0.9 + 6 * f)
            px[x, y] = (int((40 + 50 * f) * blade), int((95 + 80 * f) * blade), int((30 + 30 * f) * blade))
    d = ImageDraw.Draw(img)
    palette = [(255, 240, 120), (255, 120, 170), (250, 250, 250), (190, 140, 255), (255, 170, 60)]
    for _ in range(160):
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(1.5, 3.5)
        c = rng.choice(palette)
        d.ellipse((x - r, y - r, x + r, y + r), fill=c)
        d.ellipse((x - r / 3, y - r / 3, x + r / 3, y + r / 3), fill=(255, 210, 60))
    img.save(os.path.join(ROOT, "Meadow.png"), optimize=True)


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    sheets()
    meadow()
