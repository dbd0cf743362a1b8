#!/usr/bin/env python3
"""Makes the generated meshes and textures of the aquarium, knife, brick wall and gem wallpapers.

Meshes (content/meshes/, OBJ, right-handed with counter-clockwise fronts as OBJ files are; the
engine mirrors x on load):
  Fish.obj       a fish body along +z (head forward), elliptical sections, forked tail fin, dorsal
                 and side fins; u round the body (0 = the right flank), v from tail to head
  Kelp.obj       a tall ribbon of 24 rows from y = 0 to 1, both sides, for a bending deformer
  Rock.obj       a lumpy boulder of radius about 0.5
  Karambit.obj   a claw knife in the xy plane: the curved blade (group Blade), the handle (Handle)
                 and the finger ring (Ring); the blade's edge on the inside of its curve
  Gem.obj        a round brilliant cut (flat facets), girdle radius 1, table up

Textures (content/textures/scenes/):
  FishTropical.png, FishBlue.png  fish skins (scales, stripes, eyes) in the fish's uv layout
  Sand.png, Caustics.png          the aquarium floor and the rippling light laid over it (both tile)
  Water.png                        the aquarium's backdrop: deep blue with shafts of light
  Kelp.png, Rock.png               plants and stones
  Bubble.png, Glow.png             particle sprites with alpha
  Steel.png, Cord.png              the knife's finger ring and its cord-wrapped handle
  BrushedSteel.png                 the blade's grain: fine lines along u (the blade's length), no
                                   shading of its own (the brushed-metal shader lights it)
  Brick.png                        one brick face, with chips and speckles

Usage: scripts/make_scene_assets.py [CONTENTDIR]   (default: content/ of this repository)
The output is the same on every run: everything random is seeded.
"""
import math
import os
import random
import sys

from contentgen import Noise, ObjMesh, lerp, ramp, to_rgb, write_png

TAU = 2 * math.pi


# ---------------------------------------------------------------- meshes

def fish(path):
    m = ObjMesh("a fish along +z, head forward; made by make_scene_assets.py")
    length = 1.0

    def height(t):  # t: 0 tail end .. 1 nose
        body = math.sin(math.pi * min(1.0, max(0.0, (t - 0.02) / 0.98)) ** 0.75)
        peduncle = 0.25 + 0.75 * min(1.0, t / 0.3)
        return 0.2 * body * peduncle + 0.012

    def point(t, a):
        h = height(t)
        w = h * 0.42
        return (w * math.cos(a), h * math.sin(a) + 0.02 * math.sin(a) * t, (t - 0.5) * length)

    def at(i, j):
        t, a = i / 28, j / 24 * TAU
        p = point(t, a)
        e = 1e-3
        dt = [(point(min(1, t + e), a)[k] - point(max(0, t - e), a)[k]) for k in range(3)]
        da = [(point(t, a + e)[k] - point(t, a - e)[k]) for k in range(3)]
        n = (da[1] * dt[2] - da[2] * dt[1], da[2] * dt[0] - da[0] * dt[2], da[0] * dt[1] - da[1] * dt[0])
        return p, (j / 24, 0.08 + 0.92 * t), n

    m.grid("Body", 28, 24, at)
    fin_uv = [(0.5, 0.02)] * 8

    def both_sides(points):
        m.flat("Body", points, fin_uv[: len(points)])
        m.flat("Body", list(reversed(points)), fin_uv[: len(points)])

    z0 = -0.5 * length
    both_sides([(0, 0.0, z0 + 0.04), (0, 0.2, z0 - 0.2), (0, 0.04, z0 - 0.12)])
    both_sides([(0, 0.0, z0 + 0.04), (0, -0.04, z0 - 0.12), (0, -0.2, z0 - 0.2)])
    both_sides([(0, 0.17, 0.05), (0, 0.3, -0.12), (0, 0.12, -0.22)])
    for side in (1, -1):
        both_sides([(side * 0.07, -0.05, 0.15), (side * 0.2, -0.12, 0.02), (side * 0.07, -0.08, 0.04)])
    m.write(path)


def kelp(path):
    m = ObjMesh("a kelp ribbon from y = 0 to 1, both sides; made by make_scene_assets.py")
    rows = 24
    for side in (1, -1):
        def at(i, j):
            y = i / rows
            width = 0.09 * (1.0 - 0.7 * y) + 0.01
            x = (j - 0.5) * width * side
            z = 0.03 * math.sin(y * 9.0 + j * 1.3)
            return (x, y, z), (j, y), (0, 0, side)
        m.grid("Kelp", rows, 1, at)
    m.write(path)


def rock(path):
    m = ObjMesh("a boulder of radius about 0.5; made by make_scene_assets.py")
    n = Noise(91)

    def radius(x, y, z):
        return 0.5 * (0.78 + 0.4 * n.fbm(x * 1.7 + 3, y * 1.7, z * 1.7, 4)) * (0.75 + 0.25 * (y + 1) / 2)

    def point(i, j):
        lat = -math.pi / 2 + i / 16 * math.pi
        lon = j / 24 * TAU
        d = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
        r = radius(*d)
        return tuple(c * r for c in d), d

    def at(i, j):
        p, d = point(i, j)
        return p, (j / 24, i / 16), d

    m.grid("Rock", 16, 24, at)
    m.write(path)


def karambit(path):
    m = ObjMesh("a claw knife in the xy plane: Blade, Handle, Ring; made by make_scene_assets.py")
    R = 0.55
    cx = R

    def blade_point(s, w, side):
        # s: 0 at the handle .. 1 at the tip; w: -1 at the edge (inside of the curve) .. 1 at the spine.
        a = math.radians(180 - 150 * s)
        width = 0.2 * (1.0 - s ** 1.3) + 0.004
        r = R + w * width / 2
        thick = 0.028 * ((w + 1) / 2) ** 0.7 * (1.0 - 0.6 * s)
        return (cx + r * math.cos(a), r * math.sin(a), side * thick / 2)

    def blade_at(side):
        def at(i, j):
            s, w = i / 40, -1 + 2 * j / 6
            p = blade_point(s, w, side)
            e = 1e-3
            ds = [blade_point(min(1, s + e), w, side)[k] - blade_point(max(0, s - e), w, side)[k] for k in range(3)]
            dw = [blade_point(s, min(1, w + e), side)[k] - blade_point(s, max(-1, w - e), side)[k] for k in range(3)]
            n = (ds[1] * dw[2] - ds[2] * dw[1], ds[2] * dw[0] - ds[0] * dw[2], ds[0] * dw[1] - ds[1] * dw[0])
            n = tuple(c * side for c in n)
            return p, (s, (w + 1) / 2), n
        return at

    m.grid("Blade", 40, 6, blade_at(1))
    m.grid("Blade", 40, 6, blade_at(-1))

    # The spine: a thin strip joining both sides along w = 1.
    def spine_at(i, j):
        s = i / 40
        p = blade_point(s, 1.0, 1 if j == 0 else -1)
        a = math.radians(180 - 150 * s)
        return p, (s, 1.0), (math.cos(a), math.sin(a), 0)
    m.grid("Blade", 40, 1, spine_at)

    # Handle: a rounded bar straight down from the blade's base, then the ring below it.
    top, bottom = 0.02, -0.46
    def handle_at(i, j):
        y = top + (bottom - top) * i / 12
        a = j / 16 * TAU
        hw = 0.055 * (1.0 + 0.12 * math.sin(i / 12 * math.pi * 3))
        ht = 0.032
        x = hw * math.cos(a) * (1 if i > 0 else 0.9)
        z = ht * math.sin(a)
        return (x + 0.0, y, z), (j / 16, i / 12 * 3), (math.cos(a) / hw, 0, math.sin(a) / ht)
    m.grid("Handle", 12, 16, handle_at)
    for y, up in ((top, 1), (bottom, -1)):
        cap = [(0.055 * math.cos(a), y, 0.032 * math.sin(a)) for a in (k / 16 * TAU for k in range(16))]
        if up < 0:
            cap.reverse()
        m.flat("Handle", list(reversed(cap)) if up > 0 else cap, [(0.5, 0.5)] * 16)

    # Ring: a torus in the xy plane below the handle.
    rc, rr, tube = (0.0, bottom - 0.085), 0.08, 0.02
    def ring_at(i, j):
        a, b = i / 32 * TAU, j / 12 * TAU
        d = (math.cos(a), math.sin(a))
        p = (rc[0] + (rr + tube * math.cos(b)) * d[0], rc[1] + (rr + tube * math.cos(b)) * d[1], tube * math.sin(b))
        n = (math.cos(b) * d[0], math.cos(b) * d[1], math.sin(b))
        return p, (i / 32, j / 12), n
    m.grid("Ring", 32, 12, ring_at)
    m.write(path)


def gem(path):
    m = ObjMesh("a round brilliant cut, girdle radius 1, table up; made by make_scene_assets.py")
    uv = [(0.5, 0.5)] * 4

    def ring(r, y, count, offset=0.0):
        return [(r * math.cos((k + offset) / count * TAU), y, r * math.sin((k + offset) / count * TAU)) for k in range(count)]

    table = ring(0.53, 0.35, 8, 0.5)
    star = ring(0.78, 0.22, 8, 0.0)
    girdle = ring(1.0, 0.0, 16)
    low = ring(0.55, -0.42, 8, 0.5)
    culet = (0.0, -0.86, 0.0)
    m.flat("Gem", list(reversed(table)), uv * 2, outward=True)
    for k in range(8):
        t0, t1 = table[k], table[(k + 1) % 8]
        s = star[(k + 1) % 8]
        g0, g1, g2 = girdle[2 * k + 1], girdle[(2 * k + 2) % 16], girdle[(2 * k + 3) % 16]
        m.flat("Gem", [t1, t0, s], uv, outward=True)           # star facet
        m.flat("Gem", [t0, g0, s], uv, outward=True)           # kite, upper half
        m.flat("Gem", [s, g0, g1], uv, outward=True)           # upper girdle facets
        m.flat("Gem", [s, g1, g2], uv, outward=True)
        m.flat("Gem", [s, g2, t1], uv, outward=True)
    for k in range(16):
        g0, g1 = girdle[k], girdle[(k + 1) % 16]
        l = low[((k + 1) // 2) % 8] if k % 2 else low[(k // 2) % 8]
        m.flat("Gem", [g1, g0, l], uv, outward=True)
    for k in range(8):
        l0, l1 = low[k], low[(k + 1) % 8]
        g = girdle[(2 * k + 1) % 16]
        m.flat("Gem", [l1, g, l0], uv, outward=True)
        m.flat("Gem", [l1, l0, culet], uv, outward=True)
    m.write(path)


# ---------------------------------------------------------------- textures

def image(width, height, fn):
    return [[fn(i, j) for i in range(width)] for j in range(height)]


def fish_skin(seed, back, flank, belly, stripe, stripe_bands):
    n = Noise(seed)

    def px(i, j):
        u, v = i / 256, 1.0 - j / 256   # v up = towards the head
        up = math.sin(u * TAU)          # +1 on the back, -1 on the belly
        c = ramp([(0.0, belly), (0.45, flank), (0.7, flank), (1.0, back)], (up + 1) / 2)
        for centre, width in stripe_bands:
            if abs(v - centre) < width:
                c = lerp(c, stripe, min(1.0, (width - abs(v - centre)) / 0.01))
        # Scales: a soft lattice, darker at each scale's rim.
        su, sv = u * 64, v * 40 + (0.5 if int(u * 64) % 2 else 0.0)
        d = math.hypot(su - math.floor(su) - 0.5, sv - math.floor(sv) - 0.5)
        c = tuple(x * (0.93 + 0.09 * (1 - min(1, d / 0.6))) for x in c)
        c = tuple(x * (0.92 + 0.16 * n.value(u * 20, v * 20, 1.0)) for x in c)
        # Eyes on both flanks near the head (u = 0 and 0.5 are the flanks).
        for eu in (0.0, 0.5, 1.0):
            e = math.hypot((u - eu) * 4.0, (v - 0.86) * 3.2)
            if e < 0.06:
                c = (10, 10, 14) if e < 0.04 else (236, 232, 220)
        if v < 0.08:  # the fins' corner of the map
            c = lerp(flank, (255, 255, 255), 0.25)
        return to_rgb(c)
    return image(256, 256, px)


def sand():
    n = Noise(101)

    def px(i, j):
        x, y = i / 256 * TAU, j / 256 * TAU
        # Sampled on a torus so the map tiles both ways.
        p = (math.cos(x) * 2, math.sin(x) * 2, math.cos(y) * 2 + math.sin(y) * 0.5)
        h = n.fbm(p[0] + 10, p[1] + math.sin(y) * 2, p[2], 5)
        ripple = 0.5 + 0.5 * math.sin(x * 6 + y * 2 + h * 6)
        c = ramp([(0.0, (150, 128, 92)), (0.5, (200, 178, 136)), (1.0, (232, 214, 176))], h * 0.7 + ripple * 0.3)
        return to_rgb(c)
    return image(256, 256, px)


def caustics():
    waves = [((3, 1), 0.0), ((-2, 3), 1.7), ((1, -4), 3.1), ((4, 3), 4.4), ((-5, 1), 0.9)]

    def px(i, j):
        x, y = i / 256 * TAU, j / 256 * TAU
        c = sum(math.sin(a * x + b * y + ph) for (a, b), ph in waves) / len(waves)
        d = sum(math.sin((a + 1) * x - b * y + ph * 2) for (a, b), ph in waves) / len(waves)
        ridge = max(0.0, 1.0 - abs(c + d * 0.6) * 4.0) ** 2.2
        v = int(round(255 * ridge))
        return (v, v, v)
    return image(256, 256, px)


def water():
    n = Noise(113)

    def px(i, j):
        u, v = i / 256, j / 512
        c = ramp([(0.0, (40, 132, 170)), (0.35, (14, 74, 120)), (1.0, (3, 20, 46))], v)
        shaft = 0.0
        for centre, width in ((0.22, 0.05), (0.46, 0.03), (0.7, 0.06), (0.88, 0.025)):
            x = u - centre + v * 0.18
            shaft += max(0.0, 1 - abs(x) / width) * (1 - v) ** 1.5
        c = lerp(c, (140, 210, 230), min(0.45, shaft * 0.5))
        c = tuple(x * (0.94 + 0.12 * n.value(u * 8, v * 8, 3)) for x in c)
        return to_rgb(c)
    return image(256, 512, px)


def kelp_texture():
    def px(i, j):
        u, v = i / 64, 1 - j / 256
        c = ramp([(0.0, (26, 70, 22)), (0.6, (70, 120, 34)), (1.0, (132, 160, 60))], v)
        vein = max(0.0, 1 - abs(u - 0.5) / 0.06)
        c = lerp(c, (160, 180, 80), vein * 0.5)
        edge = min(u, 1 - u)
        c = tuple(x * (0.7 + 0.3 * min(1, edge / 0.15)) for x in c)
        return to_rgb(c)
    return image(64, 256, px)


def rock_texture():
    n = Noise(127)

    def px(i, j):
        x, y = i / 256 * TAU, j / 256 * TAU
        h = n.fbm(math.cos(x) * 2 + 5, math.sin(x) * 2, math.cos(y) * 2 + math.sin(y), 6)
        c = ramp([(0.0, (52, 50, 48)), (0.5, (104, 96, 86)), (0.75, (128, 122, 110)), (1.0, (88, 110, 70))], h)
        return to_rgb(c)
    return image(256, 256, px)


def sprite(size, fn):
    return [[fn((i + 0.5) / size * 2 - 1, (j + 0.5) / size * 2 - 1) for i in range(size)] for j in range(size)]


def bubble():
    def px(x, y):
        r = math.hypot(x, y)
        rim = max(0.0, 1 - abs(r - 0.82) / 0.14)
        hl = max(0.0, 1 - math.hypot(x + 0.35, y + 0.35) / 0.25)
        a = min(1.0, rim * 0.9 + hl + (0.12 if r < 0.82 else 0.0))
        return (235, 248, 255, int(round(a * 255))) if r < 1 else (235, 248, 255, 0)
    return sprite(64, px)


def glow():
    def px(x, y):
        r2 = x * x + y * y
        a = math.exp(-r2 * 5.0) * (1 - min(1.0, r2))
        return (255, 255, 255, int(round(a * 255)))
    return sprite(64, px)


def steel():
    n = Noise(131)

    def px(i, j):
        u, v = i / 256, j / 64
        streak = n.fbm(u * 2, v * 60, 0.5, 4)
        base = 150 + 70 * (1 - abs(v - 0.5) * 2) ** 0.5
        g = base * (0.86 + 0.24 * streak)
        if v > 0.9:  # the ground edge, brighter
            g = min(255, g * 1.2)
        return to_rgb((g * 0.97, g, g * 1.03))
    return image(256, 64, px)


def brushed_steel():
    n = Noise(173)
    rng = random.Random(11)
    # A few longer, brighter scratches over the fine grain, as a polished blade shows.
    scratches = [(rng.random(), rng.uniform(0.2, 0.7), rng.random(), rng.uniform(0.3, 0.8)) for _ in range(18)]

    def px(i, j):
        u, v = i / 512, j / 128
        # Stretched far along u and packed across v: lines that run the length of the blade.
        grain = n.fbm(u * 3, v * 90, 0.5, 4)
        fine = n.value(u * 12, v * 400, 3.5)
        g = 0.58 + 0.42 * (0.65 * grain + 0.35 * fine - 0.5) * 2.2
        for su, length, sv, strength in scratches:
            if abs(v - sv) < 0.004 and su <= u <= su + length:
                g += 0.18 * strength
        g = min(1.0, max(0.0, g)) * 255
        return to_rgb((g, g, g))
    return image(512, 128, px)


def cord():
    def px(i, j):
        u, v = i / 128, j / 128
        wrap = (u * 2 + v * 6) % 1.0
        ridge = math.sin(wrap * math.pi) ** 0.6
        cross = (u * 2 - v * 6) % 1.0
        c = lerp((20, 18, 22), (150, 28, 30), ridge * (0.6 + 0.4 * math.sin(cross * math.pi)))
        return to_rgb(c)
    return image(128, 128, px)


def brick():
    n = Noise(137)
    rng = random.Random(7)
    chips = [(rng.random(), rng.random(), rng.uniform(0.02, 0.06)) for _ in range(14)]

    def px(i, j):
        u, v = i / 256, j / 128
        h = n.fbm(u * 6, v * 3, 2.0, 5)
        c = ramp([(0.0, (112, 40, 28)), (0.5, (160, 64, 40)), (0.8, (182, 92, 60)), (1.0, (140, 110, 96))], h)
        speck = n.value(u * 90, v * 45, 7.0)
        if speck > 0.82:
            c = lerp(c, (60, 30, 24), 0.6)
        for cu, cv, r in chips:
            if math.hypot((u - cu) * 2, v - cv) < r:
                c = lerp(c, (196, 150, 120), 0.5)
        edge = min(u, 1 - u, (v) * 0.5, (1 - v) * 0.5)
        c = tuple(x * (0.7 + 0.3 * min(1.0, edge / 0.03)) for x in c)
        return to_rgb(c)
    return image(256, 128, px)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    meshes = os.path.join(content, "meshes")
    textures = os.path.join(content, "textures", "scenes")
    os.makedirs(meshes, exist_ok=True)
    os.makedirs(textures, exist_ok=True)
    for name, make in (("Fish.obj", fish), ("Kelp.obj", kelp), ("Rock.obj", rock), ("Karambit.obj", karambit),
                       ("Gem.obj", gem)):
        make(os.path.join(meshes, name))
        print("wrote", os.path.join(meshes, name))
    pictures = {
        "FishTropical.png": lambda: fish_skin(141, (196, 70, 16), (246, 128, 30), (250, 220, 190), (250, 250, 250),
                                              [(0.3, 0.04), (0.62, 0.05), (0.82, 0.035)]),
        "FishBlue.png": lambda: fish_skin(151, (18, 44, 140), (40, 96, 210), (170, 200, 236), (250, 210, 40),
                                          [(0.14, 0.06)]),
        "Sand.png": sand, "Caustics.png": caustics, "Water.png": water, "Kelp.png": kelp_texture,
        "Rock.png": rock_texture, "Bubble.png": bubble, "Glow.png": glow, "Steel.png": steel, "BrushedSteel.png": brushed_steel,
        "Cord.png": cord,
        "Brick.png": brick,
    }
    for name, make in pictures.items():
        rows = make()
        write_png(os.path.join(textures, name), len(rows[0]), len(rows), rows)
        print("wrote", os.path.join(textures, name))


if __name__ == "__main__":
    main()
