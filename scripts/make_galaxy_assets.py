#!/usr/bin/env python3
"""The Galaxy wallpaper's generated content: the cloud of tiny triangles along two spiral arms that
the galaxy's particle systems emit from (content/meshes/GalaxyArms.obj), and the star and dust
sprites (content/textures/galaxy/). The output is the same on every run."""
import math
import os
import random

from contentgen import ObjMesh, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def arms_mesh(path):
    """Equal tiny triangles, so particles land evenly over them: their placement alone shapes the
    galaxy. Each arm is a logarithmic spiral; points scatter round it more widely further out, so the
    arms stay bright near the core and fade into a haze at the rim. A sparse disc fills between them."""
    rng = random.Random(1801)
    mesh = ObjMesh("spiral arms of the galaxy: a cloud of tiny triangles to emit particles from")
    tri = 0.02

    def speck(x, y, z):
        a = rng.uniform(0, 2 * math.pi)
        pts = [(x + tri * math.cos(a + k * 2.1), y, z + tri * math.sin(a + k * 2.1)) for k in range(3)]
        mesh.flat("Arms", pts, [(0, 0), (1, 0), (0, 1)])

    b = 0.28  # how tightly the arms wind
    for arm in range(2):
        base = arm * math.pi
        for _ in range(2000):
            u = rng.random() ** 0.8
            theta = u * 2.7 * math.pi
            r = 0.9 * math.exp(b * theta)
            if r > 6.8:
                continue
            spread = 0.07 + 0.055 * r
            ang = theta + base
            x = r * math.cos(ang) + rng.gauss(0, spread)
            z = r * math.sin(ang) + rng.gauss(0, spread)
            y = rng.gauss(0, 0.06 + 0.02 * r)
            speck(x, y, z)
    for _ in range(350):
        r = 6.5 * math.sqrt(rng.random())
        a = rng.uniform(0, 2 * math.pi)
        speck(r * math.cos(a), rng.gauss(0, 0.08), r * math.sin(a))
    mesh.write(path)


def sprite(path, size, profile):
    """A white sprite whose alpha is profile(distance from the centre, 0 at the centre, 1 at the rim)."""
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x - c) / c, (y - c) / c
            a = max(0.0, min(1.0, profile(math.hypot(dx, dy), dx, dy)))
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    write_png(path, size, size, rows)


def star(d, dx, dy):
    # A bright point with a soft halo and faint cross spikes, as a lens sees a star.
    core = math.exp(-(d / 0.12) ** 2)
    halo = 0.35 * math.exp(-(d / 0.4) ** 2)
    spikes = 0.25 * (math.exp(-(dx / 0.035) ** 2) + math.exp(-(dy / 0.035) ** 2)) * max(0.0, 1 - d)
    return core + halo + spikes


def dust(d, dx, dy):
    # A soft, slightly lumpy cloud.
    lump = 0.85 + 0.15 * math.sin(5 * math.atan2(dy, dx) + 2)
    return 0.9 * math.exp(-(d / (0.5 * lump)) ** 2) * max(0.0, 1 - d) ** 0.5


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "textures", "galaxy"), exist_ok=True)
    arms_mesh(os.path.join(ROOT, "meshes", "GalaxyArms.obj"))
    sprite(os.path.join(ROOT, "textures", "galaxy", "Star.png"), 64, star)
    sprite(os.path.join(ROOT, "textures", "galaxy", "Dust.png"), 64, dust)
