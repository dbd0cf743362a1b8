#!/usr/bin/env python3
"""Writes the FloatingRoom wallpaper: a tall study behind the projection window, teal plaster over
cream panelling, an oak floor with a rug, a window at the back glowing with an evening sky, and the
study's things floating in it (a globe in its meridian, books, a clock, a marble orb, a potted plant,
paper lanterns, brass orbs), each bobbing and turning slowly by itself.

  content/textures/room/*.png                  walls, floor, ceiling, rug, window, light, the things
  content/meshes/Room*.obj                     the globe, its meridian ring, a book, the potted plant
  content/materials/Room/*.json, content/anim/RoomFloat.json
  content/scenes/WallpaperThemes/FloatingRoom.json

The room's walls are the window's alignment box (its five faces share one material, so the wall
picture is an elevation: skirting, panelling, rail, plaster, cornice, bottom to top, the same on every
wall). Floor, ceiling and back are laid over it a little wider than any screen makes the box.
Usage: /usr/bin/python3 scripts/make_floatingroom_scene.py
The output is the same on every run: everything random is seeded."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageOps, ImageChops

from contentgen import CONTENT, ObjMesh, comp, projection_window, scene_object, tiling_cells, write_json

TEX = os.path.join(CONTENT, "textures", "room")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

# The box the window's alignment faces make on a portrait phone: 9 high, 12 deep, about 4.15 wide.
HALF_H, DEPTH = 4.5, 12.0


def save(img, name):
    os.makedirs(TEX, exist_ok=True)
    img.save(os.path.join(TEX, name), optimize=True)


# ---------------------------------------------------------------------------------------------- noise

def noise(w, h, cells, seed, octaves=4, stretch=(1, 1)):
    """Tiling fractal value noise as an "L" image: random cells blown up smoothly, octave over octave.
    stretch makes the cells longer along x or y (wood grain, brush strokes)."""
    rng = random.Random(seed)
    acc, weight = None, 0.0
    amp = 1.0
    for o in range(octaves):
        cx = max(1, int(cells * 2 ** o / stretch[0]))
        cy = max(1, int(cells * 2 ** o / stretch[1]))
        up = tiling_cells(w, h, cx, cy, rng)
        acc = up if acc is None else Image.blend(acc, up, amp / (weight + amp))
        weight += amp
        amp *= 0.55
    return ImageOps.autocontrast(acc, cutoff=1)


def tint(gray, dark, light, mid=None):
    return ImageOps.colorize(gray, dark, light, mid) if mid else ImageOps.colorize(gray, dark, light)


def shade(img, box, factor):
    """Multiplies a rectangle of img by factor (a bevel's lit or shadowed edge)."""
    region = img.crop(box)
    region = Image.eval(region, lambda v: max(0, min(255, int(v * factor))))
    img.paste(region, box)


def vertical_fade(img, top, bottom):
    """Darkens img from factor top at its first row to bottom at its last (light falling off)."""
    w, h = img.size
    mask = Image.new("L", (1, h))
    mask.putdata([int(255 * (top + (bottom - top) * y / (h - 1))) for y in range(h)])
    return ImageChops.multiply(img, Image.merge("RGB", [mask.resize((w, h))] * 3))


# ------------------------------------------------------------------------------------------- textures

def walls():
    """The wall elevation, one panel wide: dark skirting, cream panelling with a raised field, a wood
    rail, teal plaster, a cream cornice. The bottom of the picture is the floor."""
    w, h = 256, 1024
    plaster = tint(noise(w, h, 6, 31, 5), "#2c4a47", "#4f7469", "#3b5f59")
    img = plaster.copy()
    grain = noise(w, h, 10, 32, 3)
    cream = tint(grain, "#cdbf9f", "#eee3c8")
    rail_y, skirt_y, cornice_y = int(h * 0.64), int(h * 0.955), int(h * 0.035)
    img.paste(cream.crop((0, rail_y, w, skirt_y)), (0, rail_y))
    # The raised field of the panel, lit from above: light top and left edges, dark bottom and right.
    fx0, fx1, fy0, fy1 = 30, w - 30, rail_y + 48, skirt_y - 40
    shade(img, (fx0, fy0, fx1, fy1), 0.93)
    shade(img, (fx0, fy0, fx1, fy0 + 6), 1.12)
    shade(img, (fx0, fy0, fx0 + 6, fy1), 1.06)
    shade(img, (fx0, fy1 - 6, fx1, fy1), 0.72)
    shade(img, (fx1 - 6, fy0, fx1, fy1), 0.8)
    shade(img, (fx0 + 18, fy0 + 18, fx1 - 18, fy1 - 18), 1.04)
    shade(img, (fx0 + 18, fy1 - 22, fx1 - 18, fy1 - 18), 0.82)
    # Panel joints at the tile's edges.
    shade(img, (0, rail_y, 3, skirt_y), 0.7)
    wood = tint(noise(w, 64, 8, 33, 3, stretch=(1, 8)), "#3b2414", "#7a4f2c")
    img.paste(wood.resize((w, 26)), (0, rail_y - 8))
    shade(img, (0, rail_y + 14, w, rail_y + 22), 0.65)   # the rail's shadow on the panelling
    shade(img, (0, rail_y - 8, w, rail_y - 4), 1.25)
    img.paste(wood.resize((w, h - skirt_y)), (0, skirt_y))
    shade(img, (0, skirt_y, w, skirt_y + 5), 1.3)
    # The cornice: mouldings in steps, shadowed under each.
    img.paste(cream.crop((0, 0, w, cornice_y + 18)), (0, 0))
    for y0, y1, f in ((cornice_y - 10, cornice_y - 4, 0.75), (cornice_y + 6, cornice_y + 10, 0.7),
                      (cornice_y + 18, cornice_y + 30, 0.78)):
        shade(img, (0, y0, w, y1), f)
    # The plaster darkens up into the ceiling, away from the lamps.
    top = vertical_fade(img.crop((0, 0, w, rail_y)), 0.7, 1.0)
    img.paste(top, (0, 0))
    save(img, "Walls.png")


def floor():
    """Oak planks along the room's depth, four across a tile, with staggered end joints."""
    w, h = 512, 1024
    rng = random.Random(41)
    grain = noise(w, h, 6, 42, 4, stretch=(1, 14))
    fine = noise(w, h, 24, 43, 2, stretch=(1, 20))
    base = Image.blend(grain, fine, 0.35)
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for p in range(4):
        x0, x1 = p * 128, (p + 1) * 128
        joint = rng.randrange(h)
        for seg, (y0, y1) in enumerate(((0, joint), (joint, h))):
            if y1 <= y0:
                continue
            k = rng.uniform(0.82, 1.1)
            dark = tuple(int(c * k) for c in (92, 56, 30))
            light = tuple(min(255, int(c * k)) for c in (176, 118, 66))
            piece = tint(base.crop((x0, y0, x1, y1)), dark, light)
            img.paste(piece, (x0, y0))
        d.line((x0, 0, x0, h), fill=(40, 24, 14), width=3)
        d.line((x0, joint, x1, joint), fill=(48, 28, 16), width=3)
    save(img, "Floor.png")


def ceiling():
    """Cream plaster between dark beams crossing the room; a tile holds one beam."""
    w, h = 256, 256
    img = tint(noise(w, h, 6, 51, 4), "#8a7c64", "#b8aa8e")
    beam = tint(noise(w, 64, 6, 52, 3, stretch=(10, 1)), "#2a190e", "#5e3d22")
    img.paste(beam.resize((w, 72)), (0, 92))
    shade(img, (0, 92, w, 98), 1.35)
    shade(img, (0, 164, w, 176), 0.7)   # the beam's shadow on the plaster
    save(img, "Ceiling.png")


def rug():
    """A wool rug: a madder field, an indigo border with a gold line, a medallion and corner pieces,
    fringes at the ends."""
    w, h = 384, 640
    wool = noise(w, h, 40, 61, 2)
    img = tint(wool, "#6e1a1c", "#9c2f2a")
    d = ImageDraw.Draw(img)
    border = tint(wool, "#1c2340", "#2f3a66")
    bw = 44
    mask = Image.new("L", (w, h), 255)
    ImageDraw.Draw(mask).rectangle((bw, bw + 24, w - bw, h - bw - 24), fill=0)
    img.paste(border, (0, 0), mask)
    gold = (214, 164, 82)
    for inset, width in ((10, 3), (bw - 6, 3), (bw + 10, 2)):
        d.rectangle((inset, inset + 24, w - inset, h - inset - 24), outline=gold, width=width)
    # Little diamonds running round the border.
    for y in range(70, h - 70, 34):
        for x in (bw // 2, w - bw // 2):
            d.polygon(((x, y - 9), (x + 8, y), (x, y + 9), (x - 8, y)), fill=(180, 120, 60))
    cx, cy = w // 2, h // 2
    for r, col in ((120, (34, 44, 82)), (100, (214, 164, 82)), (90, (120, 30, 32)), (58, (34, 44, 82)),
                   (44, (224, 200, 150)), (20, (150, 40, 36))):
        d.polygon(((cx, cy - r * 1.5), (cx + r, cy), (cx, cy + r * 1.5), (cx - r, cy)), fill=col)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + sx * (w // 2 - bw - 30), cy + sy * (h // 2 - bw - 60)
            d.pieslice((x - 40, y - 40, x + 40, y + 40), 0, 360, fill=(34, 44, 82))
            d.pieslice((x - 22, y - 22, x + 22, y + 22), 0, 360, fill=(214, 164, 82))
    # Fringes.
    for x in range(0, w, 6):
        d.line((x, 0, x, 22), fill=(226, 214, 186), width=3)
        d.line((x, h - 22, x, h), fill=(226, 214, 186), width=3)
    img = Image.blend(img, ImageChops.multiply(img, tint(wool, "#9a9a9a", "#ffffff")), 0.6)
    save(img.filter(ImageFilter.SMOOTH), "Rug.png")


def window():
    """What the window shows, lit from outside: an evening sky going from violet to gold over far
    hills, a low sun, pink clouds; the frame's dark wood and glazing bars across it."""
    w, h = 384, 640
    sky = Image.new("RGB", (w, h))
    stops = [(0.0, (58, 62, 120)), (0.35, (150, 110, 160)), (0.62, (250, 160, 130)), (0.8, (255, 208, 140)),
             (1.0, (255, 230, 170))]
    px = []
    for y in range(h):
        t = y / (h - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                k = (t - t0) / (t1 - t0)
                px.append(tuple(int(a + (b - a) * k) for a, b in zip(c0, c1)))
                break
    col = Image.new("RGB", (1, h))
    col.putdata(px)
    sky = col.resize((w, h))
    sun = Image.new("L", (w, h), 0)
    sx, sy = int(w * 0.62), int(h * 0.74)
    ImageDraw.Draw(sun).ellipse((sx - 34, sy - 34, sx + 34, sy + 34), fill=255)
    glow = sun.filter(ImageFilter.GaussianBlur(60))
    glow = Image.eval(glow, lambda v: min(255, v * 3))
    sky = Image.composite(Image.new("RGB", (w, h), (255, 236, 190)), sky, glow)
    sky = Image.composite(Image.new("RGB", (w, h), (255, 250, 230)), sky, sun.filter(ImageFilter.GaussianBlur(3)))
    clouds = noise(w, h, 4, 71, 5, stretch=(6, 1))
    cl = Image.eval(clouds, lambda v: max(0, min(255, (v - 140) * 3)))
    band = Image.new("L", (1, h))
    band.putdata([int(255 * max(0.0, math.sin(math.pi * min(1, max(0, (y / h - 0.15) / 0.5))))) for y in range(h)])
    cl = ImageChops.multiply(cl, band.resize((w, h)))
    sky = Image.composite(Image.new("RGB", (w, h), (246, 150, 150)), sky, Image.eval(cl, lambda v: int(v * 0.7)))
    # Hills in layers, farther ones paler.
    d = ImageDraw.Draw(sky)
    rng = random.Random(72)
    for layer, (base, colour) in enumerate(((0.8, (150, 100, 140)), (0.86, (100, 64, 104)), (0.92, (58, 36, 66)))):
        pts, phase = [], rng.uniform(0, 6)
        for x in range(0, w + 8, 8):
            y = h * base - 26 * math.sin(x / w * 5 + phase) - 14 * math.sin(x / w * 13 + phase * 2)
            pts.append((x, y))
        d.polygon(pts + [(w, h), (0, h)], fill=colour)
    # Frame and glazing bars (dark wood, unlit: the room's side of them faces away from the sky).
    frame, bar = 26, 10
    wood = (46, 30, 20)
    d.rectangle((0, 0, w - 1, h - 1), outline=wood, width=frame)
    d.rectangle((w // 2 - bar // 2, 0, w // 2 + bar // 2, h), fill=wood)
    for f in (0.34, 0.67):
        d.rectangle((0, int(h * f) - bar // 2, w, int(h * f) + bar // 2), fill=wood)
    save(sky, "Window.png")


def light_patch():
    """The window's light thrown onto the floor: six soft panes on black, for an additive quad."""
    w, h = 256, 384
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    m, bar = 18, 10
    xs = ((m, w // 2 - bar // 2), (w // 2 + bar // 2, w - m))
    ys = ((m, int(h * 0.34) - bar // 2), (int(h * 0.34) + bar // 2, int(h * 0.67) - bar // 2),
          (int(h * 0.67) + bar // 2, h - m))
    for x0, x1 in xs:
        for y0, y1 in ys:
            d.rectangle((x0, y0, x1, y1), fill=255)
    img = img.filter(ImageFilter.GaussianBlur(7))
    # Fading toward the room (the far end of the patch is the window's bottom edge).
    fade = Image.new("L", (1, h))
    fade.putdata([int(255 * (0.35 + 0.65 * y / (h - 1))) for y in range(h)])
    img = ImageChops.multiply(img, fade.resize((w, h)))
    save(Image.merge("RGB", [img] * 3), "LightPatch.png")


def shaft():
    """The beam of light from the window to the floor, with dust in it, for an additive quad."""
    w, h = 128, 256
    across = Image.new("L", (w, 1))
    across.putdata([int(255 * math.sin(math.pi * x / (w - 1)) ** 2) for x in range(w)])
    along = Image.new("L", (1, h))
    along.putdata([int(255 * (0.25 + 0.75 * (1 - y / (h - 1))) * min(1.0, y / 20 + 0.1)) for y in range(h)])
    img = ImageChops.multiply(across.resize((w, h)), along.resize((w, h)))
    dust = Image.new("L", (w, h), 0)
    rng = random.Random(81)
    dd = ImageDraw.Draw(dust)
    for _ in range(90):
        x, y = rng.uniform(8, w - 8), rng.uniform(0, h)
        r = rng.uniform(0.6, 1.6)
        dd.ellipse((x - r, y - r, x + r, y + r), fill=rng.randrange(120, 255))
    img = ImageChops.add(img, ImageChops.multiply(dust, img.point(lambda v: min(255, v * 3))))
    save(Image.merge("RGB", [img] * 3), "Shaft.png")


def globe():
    """An old globe, equirectangular: sea the colour of aged varnish over blue, ochre lands with a
    darker coast, a faint graticule."""
    w, h = 1024, 512
    land = noise(w, h, 7, 91, 6)
    lat = Image.new("L", (1, h))
    lat.putdata([int(255 * (0.55 + 0.45 * math.cos(math.pi * (y / (h - 1) - 0.5)))) for y in range(h)])
    land = ImageChops.multiply(land, lat.resize((w, h)))
    sea = tint(noise(w, h, 8, 92, 3), "#2f5566", "#5b8a8c")
    ground = tint(noise(w, h, 16, 93, 4), "#9a6a33", "#d8b274", "#c0904c")
    mask = land.point(lambda v: 255 if v > 128 else 0)
    coast = mask.filter(ImageFilter.FIND_EDGES).filter(ImageFilter.MaxFilter(3))
    img = Image.composite(ground, sea, mask.filter(ImageFilter.GaussianBlur(1)))
    img = Image.composite(Image.new("RGB", (w, h), (70, 44, 24)), img, coast)
    d = ImageDraw.Draw(img)
    for k in range(1, 12):
        y = h * k / 12
        d.line((0, y, w, y), fill=(214, 190, 140), width=1)
    for k in range(24):
        x = w * k / 24
        d.line((x, 0, x, h), fill=(214, 190, 140), width=1)
    d.line((0, h / 2, w, h / 2), fill=(150, 50, 40), width=2)
    varnish = tint(noise(w, h, 3, 94, 3), "#c8b48a", "#ffffff")
    img = ImageChops.multiply(img, varnish)
    save(img, "Globe.png")


def leather(name, dark, light, seed):
    """A book's atlas: the cover (left 5/8: leather with a gilt frame), the spine (next 1/8: gilt
    bands) and the page edges (last quarter, cream with fine lines)."""
    w, h = 512, 512
    img = tint(noise(w, h, 40, seed, 3), dark, light)
    img = Image.blend(img, tint(noise(w, h, 5, seed + 1, 3), dark, light), 0.5)
    d = ImageDraw.Draw(img)
    gold = (218, 172, 88)
    cw = 320
    d.rectangle((22, 22, cw - 22, h - 22), outline=gold, width=4)
    d.rectangle((34, 34, cw - 34, h - 34), outline=gold, width=1)
    cx, cy = cw // 2, h // 2
    d.polygon(((cx, cy - 60), (cx + 36, cy), (cx, cy + 60), (cx - 36, cy)), outline=gold, width=3)
    d.ellipse((cx - 10, cy - 10, cx + 10, cy + 10), fill=gold)
    for y in (60, 84, h - 84, h - 60):
        d.rectangle((cw + 6, y, cw + 58, y + 8), fill=gold)
    d.rectangle((cw + 14, 140, cw + 50, h - 140), outline=gold, width=2)
    pages = tint(noise(128, h, 2, seed + 2, 2, stretch=(1, 40)), "#cbbd98", "#f1e8cf")
    pd = ImageDraw.Draw(pages)
    for x in range(0, 128, 4):
        pd.line((x, 0, x, h), fill=(200, 188, 160), width=1)
    img.paste(pages, (384, 0))
    save(img, name)


def marble():
    """White marble with grey-green veins."""
    w, h = 512, 256
    n = noise(w, h, 3, 101, 6)
    px = n.load()
    out = Image.new("L", (w, h))
    o = out.load()
    for y in range(h):
        for x in range(w):
            v = abs(math.sin((x / w * 6 + y / h * 3 + px[x, y] / 255 * 5) * math.pi))
            o[x, y] = int(255 * v ** 0.35)
    img = tint(out, "#5d6b66", "#f2efe8", "#d8d4cc")
    img = ImageChops.multiply(img, tint(noise(w, h, 10, 102, 3), "#dedad2", "#ffffff"))
    save(img, "Marble.png")


def brass():
    """Hammered brass: small soft dents of light and shade."""
    w, h = 256, 128
    img = tint(noise(w, h, 32, 111, 2), "#8a6428", "#e6bf6a", "#c0923e")
    save(img, "Brass.png")


def lantern():
    """A paper lantern's skin lit from inside: warm paper, brighter round the middle, darker ribs."""
    w, h = 256, 256
    paper = noise(w, h, 20, 121, 3, stretch=(4, 1))
    img = tint(paper, "#c8401c", "#ffb050", "#f07a2c")
    d = ImageDraw.Draw(img)
    for k in range(1, 14):
        y = int(h * k / 14)
        d.line((0, y, w, y), fill=(120, 40, 16), width=2)
    glow = Image.new("L", (1, h))
    glow.putdata([int(255 * (0.35 + 0.65 * math.sin(math.pi * y / (h - 1)) ** 1.5)) for y in range(h)])
    img = ImageChops.multiply(img, Image.merge("RGB", [glow.resize((w, h))] * 3))
    for y in (0, h - 18):
        d2 = ImageDraw.Draw(img)
        d2.rectangle((0, y, w, y + 18), fill=(40, 26, 20))
    save(img, "Lantern.png")


def clock():
    """A clock face for a cylinder's cap: ivory dial, numerals, brass bezel, hands at ten past ten."""
    s = 512
    img = Image.new("RGB", (s, s), (150, 110, 50))
    d = ImageDraw.Draw(img)
    c = s / 2
    d.ellipse((0, 0, s - 1, s - 1), fill=(180, 136, 64))
    d.ellipse((18, 18, s - 19, s - 19), fill=(120, 86, 38))
    d.ellipse((30, 30, s - 31, s - 31), fill=(238, 228, 204))
    font = ImageFont.truetype(FONT, 52)
    numerals = ["XII", "I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI"]
    for k, text in enumerate(numerals):
        a = math.radians(k * 30 - 90)
        x, y = c + math.cos(a) * 175, c + math.sin(a) * 175
        box = d.textbbox((0, 0), text, font=font)
        tw, th = box[2] - box[0], box[3] - box[1]
        d.text((x - tw / 2 - box[0], y - th / 2 - box[1]), text, font=font, fill=(40, 34, 30))
    for k in range(60):
        a = math.radians(k * 6)
        r0 = 212 if k % 5 else 202
        d.line((c + math.cos(a) * r0, c + math.sin(a) * r0, c + math.cos(a) * 222, c + math.sin(a) * 222),
               fill=(40, 34, 30), width=2 if k % 5 else 4)
    for angle, length, width in ((-30 - 90 + 5, 110, 12), (60 - 90, 160, 8)):   # ten past ten
        a = math.radians(angle)
        d.line((c, c, c + math.cos(a) * length, c + math.sin(a) * length), fill=(30, 26, 24), width=width)
    d.ellipse((c - 14, c - 14, c + 14, c + 14), fill=(150, 110, 50))
    save(img, "Clock.png")


def plant():
    """The plant's atlas: terracotta (left half), leaf green with a pale midrib (right half)."""
    w, h = 512, 256
    clay = tint(noise(256, h, 16, 131, 3), "#8e4526", "#c8714a", "#b35d3a")
    leaf = Image.new("RGB", (256, h))
    grad = tint(noise(256, h, 8, 132, 3, stretch=(1, 6)), "#1f5a26", "#5a9c3c", "#3c7e30")
    leaf.paste(grad, (0, 0))
    d = ImageDraw.Draw(leaf)
    d.rectangle((124, 0, 132, h), fill=(170, 200, 120))
    for y in range(10, h, 22):
        d.line((128, y, 10, y + 30), fill=(60, 110, 48), width=2)
        d.line((128, y, 246, y + 30), fill=(60, 110, 48), width=2)
    img = Image.new("RGB", (w, h))
    img.paste(clay, (0, 0))
    img.paste(leaf, (256, 0))
    save(img, "Plant.png")


def textures():
    walls()
    floor()
    ceiling()
    rug()
    window()
    light_patch()
    shaft()
    globe()
    leather("BookRed.png", "#4a1210", "#8a2a20", 141)
    leather("BookGreen.png", "#142f22", "#2f5e44", 151)
    leather("BookBlue.png", "#141c3a", "#2d3d72", 161)
    marble()
    brass()
    lantern()
    clock()
    plant()


# --------------------------------------------------------------------------------------------- meshes

def sphere_mesh(path, lon=48, lat=32):
    """A finer sphere than the built-in one for the big globe (its outline stays round up close)."""
    m = ObjMesh("the globe: a unit-diameter sphere, equirectangular uv")

    def at(i, j):
        v = i / lat
        theta = -math.pi / 2 + v * math.pi
        u = j / lon
        phi = -math.pi / 2 + u * 2 * math.pi
        n = (math.cos(theta) * math.cos(phi), math.sin(theta), math.cos(theta) * math.sin(phi))
        return tuple(0.5 * c for c in n), (1 - u, v), n

    m.grid("Globe", lat, lon, at)
    m.write(path)


def torus_mesh(path, major=0.56, minor=0.018, rings=64, sides=8):
    """The globe's brass meridian: a thin ring standing in the x-y plane."""
    m = ObjMesh("the globe's meridian ring")

    def at(i, j):
        a = 2 * math.pi * i / rings
        b = 2 * math.pi * j / sides
        cx, cy = math.cos(a), math.sin(a)
        n = (cx * math.cos(b), cy * math.cos(b), math.sin(b))
        p = ((major + minor * math.cos(b)) * cx, (major + minor * math.cos(b)) * cy, minor * math.sin(b))
        return p, (i / rings, j / sides), n

    m.grid("Ring", rings, sides, at)
    m.write(path)


def book_mesh(path, w=0.7, h=1.0, t=0.2):
    """A closed book: covers and spine from the atlas's cover and spine, the three other edges pages."""
    m = ObjMesh("a closed book: cover, spine and page edges from one atlas")
    x0, x1, y0, y1, z0, z1 = -w / 2, w / 2, -h / 2, h / 2, -t / 2, t / 2
    cover = ((0, 0), (0.625, 0), (0.625, 1), (0, 1))
    spine = ((0.625, 0), (0.75, 0), (0.75, 1), (0.625, 1))
    pages = ((0.75, 0), (1, 0), (1, 1), (0.75, 1))
    m.flat("Book", [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], cover, outward=True)
    m.flat("Book", [(x1, y0, z1), (x0, y0, z1), (x0, y1, z1), (x1, y1, z1)], cover, outward=True)
    m.flat("Book", [(x0, y0, z1), (x0, y0, z0), (x0, y1, z0), (x0, y1, z1)], spine, outward=True)
    m.flat("Book", [(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], pages, outward=True)
    m.flat("Book", [(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], pages, outward=True)
    m.flat("Book", [(x0, y0, z1), (x1, y0, z1), (x1, y0, z0), (x0, y0, z0)], pages, outward=True)
    m.write(path)


def plant_mesh(path):
    """A terracotta pot (turned profile with a rim), its soil, and long leaves arching out of it; the
    leaves have both faces so they read from any side as they turn."""
    m = ObjMesh("a potted plant: pot, soil and leaves")
    profile = [(0.24, -0.5), (0.3, -0.05), (0.34, -0.04), (0.34, 0.06), (0.31, 0.06), (0.3, 0.02)]
    seg = 32

    def lathe(group, prof, u0, u1):
        rows = len(prof) - 1

        def at(i, j):
            r, y = prof[i]
            a = 2 * math.pi * j / seg
            # normal of the profile segment, turned round
            ri, yi = prof[min(i + 1, rows)]
            rp, yp = prof[max(i - 1, 0)]
            dr, dy = ri - rp, yi - yp
            nr, ny = dy, -dr
            length = math.hypot(nr, ny) or 1
            return ((r * math.cos(a), y, r * math.sin(a)), (u0 + (u1 - u0) * j / seg, i / rows),
                    (nr / length * math.cos(a), ny / length, nr / length * math.sin(a)))

        m.grid(group, rows, seg, at)

    lathe("Pot", profile, 0.0, 0.5)
    soil = [(0.3 * math.cos(2 * math.pi * k / seg), 0.0, 0.3 * math.sin(2 * math.pi * k / seg)) for k in range(seg)]
    m.flat("Soil", soil, [(0.25 + 0.2 * p[0], 0.3 + 0.2 * p[2]) for p in soil])
    rng = random.Random(171)
    for k in range(9):
        yaw = 2 * math.pi * k / 9 + rng.uniform(-0.2, 0.2)
        length = rng.uniform(0.7, 1.05)
        lift = rng.uniform(0.9, 1.4)
        width = rng.uniform(0.09, 0.13)
        steps = 8
        dx, dz = math.cos(yaw), math.sin(yaw)
        sx, sz = -dz, dx

        def spine(s):
            # rises, then arches out and down
            return (dx * length * s * 0.9, lift * math.sin(s * math.pi * 0.62) * 0.8 + 0.02, dz * length * s * 0.9)

        for side in (1, -1):
            def at(i, j):
                s = i / steps
                c = spine(s)
                nxt = spine(min(1, s + 0.05))
                half = width * math.sin(math.pi * min(0.98, s * 0.95 + 0.03))
                off = (j - 0.5) * 2 * half
                p = (c[0] + sx * off, c[1], c[2] + sz * off)
                tx, ty, tz = nxt[0] - c[0], nxt[1] - c[1], nxt[2] - c[2]
                n = (ty * sz - 0 * tz, tz * sx - tx * sz, tx * 0 - ty * sx)
                n = tuple(side * v for v in n)
                return p, (0.5 + 0.5 * j, s), n

            m.grid("Leaf", steps, 1, at)
    m.write(path)


def meshes():
    sphere_mesh(os.path.join(CONTENT, "meshes", "RoomGlobe.obj"))
    torus_mesh(os.path.join(CONTENT, "meshes", "RoomMeridian.obj"))
    book_mesh(os.path.join(CONTENT, "meshes", "RoomBook.obj"))
    plant_mesh(os.path.join(CONTENT, "meshes", "RoomPlant.obj"))


# ------------------------------------------------------------------------------------------ materials

def lit(tex, shininess=0.2, spec=(0.3, 0.3, 0.3), color=(1, 1, 1), st=None):
    p = {"_MainTex": f"textures/room/{tex}", "_Color": {"color": [*color, 1]},
         "_SpecColor": {"color": [*spec, 1]}, "_Shininess": shininess}
    if st:
        p["_MainTex_ST"] = st
    return {"shader": "Lit", "properties": p}


def glow(tex, color=(1, 1, 1), heat=0.0, shader="Neon/Emissive"):
    return {"shader": shader, "properties": {"_MainTex": f"textures/room/{tex}", "_Color": {"color": [*color, 1]},
                                             "_Heat": heat}}


def additive(tex, color):
    return {"shader": "Particles/Additive", "properties": {"_MainTex": f"textures/room/{tex}",
                                                           "_Color": {"color": [*color, 1]}}}


MATERIALS = {
    "Walls": lit("Walls.png", 0.05, (0.08, 0.08, 0.08), st=[3, 1, 0, 0]),
    "Floor": lit("Floor.png", 0.35, (0.35, 0.3, 0.25), st=[4, 3, 0, 0]),
    "Ceiling": lit("Ceiling.png", 0.05, (0.05, 0.05, 0.05), st=[2, 5, 0, 0]),
    "Rug": lit("Rug.png", 0.02, (0.05, 0.05, 0.05)),
    "Window": glow("Window.png", heat=0.6),
    "LightPatch": additive("LightPatch.png", (0.9, 0.65, 0.4)),
    "Shaft": additive("Shaft.png", (0.22, 0.16, 0.1)),
    "Sill": lit("Floor.png", 0.4, (0.3, 0.25, 0.2), color=(0.8, 0.75, 0.7)),
    "Globe": lit("Globe.png", 0.55, (0.45, 0.42, 0.35)),
    "Saffron": lit("Brass.png", 0.75, (1.0, 0.82, 0.5)),       # brass: the meridian, the orbs
    "Coral": lit("BookRed.png", 0.25, (0.25, 0.2, 0.18)),
    "Teal": lit("BookGreen.png", 0.25, (0.25, 0.22, 0.2)),
    "Plum": lit("BookBlue.png", 0.25, (0.25, 0.22, 0.22)),
    "Pearl": lit("Marble.png", 0.7, (0.7, 0.7, 0.7)),         # polished marble
    "Clock": lit("Clock.png", 0.6, (0.5, 0.45, 0.35)),
    "Lantern": glow("Lantern.png", color=(1.3, 1.2, 1.05), heat=0.3),
    "Lacquer": lit("Floor.png", 0.6, (0.4, 0.35, 0.3), color=(0.3, 0.16, 0.1)),   # the lanterns' caps
    "Pot": lit("Plant.png", 0.1, (0.12, 0.1, 0.1)),
    "Soil": lit("Floor.png", 0.02, (0.02, 0.02, 0.02), color=(0.35, 0.25, 0.2)),
    "Leaf": lit("Plant.png", 0.3, (0.25, 0.3, 0.2)),
}


def materials():
    for name, m in MATERIALS.items():
        write_json(f"materials/Room/{name}.json", m)


# ---------------------------------------------------------------------------------------------- scene

def mat(name):
    return f"materials/Room/{name}.json"


def obj(name, position=None, rotation=None, scale=None, components=(), children=()):
    """A scene object, its transform first: the room's parts read best that way."""
    return scene_object(name, components, children, position, rotation, scale)


def mesh(mesh_path, *materials_):
    return [comp("MeshFilter", mesh=mesh_path), comp("MeshRenderer", materials=[mat(m) for m in materials_])]


def spin(x, y, z):
    return comp("AxisRotator", Axis=[x, y, z])


def point(color, intensity, rng):
    return comp("Light", type="Point", color=color, intensity=intensity, range=rng)


# Each floating thing: its rest place, and how it bobs (height, period in seconds, phase 0..1). The
# periods divide the clip's length so the loop has no seam.
CLIP = 24.0
FLOATERS = {
    "Globe": ([-0.7, 2.25, 3.2], 0.16, 8.0, 0.0),
    "Books": ([0.95, 0.35, 4.2], 0.14, 6.0, 0.3),
    "Clock": ([-0.95, -0.85, 5.2], 0.12, 12.0, 0.6),
    "Marble": ([1.05, -2.05, 6.2], 0.18, 8.0, 0.5),
    "Plant": ([-0.5, -3.1, 3.0], 0.1, 6.0, 0.8),
    "Lantern High": ([1.15, 3.25, 7.2], 0.2, 12.0, 0.2),
    "Lantern Low": ([-1.25, 0.4, 9.0], 0.22, 8.0, 0.7),
    "Brass Orb": ([0.35, 1.05, 8.4], 0.15, 4.0, 0.1),
    "Brass Orb Small": ([1.35, -3.45, 9.4], 0.12, 6.0, 0.45),
    "Brass Orb Far": ([-1.45, 3.7, 10.2], 0.1, 12.0, 0.9),
}


def bob_curve(y, amp, period, phase):
    """Keys of y + amp·sin(2π(t/period + phase)) over the clip, at its peaks and zero crossings, with
    the sine's own slopes, so the Hermite segments trace it closely."""
    keys = []
    steps = int(round(CLIP / period * 4))
    for k in range(steps + 1):
        t = k * period / 4
        a = 2 * math.pi * (t / period + phase)
        v = y + amp * math.sin(a)
        slope = amp * 2 * math.pi / period * math.cos(a)
        keys.append([round(t, 4), round(v, 5), round(slope, 5), round(slope, 5)])
    # The loop starts at 0 and the phase shifts the wave; the last key lands on the first's value.
    return keys


def animation():
    curves = []
    for name, (pos, amp, period, phase) in FLOATERS.items():
        curves.append({"path": name, "type": "Transform", "property": "localPosition.y",
                       "curve": bob_curve(pos[1], amp, period, phase)})
    # The clock sways to and fro a little as it floats.
    curves.append({"path": "Clock/Face", "type": "Transform", "property": "localEulerAngles.y",
                   "curve": bob_curve(0.0, 18.0, 12.0, 0.25)})
    write_json("anim/RoomFloat.json", {"default": "Float", "states": [
        {"name": "Float", "loop": True, "clip": {"name": "RoomFloat", "length": CLIP, "loop": True, "curves": curves}}]})


def floater(name, children):
    pos = FLOATERS[name][0]
    return obj(name, position=pos, children=children)


def lantern_parts(width, height, turn, color, intensity, reach):
    """A paper lantern: the lit paper turning slowly, lacquered caps top and bottom, a light inside."""
    cap = [width * 0.34, 0.035, width * 0.34]
    return [
        obj("Paper", scale=[width, height, width], components=[*mesh("meshes/RoomGlobe.obj", "Lantern"), spin(0, turn, 0)]),
        obj("Top Cap", [0, height * 0.47, 0], None, cap, mesh("meshes/Cylinder.json", "Lacquer")),
        obj("Bottom Cap", [0, -height * 0.47, 0], None, cap, mesh("meshes/Cylinder.json", "Lacquer")),
        obj("Cord", [0, height * 0.5 + 0.25, 0], None, [0.02, 0.25, 0.02], mesh("meshes/Cylinder.json", "Lacquer")),
        obj("Glow", components=[point(color, intensity, reach)]),
    ]


def scene():
    w_room = 8.0   # wider than the box on any phone: the box's side walls hide what lies past them
    rig = projection_window(DEPTH, mat("Walls"), [0.1, 0.09, 0.08, 1], [
        comp("MaskBloom", shader="Hidden/MaskBloom", type="Screen", blurIterations=3, blurDownSample=2,
             bloomIntensity=0.8)])
    window_y, window_w, window_h = 0.9, 2.3, 3.8
    room = obj("Room", children=[
        obj("Floor", [0, -HALF_H + 0.01, DEPTH / 2], [90, 0, 0], [w_room, DEPTH, 1], mesh("meshes/Quad.json", "Floor")),
        obj("Ceiling", [0, HALF_H - 0.01, DEPTH / 2], [-90, 0, 0], [w_room, DEPTH, 1], mesh("meshes/Quad.json", "Ceiling")),
        obj("Rug", [0, -HALF_H + 0.02, 6.6], [90, 0, 0], [2.5, 4.2, 1], mesh("meshes/Quad.json", "Rug")),
        obj("Sash", [0, window_y, DEPTH - 0.02], None, [window_w, window_h, 1], mesh("meshes/Quad.json", "Window")),
        obj("Sill", [0, window_y - window_h / 2 - 0.06, DEPTH - 0.15], None, [window_w + 0.3, 0.12, 0.32],
            mesh("meshes/Cube.json", "Sill")),
        obj("Light Patch", [0.15, -HALF_H + 0.03, 9.3], [90, 0, 0], [2.1, 4.6, 1], mesh("meshes/Quad.json", "LightPatch")),
        obj("Light Shaft", [0.1, -1.7, 10.3], [33, 0, 0], [2.2, 6.4, 1], mesh("meshes/Quad.json", "Shaft")),
    ])
    things = obj("Floating", components=[comp("Animator", controller="anim/RoomFloat.json")], children=[
        floater("Globe", [
            obj("Tilt", rotation=[0, 0, 23.5], children=[
                obj("Earth", scale=[1.5, 1.5, 1.5], components=[*mesh("meshes/RoomGlobe.obj", "Globe"), spin(0, 14, 0)]),
                obj("Meridian", rotation=[0, 65, 0], scale=[1.5, 1.5, 1.5], components=mesh("meshes/RoomMeridian.obj", "Saffron")),
            ])]),
        floater("Books", [
            obj("Turn", components=[spin(0, 6, 0)], children=[
                obj("Red Book", [0, -0.3, 0], [80, 10, 5], [1, 1, 1], [*mesh("meshes/RoomBook.obj", "Coral")]),
                obj("Green Book", [0.05, 0.05, 0.1], [70, -25, 12], [0.9, 0.9, 1.1], [*mesh("meshes/RoomBook.obj", "Teal")]),
                obj("Blue Book", [-0.1, 0.55, -0.1], [20, 30, -15], [0.8, 0.8, 0.9], [*mesh("meshes/RoomBook.obj", "Plum")]),
            ])]),
        floater("Clock", [
            obj("Face", children=[
                obj("Dial", rotation=[-90, 0, 0], scale=[1.0, 0.06, 1.0], components=mesh("meshes/Cylinder.json", "Clock")),
            ])]),
        floater("Marble", [obj("Orb", scale=[1.0, 1.0, 1.0], components=[*mesh("meshes/RoomGlobe.obj", "Pearl"), spin(5, 10, 0)])]),
        floater("Plant", [obj("Pot", rotation=[8, 0, -6], scale=[1.2, 1.2, 1.2],
                              components=[*mesh("meshes/RoomPlant.obj", "Pot", "Soil", "Leaf"), spin(0, 8, 0)])]),
        floater("Lantern High", lantern_parts(0.75, 0.9, -10, [1.0, 0.62, 0.3], 1.1, 4.5)),
        floater("Lantern Low", lantern_parts(0.6, 0.72, 9, [1.0, 0.58, 0.28], 1.0, 4.0)),
        floater("Brass Orb", [obj("Orb", scale=[0.42, 0.42, 0.42], components=[*mesh("meshes/RoomGlobe.obj", "Saffron"), spin(0, 20, 0)])]),
        floater("Brass Orb Small", [obj("Orb", scale=[0.34, 0.34, 0.34], components=[*mesh("meshes/RoomGlobe.obj", "Saffron"), spin(0, -16, 0)])]),
        floater("Brass Orb Far", [obj("Orb", scale=[0.3, 0.3, 0.3], components=[*mesh("meshes/RoomGlobe.obj", "Saffron"), spin(0, 12, 0)])]),
    ])
    objects = [
        *rig,
        # A warm lamp up by the viewer is the key light; the evening window backs it from the far end.
        obj("Lamp", [-1.4, 3.6, 0.6], components=[point([1.0, 0.82, 0.6], 1.35, 15)]),
        obj("Fill", rotation=[20, -30, 0], components=[comp("Light", type="Directional", color=[0.55, 0.6, 0.72], intensity=0.35)]),
        obj("Evening", rotation=[40, 180, 0], components=[comp("Light", type="Directional", color=[1.0, 0.72, 0.45], intensity=0.45)]),
        obj("Window Glow", [0, 0.5, 10.8], components=[point([1.0, 0.7, 0.45], 1.2, 7)]),
        room,
        things,
    ]
    write_json("scenes/WallpaperThemes/FloatingRoom.json", {"objects": objects})


def main():
    textures()
    meshes()
    materials()
    animation()
    scene()
    print("wrote the FloatingRoom scene, its textures, meshes, materials and float animation")


if __name__ == "__main__":
    main()
