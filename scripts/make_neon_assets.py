#!/usr/bin/env python3
"""The Neon wallpaper's generated textures (content/textures/neon/): the glowing floor grid, the dark
brick walls, the light stripes that run along the tubes, the sign and the chest's wood, trim and glow.
Needs PIL for the sign's lettering: run with /usr/bin/python3. The output is the same on every run."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from contentgen import Noise

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "neon")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def save(img, name):
    img.save(os.path.join(ROOT, name), optimize=True)


def grid():
    """One tile of the floor: a glossy near-black with a bright line on two edges (they meet the
    neighbour tile's) and a soft halo round the lines."""
    n, size = Noise(21), 256
    img = Image.new("RGB", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            dx = min(x, size - 1 - x) / size
            dy = min(y, size - 1 - y) / size
            grain = 0.04 * n.fbm(x / 40, y / 40, 0.5, octaves=3)
            # Magenta along one axis, cyan along the other: the crossings turn white-violet.
            mx = math.exp(-(dx / 0.008) ** 2) + 0.45 * math.exp(-(dx / 0.06) ** 2)
            my = math.exp(-(dy / 0.008) ** 2) + 0.45 * math.exp(-(dy / 0.06) ** 2)
            r = 12 + 250 * mx * 0.95 + 90 * my * 0.3 + 255 * grain
            g = 6 + 60 * mx * 0.3 + 220 * my * 0.85 + 255 * grain
            b = 24 + 220 * mx + 255 * my + 255 * grain
            px[x, y] = tuple(max(0, min(255, int(c))) for c in (r, g, b))
    save(img, "Grid.png")


def bricks():
    """Dark painted bricks with pale mortar: the coloured lights give them their colour."""
    n, rng = Noise(22), random.Random(22)
    w, h, bw, bh = 256, 256, 64, 32
    img = Image.new("RGB", (w, h))
    px = img.load()
    shade = {}
    for row in range(h // bh):
        for col in range(-1, w // bw + 1):
            shade[(row, col)] = rng.uniform(0.75, 1.15)
    for y in range(h):
        row = y // bh
        off = (bw // 2) * (row % 2)
        for x in range(w):
            col = (x + off) // bw
            lx, ly = (x + off) % bw, y % bh
            mortar = lx < 3 or ly < 3
            f = n.fbm(x / 18, y / 18, 1.5, octaves=4)
            if mortar:
                v = 70 + 40 * f
                c = (v, v * 0.95, v * 1.05)
            else:
                v = (50 + 55 * f) * shade[(row, col)]
                c = (v * 1.05, v * 0.9, v * 1.0)
            px[x, y] = tuple(max(0, min(255, int(k))) for k in c)
    save(img, "Bricks.png")


def tube():
    """Along the tube (v): bright runs with short dark gaps and soft ends, white so the tube's colour
    tints it; scrolled, the runs travel along the tube like chasing lights."""
    w, h = 8, 256
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        t = y / h
        # One bright pulse with a long soft tail on a steadily lit tube.
        d = (t - 0.5) % 1.0
        pulse = math.exp(-((d - 0.5) / 0.06) ** 2) + 0.5 * math.exp(-((d - 0.5) / 0.25) ** 2)
        v = int(min(255, 255 * (0.62 + 0.38 * min(1.0, pulse))))
        for x in range(w):
            px[x, y] = (v, v, v)
    save(img, "Tube.png")


def sign(text, name, w=512, h=224, points=150):
    """A word in tube lettering: a white core, a coloured-by-material halo, on transparent."""
    font = ImageFont.truetype(FONT, points)
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    box = d.textbbox((0, 0), text, font=font)
    at = ((w - (box[2] - box[0])) // 2 - box[0], (h - (box[3] - box[1])) // 2 - box[1])
    # Letters drawn as outlines, the way bent glass tube reads.
    d.text(at, text, font=font, fill=0, stroke_width=max(4, points // 21), stroke_fill=255)
    inner = Image.new("L", (w, h), 0)
    ImageDraw.Draw(inner).text(at, text, font=font, fill=255)
    core = Image.composite(Image.new("L", (w, h), 0), mask, inner)
    halo = core.filter(ImageFilter.GaussianBlur(points / 15))
    alpha = halo.point(lambda v: min(255, v * 2))
    out = Image.new("RGBA", (w, h))
    a, c = alpha.load(), core.load()
    o = out.load()
    for y in range(h):
        for x in range(w):
            k = max(c[x, y], a[x, y])
            o[x, y] = (255, 255, 255, k)
    save(out, name)


def wood():
    """Dark stained planks with gold straps across them, for the chest."""
    n = Noise(23)
    w, h = 256, 256
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        for x in range(w):
            plank = (y // 64) % 2
            grain = n.fbm(x / 60, y / 6 + plank * 7, 0.3, octaves=4)
            v = 45 + 70 * grain
            c = (v * 1.25, v * 0.75, v * 0.5)
            if (x % 128) < 14 or y < 8 or y > h - 9:
                s = 0.75 + 0.25 * n.fbm(x / 8, y / 8, 3.0, octaves=2)
                c = (235 * s, 180 * s, 70 * s)
            px[x, y] = tuple(max(0, min(255, int(k))) for k in c)
    save(img, "Wood.png")


def treasure():
    """What glows in the open chest: heaped gold coins lit from inside."""
    rng, n = random.Random(24), Noise(24)
    w, h = 256, 128
    img = Image.new("RGB", (w, h), (90, 50, 10))
    d = ImageDraw.Draw(img)
    for _ in range(220):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(7, 14)
        g = rng.uniform(0.7, 1.0)
        d.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), fill=(int(255 * g), int(200 * g), int(70 * g)),
                  outline=(150, 90, 20))
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    px = img.load()
    for y in range(h):
        for x in range(w):
            f = 0.8 + 0.4 * n.fbm(x / 30, y / 30, 0.2, octaves=2)
            r, g, b = px[x, y]
            px[x, y] = (min(255, int(r * f)), min(255, int(g * f)), min(255, int(b * f)))
    save(img, "Treasure.png")


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    grid()
    bricks()
    tube()
    sign("NEON", "Sign.png")
    sign("OPEN 24/7", "Open.png", 512, 128, 80)
    wood()
    treasure()
