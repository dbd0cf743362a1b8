#!/usr/bin/env python3
"""Makes the surface maps of the planets wallpaper in content/textures/planets/.

Each map is equirectangular (u round the equator, v from pole to pole), as the built-in sphere is
mapped, and is made from 3D noise sampled on the sphere itself, so it has no seam at u = 0 and no
pinch at the poles.

  GasGiant.png  cream and amber bands, bent by turbulence, with one oval storm
  Rust.png      a dusty red desert with dark plains and craters
  Ocean.png     deep and shallow seas, green and tan continents, ice caps, a veil of cloud
  Ice.png       pale blue ice with darker fractures
  Moon.png      grey highlands, dark seas and craters
  Ring.png      the gas giant's rings across their width (u from the inner to the outer edge), with
                gaps in the alpha channel; meshes/PlanetRing.obj is the flat annulus they go on, both
                sides facing out, u running outwards

Usage: scripts/make_planet_textures.py [OUTDIR [MESHDIR]]
       (defaults: content/textures/planets and content/meshes of this repository)
The output is the same on every run: the noise is seeded. Plain Python (zlib) writes the PNGs.
"""
import math
import os
import random
import sys

from contentgen import Noise, lerp, ramp, to_rgb, write_png

W, H = 512, 256


def sphere_points():
    """(row, column, x, y, z): the unit-sphere point of every pixel, top row = north."""
    for j in range(H):
        lat = math.pi / 2 - (j + 0.5) / H * math.pi
        cl, sl = math.cos(lat), math.sin(lat)
        for i in range(W):
            lon = (i + 0.5) / W * 2 * math.pi
            yield j, i, cl * math.cos(lon), sl, cl * math.sin(lon)


def craters(rng, count, min_r, max_r):
    """Random craters as (unit centre, angular radius)."""
    out = []
    for _ in range(count):
        z = rng.uniform(-1, 1)
        a = rng.uniform(0, 2 * math.pi)
        r = math.sqrt(1 - z * z)
        out.append(((r * math.cos(a), z, r * math.sin(a)), rng.uniform(min_r, max_r) ** 1.0))
    return out


def crater_shade(craters_list, x, y, z):
    """Darkens crater floors and lifts their rims; 1 outside every crater."""
    shade = 1.0
    for (cx, cy, cz), r in craters_list:
        d = math.acos(max(-1.0, min(1.0, x * cx + y * cy + z * cz)))
        if d < r * 1.25:
            t = d / r
            if t < 1.0:
                shade *= 0.78 + 0.18 * t * t
            else:
                shade *= 1.0 + 0.1 * (1.25 - t) / 0.25
    return shade


def gas_giant(n):
    bands = [(0.0, (120, 78, 44)), (0.18, (196, 150, 98)), (0.33, (236, 214, 170)), (0.45, (170, 112, 64)),
             (0.58, (240, 224, 190)), (0.7, (202, 150, 92)), (0.84, (232, 204, 156)), (1.0, (140, 92, 54))]
    storm = (math.cos(-0.35) * math.cos(2.2), math.sin(-0.35), math.cos(-0.35) * math.sin(2.2))
    rows = [[None] * W for _ in range(H)]
    for j, i, x, y, z in sphere_points():
        turb = n.fbm(x * 2.5, y * 2.5, z * 2.5, 5) - 0.5
        t = (y * 0.5 + 0.5) * 3.0 + turb * 0.35
        c = ramp(bands, t - math.floor(t))
        fine = n.fbm(x * 14, y * 40, z * 14, 3) - 0.5
        c = tuple(v * (1.0 + fine * 0.18) for v in c)
        d = math.sqrt((x - storm[0]) ** 2 + ((y - storm[1]) * 1.8) ** 2 + (z - storm[2]) ** 2)
        if d < 0.32:
            s = 1 - d / 0.32
            swirl = 0.5 + 0.5 * math.sin(d * 28.0 + turb * 6.0)
            c = lerp(c, lerp((168, 70, 40), (232, 150, 108), swirl), s * s * (3 - 2 * s) * 0.95)
        rows[j][i] = to_rgb(c)
    return rows


def rust(n, rng):
    cs = craters(rng, 60, 0.03, 0.12)
    rows = [[None] * W for _ in range(H)]
    for j, i, x, y, z in sphere_points():
        h = n.fbm(x * 2.2, y * 2.2, z * 2.2, 6)
        c = ramp([(0.0, (92, 38, 24)), (0.42, (150, 62, 34)), (0.55, (196, 98, 56)), (1.0, (222, 150, 104))], h)
        c = tuple(v * crater_shade(cs, x, y, z) for v in c)
        if abs(y) > 0.965:
            c = lerp(c, (236, 226, 220), min(1.0, (abs(y) - 0.965) / 0.02))
        rows[j][i] = to_rgb(c)
    return rows


def ocean(n, clouds):
    rows = [[None] * W for _ in range(H)]
    for j, i, x, y, z in sphere_points():
        h = n.fbm(x * 1.6, y * 1.6, z * 1.6, 6)
        if h < 0.52:
            c = ramp([(0.0, (8, 34, 92)), (0.45, (20, 72, 150)), (0.52, (48, 132, 186))], h / 0.52 * 0.52)
        else:
            t = (h - 0.52) / 0.48
            c = ramp([(0.0, (196, 184, 128)), (0.08, (74, 128, 58)), (0.5, (46, 96, 44)), (0.8, (120, 104, 70)),
                      (1.0, (200, 196, 190))], t * 1.6)
        ice = abs(y) - 0.92 + (n.value(x * 8, y * 8, z * 8) - 0.5) * 0.1
        if ice > 0:
            c = lerp(c, (236, 244, 250), min(1.0, ice / 0.05))
        cl = clouds.fbm(x * 3.0 + 5, y * 6.0, z * 3.0, 5)
        cover = max(0.0, (cl - 0.5) / 0.3)
        c = lerp(c, (250, 252, 255), min(0.85, cover))
        rows[j][i] = to_rgb(c)
    return rows


def ice(n):
    rows = [[None] * W for _ in range(H)]
    for j, i, x, y, z in sphere_points():
        h = n.fbm(x * 3, y * 3, z * 3, 5)
        c = ramp([(0.0, (150, 184, 206)), (0.5, (206, 228, 240)), (1.0, (244, 250, 255))], h)
        crack = abs(n.fbm(x * 6 + 3, y * 6, z * 6, 4) - 0.5)
        if crack < 0.015:
            c = lerp(c, (110, 150, 186), 1 - crack / 0.015)
        rows[j][i] = to_rgb(c)
    return rows


def moon(n, rng):
    cs = craters(rng, 90, 0.02, 0.14)
    rows = [[None] * W for _ in range(H)]
    for j, i, x, y, z in sphere_points():
        h = n.fbm(x * 2, y * 2, z * 2, 6)
        c = ramp([(0.0, (70, 70, 74)), (0.45, (112, 110, 108)), (0.6, (168, 166, 160)), (1.0, (210, 208, 202))], h)
        c = tuple(v * crater_shade(cs, x, y, z) for v in c)
        rows[j][i] = to_rgb(c)
    return rows


def ring_texture():
    """Bands and gaps across the ring, the same along it."""
    n = Noise(71)
    row = []
    width = 512
    for i in range(width):
        t = i / (width - 1)
        density = 0.55 + 0.45 * (n.fbm(t * 24.0, 0.5, 0.5, 4) - 0.5) * 2.0
        for gap_at, gap_w in ((0.38, 0.025), (0.62, 0.05), (0.86, 0.012)):
            if abs(t - gap_at) < gap_w:
                density *= 0.08
        edge = min(1.0, t / 0.04, (1.0 - t) / 0.06)
        c = ramp([(0.0, (150, 128, 104)), (0.4, (214, 192, 160)), (0.7, (184, 160, 128)), (1.0, (120, 104, 90))], t)
        a = max(0.0, min(1.0, density)) * edge
        row.append(to_rgb(c) + (int(round(a * 235)),))
    return [row for _ in range(4)]


def ring_mesh(path, inner=0.55, outer=1.0, segments=128):
    """A flat annulus in the XZ plane, radius 1 at the outer edge, its top and bottom faces both made."""
    lines = ["# the gas giant's rings: a flat annulus, u across the ring, made by make_planet_textures.py"]
    for k in range(segments + 1):
        a = k / segments * 2 * math.pi
        c, s = math.cos(a), math.sin(a)
        lines.append(f"v {inner * c:.5f} 0 {inner * s:.5f}")
        lines.append(f"v {outer * c:.5f} 0 {outer * s:.5f}")
    for k in range(segments + 1):
        lines.append(f"vt 0 {k / segments:.5f}")
        lines.append(f"vt 1 {k / segments:.5f}")
    lines.append("vn 0 1 0")
    lines.append("vn 0 -1 0")
    for k in range(segments):
        i0, o0, i1, o1 = 2 * k + 1, 2 * k + 2, 2 * k + 3, 2 * k + 4
        # Seen from +y the ring turns clockwise in this left-handed world: these faces face up.
        lines.append(f"f {i0}/{i0}/1 {i1}/{i1}/1 {o1}/{o1}/1")
        lines.append(f"f {i0}/{i0}/1 {o1}/{o1}/1 {o0}/{o0}/1")
        lines.append(f"f {i0}/{i0}/2 {o1}/{o1}/2 {i1}/{i1}/2")
        lines.append(f"f {i0}/{i0}/2 {o0}/{o0}/2 {o1}/{o1}/2")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "textures", "planets")
    mesh_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "content", "meshes")
    os.makedirs(out, exist_ok=True)
    os.makedirs(mesh_dir, exist_ok=True)
    ring_mesh(os.path.join(mesh_dir, "PlanetRing.obj"))
    write_png(os.path.join(out, "Ring.png"), 512, 4, ring_texture())
    maps = {
        "GasGiant.png": lambda: gas_giant(Noise(11)),
        "Rust.png": lambda: rust(Noise(23), random.Random(5)),
        "Ocean.png": lambda: ocean(Noise(37), Noise(41)),
        "Ice.png": lambda: ice(Noise(53)),
        "Moon.png": lambda: moon(Noise(67), random.Random(9)),
    }
    for name, make in maps.items():
        write_png(os.path.join(out, name), W, H, make())
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
